#include "pages/schedule/blocdialog.h"

#include "pages/schedule/modelehorairerules.h"
#include "util/alertdialog.h"
#include "util/formfieldwidget.h"
#include "util/frameicons.h"
#include "util/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

QToolButton *stepButton(FrameIcon icon, const QString &name)
{
    auto *button = new QToolButton;
    button->setIcon(frameIcon(icon, Theme::primary(), 20));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Five minutes back or forward, wrapping at midnight.
void connectStep(QToolButton *button, FormFieldWidget *field, int minutes)
{
    QObject::connect(button, &QToolButton::clicked, field,
                     [field, minutes] { field->setText(stepTime(field->text(), minutes)); });
}

} // namespace

BlocDialog::BlocDialog(QWidget *context)
    : ModalOverlay(context)
    , m_type(new FormFieldWidget(QStringLiteral("Type non-dispo")))
    , m_debut(new FormFieldWidget(QStringLiteral("Heure début")))
    , m_fin(new FormFieldWidget(QStringLiteral("Heure fin")))
    , m_menu(new QToolButton)
    , m_debutMinus(stepButton(FrameIcon::Minus, QStringLiteral("Heure début moins 5 minutes")))
    , m_debutPlus(stepButton(FrameIcon::Plus, QStringLiteral("Heure début plus 5 minutes")))
    , m_finMinus(stepButton(FrameIcon::Minus, QStringLiteral("Heure fin moins 5 minutes")))
    , m_finPlus(stepButton(FrameIcon::Plus, QStringLiteral("Heure fin plus 5 minutes")))
    , m_cancel(new QPushButton(QStringLiteral("annuler")))
    , m_ok(new QPushButton(QStringLiteral("OK")))
    , m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("blocDialog"));
    setDismissible(false);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("blocCard"));
    card->setStyleSheet(QStringLiteral("#blocCard { background: white; border: 1px solid #9E9E9E;"
                                       " border-radius: 0; }"));
    card->setMinimumWidth(320);
    card->setMaximumWidth(520);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(8);
    column->addWidget(AlertDialog::makeTitle(QStringLiteral("Extra")));

    m_menu->setIcon(frameIcon(FrameIcon::ExpandMore, QColor(0x61, 0x61, 0x61), 20));
    m_menu->setAutoRaise(true);
    m_menu->setToolTip(QStringLiteral("Description extra"));
    m_menu->setAccessibleName(QStringLiteral("Description extra"));
    m_menu->setCursor(Qt::PointingHandCursor);
    m_type->addTrailing(m_menu);
    column->addWidget(m_type);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_debut->addLeading(m_debutMinus);
    m_debut->addTrailing(m_debutPlus);
    m_fin->addLeading(m_finMinus);
    m_fin->addTrailing(m_finPlus);
    for (FormFieldWidget *field : {m_debut, m_fin}) {
        field->setReadOnly(true);
        row->addWidget(field, 1);
    }
    connectStep(m_debutMinus, m_debut, -5);
    connectStep(m_debutPlus, m_debut, 5);
    connectStep(m_finMinus, m_fin, -5);
    connectStep(m_finPlus, m_fin, 5);
    column->addLayout(row);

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

void BlocDialog::showEvent(QShowEvent *event)
{
    ModalOverlay::showEvent(event);
    if (content()) {
        m_slide->setStartValue(-content()->sizeHint().height() - 48);
        m_slide->setEndValue(0);
        m_slide->start();
    }
}

void BlocDialog::placeContent()
{
    QWidget *card = content();
    if (!card)
        return;
    const QSize wanted = card->sizeHint().boundedTo(size() - QSize(32, 32)).expandedTo(card->minimumSizeHint());
    card->resize(wanted);
    card->move((width() - wanted.width()) / 2, 48 + m_slideOffset);
}
