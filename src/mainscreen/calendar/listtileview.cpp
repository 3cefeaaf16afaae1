/*
 * Builds the widgets that draw rows in the list dialogs: a white scroll area holding a column of
 * rows, a painted status disc and a clickable row. A ListTileView starts with hidden leading and
 * trailing slots and an empty column of text lines. Callers fill it through its set and add
 * methods, and each label they create also feeds texts() and the accessible name, in call order.
 * The row itself is the button, so its labels pass mouse events through.
 */
#include "mainscreen/calendar/listtileview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *tileListScrollArea(QVBoxLayout *rows, int minimumHeight)
{
    // The rows layout moves onto a fresh widget that the scroll area then owns. Margins and
    // spacing are zeroed so the rows touch.
    auto *list = new QWidget;
    list->setLayout(rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    // With the area resizable and no horizontal bar, rows take the viewport's width and
    // word-wrapped labels wrap instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(minimumHeight);
    return scroll;
}

StatusDiscView::StatusDiscView(const StatusDisc &disc, int box, double letterSize, QWidget *parent)
    : QWidget(parent)
    , m_disc(disc)
    , m_letterSize(letterSize)
{
    setFixedSize(box, box);
}

void StatusDiscView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 so the 2-pixel pen stays inside. For a box of 30, the frame spans 28 and the
    // disc, 3 further in, spans 22.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A fully transparent border draws no frame at all.
    if (m_disc.border.alpha() > 0) {
        p.setPen(QPen(m_disc.border, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(m_disc.fill);
    const QRectF disc = r.adjusted(3, 3, -3, -3);
    p.drawEllipse(disc);
    if (m_disc.letter.isEmpty())
        return;
    QFont font = p.font();
    font.setPixelSize(int(m_letterSize));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(disc, Qt::AlignCenter, m_disc.letter);
}

ListTileView::ListTileView(QWidget *parent)
    : QAbstractButton(parent)
    , m_leadingSlot(new QWidget)
    , m_lines(new QVBoxLayout)
    , m_trailingSlot(new QWidget)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(12);
    // Both slots take no space until setLeading or setTrailing shows them.
    for (QWidget *slot : {m_leadingSlot, m_trailingSlot}) {
        auto *l = new QHBoxLayout(slot);
        l->setContentsMargins(0, 0, 0, 0);
        slot->hide();
    }
    m_lines->setSpacing(2);
    row->addWidget(m_leadingSlot, 0, Qt::AlignVCenter);
    row->addLayout(m_lines, 1);
    row->addWidget(m_trailingSlot, 0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, &ListTileView::tapped);
}

void ListTileView::setLeading(QWidget *leading)
{
    // Adds rather than replaces, so a second call places another widget beside the first.
    m_leadingSlot->layout()->addWidget(leading);
    m_leadingSlot->show();
}

void ListTileView::setTrailing(QWidget *trailing)
{
    m_trailingSlot->layout()->addWidget(trailing);
    m_trailingSlot->show();
}

void ListTileView::setTrailingText(const TextLine &line)
{
    setTrailing(label(line, false));
}

QLabel *ListTileView::label(const TextLine &line, bool underlined)
{
    auto *l = new QLabel(line.text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    // Lets presses reach the row, so the labels are part of the button's click area.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = l->font();
    font.setPixelSize(int(line.size));
    font.setWeight(QFont::Weight(line.weight));
    font.setUnderline(underlined);
    font.setItalic(line.italic);
    l->setFont(font);
    // A palette would be lost under the dialogs' "QLabel { ... }" style rules.
    l->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4%);")
                         .arg(line.color.red())
                         .arg(line.color.green())
                         .arg(line.color.blue())
                         .arg(qRound(line.color.alphaF() * 100)));
    // Every label, whether title, subtitle, note or trailing text, is appended in creation order,
    // and the accessible name is rebuilt from all of them.
    m_texts << line.text;
    setAccessibleName(m_texts.join(QLatin1Char(' ')));
    return l;
}

void ListTileView::addTitleLine(const TextLine &line, bool underlined)
{
    m_lines->addWidget(label(line, underlined));
}

void ListTileView::addSubtitleLine(const TextLine &line)
{
    TextLine grey = line;
    // Subtitle lines are always grey, whatever colour the caller passed.
    grey.color = QColor(0x75, 0x75, 0x75);
    m_lines->addWidget(label(grey, false));
}

void ListTileView::addLabelledLine(const TextLine &labelLine, const TextLine &note)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    // An empty label adds no widget, leaving the note alone with all the stretch.
    if (!labelLine.text.isEmpty())
        line->addWidget(label(labelLine, false));
    line->addWidget(label(note, false), 1);
    m_lines->addLayout(line);
}

QStringList ListTileView::texts() const
{
    return m_texts;
}

void ListTileView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Paints only feedback, with pressed darker than hover; an idle row draws nothing over its
    // parent.
    if (isDown() || underMouse())
        p.fillRect(rect(), QColor(0, 0, 0, isDown() ? 0x22 : 0x0D));
}
