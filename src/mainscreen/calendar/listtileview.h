#pragma once

#include "mainscreen/calendar/listdialogrows.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// The white, vertically scrolling area of a dialog's rows, laid out by `rows`.
QScrollArea *tileListScrollArea(QVBoxLayout *rows, int minimumHeight);

// The status disc of a row: the border colour's frame around the status
// colour's disc with one white letter.
class StatusDiscView : public QWidget
{
    Q_OBJECT
public:
    StatusDiscView(const StatusDisc &disc, int box, double letterSize, QWidget *parent = nullptr);
    const StatusDisc &disc() const { return m_disc; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusDisc m_disc;
    double m_letterSize;
};

// One row of the list dialogs, the client picker and the booking bar's
// menus: a leading widget, title lines, second lines and a trailing widget.
// A press on the row, outside its own buttons, reports `tapped`.
class ListTileView : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ListTileView(QWidget *parent = nullptr);

    void setLeading(QWidget *leading);
    void setTrailing(QWidget *trailing);
    void setTrailingText(const TextLine &line);
    // Plain text lines, never markup: they come from the service.
    void addTitleLine(const TextLine &line, bool underlined = false);
    void addSubtitleLine(const TextLine &line);
    // Bold label and plain note on one line.
    void addLabelledLine(const TextLine &label, const TextLine &note);
    QStringList texts() const;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label(const TextLine &line, bool underlined);

    QWidget *m_leadingSlot;
    QVBoxLayout *m_lines;
    QWidget *m_trailingSlot;
    QStringList m_texts;
};
