#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

// The extras of an appointment as a row of chips that wraps onto new lines:
// one chip per label, in order, each with its remove button. A chip tells
// its position when tapped or removed.
class SoinsExtraTagsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SoinsExtraTagsWidget(QWidget *parent = nullptr);

    void setLabels(const QStringList &labels);
    // One line that never wraps, the chips `gap` apart (a scrolling line).
    void setSingleLine(int gap);
    QStringList labels() const { return m_labels; }
    // The chips and their remove buttons, in order.
    QList<QAbstractButton *> chips() const { return m_chips; }
    QList<QAbstractButton *> removeButtons() const { return m_removes; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chipTapped(int position);
    void removeTapped(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the chips for that width; the height they take.
    int arrange(int width, bool move) const;

    QStringList m_labels;
    int m_gap;
    bool m_singleLine = false;
    QList<QWidget *> m_frames;
    QList<QAbstractButton *> m_chips;
    QList<QAbstractButton *> m_removes;
};
