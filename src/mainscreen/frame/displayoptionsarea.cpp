/*
 * Builds the drawer's display option rows in one column and turns each press, menu choice or
 * toggle into a signal. Nothing here writes a setting. Current values are read only from the
 * DisplaySettings given at construction, which refresh() copies into the value labels and check
 * boxes. The constructor creates every row first and calls refresh() last. The check boxes are
 * always set with their signals blocked, so a refresh is never reported back as a user choice.
 */
#include "mainscreen/frame/displayoptionsarea.h"

#include "mainscreen/frame/displayoptions.h"
#include "mainscreen/frame/drawertilebutton.h"
#include "mainscreen/session/displaysettings.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/frameicons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each choice becomes a menu entry carrying its integer value as text, followed by its label. The
// menu callbacks turn that text back into a number with toInt.
QList<ChoiceMenuEntry> entriesOf(const QList<OptionChoice> &choices)
{
    QList<ChoiceMenuEntry> entries;
    for (const OptionChoice &c : choices)
        entries.append({QString::number(c.value), c.label});
    return entries;
}

} // namespace

DisplayOptionsArea::DisplayOptionsArea(const DisplaySettings &display, QWidget *parent)
    : QWidget(parent)
    , m_display(display)
{
    setObjectName(QStringLiteral("displayOptions"));
    // The bold rule applies to the value labels that row() names "optionValue".
    setStyleSheet(QStringLiteral("QLabel, QCheckBox { color: #212121; font-size: 15px; }"
                                 "QLabel#optionValue { font-weight: bold; }"
                                 "QCheckBox { padding: 0 9px; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 0, 8);
    column->setSpacing(0);

    auto *echelleMenu = smallButton(int(FrameIcon::ExpandMore), QStringLiteral("Échelle"), QStringLiteral("echelleMenu"));
    connect(echelleMenu, &QToolButton::clicked, this, [this, echelleMenu] {
        // The choice list is built anew on each click.
        ChoiceMenu::open(echelleMenu, entriesOf(echelleChoices()),
                         [area = QPointer<DisplayOptionsArea>(this)](const QString &v) {
                             if (area)
                                 emit area->echelleChosen(v.toInt());
                         });
    });
    // Passing &m_echelle makes row() create the value label that refresh() fills, for example with
    // "15min".
    column->addWidget(row(QStringLiteral("Échelle"), {echelleMenu}, &m_echelle));

    auto *fontMinus = smallButton(int(FrameIcon::Minus), QStringLiteral("Réduire"), QStringLiteral("fontMinus"));
    auto *fontPlus = smallButton(int(FrameIcon::Plus), QStringLiteral("Agrandir"), QStringLiteral("fontPlus"));
    connect(fontMinus, &QToolButton::clicked, this, [this] { emit fontSizeStepped(-1); });
    connect(fontPlus, &QToolButton::clicked, this, [this] { emit fontSizeStepped(1); });
    column->addWidget(row(QStringLiteral("Grandeur police"), {fontMinus, fontPlus}));

    auto *cellMinus = smallButton(int(FrameIcon::Minus), QStringLiteral("Réduire"), QStringLiteral("cellMinus"));
    auto *cellPlus = smallButton(int(FrameIcon::Plus), QStringLiteral("Agrandir"), QStringLiteral("cellPlus"));
    connect(cellMinus, &QToolButton::clicked, this, [this] { emit cellHeightStepped(-1); });
    connect(cellPlus, &QToolButton::clicked, this, [this] { emit cellHeightStepped(1); });
    column->addWidget(row(QStringLiteral("Hauteur cellule"), {cellMinus, cellPlus}));

    // An icon of -1 makes the tile paint no leading icon, so its text starts at the left margin of
    // 16.
    auto *automatique = new DrawerTileButton(-1, QStringLiteral("hauteur automatique"));
    connect(automatique, &QAbstractButton::clicked, this, &DisplayOptionsArea::hauteurAutomatiqueChosen);
    column->addWidget(automatique);
    auto *ajuster = new DrawerTileButton(-1, QStringLiteral("Ajuster à l'écran"));
    connect(ajuster, &QAbstractButton::clicked, this, &DisplayOptionsArea::ajusterEcranChosen);
    column->addWidget(ajuster);

    // Toggled, not clicked: a screen reader's Toggle action changes a box
    // without any click.
    m_infoAbrege = checkRow(QStringLiteral("Infos abrégés"), QStringLiteral("infoAbrege"));
    connect(m_infoAbrege, &QCheckBox::toggled, this, &DisplayOptionsArea::infoAbregeToggled);
    // checkRow() appended the whole row, label and box together, to m_checkRows. Adding only the
    // box would lose its visible label.
    column->addWidget(m_checkRows.last());
    m_groupRdvDay = checkRow(QStringLiteral("Grouper RDV mode jour"), QStringLiteral("groupRdvDay"));
    connect(m_groupRdvDay, &QCheckBox::toggled, this, &DisplayOptionsArea::groupRdvDayToggled);
    column->addWidget(m_checkRows.last());
    m_groupRdvWeek = checkRow(QStringLiteral("Grouper RDV mode semaine"), QStringLiteral("groupRdvWeek"));
    connect(m_groupRdvWeek, &QCheckBox::toggled, this, &DisplayOptionsArea::groupRdvWeekToggled);
    column->addWidget(m_checkRows.last());
    // Boxes are named "hide1" to "hide7", and each is stored at index day - 1, the same order
    // refresh() uses.
    for (int day = 1; day <= 7; ++day) {
        QCheckBox *box = checkRow(QStringLiteral("Cacher ") + weekdayName(day), QStringLiteral("hide%1").arg(day));
        // The signal is emitted before the refresh. When the listener is connected directly, the
        // refresh then reads the setting as the listener left it. Its blocked setChecked cannot
        // trigger this handler again.
        connect(box, &QCheckBox::toggled, this, [this, day](bool on) {
            emit weekdayHiddenToggled(day, on);
            // A refused day goes back to its state.
            refresh();
        });
        m_hide[day - 1] = box;
        column->addWidget(m_checkRows.last());
    }

    auto *daysMenu = smallButton(int(FrameIcon::ExpandMore), QStringLiteral("Pensions nb jours"),
                                 QStringLiteral("pensionNbDaysMenu"));
    connect(daysMenu, &QToolButton::clicked, this, [this, daysMenu] {
        ChoiceMenu::open(daysMenu, entriesOf(pensionNbDaysChoices()),
                         [area = QPointer<DisplayOptionsArea>(this)](const QString &v) {
                             if (area)
                                 emit area->pensionNbDaysChosen(v.toInt());
                         });
    });
    column->addWidget(row(QStringLiteral("Pensions nb jours"), {daysMenu}, &m_pensionNbDays));

    auto *pensionMenu = smallButton(int(FrameIcon::ExpandMore), QStringLiteral("Pensions échelle"),
                                    QStringLiteral("pensionEchelleMenu"));
    connect(pensionMenu, &QToolButton::clicked, this, [this, pensionMenu] {
        ChoiceMenu::open(pensionMenu, entriesOf(pensionEchelleChoices()),
                         [area = QPointer<DisplayOptionsArea>(this)](const QString &v) {
                             if (area)
                                 emit area->pensionCellEchelleChosen(v.toInt());
                         });
    });
    column->addWidget(row(QStringLiteral("Pensions échelle"), {pensionMenu}, &m_pensionEchelle));

    auto *widthMinus = smallButton(int(FrameIcon::Minus), QStringLiteral("Réduire"), QStringLiteral("widthMinus"));
    auto *widthReset = smallButton(int(FrameIcon::Restore), QStringLiteral("Automatique"), QStringLiteral("widthReset"));
    auto *widthPlus = smallButton(int(FrameIcon::Plus), QStringLiteral("Agrandir"), QStringLiteral("widthPlus"));
    connect(widthMinus, &QToolButton::clicked, this, [this] { emit pensionCellWidthStepped(-1); });
    connect(widthReset, &QToolButton::clicked, this, &DisplayOptionsArea::pensionCellWidthReset);
    connect(widthPlus, &QToolButton::clicked, this, [this] { emit pensionCellWidthStepped(1); });
    column->addWidget(row(QStringLiteral("P largeur cellule"), {widthMinus, widthReset, widthPlus}));

    auto *mapMenu = smallButton(int(FrameIcon::ExpandMore), QStringLiteral("Map"), QStringLiteral("mapMenu"));
    connect(mapMenu, &QToolButton::clicked, this, [this, mapMenu] {
        // The map choices have no separate value, so the chosen label itself is emitted.
        ChoiceMenu::open(mapMenu, mapAppChoices(), [area = QPointer<DisplayOptionsArea>(this)](const QString &v) {
            if (area)
                emit area->mapAppChosen(v);
        });
    });
    // The map row has no title text of its own. Its own label, found by the object name that row()
    // gives every title label, shows "Map :  " and the application, set in refresh().
    QWidget *mapRow = row(QString(), {mapMenu});
    m_map = mapRow->findChild<QLabel *>(QStringLiteral("optionLabel"));
    column->addWidget(mapRow);
    // This must come after every label and box pointer has been set, because refresh()
    // dereferences all of them without checks.
    refresh();
}

QToolButton *DisplayOptionsArea::smallButton(int icon, const QString &tooltip, const QString &name)
{
    // The object name lets findChild locate the button by name.
    QToolButton *button = DrawerTileButton::smallIconButton(icon, tooltip);
    button->setObjectName(name);
    return button;
}

// A row lays out its title on the left, then a stretch, then the optional value label, then the
// controls pressed against the right edge. A null value pointer means the row gets no value label.
QWidget *DisplayOptionsArea::row(const QString &label, const QList<QWidget *> &controls, QLabel **value)
{
    auto *line = new QWidget;
    line->setMinimumHeight(44);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(16, 0, 8, 0);
    layout->setSpacing(4);
    auto *text = new QLabel(label);
    text->setObjectName(QStringLiteral("optionLabel"));
    // Plain text keeps a label from being parsed as rich text.
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    layout->addStretch(1);
    if (value) {
        *value = new QLabel;
        (*value)->setObjectName(QStringLiteral("optionValue"));
        layout->addWidget(*value);
    }
    for (QWidget *control : controls)
        layout->addWidget(control);
    return line;
}

QCheckBox *DisplayOptionsArea::checkRow(const QString &label, const QString &name)
{
    // The visible label is a separate QLabel in the row, so the box gets it as its accessible
    // name. The caller adds the row, not the box, to the layout.
    auto *box = new QCheckBox;
    box->setObjectName(name);
    box->setAccessibleName(label);
    box->setCursor(Qt::PointingHandCursor);
    m_checkRows.append(row(label, {box}));
    return box;
}

void DisplayOptionsArea::refresh()
{
    // The state is read fresh on each call; no values are cached here.
    const DisplayState &state = m_display.state();
    m_echelle->setText(echelleText(state.calendarEchelle));
    m_pensionNbDays->setText(pensionNbDaysText(state.pensionNbDays));
    m_pensionEchelle->setText(pensionEchelleText(state.pensionCellEchelle));
    m_map->setText(mapRowText(state.mapApp));
    const auto set = [](QCheckBox *box, bool on) {
        // The blocker lasts until the lambda returns. Without it, setChecked would emit toggled,
        // which would send the value back as a new choice. For a weekday box, it would also call
        // refresh() again from inside refresh().
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    set(m_infoAbrege, state.infoAbrege);
    set(m_groupRdvDay, state.groupRdvDay);
    set(m_groupRdvWeek, state.groupRdvWeek);
    // Monday comes first, matching m_hide[weekday - 1].
    const bool hidden[7] = {state.hideMonday,   state.hideTuesday, state.hideWednesday, state.hideThursday,
                            state.hideFriday,   state.hideSaturday, state.hideSunday};
    for (int i = 0; i < 7; ++i)
        set(m_hide[i], hidden[i]);
}
