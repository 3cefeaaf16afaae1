// The client page's "Animaux" tab: the client's animals, opened with a
// press, added with the floating button, and merged two by two through the
// bar at the bottom of the page.
#include "pages/client/clientpage.h"

#include "model/jsonrecord.h"
#include "pages/client/clientrequests.h"
#include "pages/common/pressablerowwidget.h"
#include "widgets/bariconbutton.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/frameicons.h"
#include "widgets/rowreplacement.h"
#include "widgets/tabrowbar.h"
#include "widgets/theme.h"
#include "widgets/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kPurple(0x80, 0x00, 0x80);

// Draws a purple disc with one letter centred in it. The pixmap is 80×80 device pixels at a pixel
// ratio of 2, so it lays out as 40×40 and stays sharp on dense screens, while the painter draws in
// those 40 logical units. An empty letter gives the disc alone.
QPixmap badge(const QString &letter)
{
    QPixmap pixmap(80, 80);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPurple);
    painter.drawEllipse(QRectF(0, 0, 40, 40));
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 40, 40), Qt::AlignCenter, letter);
    return pixmap;
}

// The floating button: the icon and its bold white caption on a box of
// the salon's colour, painted by hand rather than by a style sheet, which
// the page would parse and polish at each opening.
class FabButton : public QToolButton
{
public:
    FabButton()
    {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        QPalette white = palette();
        white.setColor(QPalette::ButtonText, Qt::white);
        setPalette(white);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    // The size is the icon, a 4-pixel gap and the caption widened by two spaces, plus the padding
    // on each side and 3 pixels. For example, a 16×16 icon and a 70-pixel caption with 5-pixel
    // spaces give content of 100×16, so the hint is 139×39 when the caption is 15 high.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        QSize caption = metrics.size(Qt::TextShowMnemonic, text());
        caption.rwidth() += 2 * metrics.horizontalAdvance(u' ');
        const QSize icon = iconSize();
        const QSize content(icon.width() + 4 + caption.width(), std::max(icon.height(), caption.height()));
        return content + QSize(2 * kPaddingX + 3, 2 * kPaddingY + 3);
    }

protected:
    // Fills the whole button with the salon's colour, then has the style draw only the label (icon
    // and caption) inside the padding, so no style frame or bevel is painted.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::primary());
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // One look whatever its state, as it always had.
        option.state = (option.state | QStyle::State_Enabled)
                       & ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver | QStyle::State_HasFocus);
        // The same padding that sizeHint added is taken back here, so the label lands on the
        // content size the hint measured.
        option.rect = rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
        style()->drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, this);
        // Reached by Tab, it shows where the keyboard is.
        if (hasFocus())
            Theme::paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), true);
    }

private:
    // Shared by sizeHint and paintEvent; change both together or the label will be clipped or off
    // centre.
    static constexpr int kPaddingX = 18;
    static constexpr int kPaddingY = 10;
};

// Plain text, so an animal or race name that looks like markup is shown as typed rather than read
// as rich text.
QLabel *plainLabel(const QString &text, int pixelSize, bool bold = false)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

// Builds the scrolling column of animal rows and two busy overlays over it; drawAnimals fills
// m_animauxRows and ensureAnimauxTab sets the overlays' state. The 72-pixel bottom margin lets the
// last row scroll clear of the floating button, which placeFab puts over the page's bottom right.
QWidget *ClientPage::buildAnimaux()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("animauxTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_animauxList = new QWidget;
    m_animauxRows = new QVBoxLayout(m_animauxList);
    m_animauxRows->setContentsMargins(8, 8, 8, 72);
    // The stretch stays last: drawAnimals inserts each row at its index, ahead of it, so the rows
    // gather at the top.
    m_animauxRows->addStretch(1);
    scroll->setWidget(m_animauxList);
    column->addWidget(scroll);

    // Until a first list arrives: the progress circle alone.
    m_animauxWaiting = new BusyOverlay(tab);
    m_animauxWaiting->setVeilColor(Qt::white);
    m_animauxWaiting->setIndicatorColor(Theme::primary());
    m_animauxWaiting->setTakesFocus(false);
    // Then the former rows stay readable under it.
    m_animauxBusy = new BusyOverlay(tab);
    m_animauxBusy->setVeilColor(Qt::transparent);
    m_animauxBusy->setIndicatorColor(Theme::primary());
    m_animauxBusy->setTakesFocus(false);
    return tab;
}

// The tab is built only once; fetchAnimals and drawAnimals touch the overlays only when it exists.
// So the overlays are set here from the flags they kept meanwhile. For example, if a list arrived
// before the tab first showed, both overlays start idle.
void ClientPage::ensureAnimauxTab()
{
    if (m_animaux)
        return;
    m_animaux = buildAnimaux();
    placeTab(AnimauxTab, m_animaux);
    m_animauxWaiting->setBusy(!m_animalsAvailable);
    m_animauxBusy->setBusy(m_animalsAvailable && m_animalsFetching);
}

QWidget *ClientPage::animauxTab()
{
    ensureAnimauxTab();
    return m_animaux;
}

// Merging is rare: the bar is made when first shown.
void ClientPage::ensureMergeBar()
{
    if (m_mergeBar)
        return;
    // In place under the form: its style sheet would polish it again on a move.
    m_mergeBar = new QWidget(body());
    m_mergeBar->setObjectName(QStringLiteral("mergeBar"));
    m_mergeBar->setAttribute(Qt::WA_StyledBackground);
    // The object-name selector keeps the dark background to the bar itself, while every label
    // inside is turned white.
    m_mergeBar->setStyleSheet(QStringLiteral("#mergeBar { background: #303030; } QLabel { color: white; }"));
    auto *row = new QHBoxLayout(m_mergeBar);
    row->setContentsMargins(12, 8, 8, 8);
    auto *icon = new QLabel;
    icon->setPixmap(frameIconPixmap(FrameIcon::Merge, Qt::white));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_mergeText = plainLabel(QString(), 12);
    m_mergeText->setObjectName(QStringLiteral("mergeText"));
    row->addWidget(m_mergeText, 1);
    m_mergeClose = new BarIconButton;
    m_mergeClose->setIcon(frameIcon(FrameIcon::Cancel, Qt::white));
    m_mergeClose->setAutoRaise(true);
    m_mergeClose->setToolTip(QStringLiteral("Terminer"));
    m_mergeClose->setAccessibleName(QStringLiteral("Terminer"));
    m_mergeClose->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_mergeClose, 0, Qt::AlignTop);
    // Hidden until showFlushbarMergeClient; placeFab reads its visibility to lift the button.
    m_mergeBar->hide();
    m_column->addWidget(m_mergeBar);
    connect(m_mergeClose, &QToolButton::clicked, this, &ClientPage::dismissFlushbarMergeAnimal);
}

QWidget *ClientPage::mergeBar()
{
    ensureMergeBar();
    return m_mergeBar;
}

QLabel *ClientPage::mergeBarLabel()
{
    ensureMergeBar();
    return m_mergeText;
}

QToolButton *ClientPage::mergeBarClose()
{
    ensureMergeBar();
    return m_mergeClose;
}

// The button is a child of the page but sits in no layout, so it floats over the tabs and placeFab
// must position it by hand.
void ClientPage::buildFab()
{
    m_fab = new FabButton;
    m_fab->setParent(this);
    m_fab->setObjectName(QStringLiteral("nouvAnimal"));
    m_fab->setText(QStringLiteral("Nouv. Animal"));
    m_fab->setToolTip(QStringLiteral("Nouv. Animal"));
    m_fab->setAccessibleName(QStringLiteral("Nouv. Animal"));
    m_fab->setIcon(frameIcon(FrameIcon::Plus, Qt::white));
    m_fab->setCursor(Qt::PointingHandCursor);
    connect(m_fab, &QToolButton::clicked, this, &ClientPage::onPressFab);
    placeFab();
}

// Keeps the button 16 pixels from the right and bottom edges, lifted above the merge bar when the
// bar shows, and hides it on the RDV tab. For example, on an 800×600 page with a 139×39 button and
// a 48-high bar, it goes to (645, 497). raise keeps it above the tab content.
void ClientPage::placeFab()
{
    if (!m_fab)
        return;
    m_fab->setVisible(m_currentTab != RdvTab);
    m_fab->adjustSize();
    const int bottom = m_mergeBar && m_mergeBar->isVisible() ? m_mergeBar->height() : 0;
    m_fab->move(width() - m_fab->width() - 16, height() - m_fab->height() - 16 - bottom);
    m_fab->raise();
}

// Each call takes a new run number, and only the reply carrying the latest one is used. If
// requests 3 and 4 are out and 3 answers last, that answer is dropped, and m_animalsFetching stays
// true until 4 answers. With no list yet, the white veil hides the empty tab; otherwise the clear
// veil leaves the former rows readable.
void ClientPage::fetchAnimals()
{
    const int run = ++m_animalRun;
    m_animalsFetching = true;
    if (m_animaux) {
        m_animauxWaiting->setBusy(!m_animalsAvailable);
        m_animauxBusy->setBusy(m_animalsAvailable);
    }
    post(kGetAnimalFromClientEndpoint, getAnimalFromClientFields(m_license, m_idClient, false),
         [this, run](const WebReply &reply) {
             // A reply to an earlier request is not shown.
             if (run != m_animalRun)
                 return;
             m_animalsFetching = false;
             // When nothing was received, or recordsFromJson yields no list, the list is emptied
             // and marked unavailable, so the waiting circle comes back.
             const auto animals = reply.received ? recordsFromJson<AnimalInfo>(reply.text) : std::nullopt;
             if (!animals) {
                 m_animalsAvailable = false;
                 m_listAnimal.clear();
             } else {
                 m_animalsAvailable = true;
                 m_listAnimal = *animals;
             }
             drawAnimals();
         });
}

// Settles the overlays, then rebuilds the rows only when Animaux is the current tab. On any other
// tab it just marks the rows stale, and they wait for the tab to show. The former rows go to
// RowReplacement before the list is cleared, and finish gets the new rows and the tab.
void ClientPage::drawAnimals()
{
    if (m_animaux) {
        m_animauxBusy->setBusy(false);
        m_animauxWaiting->setBusy(!m_animalsAvailable);
    }
    m_animalRowsStale = m_currentTab != AnimauxTab;
    if (m_animalRowsStale)
        return;
    RowReplacement replaced(m_animalRows);
    m_animalRows.clear();
    for (int i = 0; i < m_listAnimal.size(); ++i) {
        // A copy, captured by value in the row's lambdas, so a press still opens the right animal
        // after a later reply replaces m_listAnimal.
        const AnimalInfo animal = m_listAnimal.at(i);
        auto *row = new PressableRowWidget([this, animal] { openAnimalPage(orEmpty(animal.idAnimal), orEmpty(animal.idClient)); });
        row->setObjectName(QStringLiteral("animalRow"));
        row->setAccessibleName(orEmpty(animal.nomAnimal));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 6, 8, 6);
        auto *letter = new QLabel;
        // The name's first character, uppercased; an empty name leaves the disc blank.
        letter->setPixmap(badge(orEmpty(animal.nomAnimal).left(1).toUpper()));
        line->addWidget(letter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(plainLabel(orEmpty(animal.nomAnimal), 16));
        QLabel *race = plainLabel(orEmpty(animal.nomRace), 14);
        QPalette grey = race->palette();
        grey.setColor(QPalette::WindowText, QColor(0x61, 0x61, 0x61));
        race->setPalette(grey);
        texts->addWidget(race);
        line->addLayout(texts, 1);
        auto *merge = new RingedToolButton;
        merge->setObjectName(QStringLiteral("animalMerge"));
        merge->setIcon(frameIcon(FrameIcon::Merge, QColor(0x61, 0x61, 0x61)));
        merge->setIconSize(QSize(24, 24));
        merge->setAutoRaise(true);
        merge->setToolTip(QStringLiteral("Fusionner"));
        merge->setAccessibleName(QStringLiteral("Fusionner"));
        merge->setCursor(Qt::PointingHandCursor);
        connect(merge, &QToolButton::clicked, this, [this, animal] { onMergePressed(animal); });
        line->addWidget(merge);
        // Inserting at i keeps the rows in list order, ahead of the trailing stretch.
        m_animauxRows->insertWidget(i, row);
        m_animalRows << row;
    }
    replaced.finish(m_animalRows, m_tabs->tab(AnimauxTab));
}

// Gives nullptr for an index outside the drawn rows. The rows are those of the last draw, which
// may be stale while another tab shows.
QToolButton *ClientPage::animalMergeButton(int row) const
{
    return row >= 0 && row < m_animalRows.size()
               ? m_animalRows.at(row)->findChild<QToolButton *>(QStringLiteral("animalMerge"))
               : nullptr;
}

// The id "0" marks a client not yet saved, so it is saved first and its first animal opened
// afterwards. Otherwise "0" as the animal id opens a new animal for this client.
void ClientPage::onPressFab()
{
    if (m_idClient == QLatin1String("0")) {
        saveClientAndAddAnimal();
        return;
    }
    openAnimalPage(QStringLiteral("0"), m_idClient);
}

// Merging takes two presses. The first press, with no animal held, picks the animal to keep and
// shows the bar. The next one asks to confirm, keeping the first and deleting the one just
// pressed. The QPointer and the isClosed check stop the confirmation from reaching a page that is
// gone or closed.
void ClientPage::onMergePressed(const AnimalInfo &animal)
{
    if (orEmpty(m_animalMerge.idAnimal).isEmpty()) {
        showFlushbarMergeClient(animal);
        return;
    }
    const QPointer<ClientPage> self(this);
    const QString keep = orEmpty(m_animalMerge.idAnimal);
    const QString remove = orEmpty(animal.idAnimal);
    showDoubleActionDialog(this, QStringLiteral("Êtes-vous sûr de vouloir fusionner ces 2 animaux ?"), QString(),
                           Theme::primary(), QString(), QStringLiteral("annuler"), [] {},
                           QStringLiteral("Fusionner"), [self, keep, remove] {
                               if (self && !self->isClosed())
                                   self->mergeAnimal(keep, remove);
                           });
}

// Holds the animal to keep, describes it in the bar and lifts the floating button above the bar.
void ClientPage::showFlushbarMergeClient(const AnimalInfo &animal)
{
    m_animalMerge = animal;
    ensureMergeBar();
    m_mergeText->setText(mergeBarText(animal));
    m_mergeBar->show();
    placeFab();
}

// Works even if the bar was never made. Clearing m_animalMerge makes the next merge press start a
// new choice.
void ClientPage::dismissFlushbarMergeAnimal()
{
    if (m_mergeBar)
        m_mergeBar->hide();
    m_animalMerge = AnimalInfo::empty();
    placeFab();
}

// A non-empty text from mergeRefusal is shown as a toast and no request is sent.
void ClientPage::mergeAnimal(const QString &idToKeep, const QString &idToDelete)
{
    if (const QString refusal = mergeRefusal(idToKeep, idToDelete); !refusal.isEmpty()) {
        textToast(this, refusal);
        return;
    }
    post(kMergeAnimalEndpoint, mergeAnimalFields(m_license, idToKeep, idToDelete), [this](const WebReply &reply) {
        const MergeResult result = mergeResult(reply.received, reply.text);
        // The bar and the chosen animal are dropped only on a merge, so after a failure the same
        // animal stays held for another try; the toast shows in either case.
        if (result.merged)
            dismissFlushbarMergeAnimal();
        textToast(this, result.toast);
        // Both lists are asked for again, so they show the server's state after the attempt.
        redraw();
    });
}
