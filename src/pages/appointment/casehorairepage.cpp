/*
 * Builds and draws the appointment editor's frame: the app bar with its back, groomer-menu and
 * save buttons, the tab row, the stacked tabs and a busy veil over the Infos tab. The constructor
 * builds the widgets, then initState sets the state, then redraw copies that state onto the
 * widgets. While loading, holdForm hides the tabs and pageOpened holds the window's paints.
 * revealForm ends both, called from redraw once the loads are in or from a timer.
 * redrawClientColour repaints the client icons only when their colour changed.
 */
#include "pages/appointment/casehorairepage.h"

#include "pages/appointment/extradialog.h"
#include "pages/appointment/soinsextratagswidget.h"
#include "pages/common/picturetilebutton.h"
#include "platform/osinfo.h"
#include "util/colors.h"
#include "util/langue.h"
#include "widgets/appbar.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/frameicons.h"
#include "widgets/swatchbutton.h"
#include "widgets/tabrowbar.h"
#include "widgets/theme.h"
#include "widgets/windowpainthold.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

CaseHorairePage::CaseHorairePage(const QString &idCaseHoraire, const QList<ClientInfo> &listClient,
                                 const QStringList &listNomToiletteur, const QStringList &listIdToiletteur,
                                 const QString &idToiletteur, const QString &idToiletteurDefaut,
                                 const QString &license, const QDateTime &dateHeure,
                                 const std::optional<ParamAppInfo> &paramApp, const QString &idAttente,
                                 const QString &idClient, const QString &nomAnimal, const QString &codeSoins,
                                 QWidget *parent)
    : Page(parent)
    , arguments{idCaseHoraire, listClient, listNomToiletteur, listIdToiletteur, idToiletteur,
                idToiletteurDefaut, license, dateHeure, paramApp, idAttente, idClient, nomAnimal, codeSoins}
    , paramApp(paramApp)
{
    setObjectName(QStringLiteral("caseHorairePage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // The border menu items depend only on the settings, so they are made once, before the frame
    // that shows them.
    listItemBordure = borderMenuItems(paramApp);
    // The order matters: the frame makes the widgets, initState sets the state, and redraw needs
    // both.
    buildFrame();
    initState();
    redraw();
    // The loading state set by initState decides whether the form stays hidden until the loads
    // arrive.
    if (isLoading)
        holdForm();
}

CaseHorairePage::~CaseHorairePage() = default;

void CaseHorairePage::pageOpened()
{
    // Lays the page out once it is shown; a held form also holds the window's paints from here,
    // until revealForm or closing releases them.
    settleLayouts();
    if (m_formHeld)
        m_paintHold = new WindowPaintHold(this, this);
}

void CaseHorairePage::holdForm()
{
    m_formHeld = true;
    m_tabs->setVisible(false);
    // The timer limits the hold to kFormPaintHoldMs even when the loads never complete.
    QTimer::singleShot(kFormPaintHoldMs, this, &CaseHorairePage::revealForm);
}

void CaseHorairePage::revealForm()
{
    // revealForm runs both from the timer and from redraw; the flag turns the second call into a
    // no-op.
    if (!m_formHeld)
        return;
    m_formHeld = false;
    m_tabs->setVisible(true);
    settleLayouts();
    // std::exchange clears the pointer before the delete, so pageClosed or a later reveal finds
    // null.
    delete std::exchange(m_paintHold, nullptr);
}

void CaseHorairePage::pageClosed()
{
    // Closing during the hold drops the paint hold too; the extra dialog, watched through a
    // QPointer, is dismissed only while it still exists.
    delete std::exchange(m_paintHold, nullptr);
    if (m_extraDialog)
        m_extraDialog->dismiss();
}

void CaseHorairePage::buildFrame()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());

    m_tabs = new QStackedWidget;
    m_infosTab = buildInfosTab();
    m_tabs->addWidget(m_infosTab);
    // The notes and the past appointments are rarely looked at: their tabs
    // are made when first shown, stand-ins holding their places till then.
    m_tabs->addWidget(new QWidget);
    m_tabs->addWidget(new QWidget);
    column->addWidget(m_tabs, 1);
    connect(m_tabBar, &TabRowBar::currentChanged, this, [this](int index) {
        // The Notes and history tabs are built on their first selection, before the stack switches
        // to them; the history tab also redraws on each visit.
        ensureTab(index);
        m_tabs->setCurrentIndex(index);
        if (index == kHistoryTab)
            redrawHistoryTab();
    });

    // Over the Infos tab only: the app bar and the other tabs stay usable.
    m_busy = new BusyOverlay(m_infosTab);
    m_busy->setObjectName(QStringLiteral("infosBusyOverlay"));
    // A dark grey at alpha 102 of 255, about 40 % opaque.
    m_busy->setVeilColor(QColor(0x21, 0x21, 0x21, 102));
}

QWidget *CaseHorairePage::buildAppBar()
{
    QWidget *bar = appBarWidget(QStringLiteral("caseHoraireAppBar"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    auto *back = appBarIconButton(FrameIcon::ArrowBack, QStringLiteral("Retour"));
    back->setObjectName(QStringLiteral("backButton"));
    // Back runs onLeavePage; redraw disables the button while a save is posted.
    connect(back, &QToolButton::clicked, this, &CaseHorairePage::onLeavePage);
    setBackButton(back);
    row->addWidget(back);
    m_back = back;

    auto *groomers = appBarIconButton(FrameIcon::Account, Langue::listeDesEmployes());
    groomers->setObjectName(QStringLiteral("groomerMenuButton"));
    connect(groomers, &QToolButton::clicked, this, [this, groomers] {
        // The menu lists the page's copy of the groomer names, and a choice goes to
        // onSelectToiletteuse.
        ChoiceMenu::open(groomers, listNomToiletteur,
                         [this](const QString &nom) { onSelectToiletteuse(nom); });
    });
    row->addWidget(groomers);
    m_title = appBarTitle();
    row->addWidget(m_title, 1);

    // There are two save controls, a text one and an icon one, and both run saveFiche.
    QPushButton *enreg = appBarTextButton(Langue::saveBtn());
    enreg->setObjectName(QStringLiteral("saveTextButton"));
    connect(enreg, &QPushButton::clicked, this, &CaseHorairePage::saveFiche);
    row->addWidget(enreg);
    auto *save = appBarIconButton(FrameIcon::Save, QStringLiteral("ENREGISTRER"));
    save->setObjectName(QStringLiteral("saveIconButton"));
    connect(save, &QToolButton::clicked, this, &CaseHorairePage::saveFiche);
    row->addWidget(save);
    column->addLayout(row);

    // The order of the tab titles is the stack's order: Infos 0, kNotesTab 1, kHistoryTab 2.
    m_tabBar = new TabRowBar({Langue::infos(), Langue::notes(), Langue::rdvPrec()});
    m_tabBar->setObjectName(QStringLiteral("caseHoraireTabs"));
    column->addWidget(m_tabBar);
    return bar;
}

void CaseHorairePage::redraw()
{
    if (isFirstLoad) {
        // The settings are read on the first draw only: showMore stays fixed for the page's life,
        // and note 1 takes its hint and caption from labelNote1, with a default ParamAppInfo when
        // there are no settings.
        showMore = paramApp && paramApp->afficherAdresse == QLatin1String("1");
        isFirstLoad = false;
        const ParamAppInfo settings = paramApp.value_or(ParamAppInfo());
        noteClientController->setHint(orEmpty(settings.labelNote1));
        labelNote(noteClientController, settings.labelNote1, 1);
    }
    m_title->setText(nomToiletteur);

    // An idCaseHoraire of "0" is a new appointment: it shows the client search plus the colour
    // icon and clear button on each phone. An existing appointment shows the swap button instead,
    // and its mobile label gains "1".
    const bool nouveau = idCaseHoraire == QLatin1String("0");
    m_clientSearch->setVisible(nouveau);
    for (const auto &[field, buttons] : {std::pair{telMaisonController, &m_telMaisonButtons},
                                         std::pair{telCellController, &m_telCellButtons}}) {
        buttons->swap->setVisible(!nouveau);
        field->setLeadingIconVisible(buttons->icon, nouveau);
        buttons->clear->setVisible(nouveau);
    }
    telCellController->setLabel(nouveau ? Langue::telCell() : Langue::telCell() + QStringLiteral("1"));
    redrawClientColour();

    m_adresseRow->setVisible(showMore);
    m_courrielRow->setVisible(showMore);
    // The animal's name is locked only for an existing animal of an existing client.
    nomAnimalController->setReadOnly(isAnimalExistant && !isNouveauClient);
    redrawBreedGlyph();

    m_tile1->setSource(imageProvider1, cameraAddImage());
    m_tile2->setSource(imageProvider2, cameraAddImage());
    // The removal row shows when either slot holds a local path; the per-slot buttons stay hidden
    // on Windows.
    m_removalRow->setVisible(!pathImage1.isEmpty() || !pathImage2.isEmpty());
    m_remove1->setVisible(!pathImage1.isEmpty() && !isWindows());
    m_remove2->setVisible(!pathImage2.isEmpty() && !isWindows());

    QColor border = HexColor(borderColor);
    // An unreadable border colour is drawn white, the same as "#ffffff", which means no border.
    if (!border.isValid())
        border = Qt::white;
    m_borderSquare->setColor(border);
    const QString borderName = borderCaption(listItemBordure, borderColor);
    // When the colour has no caption, the swatch's accessible name falls back to the generic
    // border label.
    m_borderSquare->setAccessibleName(borderName.isEmpty() ? Langue::border() : borderName);

    m_extraTags->setLabels(soinsExtras.listTagSoinsExtra());
    m_busy->setBusy(isLoading);
    // Back stays disabled until the save's reply is in.
    m_back->setEnabled(!isSaving);
    // An appointment found is shown with its extras and its client's
    // animals, which travel side by side.
    if (!isLoading && (!caseHoraire || (m_extrasAnswered && m_animalsAnswered)))
        revealForm();
    // The history tab is drawn last, after the reveal; it may post a request when its rows are not
    // retained.
    redrawHistoryTab();
}

void CaseHorairePage::redrawClientColour()
{
    // Repainting is skipped when the colour has not changed since the last draw;
    // m_drawnClientColour starts invalid, so the first call always paints.
    if (m_drawnClientColour == couleurClient)
        return;
    m_drawnClientColour = couleurClient;
    // Each icon is rendered again at 20 pixels in the new colour.
    for (const ClientIcon &icon : std::as_const(m_clientIcons))
        icon.field->setLeadingIcon(icon.icon, frameIconPixmap(icon.kind, couleurClient, 20));
}
