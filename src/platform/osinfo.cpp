/*
 * Gives the system kind fixed at compile time, unless a test has forced another kind, which stays
 * in effect until it is reset.
 */
#include "platform/osinfo.h"

#include <optional>

namespace {
std::optional<OsKind> forcedKind;

OsKind nativeKind()
{
#if defined(Q_OS_WIN) || defined(_WIN32)
    return OsKind::Windows;
#elif defined(__APPLE__)
    return OsKind::MacOS;
#elif defined(__ANDROID__)
    return OsKind::Android;
#else
    return OsKind::Linux;
#endif
}
} // namespace

OsKind osKind()
{
    return forcedKind.value_or(nativeKind());
}

void setOsKindForTesting(OsKind kind)
{
    forcedKind = kind;
}

void resetOsKindForTesting()
{
    forcedKind.reset();
}
