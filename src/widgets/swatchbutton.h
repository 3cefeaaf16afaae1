#pragma once

#include <QAbstractButton>
#include <QColor>

// A square of colour that a person can press: a border colour beside its
// caption. Its colour is its palette's window colour; its accessible name is
// the colour's caption, never its code.
class SwatchButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SwatchButton(int side, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return palette().color(QPalette::Window); }

    QSize sizeHint() const override { return QSize(m_side, m_side); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_side;
};
