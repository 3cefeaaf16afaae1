#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>

class QAbstractButton;
class SoinsExtraTagsWidget;

// The blocks of one day of a template as a line of tags, 40 high and 2
// apart, that scrolls sideways: one tag per label, in order, each with its
// remove button. A tag tells its position when tapped or removed.
class BlocTagsWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit BlocTagsWidget(QWidget *parent = nullptr);

    void setLabels(const QStringList &labels);
    QStringList labels() const;
    QList<QAbstractButton *> tags() const;
    QList<QAbstractButton *> removeButtons() const;

signals:
    void tagTapped(int position);
    void removeTapped(int position);

private:
    SoinsExtraTagsWidget *m_line;
};
