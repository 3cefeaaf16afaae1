#pragma once

class QObject;

// The process-wide objects made on first use (the web-service client, the
// network managers, the background threads): each is a child of the
// application object and is ended as the application's destruction begins,
// last made first, while Qt's event machinery still runs. Left to go among
// the application's children, after that machinery, the replies and
// connections a network manager still held were never freed. What their
// ending hands to the event loop to delete goes then too.
void endWithApplication(QObject *object);
