/*
 * A bottom sheet for picking a time as an hour and a minute from two lists, shown over a context
 * widget. ask builds it, stores the callback, opens it and focuses the hour list. OK closes the
 * sheet and then hands the picked time to the callback, while Annuler dismisses it without calling
 * the callback. placeContent keeps the card at the bottom, centred and at most 420 pixels wide.
 */
#include "pages/schedule/timesheetdialog.h"

#include "util/theme.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TimeSheetDialog::TimeSheetDialog(QWidget *context, const QTime &initial)
    : ModalOverlay(context)
    , m_hour(new QComboBox)
    , m_minute(new QComboBox)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("timeSheetCard"));
    card->setStyleSheet(QStringLiteral("#timeSheetCard { background: white; border-top-left-radius: 12px;"
                                       " border-top-right-radius: 12px; }"
                                       "QLabel { color: #212121; }"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 24);
    layout->setSpacing(12);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Annuler"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    for (QPushButton *button : {cancel, ok}) {
        button->setStyleSheet(Theme::textButtonStyle());
        button->setCursor(Qt::PointingHandCursor);
    }
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    for (int hour = 0; hour < 24; ++hour)
        m_hour->addItem(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')), hour);
    for (int minute = 0; minute < 60; ++minute)
        m_minute->addItem(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')), minute);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const QList<QPair<QString, QComboBox *>> columns{{QStringLiteral("Heure"), m_hour},
                                                     {QStringLiteral("Minute"), m_minute}};
    for (int i = 0; i < columns.size(); ++i) {
        auto *caption = new QLabel(columns.at(i).first);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("color: #616161; font-size: 12px;"));
        columns.at(i).second->setAccessibleName(columns.at(i).first);
        columns.at(i).second->setMinimumHeight(40);
        grid->addWidget(caption, 0, i);
        grid->addWidget(columns.at(i).second, 1, i);
    }
    layout->addLayout(grid);
    // An invalid time falls back to 12:00, as timeOfField does.
    setValue(initial.isValid() ? initial : QTime(12, 0));

    connect(cancel, &QPushButton::clicked, this, &ModalOverlay::dismiss);
    connect(ok, &QPushButton::clicked, this, &TimeSheetDialog::accept);
    setContent(card);
}

TimeSheetDialog *TimeSheetDialog::ask(QWidget *context, const QTime &initial,
                                      const std::function<void(const QTime &)> &chosen)
{
    auto *sheet = new TimeSheetDialog(context, initial);
    sheet->m_chosen = chosen;
    sheet->open();
    sheet->m_hour->setFocus(Qt::PopupFocusReason);
    return sheet;
}

QTime TimeSheetDialog::value() const
{
    return QTime(m_hour->currentData().toInt(), m_minute->currentData().toInt());
}

void TimeSheetDialog::setValue(const QTime &time)
{
    m_hour->setCurrentIndex(time.hour());
    m_minute->setCurrentIndex(time.minute());
}

void TimeSheetDialog::accept()
{
    // The time is read before closing, and the callback and time are captured by value, so the
    // lambda uses none of the sheet's members when it runs.
    const QTime picked = value();
    closeThen([chosen = m_chosen, picked] {
        if (chosen)
            chosen(picked);
    });
}

void TimeSheetDialog::placeContent()
{
    QWidget *card = content();
    if (!card)
        return;
    const int width = qMin(this->width(), 420);
    const int height = qMin(card->sizeHint().height(), this->height());
    card->resize(width, height);
    // The card sits at the bottom, centred: an overlay of 1000 by 700 with a card hinted 200 high
    // places it 420 wide at x 290, y 500.
    card->move((this->width() - width) / 2, this->height() - height);
}
