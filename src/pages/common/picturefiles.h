#pragma once

#include <QString>

// The files a picture slot writes into the application's file folder. Both
// run on plain data and touch no widget: the compression is meant for a
// background thread.

// Re-encodes a JPEG (".jpg", ".jpeg" in any case) as JPEG at `quality` (40
// to 100) under a fresh GUID + ".jpg", a PNG as PNG at full compression
// under GUID + ".png", into `folder`, from large to small: no side past
// 1920 pixels. When that is no smaller than the picked file, the picked
// file's own bytes are written instead.
// The path written, or "" for any other file, or one that cannot be read
// or written (nothing is left behind then).
QString compressPictureInto(const QString &source, const QString &folder, int quality);

// Whether the compression can start: a JPEG or PNG by its extension whose
// first bytes are of that type. Reads only the header, on any thread.
bool canCompressPicture(const QString &source);

// A copy of a PDF named GUID + its extension as the file spells it, in
// `folder`; the original is left as it is. "" when it cannot be copied.
QString copyPdfInto(const QString &source, const QString &folder);
