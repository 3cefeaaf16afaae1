/*
 * Shows a list of labels as rounded chips, each a flat button and a remove button on a painted
 * ground. The chips run left to right and wrap to a new line when one would pass the width, unless
 * single-line mode is on. setLabels rebuilds every chip. arrange both measures and places the
 * chips, so heightForWidth, the size hints and resizeEvent share one layout rule. Taps go out as
 * signals carrying the chip's position at build time, which the owner maps back to its own list.
 */
#include "pages/appointment/soinsextratagswidget.h"

#include "pages/appointment/soinsextrarules.h"
#include "widgets/bariconbutton.h"
#include "widgets/frameicons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int kGap = 6;
const QColor kChipColor(0x54, 0x6E, 0x7A);

// A chip's rounded blue-grey ground.
class ChipFrame : public QWidget
{
public:
    explicit ChipFrame(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kChipColor);
        // A corner radius of half the height makes both ends full semicircles, whatever height the
        // chip takes.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};
} // namespace

SoinsExtraTagsWidget::SoinsExtraTagsWidget(QWidget *parent)
    : QWidget(parent)
    , m_gap(kGap)
{
    setObjectName(QStringLiteral("soinsExtraTags"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SoinsExtraTagsWidget::setLabels(const QStringList &labels)
{
    // The rebuild is skipped only when the labels are equal and there is one frame per label.
    if (labels == m_labels && m_frames.size() == labels.size())
        return;
    m_labels = labels;
    // A chip may be the one whose press led here: it goes once that is over.
    for (QWidget *frame : std::as_const(m_frames)) {
        // Hiding takes the old chip off screen now, although its deletion waits for the event
        // loop.
        frame->hide();
        frame->deleteLater();
    }
    m_frames.clear();
    m_chips.clear();
    m_removes.clear();
    // Each chip captures its position by value. After any change to the list, setLabels must run
    // again, or the signals carry stale positions.
    for (int position = 0; position < labels.size(); ++position) {
        const QString &label = labels.at(position);
        auto *frame = new ChipFrame(this);
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(10, 0, 2, 0);
        row->setSpacing(0);
        // The buttons are made without a parent. Adding them to the frame's layout makes the frame
        // their parent, so deleting the frame deletes them too.
        auto *chip = new QPushButton(label);
        chip->setFlat(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAccessibleName(label);
        QPalette white = chip->palette();
        white.setColor(QPalette::ButtonText, Qt::white);
        white.setColor(QPalette::Button, kChipColor.lighter(120));
        chip->setPalette(white);
        QFont font = chip->font();
        // Worked example: 14 px for plain text, and qRound(14 × 0.8) = 11 px for a label that
        // starts with a three-byte or longer character.
        font.setPixelSize(qRound(14 * chipTextScale(label)));
        chip->setFont(font);
        auto *remove = new BarIconButton;
        remove->setPalette(white);
        remove->setIcon(frameIcon(FrameIcon::Cancel, QColor(255, 255, 255, 200), 18));
        remove->setIconSize(QSize(18, 18));
        remove->setAutoRaise(true);
        remove->setToolTip(QStringLiteral("Retirer"));
        remove->setAccessibleName(QStringLiteral("Retirer %1").arg(label));
        remove->setCursor(Qt::PointingHandCursor);
        row->addWidget(chip);
        row->addWidget(remove);
        connect(chip, &QPushButton::clicked, this, [this, position] { emit chipTapped(position); });
        connect(remove, &QToolButton::clicked, this, [this, position] { emit removeTapped(position); });
        // A child added to a widget that is already visible stays hidden until it is shown.
        frame->show();
        m_frames.append(frame);
        m_chips.append(chip);
        m_removes.append(remove);
    }
    // Places the new chips at the current width now, and tells the parent layout that the height
    // may have changed.
    arrange(width(), true);
    updateGeometry();
}

void SoinsExtraTagsWidget::setSingleLine(int gap)
{
    m_singleLine = true;
    m_gap = gap;
    arrange(width(), true);
    updateGeometry();
}

int SoinsExtraTagsWidget::arrange(int width, bool move) const
{
    int x = 0;
    int y = 0;
    int line = 0;
    for (QWidget *frame : m_frames) {
        const QSize size = frame->sizeHint();
        // A chip wraps only when it is not first on its line, so a chip wider than the width sits
        // alone on its line and overflows. Example: width 200, chips 80 wide, gap 6. The x values
        // go 0, then 86, then 172; since 172 + 80 > 200, the third chip starts a new line at y =
        // line height + 6.
        if (!m_singleLine && x > 0 && x + size.width() > width) {
            x = 0;
            y += line + m_gap;
            line = 0;
        }
        if (move)
            frame->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_gap;
        line = qMax(line, size.height());
    }
    // The height is the last line's top plus its tallest chip, with no trailing gap. No chips
    // gives 0.
    return m_frames.isEmpty() ? 0 : y + line;
}

int SoinsExtraTagsWidget::heightForWidth(int width) const
{
    // Measures without moving anything: arrange places frames only when move is true.
    return arrange(width, false);
}

QSize SoinsExtraTagsWidget::sizeHint() const
{
    if (m_singleLine) {
        int length = 0;
        for (QWidget *frame : m_frames)
            length += frame->sizeHint().width() + m_gap;
        // The width sums the chips with a gap between each pair but none after the last. In
        // single-line mode no chip wraps, so width 0 still gives a single line's height.
        return QSize(qMax(0, length - m_gap), heightForWidth(0));
    }
    // In wrapping mode the height is measured at no less than 200 px wide.
    return QSize(200, heightForWidth(qMax(width(), 200)));
}

QSize SoinsExtraTagsWidget::minimumSizeHint() const
{
    // No minimum width, so the chips can be squeezed narrower. The height is measured as in
    // sizeHint.
    return QSize(0, heightForWidth(qMax(width(), 200)));
}

void SoinsExtraTagsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first, then the chips are placed for the new width.
    arrange(width(), true);
}
