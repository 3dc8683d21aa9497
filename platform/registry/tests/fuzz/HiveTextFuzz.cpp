#include "platform/registry/HiveText.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// A hive read key by key at first use gives what the full parse gives, or leaves the text to it;
// damaged or hand-edited text never reads otherwise.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    registry::DeferredHive hive{text, {}, 0};
    registry::KeyNode deferred;
    if (!registry::readHiveDeferred(hive, deferred))
        return 0;
    registry::KeyNode full;
    std::string error;
    if (!registry::parseHive(text, full, error)) {
        std::fprintf(stderr, "read at first use, refused by the full parse: %s\n", error.c_str());
        std::abort();
    }
    if (registry::formatHive(deferred, "HKLM") != registry::formatHive(full, "HKLM")) {
        std::fputs("read at first use, the keys differ from the full parse's\n", stderr);
        std::abort();
    }
    return 0;
}
