#include "platform/fontconfiguration.h"

#ifdef BRINDEL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <thread>

namespace {

// Joined at the latest when the process ends, whichever path main takes.
struct Reader
{
    std::thread thread;

    ~Reader()
    {
        if (thread.joinable())
            thread.join();
    }
};

Reader &reader()
{
    static Reader instance;
    return instance;
}

} // namespace

void startReadingFontConfiguration()
{
#ifdef BRINDEL_HAS_FONTCONFIG
    Reader &r = reader();
    if (!r.thread.joinable())
        r.thread = std::thread([] { FcInit(); });
#endif
}

void waitForFontConfiguration()
{
    Reader &r = reader();
    if (r.thread.joinable())
        r.thread.join();
}
