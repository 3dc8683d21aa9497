// A bounded mutation driver for fuzz targets written against the libFuzzer entry point
// (LLVMFuzzerTestOneInput), so that the same targets run under GCC in every CI build.
// It replays the corpus, then feeds random mutations of it until the time or run budget ends.
// Deterministic for a given seed; a crash or sanitizer report fails the test as usual.
//
//   fuzz-target [--seconds N] [--runs N] [--seed N] [--max-len N] CORPUS_FILE_OR_FOLDER...

#include "platform/testing/TestFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// The result is not looked at: an input fails by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Options {
    double seconds = 10;
    // A negative count sets no limit and leaves time as the only bound; 0 replays the corpus and
    // mutates nothing.
    long runs = -1;
    std::uint64_t seed = 1;
    // Bounds mutated inputs only; corpus files are replayed at full length.
    std::size_t maxLength = 1 << 20;
    std::vector<std::filesystem::path> corpus;
};

// Folders are read one level deep, and a path that is neither a folder nor a regular file is
// passed over.
std::vector<Bytes> loadCorpus(const std::vector<std::filesystem::path>& paths)
{
    std::vector<Bytes> inputs;
    for (const auto& path : paths) {
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            // Directory order is up to the file system. Sorting gives each input a steady index,
            // which the picks made from a seed rely on.
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                inputs.push_back(duve::testing::readWholeFile(file));
        } else if (std::filesystem::is_regular_file(path)) {
            inputs.push_back(duve::testing::readWholeFile(path));
        }
    }
    // main picks an element by index, so there must be at least one; an empty input can still grow
    // by insertion.
    if (inputs.empty())
        inputs.emplace_back();
    return inputs;
}

// All choices draw from one generator, so adding or removing a draw changes every later mutation
// for the same seed.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : m_random(seed) { }

    // Works on a copy, so the corpus entry stays as loaded. One to four changes are stacked and
    // the length is cut only after the last.
    Bytes mutate(Bytes input, std::size_t maxLength)
    {
        int steps = 1 + static_cast<int>(below(4));
        for (int i = 0; i < steps; ++i)
            mutateOnce(input);
        if (input.size() > maxLength)
            input.resize(maxLength);
        return input;
    }

    // Gives 0 to bound - 1, and 0 for a zero bound, where the remainder would be undefined.
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(m_random() % bound); }

private:
    void mutateOnce(Bytes& data)
    {
        static constexpr std::uint8_t interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
        // Empty data can only take case 0, as the others need an existing byte.
        switch (below(data.empty() ? 1 : 7)) {
        case 0: // insert a random run
            // One random byte repeated 1 to 8 times; the + 1 in the position lets it land after
            // the last byte.
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(below(data.size() + 1)), 1 + below(8),
                static_cast<std::uint8_t>(m_random()));
            break;
        case 1:
            // Flips a single bit: 0x41 with bit 5 chosen becomes 0x61.
            data[below(data.size())] ^= static_cast<std::uint8_t>(1u << below(8));
            break;
        case 2:
            data[below(data.size())] = interesting[below(sizeof interesting)];
            break;
        case 3: // a 32-bit length or count made huge, negative or zero
            if (data.size() >= 4) {
                // The three values are equally likely: one third, then half of the remaining two
                // thirds each. For 10 bytes the offset is 0 to 6, so the four bytes end at index 9
                // at the latest. memcpy allows unaligned offsets.
                std::uint32_t value = below(3) == 0 ? 0xFFFFFFFFu : below(2) == 0 ? 0x7FFFFFFFu : 0;
                std::memcpy(&data[below(data.size() - 3)], &value, 4);
            }
            break;
        case 4:
            // Always shortens; a single byte becomes empty data.
            data.resize(below(data.size()));
            break;
        case 5: { // erase a chunk
            std::size_t from = below(data.size());
            // Stays inside the data: with 10 bytes and from = 7, count is 1 to 3.
            std::size_t count = 1 + below(std::min<std::size_t>(64, data.size() - from));
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(from + count));
            break;
        }
        default: { // duplicate a chunk elsewhere
            std::size_t from = below(data.size());
            std::size_t count = 1 + below(std::min<std::size_t>(64, data.size() - from));
            // Copied out first, because a vector cannot insert a range of its own elements.
            Bytes chunk(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(from + count));
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(below(data.size() + 1)), chunk.begin(), chunk.end());
            break;
        }
        }
    }

    std::mt19937_64 m_random;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advancing i consumes the option's value, which the loop would otherwise take for a
        // corpus path.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--seconds" || arg == "--runs" || arg == "--seed" || arg == "--max-len") {
            const char* text = value();
            if (!text)
                return false;
            if (arg == "--seconds")
                options.seconds = std::atof(text);
            else if (arg == "--runs")
                options.runs = std::atol(text);
            else if (arg == "--seed")
                options.seed = std::strtoull(text, nullptr, 10);
            else
                options.maxLength = std::strtoull(text, nullptr, 10);
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            options.corpus.emplace_back(arg);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seconds N] [--runs N] [--seed N] [--max-len N] CORPUS...\n", argv[0]);
        return 2;
    }
    std::vector<Bytes> corpus = loadCorpus(options.corpus);
    for (const Bytes& input : corpus)
        LLVMFuzzerTestOneInput(input.data(), input.size());

    Mutator mutator(options.seed);
    // Counted from the end of the replay, so a large corpus takes no time from the mutations. The
    // deadline is checked between inputs and does not interrupt one that is running.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    long runs = 0;
    while ((options.runs < 0 || runs < options.runs) && std::chrono::steady_clock::now() < deadline) {
        // Each mutation starts from a loaded input, never from an earlier mutation.
        Bytes input = mutator.mutate(corpus[mutator.below(corpus.size())], options.maxLength);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("%zu corpus inputs and %ld mutations ran without a fault\n", corpus.size(), runs);
    return 0;
}
