#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QToolButton;

// The bar at the bottom of the main screen while the calendar's clipboard
// holds something: what it holds, under the copy or cut icon, and
// "Terminer", which empties the clipboard.
class CopierCollerBar : public QWidget
{
    Q_OBJECT

public:
    CopierCollerBar(const QPixmap &icon, const QString &text, int textSize, QWidget *parent = nullptr);

    QString text() const;
    QToolButton *terminerButton() const { return m_terminer; }

signals:
    void terminerRequested();

private:
    QLabel *m_text = nullptr;
    QToolButton *m_terminer = nullptr;
};
