/*
 * Provides a statically linked accessibility bridge plugin whose single bridge appends every
 * accessibility event Qt notifies it of to one process-wide list. The HeardEvents functions read,
 * filter or clear that list. Events build up across tests until clear() is called.
 */
#include "support/heardevents.h"

#include <QAccessibleBridge>
#include <QtPlugin>

namespace {

// A function-local static, so the list exists on first use whatever the order of static
// initialisation.
QList<HeardEvent> &events()
{
    static QList<HeardEvent> heard;
    return heard;
}

class HeardEventsBridge : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface *) override {}
    // Role and name are read at notification time, because the object may change or be gone later;
    // an event without a valid interface keeps NoRole and an empty name.
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
        HeardEvent heard{event->type(), event->object(), event->child()};
        if (QAccessibleInterface *iface = event->accessibleInterface(); iface && iface->isValid()) {
            heard.role = iface->role();
            heard.name = iface->text(QAccessible::Name);
        }
        events().append(heard);
    }
};

} // namespace

class HeardEventsBridgePlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE "heardevents.json")
public:
    // Qt never deletes the bridges it makes (nothing of it calls
    // QAccessible::cleanup()), so the one bridge is ours, gone at exit;
    // Qt stops sending to it once the application is gone.
    QAccessibleBridge *create(const QString &) override
    {
        // The same bridge is returned on every call, so all events land in the one list.
        static HeardEventsBridge bridge;
        return &bridge;
    }
};

// Imports the static plugin so Qt finds the bridge without loading it from disk.
Q_IMPORT_PLUGIN(HeardEventsBridgePlugin)

namespace HeardEvents {

void clear()
{
    events().clear();
}

QList<HeardEvent> all()
{
    return events();
}

QList<HeardEvent> of(QAccessible::Event type)
{
    QList<HeardEvent> found;
    for (const HeardEvent &event : std::as_const(events())) {
        if (event.type == type)
            found.append(event);
    }
    return found;
}

QStringList focusNames()
{
    QStringList names;
    for (const HeardEvent &event : of(QAccessible::Focus))
        names.append(event.name);
    return names;
}

// Keeps only ObjectShow events whose recorded role matches, in order.
QStringList shownNames(QAccessible::Role role)
{
    QStringList names;
    for (const HeardEvent &event : of(QAccessible::ObjectShow)) {
        if (event.role == role)
            names.append(event.name);
    }
    return names;
}

} // namespace HeardEvents

#include "heardevents.moc"
