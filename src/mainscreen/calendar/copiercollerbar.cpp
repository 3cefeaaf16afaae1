/*
 * Builds the dark strip shown while the calendar's clipboard holds something. It has a centred
 * message made of the icon and the text, and a Terminer button at the right whose click is passed
 * on as terminerRequested. Only the text label is kept, so that text() can return what the bar
 * shows.
 */
#include "mainscreen/calendar/copiercollerbar.h"

#include "widgets/accessiblerole.h"
#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

CopierCollerBar::CopierCollerBar(const QPixmap &icon, const QString &text, int textSize, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("copierCollerBar"));
    setAccessibleRole(this, QAccessible::Pane);
    // A plain QWidget paints no style-sheet background without this attribute, and the id selector
    // keeps the dark fill on the bar alone, not on its children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#copierCollerBar { background: #303030; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 5, 16, 5);
    row->setSpacing(0);
    // Equal stretches before and after the message keep it centred, and the button sits at the
    // right edge.
    row->addStretch(1);
    // What the clipboard holds is read out as the bar appears.
    auto *messageArea = new QWidget;
    messageArea->setObjectName(QStringLiteral("copierCollerMessage"));
    setAccessibleRole(messageArea, QAccessible::Notification);
    messageArea->setAccessibleName(text);
    auto *message = new QHBoxLayout(messageArea);
    message->setContentsMargins(0, 0, 0, 0);
    message->setSpacing(0);
    auto *image = new QLabel;
    image->setPixmap(icon);
    message->addWidget(image, 0, Qt::AlignVCenter);
    message->addSpacing(14);
    m_text = new QLabel(text);
    m_text->setObjectName(QStringLiteral("copierCollerText"));
    // Names and notes of the record are data, never markup.
    m_text->setTextFormat(Qt::PlainText);
    QFont font = m_text->font();
    font.setPixelSize(textSize);
    m_text->setFont(font);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_text->setPalette(palette);
    message->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addWidget(messageArea, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_terminer = new BarIconButton;
    m_terminer->setObjectName(QStringLiteral("copierCollerTerminer"));
    m_terminer->setIcon(frameIcon(FrameIcon::Cancel, Theme::accent(), 28));
    m_terminer->setIconSize(QSize(28, 28));
    m_terminer->setAutoRaise(true);
    m_terminer->setToolTip(QStringLiteral("Terminer"));
    m_terminer->setAccessibleName(QStringLiteral("Terminer"));
    m_terminer->setCursor(Qt::PointingHandCursor);
    connect(m_terminer, &QToolButton::clicked, this, &CopierCollerBar::terminerRequested);
    row->addWidget(m_terminer, 0, Qt::AlignVCenter);
}

QString CopierCollerBar::text() const
{
    // Reads back the label, so this is the text given at construction.
    return m_text->text();
}
