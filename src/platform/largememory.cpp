/*
 * Asks Linux to back the whole 2 MB stretches inside a freshly reserved block with huge pages; on
 * other systems the call does nothing.
 */
#include "platform/largememory.h"

#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

void adviseFilledWhole(void *data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    // Below two huge pages no aligned stretch is worth the call.
    if (!data || size < qsizetype(2 * kHuge))
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start is rounded up and the end rounded down to 2 MB: a 6 MB block at 3 MB gives the
    // stretch from 4 MB to 8 MB.
    const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t last = (begin + std::uintptr_t(size)) & ~(kHuge - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
