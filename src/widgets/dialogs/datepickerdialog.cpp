/*
 * Shows a modal card with a coloured header (the help text and the chosen day) over a month
 * calendar bounded to the given range, with Annuler and OK. The constructor builds the card,
 * clamps the starting day into the range and swaps the calendar's day delegate for one that frames
 * only the chosen day. selectionChanged keeps the header in step through showSelected. OK, or
 * activating a day, goes through accept, which closes the overlay and only then passes the
 * selected day to the callback set by onChosen; Annuler dismisses without calling it.
 */
#include "widgets/dialogs/datepickerdialog.h"

#include "widgets/theme.h"

#include <QAbstractItemDelegate>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Qt's drawing of the days, with the keyboard's frame on the chosen day
// only. Paging a month moves the calendar's cursor to the same day of the
// new month, and Qt frames it as if it were chosen while the header still
// shows the day chosen; the cursor stays in the month shown, so its day
// number tells it.
class ChosenDayFrameDelegate : public QAbstractItemDelegate
{
public:
    // Wraps Qt's own day delegate, kept in m_days and used for all drawing and sizing. The
    // calendar is this delegate's parent, so the delegate goes with the calendar.
    ChosenDayFrameDelegate(QAbstractItemDelegate *days, QCalendarWidget *calendar)
        : QAbstractItemDelegate(calendar)
        , m_days(days)
        , m_calendar(calendar)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem day(option);
        // This only ever clears the focus flag and never sets it. Only the cell holding the
        // keyboard cursor can therefore keep or lose a frame, and every other cell draws exactly
        // as Qt draws it.
        if (!isChosen(index))
            day.state &= ~QStyle::State_HasFocus;
        m_days->paint(painter, day, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_days->sizeHint(option, index);
    }

private:
    bool isChosen(const QModelIndex &index) const
    {
        const QDate chosen = m_calendar->selectedDate();
        // The focused cell counts as chosen only while the month shown is the chosen day's month
        // and the cell's day number matches. With 15 March chosen, paging to April puts the cursor
        // on 15 April; monthShown is then 4, not 3, so that cell draws without a frame.
        return chosen.year() == m_calendar->yearShown() && chosen.month() == m_calendar->monthShown()
            && index.data(Qt::DisplayRole).toInt() == chosen.day();
    }

    QAbstractItemDelegate *m_days;
    QCalendarWidget *m_calendar;
};

} // namespace

DatePickerDialog::DatePickerDialog(QWidget *context, const QString &helpText, const QDate &initial,
                                   const QDate &first, const QDate &last)
    : ModalOverlay(context)
    , m_helpText(helpText)
    , m_calendar(new QCalendarWidget)
    , m_dayLabel(new QLabel)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("datePickerCard"));
    card->setStyleSheet(QStringLiteral("#datePickerCard { background: white; border-radius: 4px; }"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);

    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("datePickerHeader"));
    header->setStyleSheet(QStringLiteral("#datePickerHeader { background: %1; border-top-left-radius: 4px;"
                                         " border-top-right-radius: 4px; } QLabel { color: white; }")
                              .arg(Theme::primary().name()));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(24, 16, 24, 16);
    auto *help = new QLabel(helpText);
    help->setObjectName(QStringLiteral("datePickerHelp"));
    help->setTextFormat(Qt::PlainText);
    QFont helpFont = help->font();
    helpFont.setPixelSize(12);
    helpFont.setCapitalization(QFont::AllUppercase);
    help->setFont(helpFont);
    headerColumn->addWidget(help);
    QFont dayFont = m_dayLabel->font();
    dayFont.setPixelSize(30);
    m_dayLabel->setFont(dayFont);
    headerColumn->addWidget(m_dayLabel);
    column->addWidget(header);

    // Clamps the starting day into the range: with first 1 February and initial 10 January, the
    // calendar opens on 1 February.
    const QDate start = qBound(first, initial, last);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(start);
    m_calendar->setStyleSheet(QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar"
                                             " { background: white; }"
                                             "QCalendarWidget QToolButton { color: #212121; }"
                                             "QCalendarWidget QAbstractItemView:enabled"
                                             " { selection-background-color: %1; selection-color: white; }")
                                  .arg(Theme::primary().name()));
    // Qt's month buttons carry only an arrow.
    const QList<QPair<const char *, QString>> named{{"qt_calendar_prevmonth", QStringLiteral("Mois précédent")},
                                                   {"qt_calendar_nextmonth", QStringLiteral("Mois suivant")},
                                                   {"qt_calendar_calendarview", QStringLiteral("Calendrier")}};
    for (const auto &[objectName, name] : named) {
        // findChild yields null when no child has that name, and that part is then left unnamed.
        if (QWidget *part = m_calendar->findChild<QWidget *>(QLatin1String(objectName)))
            part->setAccessibleName(name);
    }
    auto *calendarBox = new QHBoxLayout;
    calendarBox->setContentsMargins(12, 0, 12, 0);
    calendarBox->addWidget(m_calendar);
    column->addLayout(calendarBox);
    // The day grid is the table named qt_calendar_calendarview. Its delegate is wrapped only when
    // both the table and its delegate are found; otherwise Qt's drawing stays unchanged.
    if (auto *days = m_calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"))) {
        if (QAbstractItemDelegate *qtDays = days->itemDelegate())
            days->setItemDelegate(new ChosenDayFrameDelegate(qtDays, m_calendar));
    }
    // Every change of day, by click, key or paging, rewrites the header. activated (a double click
    // or Enter on a day) chooses that day as OK would.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showSelected);
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePickerDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    for (QPushButton *b : {cancel, ok}) {
        b->setStyleSheet(Theme::textButtonStyle());
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { dismiss(); });
    connect(ok, &QPushButton::clicked, this, &DatePickerDialog::accept);
    setContent(card);
    // Joining the window hands the calendar the window's locale, which resets
    // its first weekday and selection: set them once it is in place.
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setSelectedDate(start);
    // Fills the header once now, so it shows the starting day before any selection change happens.
    showSelected();
}

DatePickerDialog *DatePickerDialog::ask(QWidget *context, const QString &helpText, const QDate &initial,
                                        const QDate &first, const QDate &last,
                                        const std::function<void(const QDate &)> &chosen)
{
    auto *dialog = new DatePickerDialog(context, helpText, initial, first, last);
    dialog->onChosen(chosen);
    dialog->open();
    // Focus goes to the calendar after open, so the arrow keys move the day at once.
    dialog->m_calendar->setFocus(Qt::PopupFocusReason);
    return dialog;
}

void DatePickerDialog::accept()
{
    const QDate picked = m_calendar->selectedDate();
    // Copies the callback and the day into the closure handed to closeThen, so the callback runs
    // after the overlay has closed and reads nothing from the dialog. An unset callback is
    // skipped.
    closeThen([chosen = m_chosen, picked] {
        if (chosen)
            chosen(picked);
    });
}

void DatePickerDialog::showSelected()
{
    // Formats the header in Canadian French as abbreviated weekday, day number and abbreviated
    // month, whatever the window's locale is.
    m_dayLabel->setText(QLocale(QLocale::French, QLocale::Canada)
                            .toString(m_calendar->selectedDate(), QStringLiteral("ddd d MMM")));
}
