/*
 * Builds the white card of a drop-down dialog and slides it in from above. The constructor lays
 * out the title, the subclass's field column and the two buttons, then hands the card to
 * ModalOverlay through setContent. Each show restarts m_slide from above the window to 0. Every
 * animation step stores the offset in m_slideOffset and calls placeContent, which centres the card
 * horizontally 48 below the top plus that offset.
 */
#include "widgets/dialogs/dropdowndialog.h"

#include "widgets/dialogs/alertdialog.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

DropDownDialog::DropDownDialog(QWidget *context, const QString &title, const QString &cancelLabel,
                               const QString &okLabel)
    : ModalOverlay(context)
    , m_fields(new QVBoxLayout)
    , m_cancel(new QPushButton(cancelLabel))
    , m_ok(new QPushButton(okLabel))
    , m_slide(new QVariantAnimation(this))
{
    setDismissible(false);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("dropDownCard"));
    card->setStyleSheet(QStringLiteral("#dropDownCard { background: white; border: 1px solid #9E9E9E;"
                                       " border-radius: 0; }"));
    card->setMinimumWidth(320);
    card->setMaximumWidth(520);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(8);
    column->addWidget(AlertDialog::makeTitle(title));
    m_fields->setSpacing(8);
    column->addLayout(m_fields);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {m_cancel, m_ok}) {
        button->setStyleSheet(Theme::textButtonStyle());
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    setContent(card);

    m_slide->setDuration(200);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slideOffset = value.toInt();
        placeContent();
    });
}

void DropDownDialog::showEvent(QShowEvent *event)
{
    ModalOverlay::showEvent(event);
    if (content()) {
        // The start offset is the card's hint height plus the 48 top margin, negated. A 300-high
        // card, for example, starts at -348, which puts its top at 48 - 348 = -300, just above the
        // window.
        m_slide->setStartValue(-content()->sizeHint().height() - 48);
        m_slide->setEndValue(0);
        m_slide->start();
    }
}

void DropDownDialog::placeContent()
{
    QWidget *card = content();
    if (!card)
        return;
    // The size is the hint, capped at the overlay size less 32 each way, but never below the
    // minimum hint. For example, a 400x600 hint in a 500x500 overlay gives 400x468.
    const QSize wanted = card->sizeHint().boundedTo(size() - QSize(32, 32)).expandedTo(card->minimumSizeHint());
    card->resize(wanted);
    card->move((width() - wanted.width()) / 2, 48 + m_slideOffset);
}
