#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

// A row of tabs on a coloured bar: white captions sharing the width, the
// current one underlined. Each tab is a button, so that keys reach it, and a
// page tab to screen readers, the current one selected.
class TabRowBar : public QWidget
{
    Q_OBJECT
public:
    explicit TabRowBar(const QStringList &captions, QWidget *parent = nullptr);

    int count() const { return int(m_tabs.size()); }
    QString tabText(int index) const;
    QAbstractButton *tab(int index) const { return m_tabs.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QAbstractButton *> m_tabs;
    int m_current = 0;
};
