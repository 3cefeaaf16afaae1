/*
 * Shows a dark bar along the bottom edge of its parent screen, holding a merge icon, a plain-text
 * label and an end button that emits endRequested. On construction it slides up into place. An
 * event filter on the screen re-places it without animation each time the screen is resized.
 */
#include "mainscreen/sections/mergeclientbar.h"

#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QToolButton>

MergeClientBar::MergeClientBar(QWidget *screen, const QString &text)
    : QWidget(screen)
{
    setObjectName(QStringLiteral("mergeClientBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#mergeClientBar { background: #303030; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(12);
    auto *icon = new QLabel;
    icon->setPixmap(frameIconPixmap(FrameIcon::Merge, Qt::white, 28));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    m_text = new QLabel(text);
    m_text->setObjectName(QStringLiteral("mergeClientText"));
    // A client's name is data, never markup.
    m_text->setTextFormat(Qt::PlainText);
    QFont font = m_text->font();
    font.setPixelSize(12);
    m_text->setFont(font);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_text->setPalette(palette);
    row->addWidget(m_text, 1);
    m_end = new BarIconButton;
    m_end->setObjectName(QStringLiteral("mergeClientEnd"));
    m_end->setIcon(frameIcon(FrameIcon::Cancel, Theme::accent(), 28));
    m_end->setIconSize(QSize(28, 28));
    m_end->setAutoRaise(true);
    m_end->setToolTip(QStringLiteral("Terminer"));
    m_end->setAccessibleName(QStringLiteral("Terminer"));
    m_end->setCursor(Qt::PointingHandCursor);
    connect(m_end, &QToolButton::clicked, this, &MergeClientBar::endRequested);
    row->addWidget(m_end, 0, Qt::AlignVCenter);
    // The filter on the parent screen brings its resize events to eventFilter.
    screen->installEventFilter(this);
    place(true);
    show();
    raise();
}

QString MergeClientBar::text() const
{
    return m_text->text();
}

bool MergeClientBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place(false);
    // The event is always passed on and never consumed.
    return QWidget::eventFilter(watched, event);
}

void MergeClientBar::place(bool animated)
{
    QWidget *screen = parentWidget();
    ensurePolished();
    // The height is the larger of the size hint and what the layout needs at the screen's full
    // width.
    const int height = qMax(sizeHint().height(), layout()->totalHeightForWidth(screen->width()));
    // The bar spans the full width along the bottom edge: on an 800×600 screen with a 52 px
    // height, the target is (0, 548, 800, 52).
    const QRect target(0, screen->height() - height, screen->width(), height);
    if (!animated) {
        setGeometry(target);
        return;
    }
    // Slides in from below.
    setGeometry(target.translated(0, height));
    auto *slide = new QPropertyAnimation(this, "geometry", this);
    slide->setDuration(100);
    slide->setEndValue(target);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}
