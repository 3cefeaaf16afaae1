/*
 * A row of flat buttons, one per caption, working as tabs. Each button's click calls
 * setCurrentIndex with its position. That recolours every button text (white for the current one,
 * translucent white for the others), repaints, and emits currentChanged only when the index
 * actually changes. paintEvent draws a 2-pixel white underline beneath the current button.
 */
#include "util/tabrowbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

TabRowBar::TabRowBar(const QStringList &captions, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QFont font = this->font();
    font.setPixelSize(14);
    for (int index = 0; index < captions.size(); ++index) {
        auto *tab = new QPushButton(captions.at(index));
        tab->setFlat(true);
        tab->setFont(font);
        tab->setMinimumHeight(44);
        tab->setCursor(Qt::PointingHandCursor);
        // Expanding horizontally with zero spacing, the tabs share the row's width equally.
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The index is captured by value for each button, so each click names its own tab.
        connect(tab, &QPushButton::clicked, this, [this, index] { setCurrentIndex(index); });
        row->addWidget(tab);
        m_tabs.append(tab);
    }
    setCurrentIndex(0);
}

QString TabRowBar::tabText(int index) const
{
    return index >= 0 && index < count() ? m_tabs.at(index)->text() : QString();
}

void TabRowBar::setCurrentIndex(int index)
{
    // Out-of-range indexes are ignored, which also makes the constructor's call do nothing when
    // there are no captions.
    if (index < 0 || index >= count())
        return;
    const bool changed = index != m_current;
    m_current = index;
    for (int i = 0; i < count(); ++i) {
        QPalette palette = m_tabs.at(i)->palette();
        palette.setColor(QPalette::ButtonText, i == index ? QColor(Qt::white) : QColor(255, 255, 255, 180));
        m_tabs.at(i)->setPalette(palette);
    }
    update();
    if (changed)
        emit currentChanged(index);
}

void TabRowBar::paintEvent(QPaintEvent *)
{
    if (QAbstractButton *current = tab(m_current)) {
        QPainter painter(this);
        // The button's geometry is in this widget's coordinates, since the layout parents the
        // buttons here; the line covers the bar's last two rows of pixels.
        const QRect under = current->geometry();
        painter.fillRect(QRect(under.left(), height() - 2, under.width(), 2), Qt::white);
    }
}
