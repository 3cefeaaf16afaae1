#pragma once

#include "mainscreen/load/calendarload.h"

#include <QObject>

#include <functional>

struct WebReply;

// A part of the main screen that posts on its own: once the screen has
// closed it posts nothing, and a reply that reaches it then is dropped, so
// that no reply of a closed screen acts.
class ScreenPart : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The screen closed.
    virtual void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

protected:
    void post(const LoadRequest &request, std::function<void(const WebReply &)> done);
    void post(const QString &endpoint, const FormFields &fields, std::function<void(const WebReply &)> done);

private:
    bool m_stopped = false;
};
