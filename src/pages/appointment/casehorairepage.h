#pragma once

#include "app/page.h"
#include "model/animalInfo.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/paramAppInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/appointment/casehoraireclientrules.h"
#include "pages/appointment/casehoraireprice.h"
#include "pages/appointment/casehorairerules.h"
#include "pages/appointment/extradialog.h"
#include "pages/appointment/soinsextrarules.h"
#include "util/bordercolors.h"
#include "widgets/frameicons.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class AppointmentMessaging;
class SwatchButton;
class BusyOverlay;
class WindowPaintHold;
class HistoryTabWidget;
class FormFieldWidget;
class PictureTileButton;
class AddressFieldWidget;
class TypeAheadPopup;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QWidget;
class SoinsExtraTagsWidget;
class TabRowBar;

// What the editor is opened with, in the order of its constructor.
struct CaseHorairePageArgs
{
    QString idCaseHoraire;          // "0": a new appointment
    QList<ClientInfo> listClient;   // may be empty
    QStringList listNomToiletteur;  // may end with "Tous"
    QStringList listIdToiletteur;   // may end with "1001"
    QString idToiletteur;           // groomer of the slot or of the appointment
    QString idToiletteurDefaut;     // not read
    QString license;
    QDateTime dateHeure;            // the slot's start; invalid when there is none
    std::optional<ParamAppInfo> paramApp;
    QString idAttente;              // "0": not from the waiting list
    QString idClient;               // client to pre-select, "" for none
    QString nomAnimal;              // animal to pre-select, "" for none
    QString codeSoins;              // service code to pre-select, "" for none
};

// The appointment editor: creates or edits one appointment. It loads its own
// records as it opens and closes with "cancel" (or, once saved, "saved~"
// followed by the save's reply).
//
// Its code is split by concern: casehorairepage.cpp (the frame, app bar and
// redraw), casehorairepage_form.cpp (the Infos and Notes tabs),
// casehorairepage_load.cpp (the opening and its loads, the small choosers),
// casehorairepage_client.cpp (the client and animal part),
// casehorairepage_fields.cpp (calculations, date, length and price fields),
// casehorairepage_extras.cpp (the extra services),
// casehorairepage_save.cpp (leaving and saving) and
// casehorairepage_history.cpp (the "RDV" tab and its messages).
class CaseHorairePage : public Page
{
    Q_OBJECT

public:
    CaseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &listClient,
                    const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                    const QString &idToiletteur, const QString &idToiletteurDefaut, const QString &license,
                    const QDateTime &dateHeure, const std::optional<ParamAppInfo> &paramApp,
                    const QString &idAttente, const QString &idClient, const QString &nomAnimal,
                    const QString &codeSoins, QWidget *parent = nullptr);
    ~CaseHorairePage() override;

    const CaseHorairePageArgs arguments;

    // ---- the state. Only the page writes it; the widgets below read it and
    // call the page's methods.

    // The edited appointment; "0" for a new one, and once the service no
    // longer knows it.
    QString idCaseHoraire = QStringLiteral("0");
    std::optional<CaseHoraire> caseHoraire;
    QString license;
    // The salon's rates, as text (0.05 is 5 %; both negative: prices include the taxes).
    QString tauxTPS;
    QString tauxTVQ;
    // The appointment's groomer: the page title, and its id.
    QString nomToiletteur;
    QString idToiletteur;
    // The page's copies of the groomer lists, without "Tous".
    QStringList listNomToiletteur;
    QStringList listIdToiletteur;
    QList<ClientInfo> listClient;
    // listClient folded once for the search fields.
    ClientSearchIndex clientIndex;
    QList<RaceInfo> listRace;
    // The chosen client's animals; the last row stands for a new animal.
    QList<AnimalInfo> listAnimal;
    QStringList listNomAnimal;
    // The services offered for the breed and groomer, their codes and descriptions.
    QList<SoinsInfo> listSoins;
    QStringList listCodeSoins;
    QStringList listDescSoins;
    // Services requests whose reply is not in.
    int soinsRequests = 0;
    // The appointment's extras with the labels of their chips.
    SoinsExtraList soinsExtras;
    QString idClient = QStringLiteral("0");
    bool isNouveauClient = true;
    // The client icons: the primary colour for a new client, the accent once found.
    QColor couleurClient = QColor(0x80, 0x00, 0x80);
    bool isAnimalExistant = true;
    std::optional<ParamAppInfo> paramApp;
    // The waiting-list entry the booking comes from; "0" for none, or once
    // the entry cannot be loaded.
    QString idAttente = QStringLiteral("0");
    std::optional<AttenteInfo> attenteInfo;
    // What the opener asked to pre-select; idClientDemande becomes "" when
    // the client cannot be loaded.
    QString idClientDemande;
    QString nomAnimalDemande;
    QString codeSoinsDemande;
    std::optional<ClientInfo> clientInfo;
    // The history tab's list, its filter and its choices (ending with "Tous").
    QList<CaseHoraire> listCaseHoraireClient;
    bool isListCaseHoraireLoaded = false;
    QString nomAnimalFiltre;
    QString idAnimalFiltre = QStringLiteral("0");
    QStringList listNomAnimalFiltre;
    // The busy overlay over the Infos tab.
    bool isLoading = false;
    // The user changed something: leaving asks whether to save.
    bool isModified = false;
    // The first drawing decides, for the page's life, whether the address
    // and e-mail rows show.
    bool isFirstLoad = true;
    bool showMore = false;
    // The appointment's border; "#ffffff" is none.
    QString borderColor = QStringLiteral("#ffffff");
    QStringList listCouleurBordure = getArrayColorHex();
    QList<BorderMenuItem> listItemBordure;
    // The animal's two pictures: local paths ("" none) and what the tiles show.
    QString pathImage1;
    QString pathImage2;
    QString imageProvider1 = cameraAddImage();
    QString imageProvider2 = cameraAddImage();
    // Counts the animal choices, so that a picture arriving for an earlier
    // animal changes no slot.
    int animalChoice = 0;
    // Local copies removed from the slots: they go once a save succeeded,
    // since until then the record still names them.
    QStringList removedPictureFiles;
    // A save is posted and its reply not in: the save buttons and leaving wait.
    bool isSaving = false;
    // An existing appointment's load was read: until then the save is
    // refused, since it would post the form over the stored appointment.
    bool isCaseHoraireLoaded = true;
    // The page's result once saved, while the waiting-list question is open.
    QString savedResult;

    // The form's text fields, each holding its text.
    QLabel *titreClientController = nullptr;
    QLabel *titreAnimalController = nullptr;
    QLineEdit *rechercheClientController = nullptr;
    FormFieldWidget *telMaisonController = nullptr;
    FormFieldWidget *telCellController = nullptr;
    FormFieldWidget *prenomClientController = nullptr;
    FormFieldWidget *nomClientController = nullptr;
    AddressFieldWidget *adresseDepController = nullptr;
    FormFieldWidget *courrielController = nullptr;
    FormFieldWidget *noteClientController = nullptr;
    // The Notes tab's fields, made with the tab when it is first shown or
    // asked for; until then the notes' texts are kept with the page.
    FormFieldWidget *noteClient2Controller() { return noteField(0); }
    FormFieldWidget *noteClient3Controller() { return noteField(1); }
    FormFieldWidget *noteClient4Controller() { return noteField(2); }
    FormFieldWidget *nomAnimalController = nullptr;
    FormFieldWidget *nomRaceController = nullptr;
    FormFieldWidget *toiletteurPrefController = nullptr;
    FormFieldWidget *noteAnimalController = nullptr;
    FormFieldWidget *tarifExtraController = nullptr;
    // "prix sup" is blank because the stored amount could not be read, not
    // because the user emptied it.
    bool tarifExtraUnreadable = false;
    FormFieldWidget *tempsExtraController = nullptr;
    FormFieldWidget *codeSoinsController = nullptr;
    FormFieldWidget *prixFinalController = nullptr;
    FormFieldWidget *prixAvTxController = nullptr;
    FormFieldWidget *dateHeureController = nullptr;
    FormFieldWidget *dureeController = nullptr;
    FormFieldWidget *noteRDVController = nullptr;
    // The extra dialog's fields while it is open.
    QPointer<FormFieldWidget> descSoinsExtraController;
    QPointer<FormFieldWidget> codeSoinsExtraController;
    QPointer<FormFieldWidget> montantSoinsExtraController;
    QPointer<FormFieldWidget> dureeSoinsExtraController;

    // What an empty picture tile shows.
    static QString cameraAddImage() { return QStringLiteral("assets/images/cameraAdd.png"); }

    // ---- opening and loading

    void initState();
    // The appointment, the breeds, the client list, the pre-selected
    // client, the waiting-list entry and the extras.
    void fillInfoCaseHoraire();
    void getData_fillListRace();
    void fetchDataClientInfo();
    void getClientInfo();
    void getAttenteInfo();
    void getData_fillListSoinsExtraInfo();
    void applySoinsExtras();
    void clientListMayFollow();
    void applyClientList();

    // The app bar's groomer (does not count as a change), the preferred
    // groomer, the history tab's animal filter and the border menu.
    void onSelectToiletteuse(const QString &nom);
    void onSelectToiletteur(const QString &nom);
    void onSelectAnimalFilter(const QString &nom);
    void onSelectBorder(int index);

    // ---- client and animal

    // Fills the client part from a client found, or marks a new client.
    void fillClientFieldsByClientInfo(const std::optional<ClientInfo> &client);
    void clearClientFields();
    void clearAnimalFields();
    // The client's animals, choosing the one named.
    void getData_fillListAnimal(const QString &license, const QString &idClient, const QString &nomAnimal);
    void onSelectAnimal(const QString &nomAnimal);
    void swapPhones();
    void setListClient(const QList<ClientInfo> &clients);
    // The search field's and the phone fields' suggestions, and their Enter.
    QList<ClientInfo> clientSuggestions(const QString &text, bool phoneMode) const;
    void onSubmitClientSearch(const QString &text, bool phoneMode);
    // Leaving "prix sup" or "min. sup" normalises it, and recalculates only
    // when its value changed: an opened appointment keeps its stored price
    // and length until the user changes something.
    void onTarifExtraFocusChanged(bool hasFocus);
    void onTempsExtraFocusChanged(bool hasFocus);

    // ---- breed and services

    // A breed suggestion taken (none: the field's own text).
    void onSelectRace(const std::optional<RaceInfo> &race);
    void onSubmitRace(const QString &text);
    void getData_fillListSoinsByRace(const QString &license, const QString &idRace, const QString &idToiletteur);
    void clearSoinsFields();

    // ---- pictures

    void onTapImage(int slot);
    void selectFileImage(int slot, const QString &pickedFile);
    void askRemoveImage(int slot);
    void removeImage(int slot);
    void loadAnimalImage();
    void downloadFileFromFirebase(const QString &localFile, int slot);
    // The file chooser of the image tiles; tests answer in its place.
    static std::function<QString(QWidget *)> &imagePicker();

    // ---- calculations and the date, length and price fields

    CaseHorairePriceInput priceInput() const;
    void calculDuree();
    void calculPrix();
    void calculTaxes();
    void onSelectSoins(const QString &code);
    void onDureeFocusChanged(bool hasFocus);
    void onPrixFocusChanged(bool hasFocus);
    // The taps on "Date du RDV" and on the end-time button.
    void showDateHeurePicker();
    void showDateHeureFinPicker();
    // Windows and macOS: the end as a picker dialog, the length derived once it closed.
    void showDateHeureFinPickerDialog(const QDateTime &initialEnd);

    // ---- extras

    void addSoinsExtraTag();
    void removeSoinsExtraTag(int position);
    // The chip's remove button: "Retirer cet extra ?".
    void askRemoveSoinsExtraTag(int position);
    void openSoinsExtra(int position);
    void onSelectSoinsExtra(const QString &description);
    void onDescSoinsExtraFocusChange(bool hasFocus);
    void onTarifSoinsExtraFocusChanged(bool hasFocus);
    void onTempsSoinsExtraFocusChanged(bool hasFocus);
    QString getSoinsExtraInfoString() const { return soinsExtras.getSoinsExtraInfoString(); }
    ExtraDialog *extraDialog() const { return m_extraDialog; }

    // ---- leaving and saving

    bool hasUnsavedChanges() const override { return isModified && savedResult.isEmpty(); }
    bool isSaveRunning() const override { return isSaving; }
    void saveBeforeLeaving() override { saveFiche(); }
    void onLeavePage();
    void saveConfirmDialog();
    void saveFiche();
    void updateFiche(const FormFields &fields, const QStringList &replacedPictures);
    void deleteAttente(const QString &idAttente, const QString &reply);
    // The Infos tab's checks, all at once; true when every field passes.
    bool validateForm();

    // ---- the "RDV" tab (casehorairepage_history.cpp)

    // listCaseHoraireClient holds the rows of the latest reply; a request of
    // a redraw is under way; the rows changed (the tab rebuilds them).
    bool historyRowsAvailable = false;
    bool historyFetching = false;
    int historyGeneration = 0;
    // Posts the client's appointments for the animal, unless they are retained.
    void _fetchDataCaseHoraireInfo(const QString &idClient, const QString &idAnimal);
    // A value chosen in one of the tab's menus, for that appointment.
    void onHistoryMenu(const CaseHoraire &ch, const QString &value);
    // The editor's copy of the appointment messages.
    AppointmentMessaging *messaging();
    HistoryTabWidget *historyTab()
    {
        ensureTab(kHistoryTab);
        return m_history;
    }

    // ---- drawing

    // Updates every widget from the state.
    void redraw();

    TabRowBar *tabBar() const { return m_tabBar; }
    QWidget *infosTab() const { return m_infosTab; }
    BusyOverlay *busyOverlay() const { return m_busy; }
    SoinsExtraTagsWidget *extraTags() const { return m_extraTags; }
    QLabel *titleLabel() const { return m_title; }
    QWidget *clientSearch() const { return m_clientSearch; }
    SwatchButton *borderSquare() const { return m_borderSquare; }
    QLabel *breedGlyph() const { return m_breedGlyph; }
    TypeAheadPopup *clientSuggestionBox() const { return m_clientBox; }
    // The boxes of the fields' editors, made for the asking.
    TypeAheadPopup *telMaisonSuggestionBox() const;
    TypeAheadPopup *telCellSuggestionBox() const;
    TypeAheadPopup *raceSuggestionBox() const;
    TypeAheadPopup *adresseSuggestionBox() const;
    PictureTileButton *pictureTile(int slot) const { return slot == 1 ? m_tile1 : m_tile2; }
    QToolButton *pictureRemoval(int slot) const { return slot == 1 ? m_remove1 : m_remove2; }
    QToolButton *animalMenu() const { return m_animalMenu; }

protected:
    void pageOpened() override;
    void pageClosed() override;

private:
    struct PhoneButtons
    {
        QToolButton *swap = nullptr;  // existing appointment
        int icon = -1;                // new appointment, in the client colour
        QToolButton *clear = nullptr; // new appointment
    };
    // A picture painted in the client's colour.
    struct ClientIcon
    {
        FormFieldWidget *field = nullptr;
        int icon = -1;
        FrameIcon kind;
    };
    void addClientIcon(FormFieldWidget *field, FrameIcon kind, int *icon = nullptr);

    void buildFrame();
    QWidget *buildAppBar();
    QWidget *buildInfosTab();
    QWidget *buildNotesTab();
    static constexpr int kNotesTab = 1;
    static constexpr int kHistoryTab = 2;
    // The Notes and history tabs are made when first shown or asked for.
    void ensureTab(int index);
    // Notes 2 to 4 (index 0 to 2): their texts pass through the page until
    // their tab is made.
    FormFieldWidget *noteField(int index);
    void setNoteText(int index, const QString &text);
    QString noteText(int index) const;
    // The salon's caption of a note, or a name of its own when it has none.
    void labelNote(FormFieldWidget *note, const OptionalText &caption, int number);
    QWidget *buildClientHeader();
    QWidget *buildPhoneRow();
    QWidget *buildAnimalRows();
    QWidget *buildAppointmentRows();
    // A field whose typing marks the page modified.
    FormFieldWidget *markingField(const QString &caption, bool multiLine = false);
    void applyFill(const CaseHoraireFill &fill);
    void redrawClientColour();
    void redrawBreedGlyph();
    // The page is first painted once the opening's loads are in (the
    // appointment, then its extras), or after a moment: neither the empty
    // form under its veil nor the form without its extras is painted for a
    // reply that is about to complete it. The window's paints are held, not
    // the form's updates: turned on again, those repaint every field twice.
    // The tabs are shown then, laid out once with what the loads filled in.
    void holdForm();
    void revealForm();
    void openExtraDialog(int position);
    // The look-ups, checks and taps of the client and animal part.
    void connectClientAnimalParts();
    void connectBreedAndServices();
    void setImageSlot(int slot, const QString &path, const QString &provider);
    // A number field's focus: taken, its text is noted; left, its text is
    // normalised, and the result says whether its value differs from the
    // one it had when taken. A text that is not a number stays as typed,
    // with `message` under the field, and counts as no new value.
    bool leftWithNewValue(FormFieldWidget *field, bool hasFocus, QString (*normalize)(const QString &),
                          QString (*message)(const QString &));
    QHash<const FormFieldWidget *, QString> m_textOnFocus;
    void confirmSoinsExtra(int position);

    QLabel *m_title = nullptr;
    QToolButton *m_back = nullptr;
    TabRowBar *m_tabBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    std::array<FormFieldWidget *, 3> m_notes{};
    std::array<QString, 3> m_notesKept;
    bool m_formHeld = false;
    // From the page's opening to the form's reveal.
    WindowPaintHold *m_paintHold = nullptr;
    bool m_extrasAnswered = false;
    bool m_animalsAnswered = false;
    // The extras' reply, kept until the appointment is in.
    std::optional<WebReply> m_extrasReply;
    // The client list's reply, kept while the entry or client it fills is
    // still on its way.
    std::optional<WebReply> m_clientListReply;
    bool m_clientListWaits = false;
    QWidget *m_infosTab = nullptr;
    BusyOverlay *m_busy = nullptr;
    QWidget *m_clientSearch = nullptr;
    PhoneButtons m_telMaisonButtons;
    PhoneButtons m_telCellButtons;
    QList<ClientIcon> m_clientIcons;
    QColor m_drawnClientColour;
    QWidget *m_adresseRow = nullptr;
    QWidget *m_courrielRow = nullptr;
    QToolButton *m_animalMenu = nullptr;
    QLabel *m_breedGlyph = nullptr;
    PictureTileButton *m_tile1 = nullptr;
    PictureTileButton *m_tile2 = nullptr;
    QWidget *m_removalRow = nullptr;
    QToolButton *m_remove1 = nullptr;
    QToolButton *m_remove2 = nullptr;
    SwatchButton *m_borderSquare = nullptr;
    SoinsExtraTagsWidget *m_extraTags = nullptr;
    QPointer<ExtraDialog> m_extraDialog;
    TypeAheadPopup *m_clientBox = nullptr;
    TypeAheadPopup *m_telMaisonBox = nullptr;
    TypeAheadPopup *m_telCellBox = nullptr;
    TypeAheadPopup *m_raceBox = nullptr;
    // The Infos tab's fields, in the order of the form, for its checks.
    QList<FormFieldWidget *> m_formFields;

    // The "RDV" tab.
    QWidget *buildHistoryTab();
    // Asks for the rows when they are not retained, then draws the tab.
    void redrawHistoryTab();
    HistoryTabWidget *m_history = nullptr;
    AppointmentMessaging *m_messaging = nullptr;
    // Numbers the tab's requests: only the latest one's reply is shown.
    int m_historyRun = 0;
};
