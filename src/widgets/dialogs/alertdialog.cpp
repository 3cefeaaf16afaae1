/*
 * Builds an alert card inside a modal overlay: a title, a message, an optional body, and a
 * right-aligned row of buttons. Each added button records its whole label and its natural width,
 * then the content is placed again. placeContent arranges the buttons before the overlay places
 * the card, so the row's direction and any shortened labels follow the overlay's width. Raised
 * buttons close the dialog before their action runs, and they also settle which button takes the
 * focus as the dialog opens.
 */
#include "widgets/dialogs/alertdialog.h"

#include "widgets/accessiblerole.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The card's width when nothing asks for more, and its margins.
constexpr int kCardWidth = 560;
constexpr int kCardMargin = 24;
} // namespace

AlertDialog::AlertDialog(QWidget *context, const QString &title, const QString &message)
    : ModalOverlay(context)
    , m_card(new QFrame)
{
    m_card->setObjectName(QStringLiteral("alertCard"));
    // A part of the alert, not a window of its own.
    setAccessibleRole(m_card, QAccessible::Pane);
    m_card->setStyleSheet(QStringLiteral("#alertCard { background: white; border-radius: 4px; }"
                                         "QLabel { color: #212121; background: transparent; }"));
    m_card->setMinimumWidth(280);
    m_card->setMaximumWidth(kCardWidth);
    m_column = new QVBoxLayout(m_card);
    // 24 px at the sides, 20 at the top and 8 at the bottom; the spacing added after the button
    // row gives the buttons 16 px below them.
    m_column->setContentsMargins(kCardMargin, 20, kCardMargin, 8);
    m_column->setSpacing(16);

    if (!title.isEmpty()) {
        m_column->addWidget(makeTitle(title));
    }
    if (!message.isEmpty()) {
        auto *messageLabel = new QLabel(message);
        messageLabel->setObjectName(QStringLiteral("alertMessage"));
        // Messages may carry text from the service: never read it as markup.
        messageLabel->setTextFormat(Qt::PlainText);
        messageLabel->setWordWrap(true);
        messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont font = messageLabel->font();
        // Scaled from the label's own point size: 9 pt becomes 10.35 pt.
        font.setPointSizeF(font.pointSizeF() * 1.15);
        messageLabel->setFont(font);
        m_column->addWidget(messageLabel);
    }
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(8);
    // The stretch comes before every button, which pushes the row to the right.
    m_buttons->addStretch(1);
    m_column->addLayout(m_buttons);
    m_column->addSpacing(8);
    setContent(m_card);
    // Heard as it opens, as a screen reader hears an alert.
    setAnnounced(true);
    // With no title the message is the name and there is no description; with a title, the message
    // is the description.
    setAccessibleName(title.isEmpty() ? message : title);
    setAccessibleDescription(title.isEmpty() ? QString() : message);
}

QLabel *AlertDialog::makeTitle(const QString &title)
{
    auto *label = new QLabel(title);
    label->setObjectName(QStringLiteral("alertTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton *AlertDialog::addButton(const QString &label, const QString &style)
{
    auto *button = new QPushButton(label);
    button->setStyleSheet(style);
    button->setCursor(Qt::PointingHandCursor);
    m_buttons->addWidget(button);
    // Polished first, so that the style sheet counts in the width recorded. arrangeButtons
    // measures against this width, taken with the whole label, however the text is shortened
    // later.
    button->ensurePolished();
    m_labels.append({button, label, button->sizeHint().width()});
    placeContent();
    return button;
}

QPushButton *AlertDialog::addRaisedButton(const QString &label, const std::function<void()> &action, Choice choice)
{
    QPushButton *button = addButton(label, Theme::raisedButtonStyle());
    connect(button, &QPushButton::clicked, this, [this, action] { closeThen(action); });
    // Until a safe choice is found, each raised button takes the open focus in turn, so with no
    // safe one the focus ends on the last; after one is found, later buttons leave the focus
    // alone.
    if (m_safeChoice)
        return button;
    setOpenFocus(button);
    // A button without an action only closes, so it counts as safe too.
    if (choice == Choice::Safe || !action)
        m_safeChoice = button;
    return button;
}

QPushButton *AlertDialog::addTextButton(const QString &label, const std::function<void()> &onClick)
{
    QPushButton *button = addButton(label, Theme::textButtonStyle());
    // Nothing here closes the dialog: onClick must do so if it should.
    connect(button, &QPushButton::clicked, this, [onClick] { onClick(); });
    return button;
}

void AlertDialog::placeContent()
{
    // The buttons come first, so the card's maximum width is set before the overlay places the
    // card.
    arrangeButtons();
    ModalOverlay::placeContent();
}

void AlertDialog::arrangeButtons()
{
    if (m_labels.isEmpty())
        return;
    // Each change below lays the card out again, which arranges again:
    // nothing is set that is already so.
    int row = m_buttons->spacing() * int(m_labels.size() - 1);
    for (const Button &b : m_labels)
        row += b.width;
    // The room is the overlay less 24 px on each side, but never less than the card's 280 minimum.
    const int room = qMax(m_card->minimumWidth(), width() - 48);
    const int card = qMin(qMax(kCardWidth, row + 2 * kCardMargin), room);
    m_card->setMaximumWidth(card);
    const int inside = card - 2 * kCardMargin;
    const bool stacked = row > inside;
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_buttons->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        for (const Button &b : m_labels)
            m_buttons->setAlignment(b.button, stacked ? Qt::AlignRight : Qt::Alignment());
    }
    for (Button &b : m_labels) {
        const bool elided = b.width > inside;
        QString text = b.label;
        if (elided) {
            const QFontMetrics metrics = b.button->fontMetrics();
            // The text loses what the button overflows by: a 600 px button with 512 px inside
            // takes 88 px off its text's room, cut from the middle.
            const int textRoom = metrics.horizontalAdvance(b.label) - (b.width - inside);
            text = metrics.elidedText(b.label, Qt::ElideMiddle, qMax(0, textRoom));
        }
        if (b.button->text() != text)
            b.button->setText(text);
        if (elided != b.elided) {
            b.elided = elided;
            // The tooltip and the accessible name hold the whole label only while it is shortened;
            // cleared, the name falls back to the button's text.
            b.button->setToolTip(elided ? b.label : QString());
            b.button->setAccessibleName(elided ? b.label : QString());
        }
    }
}

void AlertDialog::setBody(QWidget *body)
{
    // The last two items are the button row and the spacing after it, so the body goes just above
    // the row.
    m_column->insertWidget(m_column->count() - 2, body);
    placeContent();
}
