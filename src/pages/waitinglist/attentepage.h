#pragma once

#include "app/pagefactory.h"
#include "model/animalInfo.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "net/webreply.h"
#include "pages/appointment/casehoraireclientrules.h"
#include "pages/common/recordpage.h"
#include "pages/waitinglist/attenterules.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BusyOverlay;
class FormFieldWidget;
class QLabel;
class QLineEdit;
class QToolButton;
class TypeAheadPopup;

// Creates or edits one waiting-list entry: a client who waits for an
// appointment, with one animal, a groomer, a service and a note on the
// client's availability. Opened for a new entry (the list's "+"), a new
// entry made from an appointment, or an existing entry (a row of the list).
// The client is found by name, animal, note or phone, or typed in as new.
// Saves with "updateAttenteV1.php".
//
// Its code: attentepage.cpp (the form, the opening's loads, the groomer,
// the save), attentepage_client.cpp (the client, animal, breed and service
// parts).
class AttentePage : public RecordPage
{
    Q_OBJECT
public:
    AttentePage(const QString &idAttente, const QList<ClientInfo> &listClient, const QStringList &listNomToiletteur,
                const QStringList &listIdToiletteur, const QString &idToiletteurSelected, const QString &license,
                const PageFactory::Settings &paramApp, const QString &idCaseHoraire, QWidget *parent = nullptr);

    // ---- the state, read by tests; only the page writes it.
    QString idAttente() const { return m_idAttente; }
    QString idCaseHoraire() const { return m_idCaseHoraire; }
    QString idClient() const { return m_idClient; }
    QString nomToiletteur() const { return m_nomToiletteur; }
    QString idToiletteurSelected() const { return m_idToiletteurSelected; }
    bool isNewClient() const { return m_isNewClient; }
    bool isAnimalExisting() const { return m_isAnimalExisting; }
    bool isLoading() const { return m_loads > 0; }
    QColor clientColor() const { return m_clientColor; }
    QString clientHeader() const;
    const QList<ClientInfo> &listClient() const { return m_listClient; }
    const QList<RaceInfo> &listRace() const { return m_listRace; }
    const QStringList &listNomAnimal() const { return m_listNomAnimal; }
    const QStringList &listCodeSoins() const { return m_listCodeSoins; }
    AttenteForm form() const;

    // The widgets tests reach.
    QLineEdit *searchField() const { return m_recherche; }
    QToolButton *groomerMenu() const { return m_groomerMenu; }
    QToolButton *animalMenu() const { return m_animalMenu; }
    QToolButton *soinsMenu() const { return m_soinsMenu; }
    QToolButton *swapButton(bool telMaison) const { return telMaison ? m_swapMaison : m_swapCell; }
    QToolButton *clearButton(bool telMaison) const { return telMaison ? m_clearMaison : m_clearCell; }
    TypeAheadPopup *clientSuggestionBox() const { return m_clientBox; }
    TypeAheadPopup *phoneSuggestionBox(bool telMaison) const { return telMaison ? m_maisonBox : m_cellBox; }
    TypeAheadPopup *raceSuggestionBox() const { return m_raceBox; }
    QLabel *breedGlyph() const { return m_breedGlyph; }
    BusyOverlay *loadingOverlay() const { return m_loadingOverlay; }

    // ---- the actions, as the widgets run them.
    void onSelectToiletteuse(const QString &nom);
    // The clients the search field (or a phone field) offers for the text.
    QList<ClientInfo> clientSuggestions(const QString &text, bool phoneMode) const;
    void onSubmitClientSearch(const QString &text, bool phoneMode);
    void fillClientFieldsByClientInfo(const ClientInfo &client);
    void clearClientFields();
    void clearAnimalFields();
    void swapPhones();
    // An animal of the list, by its position (two may share a name).
    void onSelectAnimal(qsizetype position);
    // A breed suggestion taken, and Enter in "Race".
    void onSelectRace(const RaceInfo &race);
    void onSubmitRace();
    void onSelectSoins(const QString &code);

protected:
    void pageOpened() override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;
    // An entry saved untouched is posted all the same.
    bool cancelsUnchangedSave() const override { return false; }

private:
    void buildForm();
    QWidget *buildClientPart();
    QWidget *buildAnimalPart();
    void connectClientPart();
    void connectAnimalPart();
    // The address row, a field of its own with its suggestions.
    FormFieldWidget *buildAdresseField();
    FormFieldWidget *markingField(const QString &caption, bool multiLine = false);

    // The opening's loads.
    void fetchDataClientInfo();
    void applyClientList();
    void getCaseHoraireInfo();
    void fillInfoAttente();
    void getData_fillListRace();
    void getData_fillListAnimal(const QString &idClient, const QString &nomAnimal);
    void getData_fillListSoinsByRace(const QString &idRace, const QString &idToiletteur);
    void clearSoinsFields();
    // "prix sup" to two decimals and "min. sup" to whole minutes, each only
    // when it reads as a number; otherwise its message shows under it.
    void formatNumberFields();
    // The overlay covers the form while a load it stands for runs; each
    // load takes it down when it ends, whatever its reply.
    void loadStarted();
    void loadEnded();

    void fill(const AttenteForm &form);
    void redraw();

    const QString m_license;
    const PageFactory::Settings m_paramApp;
    QString m_idAttente;
    QString m_idCaseHoraire;
    std::optional<CaseHoraire> m_caseHoraire;
    // The client list's reply, kept while the appointment it fills from is
    // on its way.
    struct ClientListReply
    {
        WebReply reply;
        bool veiled = false;
    };
    std::optional<ClientListReply> m_clientListReply;
    bool m_clientListWaits = false;
    std::optional<AttenteInfo> m_attenteInfo;
    QStringList m_listNomToiletteur;
    QStringList m_listIdToiletteur;
    QString m_nomToiletteur;
    QString m_idToiletteurSelected;
    QString m_idClient = QStringLiteral("0");
    QList<ClientInfo> m_listClient;
    ClientSearchIndex m_clientIndex;
    QList<AnimalInfo> m_listAnimal;
    QStringList m_listNomAnimal;
    // The position of the animal chosen in the list; none for a new animal.
    std::optional<qsizetype> m_animalChoisi;
    QList<RaceInfo> m_listRace;
    QList<SoinsInfo> m_listSoins;
    QStringList m_listCodeSoins;
    // The services' names, read after their codes in the menu.
    QStringList m_listDescSoins;
    int m_loads = 0;
    bool m_isNewClient = true;
    bool m_isAnimalExisting = true;
    bool m_afficherAdresse = false;
    // The row for a new animal was chosen: its name takes the focus.
    bool m_focusNomAnimal = false;
    QColor m_clientColor;
    // Numbers the service loads: only the latest one's reply fills the list.
    int m_soinsRun = 0;
    // Numbers the animal loads, for the same reason.
    int m_animalRun = 0;

    QToolButton *m_groomerMenu = nullptr;
    BusyOverlay *m_loadingOverlay = nullptr;
    QLabel *m_titreClient = nullptr;
    QLineEdit *m_recherche = nullptr;
    FormFieldWidget *m_telMaison = nullptr;
    FormFieldWidget *m_telCell = nullptr;
    QToolButton *m_swapMaison = nullptr;
    QToolButton *m_swapCell = nullptr;
    QToolButton *m_clearMaison = nullptr;
    QToolButton *m_clearCell = nullptr;
    QList<QLabel *> m_clientIcons;
    FormFieldWidget *m_prenom = nullptr;
    FormFieldWidget *m_nom = nullptr;
    FormFieldWidget *m_noteClient = nullptr;
    FormFieldWidget *m_adresse = nullptr;
    FormFieldWidget *m_courriel = nullptr;
    FormFieldWidget *m_nomAnimal = nullptr;
    QToolButton *m_animalMenu = nullptr;
    FormFieldWidget *m_tarifExtra = nullptr;
    FormFieldWidget *m_tempsExtra = nullptr;
    FormFieldWidget *m_race = nullptr;
    QLabel *m_breedGlyph = nullptr;
    FormFieldWidget *m_noteAnimal = nullptr;
    FormFieldWidget *m_soins = nullptr;
    QToolButton *m_soinsMenu = nullptr;
    FormFieldWidget *m_noteDispo = nullptr;
    TypeAheadPopup *m_clientBox = nullptr;
    TypeAheadPopup *m_maisonBox = nullptr;
    TypeAheadPopup *m_cellBox = nullptr;
    TypeAheadPopup *m_raceBox = nullptr;
};
