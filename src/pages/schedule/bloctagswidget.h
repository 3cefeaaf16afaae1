#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>

class QAbstractButton;
class QHBoxLayout;

// The blocks of one day of a template as a line of tags, 40 high, that
// scrolls sideways: one tag per label, in order, each with its remove
// button. A tag tells its position when tapped or removed.
class BlocTagsWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit BlocTagsWidget(QWidget *parent = nullptr);

    void setLabels(const QStringList &labels);
    QStringList labels() const { return m_labels; }
    QList<QAbstractButton *> tags() const { return m_tags; }
    QList<QAbstractButton *> removeButtons() const { return m_removes; }

signals:
    void tagTapped(int position);
    void removeTapped(int position);

private:
    QStringList m_labels;
    QHBoxLayout *m_row;
    QList<QWidget *> m_frames;
    QList<QAbstractButton *> m_tags;
    QList<QAbstractButton *> m_removes;
};
