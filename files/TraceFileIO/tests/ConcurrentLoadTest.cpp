/*
 * Saves six distinguishable traces from the main thread, then lets six threads load, check and
 * re-save their own file four times over. A trace that leaked between threads would show a foreign
 * sample count or wavelength. Failures are gathered as text and judged after all threads have
 * joined.
 */
#include "TraceTestSupport.h"

#include <cstdio>
#include <thread>

using tfio_test::TraceFileTest;

namespace {

std::string fileName(const char* stem, int thread, const char* extension)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%d.%s", stem, thread, extension);
    return name;
}

// Each thread has its own slots and current indices: loads and saves on several threads at once
// keep their traces apart. The original library shared one set of slots, one file handle and one
// compression state between every caller.
class ConcurrentLoadTest : public TraceFileTest { };

TEST_F(ConcurrentLoadTest, ThreadsLoadAndSaveTheirOwnFilesAtOnce)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 4;
    // The two arrays run in parallel and are indexed by t % 3, so threads 0 and 3 both use
    // "qvt270" with number 0.
    const char* formats[] = { "qvt270", "qvt250", "sor" };
    const std::int32_t formatNumbers[] = { 0, 5, 3 };
    for (int t = 0; t < kThreads; ++t) {
        file_SetCurrentIndex(0);
        tfio_test::buildTrace({ 1300.0f + t }, static_cast<std::uint16_t>(500 + t));
        const auto format = t % 3;
        ASSERT_EQ(file_Save(path(fileName("t", t, formats[format])).c_str(), formatNumbers[format], 1), 0u);
    }
    // Sized before the threads start and written only at the thread's own index, so no lock is
    // needed.
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const auto name = path(fileName("t", t, formats[t % 3]));
            for (int round = 0; round < kRounds; ++round) {
                const auto slot = file_FindNextAvailableIndex();
                file_SetCurrentIndex(slot);
                if (file_Load(name.c_str(), nullptr) != 0) {
                    failures[t] = "load failed";
                    return;
                }
                data_SetAcqIndex(0);
                data_SetSubAcqIndex(0);
                if (data_GetNumberOfSamples() != 500 + t || data_GetWavelengthReal() != 1300.5f + t)
                    failures[t] = "another thread's trace";
                // The copy has its own name, so saving leaves the file that the next round loads
                // untouched.
                const auto copy = path(fileName("copy", t, "qvt270"));
                if (file_Save(copy.c_str(), 0, 1) != 0)
                    failures[t] = "save failed";
                file_ClearMemoryOfIndex(slot);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], "") << "thread " << t;
}

} // namespace
