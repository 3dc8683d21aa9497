// Loads on several threads at once, each through a converter of its own: the file-access
// library's slots, the readers' state and the library binding are shared by nobody.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "GnFileBuilder.h"

#include <atomic>
#include <thread>

using namespace transcoder;
using namespace transcoder_test;

namespace {

class ConcurrentLoadTest : public ConverterTest { };

TEST_F(ConcurrentLoadTest, ThreadsLoadEveryFormatAtOnceAndEachGetsItsOwnTrace)
{
    auto document = buildDocument({ { 1310e-9 } });
    struct Input {
        std::filesystem::path path;
        LONG samples;
    };
    std::vector<Input> inputs;
    for (auto [name, format] : { std::pair { "a.trc", TraceStoreFormat }, { "a.sor", Bellcore }, { "a.qvt250", Qvt250 },
             { "a.qvt270", Qvt270 } }) {
        // The tree layout of the file-access library leaves texts out, and says so.
        ASSERT_TRUE(SUCCEEDED(m_converter->SaveToFile(document.get(), nameOf(scratch(name)), format, TRUE)));
        takeThreadError();
        inputs.push_back({ scratch(name), kSampleCount });
    }
    writeWholeFile(scratch("a.gn"), gnFile(typicalGnTrace(), {}));
    inputs.push_back({ scratch("a.gn"), 2048 });

    constexpr int kThreads = 4;
    constexpr int kRounds = 3;
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ComPtr<ITraceTranscoder> converter;
            if (FAILED(CoCreateInstance(CLSID_TraceTranscoder, nullptr, CLSCTX_INPROC_SERVER, IID_ITraceTranscoder,
                    converter.putVoid()))) {
                ++failures;
                return;
            }
            for (int round = 0; round < kRounds; ++round) {
                // Each thread starts at another file, so that different formats meet.
                for (size_t i = 0; i < inputs.size(); ++i) {
                    const auto& input = inputs[(i + static_cast<size_t>(t)) % inputs.size()];
                    ComPtr<ITraceStore> loaded;
                    if (FAILED(converter->LoadFromFile(Bstr::fromUtf8(input.path.string()), loaded.put()))) {
                        ++failures;
                        continue;
                    }
                    auto trace = firstTrace(loaded.get());
                    LONG samples = 0;
                    if (!trace || FAILED(trace->get_NumberOfSamples(&samples)) || samples != input.samples)
                        ++failures;
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
