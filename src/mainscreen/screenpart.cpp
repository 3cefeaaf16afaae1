/*
 * Sends a part's posts through the web service. The stop flag is checked before sending and again
 * when the reply arrives, so a part stopped in between drops the reply instead of running its
 * callback.
 */
#include "mainscreen/screenpart.h"

#include "net/webservice.h"

#include <utility>

void ScreenPart::post(const LoadRequest &request, std::function<void(const WebReply &)> done)
{
    post(request.endpoint, request.fields, std::move(done));
}

void ScreenPart::post(const QString &endpoint, const FormFields &fields, std::function<void(const WebReply &)> done)
{
    if (m_stopped)
        return;
    webService().post(endpoint, fields, this, [this, done = std::move(done)](const WebReply &reply) {
        if (!m_stopped)
            done(reply);
    });
}
