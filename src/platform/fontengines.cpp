/*
 * Loads font engines ahead of painting by measuring one digit in each font. loadFontEnginesInTurns
 * drops duplicate fonts into a shared queue. loadNext then takes one font per zero-delay timer
 * turn, which is tied to `context`, so the chain stops when `context` is destroyed, when the queue
 * is empty, or as soon as `wanted` returns false. The lambdas hold the shared queue, which keeps
 * it alive between turns.
 */
#include "platform/fontengines.h"

#include <QFontMetricsF>
#include <QObject>
#include <QTimer>

#include <memory>

void loadFontEngine(const QFont &font, const QPaintDevice *device)
{
    // A digit's advance is shaped: the engine is loaded with its shaping face.
    (void)QFontMetricsF(font, device).horizontalAdvance(QStringLiteral("0"));
}

namespace {

struct EngineQueue
{
    QList<QFont> fonts;
    const QPaintDevice *device = nullptr;
    std::function<bool()> wanted;
};

void loadNext(QObject *context, const std::shared_ptr<EngineQueue> &queue)
{
    QTimer::singleShot(0, context, [context, queue] {
        // `wanted` is asked before each font, so a caller can stop the remaining loads between two
        // turns. An empty `wanted` never stops them.
        if (queue->fonts.isEmpty() || (queue->wanted && !queue->wanted()))
            return;
        loadFontEngine(queue->fonts.takeFirst(), queue->device);
        loadNext(context, queue);
    });
}

} // namespace

void loadFontEnginesInTurns(QObject *context, const QList<QFont> &fonts, const QPaintDevice *device,
                            std::function<bool()> wanted)
{
    auto queue = std::make_shared<EngineQueue>();
    // Alike fonts share an engine: each is loaded once.
    for (const QFont &font : fonts) {
        if (!queue->fonts.contains(font))
            queue->fonts.append(font);
    }
    queue->device = device;
    queue->wanted = std::move(wanted);
    loadNext(context, queue);
}
