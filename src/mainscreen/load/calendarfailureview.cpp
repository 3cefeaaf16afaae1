#include "mainscreen/load/calendarfailureview.h"

#include "widgets/accessiblerole.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kTitre = u"Calendrier non chargé"_s;
constexpr int kCardWidth = 420;
} // namespace

CalendarFailureView::CalendarFailureView(QWidget *area)
    : QWidget(area)
    , m_reason(new QLabel)
    , m_retry(new QPushButton(u"Réessayer"_s))
{
    setObjectName(u"calendarFailure"_s);
    // Read out as it appears, by its title and reason, as an alert is.
    setAccessibleRole(this, QAccessible::AlertMessage);
    setAccessibleName(kTitre);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();

    m_card = new QFrame(this);
    m_card->setObjectName(u"calendarFailureCard"_s);
    m_card->setStyleSheet(u"#calendarFailureCard { background: white; border: 1px solid #BDBDBD;"
                          u" border-radius: 8px; }"_s);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 16, 20, 16);
    auto *title = new QLabel(kTitre);
    title->setObjectName(u"calendarFailureTitle"_s);
    title->setStyleSheet(u"font-weight: bold; font-size: 16px; color: #B71C1C;"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    // The reason is ours, but never markup.
    m_reason->setObjectName(u"calendarFailureReason"_s);
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->setWordWrap(true);
    m_reason->setAlignment(Qt::AlignCenter);
    column->addWidget(m_reason);
    m_retry->setObjectName(u"calendarRetry"_s);
    m_retry->setAccessibleName(u"Réessayer"_s);
    m_retry->setStyleSheet(Theme::raisedButtonStyle());
    m_retry->setAutoDefault(true);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    connect(m_retry, &QPushButton::clicked, this, &CalendarFailureView::retry);

    if (area) {
        area->installEventFilter(this);
        setGeometry(area->rect());
    }
}

// Placed by hand: a layout centring the card gave it the height of its text
// on one line at the view's width, while the reason wrapped at the card's
// own width, and cut both the reason and "Réessayer".
void CalendarFailureView::placeCard()
{
    if (!isVisible())
        return;
    // The style sheets' fonts, which the heights depend on, are in once shown.
    m_card->ensurePolished();
    const int margin = 16;
    const int width = qMax(0, qMin(kCardWidth, this->width() - 2 * margin));
    const int height = qMin(m_card->heightForWidth(width), qMax(0, this->height() - 2 * margin));
    m_card->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void CalendarFailureView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void CalendarFailureView::setError(const QString &error)
{
    if (error == m_error)
        return;
    const bool appearing = m_error.isEmpty();
    m_error = error;
    m_reason->setText(error);
    setAccessibleDescription(error);
    QWidget *focus = QApplication::focusWidget();
    if (error.isEmpty()) {
        const bool hadFocus = focus && isAncestorOf(focus);
        hide();
        // The calendar gets back the keys it gave to "Réessayer".
        if (hadFocus)
            m_focusReturn.restore(Qt::OtherFocusReason);
        return;
    }
    QWidget *area = parentWidget();
    if (area)
        setGeometry(area->rect());
    show();
    raise();
    placeCard();
    // A keyboard user in the calendar lands on "Réessayer"; one typing
    // elsewhere keeps typing there.
    if (appearing && area && focus && (focus == area || area->isAncestorOf(focus)) && !isAncestorOf(focus)) {
        m_focusReturn.remember(focus);
        m_retry->setFocus(Qt::OtherFocusReason);
    }
}

void CalendarFailureView::paintEvent(QPaintEvent *)
{
    // The kept entries show through: they are what was last known.
    QPainter(this).fillRect(rect(), QColor(255, 255, 255, 170));
}

bool CalendarFailureView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
