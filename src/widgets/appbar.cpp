/*
 * Builds the pieces of a page's app bar as free functions: the bar with its palette, its icon
 * buttons, its title and its text buttons. The bar's palette gives the bar's colour and white
 * captions. Text buttons carry their own white palette and paint their caption by hand, so they
 * read white wherever they sit. An icon button's class follows the icon's colour: a white icon
 * gets the bar's disc-and-ring button, any other the plainly styled one ringed in colour.
 */
#include "widgets/appbar.h"

#include "widgets/bariconbutton.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QWidget>

// The bar's buttons paint themselves: a style sheet would cost every page
// that opens its parsing and the polish of all the bar holds, tabs included.
namespace {

// A white caption with room around it, underlined and ringed when focused.
class CaptionButton : public QPushButton
{
public:
    explicit CaptionButton(const QString &text)
        : QPushButton(text)
    {
        // Text at 12 px, and white in all three text roles, so the caption is white whichever of
        // them the style draws with.
        QFont small = font();
        small.setPixelSize(12);
        setFont(small);
        QPalette white = palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            white.setColor(role, Qt::white);
        setPalette(white);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override
    {
        // The caption's size, with the mnemonic "&" not counted, plus 8 px on each side: a 40 x 14
        // caption asks for 56 x 30.
        return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(2 * kPadding, 2 * kPadding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The base paintEvent is never called, so nothing of the style's button is drawn: only the
        // caption inside the padding, then the ring.
        const QRect inside = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
        // The focus is marked twice: the caption is underlined here, and a ring is drawn after the
        // text.
        if (option.state & QStyle::State_HasFocus) {
            QFont underlined = painter.font();
            underlined.setUnderline(true);
            painter.setFont(underlined);
        }
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        // The shortcut letter is underlined only while the style says shortcuts show; otherwise
        // the "&" is still taken as a mnemonic but left without its line.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        style()->drawItemText(&painter, inside, flags, option.palette, option.state & QStyle::State_Enabled, text(),
                              QPalette::ButtonText);
        if (option.state & QStyle::State_HasFocus)
            Theme::paintFocusRing(painter, QRectF(rect()), true);
    }

private:
    static constexpr int kPadding = 8;
};

} // namespace

QWidget *appBarWidget(const QString &objectName)
{
    auto *bar = new QWidget;
    bar->setObjectName(objectName);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Theme::primary());
    // Buttons lit on the bar's colour, white captions.
    palette.setColor(QPalette::Button, Theme::primary().lighter(130));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    return bar;
}

QToolButton *appBarIconButton(FrameIcon icon, const QString &tooltip, const QColor &color)
{
    // A white icon stands on the bar; any other on a white ground.
    QToolButton *button = color == QColor(Qt::white) ? static_cast<QToolButton *>(new BarIconButton)
                                                     : new RingedToolButton;
    button->setIcon(frameIcon(icon, color));
    // A 24 px icon centred in a fixed 48 x 48 square leaves 12 px on each side.
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(48, 48);
    button->setToolTip(tooltip);
    // An icon has no text to read, so the tooltip is also what a screen reader names it by.
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *appBarTitle(const QString &text)
{
    auto *title = new QLabel(text);
    title->setObjectName(QStringLiteral("pageTitle"));
    // Plain text: a title is never read as markup.
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    return title;
}

QPushButton *appBarTextButton(const QString &text)
{
    return new CaptionButton(text);
}
