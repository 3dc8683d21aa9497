/*
 * Feeds damaged SOR images to the parser and writes back whatever it accepts. Each round copies a
 * valid image, applies up to four random edits, parses the result and serialises the parsed file.
 * A round passes when it finishes or throws SorError, so the tests need no expected values.
 */
#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/tests/SorTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kMutations = 2000;

// Damages a valid image the way corrupt files are damaged: bytes overwritten with random or
// boundary values, runs of bytes cleared, the image cut short or lengthened.
std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> bytes, std::mt19937& random)
{
    const std::uint8_t boundaries[] = { 0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF };
    std::uniform_int_distribution<int> edits(1, 4);
    // An edit may empty the image; the loop then stops, because size() - 1 below would wrap around
    // on zero.
    for (int edit = edits(random); edit > 0 && !bytes.empty(); --edit) {
        std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
        switch (random() % 5) {
        case 0:
            bytes[at(random)] = static_cast<std::uint8_t>(random());
            break;
        case 1:
            bytes[at(random)] = boundaries[random() % std::size(boundaries)];
            break;
        case 2: {
            const auto from = at(random);
            // The run is clipped at the end of the image: from position 7 of 10 bytes at most 3
            // are cleared.
            const auto count = std::min<std::size_t>(bytes.size() - from, 1 + random() % 8);
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), count, 0);
            break;
        }
        case 3:
            bytes.resize(at(random));
            break;
        default:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at(random)), static_cast<std::uint8_t>(random()));
            break;
        }
    }
    return bytes;
}

// Whatever the reader accepts, the writer must be able to write back.
void fuzz(const std::vector<std::uint8_t>& valid, std::uint32_t seed, bool alwaysReadBellcore)
{
    // The generator depends on the seed alone, so a failing round can be repeated.
    std::mt19937 random(seed);
    for (int i = 0; i < kMutations; ++i) {
        try {
            const auto file = ParseSorFile(mutate(valid, random), alwaysReadBellcore);
            SerialiseSorFile(file, file.revision);
        } catch (const SorError&) {
        }
    }
}

} // namespace

TEST(SorFuzz, DamagedWrittenFilesNeverCrashTheReader)
{
    for (bool alwaysReadBellcore : { true, false }) {
        fuzz(SerialiseSorFile(richSorFile(), 100), 1, alwaysReadBellcore);
        fuzz(SerialiseSorFile(richSorFile(), 200), 2, alwaysReadBellcore);
    }
}

TEST(SorFuzz, DamagedReferenceFilesNeverCrashTheReader)
{
    const auto folder = sorSamplesFolder();
    if (!folder)
        GTEST_SKIP() << "the shared reference samples are not beside the repository";
    fuzz(readWholeFile(*folder / "M200_Sample_005_S13.sor"), 3, true);
    fuzz(readWholeFile(*folder / "sample1310_lowDR.sor"), 4, true);
}
