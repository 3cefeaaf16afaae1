#pragma once

#include <QString>

// What came back from one request. `received` is false when no HTTP reply
// arrived at all (no network, refused, dropped, TLS failure): then `status`
// is 0, `text` is empty and `error` says why, for the curious, never the user.
struct WebReply
{
    bool received = false;
    int status = 0;
    QString text;
    QString error;

    bool isOk() const { return received && status == 200; }
};
