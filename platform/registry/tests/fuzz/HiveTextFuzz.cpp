#include "platform/registry/HiveText.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fputs(what, stderr);
    std::abort();
}

} // namespace

// Whatever the full parse keeps of a text, damaged or not, is written as a hive that reads back
// whole and alike. A hive read key by key at first use gives what the full parse gives, with no
// damaged line, or leaves the text to it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    registry::KeyNode full;
    std::string error;
    std::vector<registry::DamagedLine> damaged;
    const bool parsed = registry::parseHive(text, full, error, damaged);
    if (parsed) {
        const std::string written = registry::formatHive(full, "HKLM");
        registry::KeyNode again;
        std::vector<registry::DamagedLine> none;
        if (!registry::parseHive(written, again, error, none) || !none.empty())
            fail("what the parse kept is written as a hive that does not read whole\n");
        if (registry::formatHive(again, "HKLM") != written)
            fail("what the parse kept reads back otherwise once written\n");
    }
    registry::DeferredHive hive{text, {}, 0};
    registry::KeyNode deferred;
    if (!registry::readHiveDeferred(hive, deferred))
        return 0;
    if (!parsed || !damaged.empty())
        fail("read at first use, refused or found damaged by the full parse\n");
    if (registry::formatHive(deferred, "HKLM") != registry::formatHive(full, "HKLM"))
        fail("read at first use, the keys differ from the full parse's\n");
    return 0;
}
