// What sor-dump does with a file once it runs: parse the SOR image and print it as JSON, per
// number of data points (a 16k-point trace should take well under 10 ms, a million points well
// under a second).

#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/tests/IndependentSorWriter.h"
#include "tools/sor-dump/SorJson.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<std::uint8_t> sorImage(long points)
{
    auto writer = IndependentSorWriter::withRequiredBlocks(200);
    LittleEndianBytes data;
    data.put(static_cast<std::uint64_t>(points), 4).put(1, 2).put(static_cast<std::uint64_t>(points), 4).put(1000, 2);
    for (long i = 0; i < points; ++i)
        data.put(static_cast<std::uint16_t>(20000 + (i * 7) % 30000), 2);
    writer.add("DataPts", data);
    return writer.bytes();
}

void SorDumpJson(benchmark::State& state)
{
    const auto image = sorImage(state.range(0));
    for (auto _ : state) {
        std::size_t written = 0;
        WriteSorFileJson(ParseSorFile(image), [&](std::string_view piece) {
            written += piece.size();
            return true;
        });
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(SorDumpJson)->Arg(16000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
