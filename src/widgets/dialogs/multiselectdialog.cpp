/*
 * Shows a card of tick rows and keeps m_selectedValues in step with them. The constructor seeds
 * the list from the initial selection without duplicates and ticks the matching rows, and each
 * row's toggled signal then removes or appends its value. OK sets m_submitted and passes a copy of
 * the values to `done` after closing. Any other close reaches the closed handler, which calls
 * `done` with nullopt only when OK was not pressed.
 */
#include "widgets/dialogs/multiselectdialog.h"

#include "widgets/theme.h"
#include "widgets/dialogs/alertdialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// A press anywhere on the row toggles it, not only on the box and its text.
class TickRow : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
} // namespace

MultiSelectDialog::MultiSelectDialog(QWidget *context, const QList<MultiSelectDialogItem> &items,
                                     const std::optional<QStringList> &initialSelectedValues,
                                     const QString &title, const Done &done)
    : ModalOverlay(context)
    , m_title(title)
    , m_done(done)
{
    // Duplicates in the initial list are dropped and the first position kept, so [a, b, a] gives
    // [a, b].
    if (initialSelectedValues) {
        for (const QString &value : *initialSelectedValues) {
            if (!m_selectedValues.contains(value))
                m_selectedValues.append(value);
        }
    }

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("multiSelectCard"));
    card->setStyleSheet(QStringLiteral("#multiSelectCard { background: white; border-radius: 4px; }"
                                       "QLabel, QCheckBox { color: #212121; background: transparent; }"));
    card->setMinimumWidth(280);
    card->setMaximumWidth(480);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 20, 0, 8);
    column->setSpacing(8);

    QLabel *titleLabel = AlertDialog::makeTitle(m_title);
    titleLabel->setContentsMargins(24, 0, 24, 0);
    column->addWidget(titleLabel);

    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(14, 0, 14, 0);
    listColumn->setSpacing(0);
    for (const MultiSelectDialogItem &item : items) {
        // A label from the service shows its "&" rather than a shortcut.
        auto *row = new TickRow(QString(item.label).replace(u'&', QStringLiteral("&&")));
        row->setMinimumHeight(48);
        // Rows are ticked before the toggled connection exists, so the initial ticks do not call
        // onItemCheckedChange or reorder the list.
        row->setChecked(m_selectedValues.contains(item.value));
        connect(row, &QCheckBox::toggled, this,
                [this, value = item.value](bool checked) { onItemCheckedChange(value, checked); });
        listColumn->addWidget(row);
        m_rows.append(row);
    }
    listColumn->addStretch(1);
    auto *scroll = new QScrollArea;
    // The scroll area itself takes no focus, so Tab goes straight to the rows.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room is reserved for up to six rows without scrolling; 10 items reserve 288 and 2 items
    // reserve 96.
    scroll->setMinimumHeight(qMin(int(items.size()), 6) * 48);
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("CANCEL"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    for (QPushButton *b : {cancel, ok}) {
        b->setStyleSheet(Theme::textButtonStyle());
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &MultiSelectDialog::onCancelTap);
    connect(ok, &QPushButton::clicked, this, &MultiSelectDialog::onSubmitTap);
    // m_submitted keeps a close that follows OK from also reporting nullopt.
    connect(this, &ModalOverlay::closed, this, [this] {
        if (!m_submitted && m_done)
            m_done(std::nullopt);
    });
    setContent(card);
}

MultiSelectDialog *MultiSelectDialog::ask(QWidget *context,
                                          const QList<MultiSelectDialogItem> &items,
                                          const std::optional<QStringList> &initialSelectedValues,
                                          const QString &title, const Done &done)
{
    auto *dialog = new MultiSelectDialog(context, items, initialSelectedValues, title, done);
    dialog->open();
    return dialog;
}

void MultiSelectDialog::onItemCheckedChange(const QString &value, bool checked)
{
    // Removing before appending moves a re-ticked value to the end and never duplicates it. For
    // example, [a, b] with a unticked and ticked again gives [b, a].
    m_selectedValues.removeAll(value);
    if (checked)
        m_selectedValues.append(value);
}

void MultiSelectDialog::onCancelTap()
{
    dismiss();
}

void MultiSelectDialog::onSubmitTap()
{
    m_submitted = true;
    // `done` and the values are copied into the lambda, so the callback gets the list exactly as
    // it stood at OK, even though it runs after the close.
    closeThen([done = m_done, values = m_selectedValues] {
        if (done)
            done(values);
    });
}
