/*
 * Shows one short message at a time over a host widget that ModalOverlay::hostFor finds for the
 * given context. Toast::show first dismisses whatever toast is showing, then ToastView::createView
 * builds a ToastWidget, shows and raises it, and arms a timer that dismisses it later. The
 * file-local currentEntry and visibleFlag are the state that every ToastView call reads and
 * changes. Each widget keeps its size equal to its host through an event filter. On each paint it
 * works out its rounded box from the message, its own size and the position code.
 */
#include "widgets/toast.h"

#include "widgets/accessiblerole.h"
#include "widgets/modaloverlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
// Guarded pointer that turns null by itself if the widget is deleted, for instance along with its
// host, so current() and isVisible() never hand back a deleted widget.
QPointer<ToastWidget> currentEntry;
// Set by createView and cleared by dismiss. Because dismiss returns at once while this is false,
// calling dismiss a second time does nothing.
bool visibleFlag = false;

// Distance in pixels from the host's bottom or top edge for ToastBottom and ToastTop.
constexpr int kEdgeGap = 50;
constexpr int kPadding = 16;
constexpr int kRadius = 20;

// The same font is used by computeBox and by paintEvent, so the measured box and the drawn text
// agree.
QFont toastFont(const QWidget *w)
{
    QFont font = w->font();
    font.setPixelSize(15);
    return font;
}
} // namespace

ToastWidget::ToastWidget(QWidget *host, const QString &message, int position)
    : QWidget(host)
    , m_message(message)
    , m_position(position)
{
    setObjectName(QStringLiteral("toast"));
    // The toast covers the whole host, so without this attribute it would catch every press meant
    // for the page.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Drawn only: a screen reader reads it by its name as a notification
    // shows (the bridge passes no alert event on).
    setAccessibleRole(this, QAccessible::Notification);
    setAccessibleName(message);
    if (host) {
        // Filling the host lets computeBox centre the box in the widget's own coordinates. The
        // event filter keeps the geometry in step when the host is resized.
        setGeometry(host->rect());
        host->installEventFilter(this);
    }
}

QRect ToastWidget::boxRect() const
{
    return computeBox();
}

QRect ToastWidget::computeBox() const
{
    const QFontMetrics metrics(toastFont(this));
    // Text wraps within the width minus the padding and a further 24 pixels on each side, but
    // never narrower than 40. For an 800-pixel host: 800 - 2*(16+24) = 720.
    const int maxTextWidth = qMax(40, width() - 2 * (kPadding + 24));
    // The height of 10000 is only a bound for measuring; the wrapped text's real height is what
    // comes back.
    const QRect text = metrics.boundingRect(QRect(0, 0, maxTextWidth, 10000),
                                            Qt::AlignHCenter | Qt::TextWordWrap, m_message);
    const int w = text.width() + 2 * kPadding;
    const int h = text.height() + 2 * kPadding;
    // Example: text 720 pixels wide in an 800-pixel host gives w = 752 and x = (800 - 752) / 2 =
    // 24.
    const int x = (width() - w) / 2;
    // Any position code other than ToastBottom or ToastTop, ToastCenter included, keeps the box
    // vertically centred.
    int y = (height() - h) / 2;
    if (m_position == ToastBottom)
        y = height() - kEdgeGap - h;
    else if (m_position == ToastTop)
        y = kEdgeGap;
    return QRect(x, y, w, h);
}

void ToastWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = computeBox();
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(path, QColor(0, 0, 0, 0xAA));
    painter.setPen(Qt::white);
    painter.setFont(toastFont(this));
    // The text is drawn in the box minus its padding, the same width it was measured in, so it
    // wraps the same way.
    painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, m_message);
}

bool ToastWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only the host is filtered, since the constructor installs the filter on the host alone.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == parent() && event->type() == QEvent::ChildAdded) {
        // Dialogs and menus opened after the toast must not hide it.
        QTimer::singleShot(0, this, [this] { raise(); });
    }
    // The event is never consumed, so the host still handles its own resizes and new children.
    return QWidget::eventFilter(watched, event);
}

void ToastView::createView(const QString &message, QWidget *context, int seconds, int position)
{
    QWidget *host = ModalOverlay::hostFor(context);
    // With no host nothing is shown, and the state stays as the preceding dismiss left it.
    if (!host)
        return;
    auto *entry = new ToastWidget(host, message, position);
    currentEntry = entry;
    visibleFlag = true;
    entry->show();
    entry->raise();
    QPointer<ToastWidget> mine(entry);
    // The timer's context is the widget itself, so if the widget is deleted first, the lambda
    // never runs.
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, entry, [mine] {
        // A newer toast keeps its own full time.
        if (mine && currentEntry == mine)
            ToastView::dismiss();
    });
}

void ToastView::dismiss()
{
    if (!visibleFlag)
        return;
    visibleFlag = false;
    if (currentEntry) {
        currentEntry->hide();
        // deleteLater rather than delete, because dismiss can be called from inside this widget's
        // own timer lambda.
        currentEntry->deleteLater();
    }
    currentEntry.clear();
}

bool ToastView::isVisible()
{
    // Both checks are needed: the flag can still be set after the widget has been deleted along
    // with its host.
    return visibleFlag && currentEntry;
}

ToastWidget *ToastView::current()
{
    return visibleFlag ? currentEntry.data() : nullptr;
}

void Toast::show(const QString &message, QWidget *context, int seconds, int position)
{
    // Dismissing first hides the old toast and schedules its deletion before the new one is built.
    ToastView::dismiss();
    ToastView::createView(message, context, seconds, position);
}

void textToast(QWidget *context, const QString &message)
{
    Toast::show(message, context, 1, ToastCenter);
}

void textToastBottom(QWidget *context, const QString &message)
{
    Toast::show(message, context, 5, ToastBottom);
}
