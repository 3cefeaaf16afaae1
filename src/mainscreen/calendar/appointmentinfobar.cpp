/*
 * Builds the information bar: one or two plain-text columns, then two photo buttons and, outside
 * the phone layout, a "Terminer" button. The bar keeps a reference to the taps' state, not a copy.
 * As a result, refreshPhotos and the photo clicks read whatever pictures and paths the state holds
 * at that moment, and the state must outlive the bar. A press on the bar itself or on Terminer
 * emits closeRequested. A photo emits photoChosen only when the state has a path for its slot.
 */
#include "mainscreen/calendar/appointmentinfobar.h"

#include "widgets/accessiblerole.h"
#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// A photo scaled to cover its box, corners rounded.
class PhotoSlotButton : public QAbstractButton
{
public:
    PhotoSlotButton(const QPixmap &picture, int side, QWidget *parent = nullptr)
        : QAbstractButton(parent)
        , m_picture(picture)
    {
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }

    void setPicture(const QPixmap &picture)
    {
        m_picture = picture;
        update();
    }
    QPixmap picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 15, 15);
        p.setClipPath(clip);
        if (m_picture.isNull())
            return;
        const QSizeF box = size();
        const QSizeF picture = m_picture.deviceIndependentSize();
        // The larger ratio makes the picture cover the whole box and crops what overflows. For
        // example, a 120×60 picture in a 60 box gives ratios 0.5 and 1.0, so the scale is 1.0. It
        // is drawn at 120×60 with an x offset of −30, and only its middle 60 columns show.
        const double scale = qMax(box.width() / picture.width(), box.height() / picture.height());
        const QSizeF drawn = picture * scale;
        // The source rectangle is the pixmap's device pixels, while the scale used the
        // device-independent size, so a high-DPI pixmap lands in the same box as a plain one.
        p.drawPixmap(QRectF(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn),
                     m_picture, QRectF(QPointF(0, 0), m_picture.size()));
    }

private:
    QPixmap m_picture;
};

// Produces a 120×120 light grey square with the icon drawn 60 px wide and 30 px from each edge.
// The slot then scales it down to cover its 50 or 60 px box.
QPixmap placeholderPicture(FrameIcon icon)
{
    QPixmap pixmap(120, 120);
    pixmap.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&pixmap);
    p.drawPixmap(QRect(30, 30, 60, 60), frameIconPixmap(icon, QColor(0x9E, 0x9E, 0x9E), 60));
    return pixmap;
}

QLabel *column(const QString &text, double size)
{
    auto *label = new QLabel(text);
    // Notes come from the service: plain text only.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse events pass through the label, so a press on the text reaches the bar's
    // mousePressEvent and closes the bar.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    // The pixel size is 1.3 times the given size, rounded and at least 1. For example, size 10
    // gives 13 px and size 0.2 gives 1 px.
    font.setPixelSize(qMax(1, qRound(size * 1.3)));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

QPixmap blankAnimalPicture()
{
    // The pixmap is built on the first call, and every later call returns that same pixmap.
    static const QPixmap picture = placeholderPicture(FrameIcon::Paw);
    return picture;
}

QPixmap loadingAnimalPicture()
{
    static const QPixmap picture = placeholderPicture(FrameIcon::Clock);
    return picture;
}

AppointmentInfoBar::AppointmentInfoBar(const TapState &state, const InfoBarContent &content, bool phoneLayout,
                                       QWidget *parent)
    : QFrame(parent)
    , m_state(state)
    , m_phone(phoneLayout)
{
    setObjectName(QStringLiteral("infoBar"));
    setAccessibleRole(this, QAccessible::Pane);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x75, 0x75, 0x75));
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 2, 16, 2);
    row->setSpacing(8);
    // What the bar says is read out as it appears.
    auto *messageArea = new QWidget;
    messageArea->setObjectName(QStringLiteral("infoBarMessage"));
    setAccessibleRole(messageArea, QAccessible::Notification);
    auto *message = new QHBoxLayout(messageArea);
    message->setContentsMargins(0, 0, 0, 0);
    message->setSpacing(12);
    message->addWidget(column(content.left, content.leftSize), 1, Qt::AlignTop);
    // m_text joins the columns with a newline. It serves as the accessible name of both the bar
    // and its message area, and it is what text() returns.
    m_text = content.left;
    if (content.twoColumns) {
        message->addWidget(column(content.right, content.rightSize), 3, Qt::AlignTop);
        m_text += QLatin1Char('\n') + content.right;
    }
    row->addWidget(messageArea, 1);
    setAccessibleName(m_text);
    messageArea->setAccessibleName(m_text);

    auto *photos = new QWidget;
    photos->setObjectName(QStringLiteral("infoBarPhotos"));
    // The phone layout stacks the photos vertically at 50 px with 2 px between them. Otherwise
    // they sit side by side at 60 px with 10 px between them.
    QBoxLayout *photoLayout = new QBoxLayout(m_phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, photos);
    photoLayout->setContentsMargins(5, 5, 5, 0);
    photoLayout->setSpacing(m_phone ? 2 : 10);
    const int side = m_phone ? 50 : 60;
    for (int slot = 1; slot <= 2; ++slot) {
        // Slots start with a null picture. refreshPhotos, called at the end of the constructor,
        // fills them.
        auto *button = new PhotoSlotButton(QPixmap(), side);
        button->setObjectName(QStringLiteral("photo%1").arg(slot));
        button->setAccessibleName(QStringLiteral("Photo %1").arg(slot));
        connect(button, &QAbstractButton::clicked, this, [this, slot] {
            // The path is read when the click happens rather than captured, so a path stored in
            // the state after the bar was built is still used.
            const QString path = slot == 1 ? m_state.pathImage1 : m_state.pathImage2;
            if (!path.isEmpty())
                emit photoChosen(path);
        });
        photoLayout->addWidget(button);
        m_slots << button;
    }
    if (!m_phone) {
        // Terminer is only created outside the phone layout, so on phones terminerButton() returns
        // null.
        m_terminer = new BarIconButton;
        m_terminer->setObjectName(QStringLiteral("terminer"));
        m_terminer->setIcon(frameIcon(FrameIcon::Cancel, Qt::white));
        m_terminer->setIconSize(QSize(24, 24));
        m_terminer->setToolTip(QStringLiteral("Terminer"));
        m_terminer->setAccessibleName(QStringLiteral("Terminer"));
        m_terminer->setAutoRaise(true);
        connect(m_terminer, &QToolButton::clicked, this, &AppointmentInfoBar::closeRequested);
        photoLayout->addWidget(m_terminer, 0, Qt::AlignVCenter);
    }
    row->addWidget(photos, 0, Qt::AlignTop);
    refreshPhotos();
}

void AppointmentInfoBar::refreshPhotos()
{
    // Index 0 maps to image1 and index 1 to image2. A null image shows the blank paw placeholder
    // instead of staying empty.
    const QPixmap pictures[2] = {m_state.image1, m_state.image2};
    for (int i = 0; i < m_slots.size(); ++i) {
        auto *button = static_cast<PhotoSlotButton *>(m_slots.at(i));
        button->setPicture(pictures[i].isNull() ? blankAnimalPicture() : pictures[i]);
    }
}

QPixmap AppointmentInfoBar::photo(int slot) const
{
    // value() gives null for a slot outside 1..2, so photo(0) or photo(3) returns an empty pixmap.
    const auto *button = static_cast<const PhotoSlotButton *>(m_slots.value(slot - 1));
    return button ? button->picture() : QPixmap();
}

QString AppointmentInfoBar::text() const
{
    return m_text;
}

QAbstractButton *AppointmentInfoBar::photoSlot(int slot) const
{
    // Uses the same slot-to-index shift as photo(), so it returns null outside 1..2.
    return m_slots.value(slot - 1);
}

void AppointmentInfoBar::mousePressEvent(QMouseEvent *event)
{
    // A tap on the content closes the bar; the photos and the button are
    // buttons of their own.
    event->accept();
    emit closeRequested();
}
