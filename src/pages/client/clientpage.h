#pragma once

#include "app/pagefactory.h"
#include "model/animalInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "net/webreply.h"
#include "pages/client/clientrules.h"
#include "pages/common/recordpage.h"
#include "pages/history/historytabwidget.h"

#include <QList>
#include <QStringList>

#include <optional>

class AddressFieldWidget;
class AppointmentMessaging;
class BusyOverlay;
class FormFieldWidget;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class TabRowBar;
class WindowPaintHold;

// Creates and edits one client of the salon, in three tabs: "Infos" (the
// client's details), "Animaux" (its animals, opened, added and merged) and
// "RDV" (its appointments by animal, opened in the editor, with their status
// and message menus). A new client is saved on the way to its first animal.
//
// Parts: clientpage.cpp (frame, Infos form, load, save and tabs),
// clientpage_animals.cpp (Animaux tab and merge), clientpage_rdv.cpp (RDV
// tab, its filter, rows and menus).
class ClientPage : public RecordPage
{
    Q_OBJECT
public:
    enum Tab { InfosTab = 0, AnimauxTab = 1, RdvTab = 2 };

    ClientPage(const QString &idClient, const QString &license, const QString &typeCompte,
               const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
               const QStringList &listNomToiletteurPension, const QStringList &listIdToiletteurPension,
               const PageFactory::Settings &paramApp, QWidget *parent = nullptr);

    QString idClient() const { return m_idClient; }
    int currentTab() const { return m_currentTab; }
    // What the Infos form holds now.
    ClientForm form() const;

    // ---- Infos
    void swapPhones();
    void onBirthdayTap();
    void clearBirthday();
    // A new client saved, then its first animal opened.
    void saveClientAndAddAnimal();
    void openAnimalPage(const QString &idAnimal, const QString &idClient);

    // ---- Animaux
    void onPressFab();
    void onMergePressed(const AnimalInfo &animal);
    void showFlushbarMergeClient(const AnimalInfo &animal);
    void dismissFlushbarMergeAnimal();
    void mergeAnimal(const QString &idToKeep, const QString &idToDelete);
    AnimalInfo animalMerge() const { return m_animalMerge; }

    // ---- RDV
    const AnimalFilter &animalFilter() const { return m_filter; }
    void onSelectAnimalFilter(const QString &nom);
    void openCaseHoraire(const CaseHoraire &ch);
    void onHistoryMenu(const CaseHoraire &ch, const QString &value, HistoryMenu menu);

    // Asks again for both lists, whichever tab shows; only the newest reply
    // of each is shown.
    void redraw();

    // What the tests and the widgets look at.
    TabRowBar *tabBar() const { return m_tabs; }
    QToolButton *fab() const { return m_fab; }
    // The merge bar is made when first shown or asked for.
    QWidget *mergeBar();
    QLabel *mergeBarLabel();
    QToolButton *mergeBarClose();
    AddressFieldWidget *adresseField() const { return m_adresse; }
    // The "Animaux" tab is made when first shown or asked for.
    QWidget *animauxTab();
    // One row per animal shown, in order; made when the tab shows.
    QList<QWidget *> animalRows() const { return m_animalRows; }
    QToolButton *animalMergeButton(int row) const;
    // The "RDV" tab is made when first shown or asked for.
    HistoryTabWidget *rdvTab();
    const QList<AnimalInfo> &listAnimal() const { return m_listAnimal; }
    // The appointments of the latest reply, read when first asked for.
    const QList<CaseHoraire> &listCaseHoraire() const;

protected:
    void pageOpened() override;
    void pageClosed() override;
    void resizeEvent(QResizeEvent *event) override;
    std::optional<SaveRequest> prepareSave() override;
    SaveReplyRules saveReplyRules() const override;
    void saveAccepted(const WebReply &reply) override;

private:
    QWidget *buildInfos();
    QWidget *buildAnimaux();
    QWidget *buildRdv();
    void placeTab(int index, QWidget *tab);
    void ensureAnimauxTab();
    void ensureRdvTab();
    void redrawRdv();
    void ensureMergeBar();
    void buildFab();
    void placeFab();
    void fill(const ClientForm &form);
    void revealWhenFilled();
    void revealForm();
    void fillInfoClient();
    void getData_fillListAnimal();
    void onTabTapped(int index);
    void showTab(int index);
    void fetchAnimals();
    void fetchCaseHoraires();
    void drawAnimals();
    void showingTab(int index);
    AppointmentMessaging *messaging();
    void sendAutonomeSoinsTermine(const CaseHoraire &ch);

    QString m_idClient;
    QString m_license;
    QString m_typeCompte;
    QStringList m_listIdToiletteur;
    QStringList m_listNomToiletteur;
    QStringList m_listNomToiletteurPension;
    QStringList m_listIdToiletteurPension;
    PageFactory::Settings m_paramApp;
    std::optional<ClientInfo> m_clientInfo;
    int m_currentTab = InfosTab;
    // The next save is a save-and-add; the running one is.
    bool m_addAnimalNext = false;
    bool m_saveAddsAnimal = false;

    // Each list shows the reply to its latest request only.
    int m_animalRun = 0;
    int m_rdvRun = 0;
    bool m_animalsAvailable = false;
    bool m_animalsFetching = false;
    QList<AnimalInfo> m_listAnimal;
    bool m_rdvFetching = false;
    int m_rdvGeneration = 0;
    // The appointments' latest reply waits to be read until they are looked
    // at: the page opens on "Infos", and a regular client has hundreds.
    void readRdvReply() const;
    mutable std::optional<WebReply> m_rdvReply;
    mutable bool m_rdvAvailable = false;
    mutable QList<CaseHoraire> m_listCaseHoraire;
    AnimalFilter m_filter;
    // The filter's load is out: the appointments wait for it.
    bool m_filterLoading = false;
    // The window's paints wait for the record and the filter, briefly.
    WindowPaintHold *m_paintHold = nullptr;
    bool m_recordAnswered = false;
    AnimalInfo m_animalMerge;
    AppointmentMessaging *m_messaging = nullptr;

    TabRowBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_column = nullptr;
    BusyOverlay *m_infosBusy = nullptr;
    QCheckBox *m_inactif = nullptr;
    QCheckBox *m_disableWeb = nullptr;
    FormFieldWidget *m_prenom = nullptr;
    FormFieldWidget *m_nom = nullptr;
    FormFieldWidget *m_telMaison = nullptr;
    FormFieldWidget *m_telCell = nullptr;
    FormFieldWidget *m_courriel = nullptr;
    FormFieldWidget *m_anniversaire = nullptr;
    // Set by the birthday's "Effacer": the next tap opens no picker.
    bool m_skipNextDatePicker = false;
    AddressFieldWidget *m_adresse = nullptr;
    FormFieldWidget *m_note1 = nullptr;
    FormFieldWidget *m_note2 = nullptr;
    FormFieldWidget *m_note3 = nullptr;
    FormFieldWidget *m_note4 = nullptr;
    // The hidden client-id field.
    QString m_idClientField;

    QWidget *m_animaux = nullptr;
    QWidget *m_animauxList = nullptr;
    QVBoxLayout *m_animauxRows = nullptr;
    QList<QWidget *> m_animalRows;
    // The rows wait for their tab to show; they no longer hold the list.
    bool m_animalRowsStale = false;
    BusyOverlay *m_animauxBusy = nullptr;
    BusyOverlay *m_animauxWaiting = nullptr;
    QWidget *m_mergeBar = nullptr;
    QLabel *m_mergeText = nullptr;
    QToolButton *m_mergeClose = nullptr;
    QToolButton *m_fab = nullptr;
    HistoryTabWidget *m_rdv = nullptr;
};
