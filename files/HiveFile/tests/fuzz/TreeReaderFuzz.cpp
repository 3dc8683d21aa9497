#include "files/HiveFile/NodeTree.h"
#include "files/HiveFile/TreeImage.h"

#include <cstdint>
#include <span>
#include <vector>

// Reads damaged tree images both ways and writes what was read back out again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    for (bool readOnly : { false, true }) {
        CNodeTree tree;
        std::size_t consumed = 0;
        if (!TreeFileReader(tree, bytes, readOnly, consumed).ok())
            continue;
        std::vector<std::uint8_t> image;
        TreeFileWriter(tree, false, image);
    }
    return 0;
}
