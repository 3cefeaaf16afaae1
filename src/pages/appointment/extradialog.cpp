#include "pages/appointment/extradialog.h"

#include "util/alertdialog.h"
#include "util/formfieldwidget.h"
#include "util/frameicons.h"
#include "util/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
QLabel *fieldIcon(FrameIcon icon)
{
    auto *label = new QLabel;
    label->setPixmap(frameIconPixmap(icon, Theme::primary(), 20));
    return label;
}
} // namespace

ExtraDialog::ExtraDialog(QWidget *context)
    : ModalOverlay(context)
    , m_code(new FormFieldWidget(QStringLiteral("Code")))
    , m_description(new FormFieldWidget(QStringLiteral("Description extra")))
    , m_montant(new FormFieldWidget(QStringLiteral("Tarif extra")))
    , m_minutes(new FormFieldWidget(QStringLiteral("Minutes extra")))
    , m_menu(new QToolButton)
    , m_cancel(new QPushButton(QStringLiteral("annuler")))
    , m_ok(new QPushButton(QStringLiteral("OK")))
    , m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("extraDialog"));
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("extraCard"));
    card->setStyleSheet(QStringLiteral("#extraCard { background: white; border: 1px solid #9E9E9E;"
                                       " border-radius: 0; }"));
    card->setMinimumWidth(320);
    card->setMaximumWidth(520);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(8);
    column->addWidget(AlertDialog::makeTitle(QStringLiteral("Extra")));

    m_code->setObjectName(QStringLiteral("codeSoinsExtra"));
    m_code->hide();
    column->addWidget(m_code);

    m_description->setObjectName(QStringLiteral("descSoinsExtra"));
    m_menu->setIcon(frameIcon(FrameIcon::ExpandMore, QColor(0x61, 0x61, 0x61), 20));
    m_menu->setAutoRaise(true);
    m_menu->setToolTip(QStringLiteral("Description extra"));
    m_menu->setAccessibleName(QStringLiteral("Description extra"));
    m_menu->setCursor(Qt::PointingHandCursor);
    m_description->addTrailing(m_menu);
    column->addWidget(m_description);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_montant->setObjectName(QStringLiteral("montantSoinsExtra"));
    m_montant->addLeading(fieldIcon(FrameIcon::Money));
    m_minutes->setObjectName(QStringLiteral("dureeSoinsExtra"));
    m_minutes->addLeading(fieldIcon(FrameIcon::Timer));
    for (FormFieldWidget *field : {m_montant, m_minutes}) {
        field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        row->addWidget(field, 1);
    }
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

void ExtraDialog::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ExtraDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ExtraDialog::showEvent(QShowEvent *event)
{
    ModalOverlay::showEvent(event);
    if (content()) {
        m_slide->setStartValue(-content()->sizeHint().height() - 48);
        m_slide->setEndValue(0);
        m_slide->start();
    }
}

void ExtraDialog::placeContent()
{
    QWidget *card = content();
    if (!card)
        return;
    const QSize wanted = card->sizeHint().boundedTo(size() - QSize(32, 32)).expandedTo(card->minimumSizeHint());
    card->resize(wanted);
    card->move((width() - wanted.width()) / 2, 48 + m_slideOffset);
}
