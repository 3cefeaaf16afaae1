#pragma once

#include "widgets/frameicons.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

// The app bar of a record page: the back arrow and the title at the left,
// "enreg." and the save icon ("ENREGISTRER") at the right, and under them
// an optional row such as a page's tabs.
class RecordAppBar : public QWidget
{
    Q_OBJECT
public:
    explicit RecordAppBar(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    // A page whose title follows its state (the groomer chosen in its menu).
    void setTitle(const QString &title);
    // A control just before the title (the title's menu button).
    void addTitleLeading(QWidget *widget);
    QToolButton *backButton() const { return m_back; }
    QPushButton *saveTextButton() const { return m_saveText; }
    QToolButton *saveIconButton() const { return m_saveIcon; }

    // A row under the title, across the bar (a tab bar).
    void setBottom(QWidget *bottom);
    // A button of the page's own, before the save buttons.
    void addAction(QWidget *action);

signals:
    void backPressed();
    void savePressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QToolButton *m_back;
    QPushButton *m_saveText;
    QToolButton *m_saveIcon;
    QHBoxLayout *m_row;
    QVBoxLayout *m_column;
};
