/*
 * Shows a sheet pinned to the bottom of the overlay, with day, month, year, hour and minute
 * columns, a summary line and Annuler/OK. Every column change goes through columnsChanged, which
 * keeps the day within the new month and calls setValue. setValue clamps to the optional earliest
 * and latest bounds, refills the day list and sets all the columns under m_updating, then rewrites
 * the summary. value reads the columns back, so each combo's index must stay in step with its item
 * data. showTimeOnly hides the three date columns and shortens the summary to the time.
 */
#include "widgets/dialogs/datetimesheetdialog.h"

#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLocale french()
{
    return QLocale(QLocale::French, QLocale::Canada);
}

// Builds one picker column with the given accessible name and a minimum height of 40.
QComboBox *column(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setAccessibleName(name);
    // The list it drops is read on its own.
    combo->view()->setAccessibleName(name);
    combo->setMinimumHeight(40);
    return combo;
}

} // namespace

DateTimeSheetDialog::DateTimeSheetDialog(QWidget *context, const QDateTime &initial,
                                         const std::optional<QDateTime> &earliest,
                                         const std::optional<QDateTime> &latest)
    : ModalOverlay(context)
    , m_earliest(earliest)
    , m_latest(latest)
    , m_day(column(QStringLiteral("Jour")))
    , m_month(column(QStringLiteral("Mois")))
    , m_year(new QSpinBox)
    , m_hour(column(QStringLiteral("Heure")))
    , m_minute(column(QStringLiteral("Minute")))
    , m_summary(new QLabel)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("sheetCard"));
    card->setStyleSheet(QStringLiteral("#sheetCard { background: white; border-top-left-radius: 12px;"
                                       " border-top-right-radius: 12px; }"
                                       "QLabel { color: #212121; }"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 24);
    layout->setSpacing(12);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Annuler"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    for (QPushButton *button : {cancel, ok})
        button->setStyleSheet(Theme::textButtonStyle());
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    m_summary->setObjectName(QStringLiteral("sheetSummary"));
    m_summary->setAlignment(Qt::AlignCenter);
    QFont font = m_summary->font();
    font.setPixelSize(17);
    font.setBold(true);
    m_summary->setFont(font);
    layout->addWidget(m_summary);

    const QLocale locale = french();
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(locale.monthName(month, QLocale::LongFormat), month);
    m_year->setAccessibleName(QStringLiteral("Année"));
    m_year->setMinimumHeight(40);
    m_year->setMinimumWidth(88);
    // Without a bound, the years run from 1 to 9999; with a bound, they start or end at that
    // bound's year.
    m_year->setRange(earliest ? earliest->date().year() : 1, latest ? latest->date().year() : 9999);
    // Hours and minutes are added in order from 0, so each item's index equals its value, which
    // setValue relies on to select them.
    for (int hour = 0; hour < 24; ++hour)
        m_hour->addItem(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')), hour);
    for (int minute = 0; minute < 60; ++minute)
        m_minute->addItem(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')), minute);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const QList<QPair<QString, QWidget *>> columns{{QStringLiteral("Jour"), m_day},
                                                   {QStringLiteral("Mois"), m_month},
                                                   {QStringLiteral("Année"), m_year},
                                                   {QStringLiteral("Heure"), m_hour},
                                                   {QStringLiteral("Minute"), m_minute}};
    for (int i = 0; i < columns.size(); ++i) {
        auto *caption = new QLabel(columns.at(i).first);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("color: #616161; font-size: 12px;"));
        grid->addWidget(caption, 0, i);
        grid->addWidget(columns.at(i).second, 1, i);
        // The first three columns, each caption with its control, are kept in m_dateColumns so
        // showTimeOnly can hide them.
        if (i < 3)
            m_dateColumns << caption << columns.at(i).second;
    }
    // Gives the month column twice the spare width of the other columns.
    grid->setColumnStretch(1, 2);
    layout->addLayout(grid);

    // An invalid initial value opens on the current date and time. The signals are connected only
    // afterwards, so this first fill does not reach columnsChanged.
    setValue(initial.isValid() ? initial : QDateTime::currentDateTime());
    for (QComboBox *combo : {m_day, m_month, m_hour, m_minute})
        connect(combo, &QComboBox::currentIndexChanged, this, &DateTimeSheetDialog::columnsChanged);
    connect(m_year, &QSpinBox::valueChanged, this, &DateTimeSheetDialog::columnsChanged);

    connect(cancel, &QPushButton::clicked, this, &ModalOverlay::dismiss);
    connect(ok, &QPushButton::clicked, this, &DateTimeSheetDialog::accept);
    setContent(card);
}

DateTimeSheetDialog *DateTimeSheetDialog::ask(QWidget *context, const QDateTime &initial,
                                              const std::optional<QDateTime> &earliest,
                                              const std::optional<QDateTime> &latest,
                                              const std::function<void(const QDateTime &)> &chosen)
{
    auto *sheet = new DateTimeSheetDialog(context, initial, earliest, latest);
    sheet->onChosen(chosen);
    sheet->open();
    // Focus goes to the day column after open, so the keyboard works there at once.
    sheet->m_day->setFocus(Qt::PopupFocusReason);
    return sheet;
}

QDateTime DateTimeSheetDialog::value() const
{
    // Month and day come from item data, not from text: the month items carry 1 to 12 and the day
    // items carry their day number.
    const QDate date(m_year->value(), m_month->currentData().toInt(), m_day->currentData().toInt());
    return QDateTime(date, QTime(m_hour->currentData().toInt(), m_minute->currentData().toInt()));
}

void DateTimeSheetDialog::setValue(const QDateTime &wanted)
{
    // Seconds and milliseconds are dropped before clamping: a wanted time of 14:10:45 becomes
    // 14:10, and with earliest at 14:30 on the same day it becomes 14:30.
    QDateTime value(wanted.date(), QTime(wanted.time().hour(), wanted.time().minute()));
    if (m_earliest && value < *m_earliest)
        value = *m_earliest;
    if (m_latest && value > *m_latest)
        value = *m_latest;
    // Each setter below emits a change signal. m_updating makes columnsChanged return at once, so
    // setting one column cannot recurse into setValue while the other columns are still half set.
    m_updating = true;
    m_year->setValue(value.date().year());
    m_month->setCurrentIndex(value.date().month() - 1);
    // Year and month are set first, so fillDays sizes the day list for that month before the day
    // index is chosen.
    fillDays(value.date().year(), value.date().month());
    m_day->setCurrentIndex(value.date().day() - 1);
    m_hour->setCurrentIndex(value.time().hour());
    m_minute->setCurrentIndex(value.time().minute());
    m_updating = false;
    m_summary->setText(summary());
}

void DateTimeSheetDialog::accept()
{
    const QDateTime picked = value();
    // The callback and the value are copied into the closure, so they are used only after the
    // sheet has closed; an unset callback is skipped.
    closeThen([chosen = m_chosen, picked] {
        if (chosen)
            chosen(picked);
    });
}

void DateTimeSheetDialog::showTimeOnly()
{
    m_timeOnly = true;
    for (QWidget *column : std::as_const(m_dateColumns))
        column->hide();
    m_summary->setText(summary());
}

QString DateTimeSheetDialog::summary() const
{
    const QDateTime shown = value();
    if (m_timeOnly)
        return shown.time().toString(QStringLiteral("HH:mm"));
    return french().toString(shown.date(), QStringLiteral("dddd d MMMM yyyy")) + QStringLiteral(", ")
           + shown.time().toString(QStringLiteral("HH:mm"));
}

void DateTimeSheetDialog::placeContent()
{
    QWidget *card = content();
    if (!card)
        return;
    // Centres the card horizontally at up to 560 wide and places it on the bottom edge. In an 800
    // by 600 overlay, the card is 560 wide at x 120, with its top at 600 minus its height.
    const int width = qMin(this->width(), 560);
    const int height = qMin(card->sizeHint().height(), this->height());
    card->resize(width, height);
    card->move((this->width() - width) / 2, this->height() - height);
}

void DateTimeSheetDialog::columnsChanged()
{
    if (m_updating)
        return;
    // The day list still holds the previous month's days at this point, so the day read from it
    // can be past the end of the new month.
    const int year = m_year->value();
    const int month = m_month->currentData().toInt();
    // The 31st stays the month's last day when a shorter month is chosen.
    const int day = qMin(m_day->currentData().toInt(), QDate(year, month, 1).daysInMonth());
    // The result passes through setValue, so a column change that goes past earliest or latest
    // snaps every column back to that bound.
    setValue(QDateTime(QDate(year, month, day),
                       QTime(m_hour->currentData().toInt(), m_minute->currentData().toInt())));
}

void DateTimeSheetDialog::fillDays(int year, int month)
{
    const int days = QDate(year, month, 1).daysInMonth();
    // The list is trimmed from the end, or extended with the next day numbers (each item's data is
    // its number), until it holds one item per day. For a 28-day month, a list of 31 items loses
    // 29, 30 and 31.
    if (m_day->count() == days)
        return;
    while (m_day->count() > days)
        m_day->removeItem(m_day->count() - 1);
    while (m_day->count() < days)
        m_day->addItem(QString::number(m_day->count() + 1), m_day->count() + 1);
}
