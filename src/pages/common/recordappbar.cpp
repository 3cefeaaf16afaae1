#include "pages/common/recordappbar.h"

#include "util/langue.h"
#include "widgets/appbar.h"
#include "widgets/frameicons.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The bar's buttons paint themselves: a style sheet would cost every page
// that opens its parsing and the polish of all the bar holds, tabs included.
namespace {

QPalette whiteCaptions(QPalette palette)
{
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, Qt::white);
    return palette;
}

// A round icon button, lit by a white veil when hovered or focused, and
// ringed in white when focused.
class RoundIconButton : public QToolButton
{
public:
    RoundIconButton() { setAttribute(Qt::WA_Hover); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const bool lit = (option.state & QStyle::State_Enabled)
                         && (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus));
        if (lit) {
            // The circle as a rounded box whose radius is half its side.
            const QRectF box(rect());
            const qreal r = std::min({24.0, box.width() / 2, box.height() / 2});
            QPainterPath path;
            path.moveTo(box.x() + r, box.y());
            path.lineTo(box.right() - r, box.y());
            path.arcTo(box.right() - 2 * r, box.y(), 2 * r, 2 * r, 90, -90);
            path.lineTo(box.right(), box.bottom() - r);
            path.arcTo(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r, 0, -90);
            path.lineTo(box.x() + r, box.bottom());
            path.arcTo(box.x(), box.bottom() - 2 * r, 2 * r, 2 * r, 270, -90);
            path.lineTo(box.x(), box.y() + r);
            path.arcTo(box.x(), box.y(), 2 * r, 2 * r, 180, -90);
            path.closeSubpath();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(path, QColor(255, 255, 255, 40));
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        style()->drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, this);
        // The veil alone is too faint to find the keyboard by.
        if (option.state & QStyle::State_HasFocus) {
            const QRectF box(rect());
            Theme::paintFocusRing(painter, box, true, std::min({24.0, box.width() / 2, box.height() / 2}));
        }
    }
};

// A white caption with room around it, underlined and ringed when focused.
class CaptionButton : public QPushButton
{
public:
    explicit CaptionButton(const QString &text)
        : QPushButton(text)
    {
        QFont small = font();
        small.setPixelSize(12);
        setFont(small);
        setPalette(whiteCaptions(palette()));
        setFlat(true);
    }

    QSize sizeHint() const override
    {
        return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(2 * kPadding, 2 * kPadding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect inside = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
        if (option.state & QStyle::State_HasFocus) {
            QFont underlined = painter.font();
            underlined.setUnderline(true);
            painter.setFont(underlined);
        }
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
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

QToolButton *RecordAppBar::iconButton(FrameIcon icon, const QString &name)
{
    auto *button = new RoundIconButton;
    button->setIcon(frameIcon(icon, Qt::white));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(48, 48);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

RecordAppBar::RecordAppBar(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(appBarTitle(title))
    , m_back(iconButton(FrameIcon::ArrowBack, QStringLiteral("Retour")))
    , m_saveText(new CaptionButton(Langue::saveBtn()))
    , m_saveIcon(iconButton(FrameIcon::Save, QStringLiteral("ENREGISTRER")))
{
    setObjectName(QStringLiteral("recordAppBar"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *top = new QWidget(this);
    top->setFixedHeight(56);
    m_row = new QHBoxLayout(top);
    m_row->setContentsMargins(4, 0, 8, 0);
    m_row->setSpacing(4);
    m_column->addWidget(top);

    m_back->setObjectName(QStringLiteral("backButton"));
    m_row->addWidget(m_back);

    // Kept as given, trailing blanks included: they hold the title's place.
    m_title->setObjectName(QStringLiteral("recordTitle"));
    m_title->setPalette(whiteCaptions(m_title->palette()));
    m_row->addWidget(m_title, 1);

    m_saveText->setObjectName(QStringLiteral("saveTextButton"));
    m_saveText->setCursor(Qt::PointingHandCursor);
    // Named by what it shows: a person who reads "enreg." hears it too.
    m_row->addWidget(m_saveText);

    m_saveIcon->setObjectName(QStringLiteral("saveIconButton"));
    m_row->addWidget(m_saveIcon);

    connect(m_back, &QToolButton::clicked, this, &RecordAppBar::backPressed);
    connect(m_saveText, &QPushButton::clicked, this, &RecordAppBar::savePressed);
    connect(m_saveIcon, &QToolButton::clicked, this, &RecordAppBar::savePressed);
}

QString RecordAppBar::title() const
{
    return m_title->text();
}

void RecordAppBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

void RecordAppBar::addTitleLeading(QWidget *widget)
{
    m_row->insertWidget(m_row->indexOf(m_title), widget);
}

void RecordAppBar::setBottom(QWidget *bottom)
{
    m_column->addWidget(bottom);
}

void RecordAppBar::addAction(QWidget *action)
{
    m_row->insertWidget(m_row->indexOf(m_saveText), action);
}

void RecordAppBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::primary());
}
