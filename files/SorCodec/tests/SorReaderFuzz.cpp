#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/SorError.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    for (bool alwaysReadBellcore : { true, false }) {
        try {
            CSorFile file = ParseSorFile(bytes, alwaysReadBellcore);
            SerialiseSorFile(file, file.revision);
        } catch (const SorError&) {
        }
    }
    return 0;
}
