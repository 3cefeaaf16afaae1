/*
 * Builds and runs the editor for one non-available block of a groomer's calendar: an app bar with
 * back and save buttons, a coloured header with a border swatch and menu, and fields for the kind,
 * the start date-time, the end time and a note. The constructor builds the widgets. initState then
 * posts the kind list, and that reply either fills a new slot or fetches the stored one. Kind and
 * border choices, pickers and note edits set isModified. saveFiche checks the fields and hands
 * them to updateCaseNA, whose reply closes the page or shows a toast. redraw copies the page's
 * state fields into the widgets after they change.
 */
#include "pages/slot/casenapage.h"

#include "net/savereplytext.h"
#include "pages/appointment/casehorairerequests.h"
#include "pages/appointment/editorwidgets.h"
#include "pages/common/savereply.h"
#include "pages/slot/casenarules.h"
#include "platform/osinfo.h"
#include "util/bordercolors.h"
#include "util/colors.h"
#include "util/datetimes.h"
#include "util/langue.h"
#include "widgets/appbar.h"
#include "widgets/bariconbutton.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datetimesheetdialog.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/keyboardfocus.h"
#include "widgets/swatchbutton.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace CaseNaRequests;
using CaseHoraireRequests::recordsOf;

namespace {

// `onBar`: drawn on the coloured header, where the focus ring is white.
QToolButton *barIcon(FrameIcon icon, const QColor &color, const QString &tooltip, int size, bool onBar)
{
    // The cast gives both branches of the conditional one pointer type, which the operator needs
    // when the two button classes differ.
    QToolButton *button = onBar ? static_cast<QToolButton *>(new BarIconButton) : new RingedToolButton;
    button->setIcon(frameIcon(icon, color, size));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    // The tooltip doubles as the accessible name, so an icon-only button still has a spoken name.
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// On these two platforms the pickers hand the field's line edit to a picker dialog; elsewhere a
// DateTimeSheetDialog opens and its callback writes the field.
bool hasPickerDialog()
{
    return isWindows() || isMacOS();
}

} // namespace

// Order matters: buildAppBar and buildForm create m_title, m_back, m_borderSquare and the four
// fields, and m_busy is made next, all before initState calls redraw, which dereferences every one
// of them.
CaseNaPage::CaseNaPage(const QString &idCaseHoraire, const QString &idToiletteur, const QString &license,
                       const QDateTime &dateHeure, const std::optional<ParamAppInfo> &paramApp, QWidget *parent)
    : Page(parent)
    , idCaseHoraire(idCaseHoraire)
    , idToiletteur(idToiletteur)
    , license(license)
    , dateHeure(dateHeure)
    , paramApp(paramApp)
{
    setObjectName(QStringLiteral("caseNaPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildForm());
    column->addWidget(scroll, 1);
    // The veil is parented to the scroll area, not the page, and the app bar sits outside it.
    m_busy = new BusyOverlay(scroll);
    // An alpha of 102 out of 255 is a veil about 40% opaque.
    m_busy->setVeilColor(QColor(0x21, 0x21, 0x21, 102));
    initState();
}

QWidget *CaseNaPage::buildAppBar()
{
    QWidget *bar = appBarWidget(QStringLiteral("caseNaAppBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    QToolButton *back = appBarIconButton(FrameIcon::ArrowBack, QStringLiteral("Retour"));
    back->setObjectName(QStringLiteral("backButton"));
    // Back goes through onLeavePage, which asks to save when the page is modified instead of
    // closing at once.
    connect(back, &QToolButton::clicked, this, &CaseNaPage::onLeavePage);
    setBackButton(back);
    row->addWidget(back);
    m_back = back;
    m_title = appBarTitle();
    row->addWidget(m_title, 1);
    QPushButton *enreg = appBarTextButton(Langue::saveBtn());
    enreg->setObjectName(QStringLiteral("saveTextButton"));
    // The text button and the icon button both call saveFiche; its isSaving guard keeps a second
    // click from posting the form twice.
    connect(enreg, &QPushButton::clicked, this, &CaseNaPage::saveFiche);
    row->addWidget(enreg);
    QToolButton *save = appBarIconButton(FrameIcon::Save, QStringLiteral("ENREGISTRER"));
    save->setObjectName(QStringLiteral("saveIconButton"));
    connect(save, &QToolButton::clicked, this, &CaseNaPage::saveFiche);
    row->addWidget(save);
    return bar;
}

QWidget *CaseNaPage::buildForm()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);

    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    QPalette headerPalette = header->palette();
    headerPalette.setColor(QPalette::Window, QColor(0x99, 0x32, 0x99));
    headerPalette.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(headerPalette);
    auto *headerRow = new QHBoxLayout(header);
    auto *info = new QLabel(QStringLiteral(" INFO NON-DISPO"));
    QFont infoFont = info->font();
    infoFont.setPixelSize(14);
    info->setFont(infoFont);
    headerRow->addWidget(info, 1);
    auto *bordure = new QLabel(Langue::border());
    bordure->setFont(infoFont);
    headerRow->addWidget(bordure);
    m_borderSquare = new SwatchButton(40);
    m_borderSquare->setObjectName(QStringLiteral("borderSquare"));
    headerRow->addWidget(m_borderSquare);
    QToolButton *borders = barIcon(FrameIcon::ExpandMore, Qt::white, Langue::border(), 20, true);
    borders->setObjectName(QStringLiteral("borderMenuButton"));
    // The chevron and the swatch open the same menu. The chosen row's index goes to
    // onSelectBorder, which looks the colour up by that index in getArrayColorHex.
    const auto openBorders = [this, borders] {
        openBorderMenu(borders, listItemBordure, [this](int index) { onSelectBorder(index); });
    };
    connect(borders, &QToolButton::clicked, this, openBorders);
    connect(m_borderSquare, &QAbstractButton::clicked, this, openBorders);
    headerRow->addWidget(borders);
    column->addWidget(header);

    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(8, 8, 8, 8);
    typeCaseController = new FormFieldWidget(QStringLiteral("Type non-dispo"));
    typeCaseController->setObjectName(QStringLiteral("typeCase"));
    // The kind is read-only and only the menu writes it; the check set next lets saveFiche's
    // validate refuse a form with no kind.
    typeCaseController->setReadOnly(true);
    typeCaseController->setCheck(&requiredError);
    QToolButton *kinds =
        barIcon(FrameIcon::ExpandMore, QColor(0x61, 0x61, 0x61), QStringLiteral("Type non-dispo"), 20, false);
    kinds->setObjectName(QStringLiteral("typeCaseMenuButton"));
    // The menu lists listTypeCase, which stays empty until the kind list reply has arrived.
    connect(kinds, &QToolButton::clicked, this, [this, kinds] {
        ChoiceMenu::open(kinds, listTypeCase, [this](const QString &kind) { onSelectTypeCase(kind); });
    });
    typeCaseController->addTrailing(kinds);
    fields->addWidget(typeCaseController);

    dateHeureDebutController = new FormFieldWidget(QStringLiteral("Heure début"));
    dateHeureDebutController->setObjectName(QStringLiteral("dateHeureDebut"));
    dateHeureDebutController->setReadOnly(true);
    auto *calendar = new QLabel;
    calendar->setPixmap(frameIconPixmap(FrameIcon::Calendar, Theme::primary(), 20));
    dateHeureDebutController->addLeading(calendar);
    connect(dateHeureDebutController, &FormFieldWidget::activated, this, &CaseNaPage::showDateHeureDebutPicker);
    heureFinController = new FormFieldWidget(QStringLiteral("Heure fin"));
    heureFinController->setObjectName(QStringLiteral("heureFin"));
    heureFinController->setReadOnly(true);
    // The kind name is turned into its id at each check, because the kind can change after the end
    // was picked. For the fixed-time kinds, heureFinError only requires the end to be non-empty.
    heureFinController->setCheck([this](const QString &text) {
        return heureFinError(getIdTypeCaseInList(listTypeCaseInfo, typeCaseController->text()),
                             dateHeureDebutController->text(), text);
    });
    connect(heureFinController, &FormFieldWidget::activated, this, &CaseNaPage::showHeureFinPicker);
    auto *times = new QHBoxLayout;
    times->addWidget(dateHeureDebutController, 3);
    times->addWidget(heureFinController, 2);
    fields->addLayout(times);

    noteRDVController = new FormFieldWidget(Langue::noteRdv(), FormFieldWidget::Kind::MultiLine);
    noteRDVController->setObjectName(QStringLiteral("noteRDV"));
    // Only the note marks the page modified on its own edits; the other fields do it in their
    // selection and picker handlers.
    connect(noteRDVController, &FormFieldWidget::edited, this, [this] { isModified = true; });
    fields->addWidget(noteRDVController);
    column->addLayout(fields);
    column->addStretch(1);
    return form;
}

void CaseNaPage::initState()
{
    // paramApp may be empty; borderMenuItems gets it as it is. The title and menu are shown by
    // redraw before the kinds request goes out.
    listItemBordure = borderMenuItems(paramApp);
    titre = caseNaTitre(idCaseHoraire);
    redraw();
    getData_fillListTypeCase();
}

void CaseNaPage::getData_fillListTypeCase()
{
    // The veil stays up until fillNewSlot or fillInfoCaseNA clears isLoading.
    isLoading = true;
    redraw();
    post(getTypeCaseNA, {{QStringLiteral("license"), license}}, [this](const WebReply &reply) {
        // An unreadable kind list becomes an empty one, and the page goes on to fill the slot
        // anyway. The stored slot is fetched only after this reply because its kind is resolved
        // against listTypeCaseInfo.
        listTypeCaseInfo = recordsOf<TypeCaseInfo>(reply).value_or(QList<TypeCaseInfo>());
        listTypeCase.clear();
        for (const TypeCaseInfo &kind : std::as_const(listTypeCaseInfo))
            listTypeCase.append(orEmpty(kind.typeCase));
        // The id "0" is a new slot: nothing is fetched.
        if (idCaseHoraire == QLatin1String("0"))
            fillNewSlot();
        else
            fillInfoCaseNA();
    });
}

void CaseNaPage::fillNewSlot()
{
    titre = caseNaTitre(idCaseHoraire);
    // The kind's time rule waits for a choice: the end stays open.
    typeCaseController->setText(newSlotKind(listTypeCaseInfo));
    dateHeureDebutController->setText(dateHeureText(dateHeure));
    // The end opens 30 minutes after the cell's time. A cell at 09:45 gets an end of 10:15. Only
    // the time part is kept.
    heureFinController->setText(getTimePart(dateHeure.addSecs(30 * 60)));
    noteRDVController->setText(QString());
    isLoading = false;
    // Posted even when nothing is touched.
    isModified = true;
    redraw();
}

void CaseNaPage::fillInfoCaseNA()
{
    // Until the slot's reply is read, saveFiche refuses with a toast instead of posting.
    isCaseNaLoaded = false;
    post(getCaseHoraireById,
         {{QStringLiteral("license"), license}, {QStringLiteral("idCaseHoraire"), idCaseHoraire}},
         [this](const WebReply &reply) {
             const auto rows = CaseHoraireRequests::recordsOfOkReply<CaseHoraire>(reply);
             if (!rows) {
                 // Unreadable: the save waits for a load that is read, since
                 // it would post an empty slot over the stored one.
                 isLoading = false;
                 isModified = false;
                 redraw();
                 // The page may be closed or deleted before the user answers; the QPointer and
                 // isClosed checks stop the retry from touching it then. A retry raises the veil
                 // again and refetches.
                 showRetryAlert(this, recordLoadFailureText(reply), [page = QPointer<CaseNaPage>(this)] {
                     if (page && !page->isClosed()) {
                         page->isLoading = true;
                         page->redraw();
                         page->fillInfoCaseNA();
                     }
                 });
                 return;
             }
             // A readable reply, even one with no rows, allows saving.
             isCaseNaLoaded = true;
             if (rows->isEmpty()) {
                 // The slot is gone: a new slot at the cell's time.
                 idCaseHoraire = QStringLiteral("0");
                 fillNewSlot();
                 return;
             }
             caseHoraire = rows->first();
             closeKeyboard(this);
             // A slot whose text names no kind (a day note has none) takes its kind's own.
             QString kind = orEmpty(caseHoraire->descFr);
             // getIdTypeCaseInList gives "0" for a name not in the list. The slot's typeCase id is
             // then matched against the kinds; the last match wins, and with no match the stored
             // text stays as the kind.
             if (getIdTypeCaseInList(listTypeCaseInfo, kind) == QLatin1String("0")) {
                 for (const TypeCaseInfo &type : std::as_const(listTypeCaseInfo)) {
                     if (type.idTypeCase == caseHoraire->typeCase)
                         kind = orEmpty(type.typeCase);
                 }
             }
             // This first call sets isHeureFinModifiable for the kind and, for "-2", writes 23:59.
             // The fill then overwrites both time fields with the stored times. The second call
             // applies "-2"'s 23:59 again over the stored end. Both calls set isModified, which is
             // cleared below.
             onSelectTypeCase(kind);
             const CaseNaFill fill = caseNaFill(*caseHoraire, getIdTypeCaseInList(listTypeCaseInfo, kind));
             dateHeureDebutController->setText(fill.dateHeureDebut);
             heureFinController->setText(fill.heureFin);
             onSelectTypeCase(kind);
             noteRDVController->setText(orEmpty(caseHoraire->noteRDV));
             // An absent or empty stored colour becomes "#ffffff", the page's value for no border.
             borderColor = orEmpty(caseHoraire->borderColor).isEmpty() ? QStringLiteral("#ffffff")
                                                                       : *caseHoraire->borderColor;
             isLoading = false;
             isModified = false;
             redraw();
         });
}

void CaseNaPage::onSelectTypeCase(const QString &typeCase)
{
    isModified = true;
    typeCaseController->setText(typeCase);
    const QString id = getIdTypeCaseInList(listTypeCaseInfo, typeCase);
    // The ordinary kinds leave the end pickable; "-1", "-2" and "-99" lock it.
    isHeureFinModifiable = ::isHeureFinModifiable(id);
    if (id == QLatin1String("-2"))
        heureFinController->setText(QStringLiteral("23:59"));
    redraw();
}

void CaseNaPage::onSelectBorder(int index)
{
    // Any index marks the page modified, but an index outside the colour list leaves the colour
    // unchanged.
    isModified = true;
    const QStringList colours = getArrayColorHex();
    if (index >= 0 && index < colours.size())
        borderColor = colours.at(index);
    redraw();
}

void CaseNaPage::showDateHeureDebutPicker()
{
    const QDateTime start = readDateHeure(dateHeureDebutController->text());
    QPointer<CaseNaPage> page(this);
    if (hasPickerDialog()) {
        // This callback writes no text: the field's line edit is handed to the dialog. The
        // callback only marks the page modified and redraws.
        dateTimePickerDialog(this, start, dateHeureDebutController->lineEdit(), [page] {
            if (page) {
                page->isModified = true;
                page->redraw();
            }
        });
        return;
    }
    // The sheet allows any moment from 1900-01-01 to 3000-12-31, both at 00:00.
    auto *sheet = DateTimeSheetDialog::ask(this, start, QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                           QDateTime(QDate(3000, 12, 31), QTime(0, 0)), [page](const QDateTime &at) {
        if (!page)
            return;
        page->dateHeureDebutController->setText(dateHeureText(at));
        page->isModified = true;
        page->redraw();
    });
    sheet->closeWith(this);
}

void CaseNaPage::showHeureFinPicker()
{
    // The fixed-time kinds ignore clicks on the end field.
    if (!isHeureFinModifiable)
        return;
    const QDateTime start = readDateHeure(dateHeureDebutController->text());
    // The end field holds only "HH:MM", so a fixed date is put in front of it for readDateHeure to
    // parse. The parsed time is then set on the start's day, which lets the picker open at that
    // time.
    const QDateTime initial(start.date(), readDateHeure(QStringLiteral("2000-01-01 ") + heureFinController->text()).time());
    QPointer<CaseNaPage> page(this);
    if (hasPickerDialog()) {
        timePickerDialog(this, initial, heureFinController->lineEdit(), start.date(), [page] {
            if (page) {
                page->isModified = true;
                page->redraw();
            }
        });
        return;
    }
    // The sheet's day is held to the start's: only the time moves.
    auto *sheet = DateTimeSheetDialog::ask(this, initial, QDateTime(start.date(), QTime(0, 0)),
                                           QDateTime(start.date(), QTime(23, 59)), [page](const QDateTime &at) {
        if (!page)
            return;
        page->heureFinController->setText(getTimePart(at));
        page->isModified = true;
        page->redraw();
    });
    sheet->closeWith(this);
}

void CaseNaPage::saveFiche()
{
    // isSaving stops a second post while one is in flight, and a closed page posts nothing.
    if (isSaving || isClosed())
        return;
    if (!isModified) {
        // With nothing changed, the page closes with "cancel" and posts nothing.
        closePage(QStringLiteral("cancel"));
        return;
    }
    if (!isCaseNaLoaded) {
        textToastBottom(this, recordNotLoadedToast());
        return;
    }
    bool valid = typeCaseController->validate();
    // validate runs before the &&, so the end field shows its message even when the kind has
    // already failed.
    valid = heureFinController->validate() && valid;
    if (!valid) {
        // Nothing is posted while a field is in error; the focus goes to the first field in error.
        focusFirstFieldInError(this);
        return;
    }
    const QString id = getIdTypeCaseInList(listTypeCaseInfo, typeCaseController->text());
    // The posted times come from the kind's rule, not only from the fields. For "-99", for
    // example, the whole day from 00:00 to 23:59 is posted.
    const CaseNaTimes times = caseNaTimes(id, dateHeureDebutController->text(), heureFinController->text());
    updateCaseNA(caseNaFields(license, idCaseHoraire, times, id, idToiletteur, noteRDVController->text(), borderColor));
}

void CaseNaPage::updateCaseNA(const FormFields &fields)
{
    // isSaving disables the back button and blocks saveFiche and onLeavePage until the reply is
    // in. saveRunningChanged reports the same state to listeners.
    isSaving = true;
    isLoading = true;
    redraw();
    emit saveRunningChanged(true);
    post(CaseNaRequests::updateCaseNA, fields, [this](const WebReply &reply) {
        isSaving = false;
        isLoading = false;
        redraw();
        emit saveRunningChanged(false);
        // The branches run in order. A transport or save failure shows its toast first. A reply
        // containing "succes" closes the page with the reply appended to "saved~", even if it also
        // contains "doublon". Any other reply gets a toast.
        if (const QString failure = saveFailureText(reply); !failure.isEmpty())
            textToastBottom(this, failure);
        else if (reply.text.contains(QLatin1String("succes")))
            closePage(QStringLiteral("saved~") + reply.text);
        else if (reply.text.contains(QLatin1String("doublon")))
            textToastBottom(this, doublonTelephoneToast());
        else
            textToastBottom(this, saveRefusalText(reply.text));
    });
}

void CaseNaPage::onLeavePage()
{
    // Leaving waits for the save on its way.
    if (isSaving || isClosed())
        return;
    // The callback calls saveFiche, so an accepted save closes the page through updateCaseNA's
    // reply.
    if (isModified)
        askSaveBeforeLeaving(this, [this] { saveFiche(); });
    else
        closePage(QStringLiteral("cancel"));
}

void CaseNaPage::redraw()
{
    m_title->setText(titre);
    QColor border = HexColor(borderColor);
    // A colour text that does not parse shows as white, the same as no border.
    if (!border.isValid())
        border = Qt::white;
    m_borderSquare->setColor(border);
    const QString borderName = borderCaption(listItemBordure, borderColor);
    // The swatch's accessible name is the chosen border's caption, or the generic border label
    // when the colour has none.
    m_borderSquare->setAccessibleName(borderName.isEmpty() ? Langue::border() : borderName);
    // The end field is drawn in grey when its kind fixes the end.
    heureFinController->setValueLook(isHeureFinModifiable ? Qt::black : QColor(0xBD, 0xBD, 0xBD), false);
    m_busy->setBusy(isLoading);
    m_back->setEnabled(!isSaving);
}
