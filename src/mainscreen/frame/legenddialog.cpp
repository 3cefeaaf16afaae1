/*
 * Builds the legend card (a title, one swatch-and-text line per row, and a "fermer" button) and
 * hands it to ModalOverlay as its content. A QVariantAnimation moves m_shown from 0 to 1 over 200
 * ms, and each step re-runs placeContent, which sizes the card and moves it from just above the
 * top edge down to the centre. Presses on the overlay and the Escape key are swallowed, so the
 * button, through closeThen, is the only way the dialog ends.
 */
#include "mainscreen/frame/legenddialog.h"

#include "widgets/theme.h"
#include "widgets/dialogs/alertdialog.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// A filled circle in the row's colour, in its seventh of the row.
class Swatch : public QWidget
{
public:
    explicit Swatch(const QColor &color)
        : m_color(color)
    {
        setMinimumSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // The circle is never wider than 22 px, even in a wide cell: a 60x24 swatch gives d = 22,
        // drawn at x = 19, y = 1.
        const int d = qMin(qMin(width(), height()), 22);
        p.drawEllipse(QRectF((width() - d) / 2.0, (height() - d) / 2.0, d, d));
    }

private:
    QColor m_color;
};

} // namespace

LegendDialog::LegendDialog(QWidget *context, const QList<LegendRow> &rows)
    : ModalOverlay(context, Qt::transparent)
    , m_rows(rows)
    , m_slide(new QVariantAnimation(this))
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("legendCard"));
    card->setStyleSheet(QStringLiteral("#legendCard { background: white; border-radius: 4px; }"
                                       "QLabel { color: #212121; background: transparent; }"));
    // The card stays between 300 and 480 px wide; placeContent can still shrink it to the overlay
    // when the overlay is smaller.
    card->setMinimumWidth(300);
    card->setMaximumWidth(480);
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 110));
    card->setGraphicsEffect(shadow);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(8);
    column->addWidget(AlertDialog::makeTitle(QStringLiteral("Légende")));
    for (const LegendRow &row : rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        // The stretch factors 1 and 6 give the swatch a seventh of the line's width and the text
        // the other six sevenths.
        line->addWidget(new Swatch(row.color), 1);
        auto *text = new QLabel(row.text);
        text->setObjectName(QStringLiteral("legendText"));
        // Plain text, so a status name containing markup characters is shown as typed.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        QFont font = text->font();
        font.setPixelSize(14);
        text->setFont(font);
        line->addWidget(text, 6);
        column->addLayout(line);
    }
    column->addSpacing(8);
    auto *close = new QPushButton(QStringLiteral("fermer"));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                                        " border-radius: 4px; padding: 8px 24px; font-size: 20px; }"
                                        "QPushButton:pressed { background-color: %2; }"
                                        "QPushButton:focus { border: 2px solid %3; }")
                             .arg(Theme::primary().name(), Theme::primary().darker(130).name(),
                                  Theme::accent().name()));
    // The button is the only way to close the legend; closeThen is given an empty argument.
    connect(close, &QPushButton::clicked, this, [this] { closeThen({}); });
    column->addWidget(close, 0, Qt::AlignRight);
    setContent(card);

    m_slide->setDuration(200);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toReal();
        placeContent();
    });
    // m_shown defaults to 1.0 and is reset to 0 just before the slide starts, so the animation's
    // first frames place the card above the page.
    m_shown = 0.0;
    m_slide->start();
}

void LegendDialog::mousePressEvent(QMouseEvent *event)
{
    // Accepted and not passed to ModalOverlay, so a press beside the card does nothing.
    event->accept();
}

void LegendDialog::keyPressEvent(QKeyEvent *event)
{
    // Only "fermer" closes the legend.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Keys other than Escape keep the base overlay's handling.
    ModalOverlay::keyPressEvent(event);
}

void LegendDialog::placeContent()
{
    QWidget *card = content();
    if (!card)
        return;
    // The card takes its size hint but keeps 24 px clear on each side, and never goes below its
    // minimum hint unless the overlay itself is smaller.
    const QSize hint = card->sizeHint().boundedTo(size() - QSize(48, 48));
    const QSize wanted = hint.expandedTo(card->minimumSizeHint().boundedTo(size()));
    card->resize(wanted);
    const int finalY = (height() - wanted.height()) / 2;
    const int startY = -wanted.height();
    // Worked example: overlay 800x600, card 400x300 gives x = 200, finalY = 150, startY = -300; at
    // m_shown 0.5 the card sits at y = -75, and at 1.0 it is centred.
    card->move((width() - wanted.width()) / 2, int(startY + (finalY - startY) * m_shown));
}
