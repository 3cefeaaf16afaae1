#pragma once

#include <QFont>
#include <QList>

#include <functional>

class QObject;
class QPaintDevice;

// A font's first text loads its engine (the font file matched, opened and
// set up for shaping): a few hundred microseconds each, which a first paint
// drawing in several fonts spends together. Loaded ahead, while the UI
// thread waits for a reply, the paint finds them ready.

// Loads the engine that text in `font` on `device` uses, ready for shaping.
void loadFontEngine(const QFont &font, const QPaintDevice *device);

// Loads one font per turn of the event loop, so that replies are read in
// between; stops when `context` goes or `wanted` says no more.
void loadFontEnginesInTurns(QObject *context, const QList<QFont> &fonts, const QPaintDevice *device,
                            std::function<bool()> wanted);
