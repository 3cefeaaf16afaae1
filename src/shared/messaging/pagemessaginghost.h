#pragma once

#include "shared/messaging/appointmentmessaging.h"

class QWidget;

// The part of a messages host that every page fills alike: replies bound to
// the page, its toasts, its failures (an alert with "OK"), its view-or-send
// dialogs and the clipboard. The page adds its key, settings, redraw,
// loading flag and status success.
MessagingHost pageMessagingHost(QWidget *page);
