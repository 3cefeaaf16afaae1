#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The banner at the bottom of the main screen while a client is held for a
// merge: who is held, and "Avec..." for the next choice. It covers only
// itself, so the client list stays in use beneath; its button ends the
// merge.
class MergeClientBar : public QWidget
{
    Q_OBJECT

public:
    MergeClientBar(QWidget *screen, const QString &text);

    QString text() const;
    QToolButton *endButton() const { return m_end; }

signals:
    void endRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(bool animated);

    QLabel *m_text = nullptr;
    QToolButton *m_end = nullptr;
};
