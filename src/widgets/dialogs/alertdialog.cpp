#include "widgets/dialogs/alertdialog.h"

#include "widgets/accessiblerole.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    m_card->setMaximumWidth(560);
    m_column = new QVBoxLayout(m_card);
    m_column->setContentsMargins(24, 20, 24, 8);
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
        font.setPointSizeF(font.pointSizeF() * 1.15);
        messageLabel->setFont(font);
        m_column->addWidget(messageLabel);
    }
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(8);
    m_buttons->addStretch(1);
    m_column->addLayout(m_buttons);
    m_column->addSpacing(8);
    setContent(m_card);
    // Heard as it opens, as a screen reader hears an alert.
    setAnnounced(true);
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

QPushButton *AlertDialog::addRaisedButton(const QString &label, const std::function<void()> &action)
{
    auto *button = new QPushButton(label);
    button->setStyleSheet(Theme::raisedButtonStyle());
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, action] { closeThen(action); });
    m_buttons->addWidget(button);
    // It opens on the choice that changes nothing ("non", "Fermer"), or,
    // when every choice acts, on the last, its main one ("ENREGISTRER").
    if (!m_closesOnly)
        setOpenFocus(button);
    if (!action && !m_closesOnly)
        m_closesOnly = button;
    placeContent();
    return button;
}

QPushButton *AlertDialog::addTextButton(const QString &label, const std::function<void()> &onClick)
{
    auto *button = new QPushButton(label);
    button->setStyleSheet(Theme::textButtonStyle());
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [onClick] { onClick(); });
    m_buttons->addWidget(button);
    placeContent();
    return button;
}

void AlertDialog::setBody(QWidget *body)
{
    m_column->insertWidget(m_column->count() - 2, body);
    placeContent();
}
