/*
 * Checks two things with GoogleTest: how engine statuses become HRESULTs and readable messages,
 * and how the trace filter picks its width and treats edges. The error cases follow a status to
 * its code, then a code with its inserts to text. The filter cases first pin the tap count, then
 * run synthetic traces whose correct result is known in advance. Tests share no state, so they can
 * run in any order.
 */
#include "modules/ModuleOrca/ModuleErrors.h"
#include "modules/ModuleOrca/TraceFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace module_orca {
namespace {

TEST(ModuleErrors, EveryStatusMapsToItsHResult)
{
    struct Case {
        EngineStatus status;
        std::uint32_t expected;
    };
    // Several statuses may share one code: 3006, 3017, 55550 and 4000 all give 0xC004200C, so the
    // code alone cannot tell which status occurred. 3101 and 3107 both count as success, 0.
    const Case cases[] = {
        {3101, 0}, {3107, 0}, {3006, 0xC004200C}, {3017, 0xC004200C}, {3019, 0xC0042000}, {3022, 0xC0042000},
        {3020, 0xC0042001}, {3021, 0xC0042001}, {3023, 0xC0042002}, {3024, 0xC0042003}, {3025, 0xC0042004},
        {3026, 0xC0042005}, {3027, 0xC0042006}, {3028, 0xC0042007}, {3029, 0x8000FFFF}, {3109, 0x8000FFFF},
        {3110, 0x8000FFFF}, {3112, 0x8000FFFF}, {3113, 0x8000FFFF}, {3030, 0xC0042008}, {3031, 0xC0042010}, {3102, 0xC0042009},
        {3103, 0xC0040400}, {3104, 0xC0040401}, {3111, 0xC004200A}, {3115, 0xC004200B}, {55550, 0xC004200C},
        {4000, 0xC004200C},
    };
    // The cast to unsigned lets codes with the top bit set compare equal to the table's hex
    // values; streaming the status names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(std::uint32_t(statusToHResult(c.status)), c.expected) << c.status;
}

TEST(ModuleErrors, TheMessageTableFormatsItsInsertsWithoutALineBreak)
{
    struct Case {
        std::uint32_t code;
        std::vector<MessageInsert> inserts;
        const char* text;
    };
    // Inserts fill the text in order and may be numbers or strings: {0, 0, 0, 1} becomes Card:0
    // Link:0 Unit:0 Slot:1. The comparison is exact, so spacing counts and a trailing line break
    // would fail.
    const Case cases[] = {
        {0xC004200C, {3017}, "A unknown error was returned by the acquisition DLL.  Code:3017."},
        {0xC0040406, {0, 0, 0, 1}, "A DUVE module is not present at position Card:0 Link:0 Unit:0 Slot:1."},
        {0xC0040407, {std::string("1.31E-06 m"), std::string("40000 m"), std::string("1E-06 s")},
            "The given combination of acquisition settings (Wavelength:1.31E-06 m,Range:40000 m,Pulse:1E-06 s) is invalid."},
        {0xC0040403, {}, "The module is currently intializing."},
        {0xC0042007, {}, "Unable to read the module EEPROM."},
        {0xC004200B, {}, "Problem detected on the module's fiber connector.  Please verify your connection."},
        {0xC0040409, {}, "A timeout occured while waiting for the acquisition to stop."},
        {0xC0042010, {}, "The module did not return any data."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageText(&moduleMessages(), hresultOf(c.code), c.inserts).value_or(""), c.text);
}

TEST(ModuleErrors, AnUnknownCodeGetsTheApplicationErrorText)
{
    const auto error = makeModuleEventError(hresultOf(0xC00412AB));
    // The fallback text carries the code itself in lowercase hex without a 0x prefix.
    EXPECT_EQ(utf16ToUtf8(error.description), "Application error.  Code: c00412ab");
}

TEST(ModuleErrors, SettingsAreWrittenWithTheirUnits)
{
    EXPECT_EQ(formatSetting(1310e-9, "m"), "1.31E-06 m");
    EXPECT_EQ(formatSetting(40000.0, "m"), "40000 m");
    EXPECT_EQ(formatSetting(1e-6, "s"), "1E-06 s");
}

TEST(TraceFilter, TapsFollowThePulseWithinSixAndForty)
{
    struct Case {
        double pulse;
        double period;
        int taps;
    };
    // The count is pulse over period, held within 6 to 40: 30 ns at 2.5 ns gives 12, 30 ns at 50
    // ns gives 0.6 and is raised to 6, 1 us at 2.5 ns gives 400 and is cut to 40.
    for (const Case& c : {Case{30e-9, 2.5e-9, 12}, Case{30e-9, 5e-8, 6}, Case{1e-6, 2.5e-9, 40}, Case{100e-9, 1e-8, 10}})
        EXPECT_EQ(filterTaps(c.pulse, c.period), c.taps) << c.pulse << " s at " << c.period;
}

TEST(TraceFilter, AFlatTraceStaysFlatAndAStepKeepsItsEdge)
{
    std::vector<float> flat(300, 100.0f);
    filterTrace(flat, 100e-9, 1e-8, 2.0, 1.0);
    for (float v : flat)
        EXPECT_NEAR(v, 100.0f, 1e-3);

    std::vector<float> step(300, 10.0f);
    // Point 149 is the last low one and 150 the first high one.
    std::fill(step.begin() + 150, step.end(), 10000.0f);
    filterTrace(step, 100e-9, 1e-8, 2.0, 1.0);
    EXPECT_NEAR(step[152], 10000.0f, 1.0f) << "the rise stays sharp";
    // A filter reaching over the rise would lift the flat before it, a false peak ahead of it.
    for (int i = 100; i < 150; ++i)
        EXPECT_NEAR(step[std::size_t(i)], 10.0f, 0.01f) << "before the rise, at " << i;
}

// A reflection's steep rise on falling backscatter: the points before its foot keep the
// backscatter's line, as the filter's window would otherwise carry the rise ahead of the edge
// (by half its taps: 2 km early at 10 us and 100 ns), and the rise itself stays sharp.
TEST(TraceFilter, NothingRisesAheadOfAKeptEdge)
{
    struct Case {
        double pulse;
        double period;
    };
    for (const Case& c : {Case {10e-6, 100e-9}, Case {5e-6, 100e-9}, Case {100e-9, 1e-8}, Case {1e-6, 2.5e-9}}) {
        SCOPED_TRACE(std::to_string(c.pulse) + " s at " + std::to_string(c.period) + " s");
        constexpr int kFoot = 200;
        const double fall = std::pow(10.0, -0.2 * 0.004); // 0.004 dB a point
        // The factor is 10^-0.0008, since levels here are 5 log10 of the value, the same scale the
        // check below uses.
        std::vector<float> line(400);
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = static_cast<float>(1e6 * std::pow(fall, double(i)));
        // filterTrace overwrites its argument, so the untouched line is kept as the reference.
        std::vector<float> trace = line;
        std::fill(trace.begin() + kFoot + 1, trace.end(), 1e9f);
        filterTrace(trace, c.pulse, c.period, 2.0, 1.0);
        // Covers a full filter width before the foot: from point 160 with 40 taps, or 190 with 10,
        // up to 200 itself, the last point still on the line.
        for (int i = kFoot - filterTaps(c.pulse, c.period); i <= kFoot; ++i)
            EXPECT_NEAR(5.0 * std::log10(trace[i] / line[i]), 0.0, 0.002) << "point " << i << " before the foot";
        EXPECT_NEAR(trace[kFoot + 2], 1e9f, 1e3f) << "the rise stays sharp";
    }
}

} // namespace
} // namespace module_orca
