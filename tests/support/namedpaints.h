#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <functional>

// The paints of the widgets of one name, from its making to its end: how
// many, when the first came, and what `atFirst` notes then.
class NamedPaints : public QObject
{
public:
    explicit NamedPaints(const QString &name, std::function<void()> atFirst = {})
        : m_name(name)
        , m_atFirst(std::move(atFirst))
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~NamedPaints() override { qApp->removeEventFilter(this); }

    int count = 0;
    qint64 firstPaintMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched->objectName() != m_name)
            return false;
        if (count++ == 0) {
            firstPaintMs = m_clock.elapsed();
            if (m_atFirst)
                m_atFirst();
        }
        return false;
    }

private:
    QString m_name;
    std::function<void()> m_atFirst;
    QElapsedTimer m_clock;
};
