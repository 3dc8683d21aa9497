// The main window's value-dependent texts and the range and pulse snap of the automatic settings.

#include "app/Duve/frame/CBasicConfigWnd.h"
#include "app/Duve/mainwin/MainWinTexts.h"

#include <gtest/gtest.h>

namespace {

std::string loadNumbered(unsigned id)
{
    return "#" + std::to_string(id);
}

struct CountdownCase {
    int minutes;
    int seconds;
    const char* expected;
};

TEST(MainWinTexts, CountdownShowsHoursMinutesAndSeconds)
{
    const CountdownCase cases[] = {
        { 125, 7, "Time Before Next Sequence 2:05:07" },
        { 0, 0, "Time Before Next Sequence 0:00:00" },
        { 59, 59, "Time Before Next Sequence 0:59:59" },
        { 60, 5, "Time Before Next Sequence 1:00:05" },
        { 1500, 30, "Time Before Next Sequence 25:00:30" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountdownText("Time Before Next Sequence", c.minutes, c.seconds), c.expected);
}

std::string loadSourceWords(unsigned id)
{
    switch (id) {
    case 61411: return "Modulating at %1...";
    case 61412: return "Modulating for loss measurements...";
    case 61413: return "CW";
    case 61414: return "1 kHz";
    case 61415: return "2 kHz";
    case 61418: return "1 Hz";
    case 61669: return "VFL mode in operation...";
    default: return "#" + std::to_string(id);
    }
}

TEST(MainWinTexts, SourceStatusByKindAndModulation)
{
    const struct {
        bool locator;
        int timer;
        int modulation;
        const char* expected;
    } cases[] = {
        {true, 0, 1, "1 Hz VFL mode in operation..."},
        {true, 1, 0, "CW VFL mode in operation..."},
        {true, 2, 0, ""},
        {false, 1, 0, "Modulating at  2 kHz"},
        {false, 0, 1, "Modulating for loss measurements..."},
        {false, 0, 2, "Modulating at  1 kHz"},
        {false, 0, 7, "Modulating at  1 kHz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceStatusText(c.locator, c.timer, c.modulation, loadSourceWords), c.expected)
            << c.locator << " " << c.timer << " " << c.modulation;
}

TEST(MainWinTexts, ModuleMessagesByCode)
{
    const std::pair<int, std::optional<unsigned>> cases[] = {
        { 3001, 61609u }, { 3006, 61610u }, { 3015, 61611u }, { 3016, 61612u }, { 3017, 61613u }, { 3019, 61614u },
        { 3020, 61615u }, { 3021, 61615u }, { 3022, 61614u }, { 3023, 61616u }, { 3024, 0u }, { 3025, 61618u },
        { 3026, 61619u }, { 3000, std::nullopt }, { 3027, std::nullopt }, { 0, std::nullopt },
    };
    for (const auto& [code, id] : cases)
        EXPECT_EQ(ModuleMessageStringId(code), id) << "code " << code;
}

TEST(MainWinTexts, ProcessErrorsByCode)
{
    const std::pair<int, const char*> cases[] = {
        { 3030, "#61753" }, { 3100, "" }, { 3102, "#61469" }, { 3103, "#61468" }, { 3104, "#61467" },
        { 3101, "#61375 3101" }, { -5, "#61375 -5" },
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ProcessErrorText(code, loadNumbered), text) << "code " << code;
}

TEST(MainWinTexts, AnalysisMessagesByCode)
{
    const struct {
        int code;
        const char* prefix;
        const char* expected;
    } cases[] = {
        { 61440, "", "#61682" },
        { 61442, "Event 3", "Event 3: #61683" },
        { 61697, "", "#61700" },
        { 61703, "", "#61704" },
        { 61707, "", "#61703" },
        { 61956, "Trace", "Trace: #61703" },
        { 61954, "", "#61384" },
        { 61441, "Event 3", "" },
        { 61704, "", "" },
        { 0, "Event 3", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalysisMessageText(c.code, c.prefix, loadNumbered), c.expected) << "code " << c.code;
    // A code whose string the language library lacks shows nothing, prefix or not.
    EXPECT_EQ(AnalysisMessageText(61442, "Event 3", [](unsigned) { return std::string(); }), "");
}

TEST(MainWinTexts, SelfTestStepsAToD)
{
    EXPECT_EQ(StatusEventStringId(0), 61624u);
    EXPECT_EQ(StatusEventStringId(3), 61627u);
}

TEST(MainWinTexts, KeyboardTypeAnswer)
{
    EXPECT_EQ(CBasicConfigWnd::KeyboardTypeCode("azerty"), 3);
    EXPECT_EQ(CBasicConfigWnd::KeyboardTypeCode("QWERTY"), 1);
    EXPECT_EQ(CBasicConfigWnd::KeyboardTypeCode("AbCdEf"), 2);
    EXPECT_EQ(CBasicConfigWnd::KeyboardTypeCode("NONE"), 0);
    EXPECT_EQ(CBasicConfigWnd::KeyboardTypeCode(""), 0);
}

struct SnapCase {
    double reported;
    std::optional<double> selected;
    const char* reason;
};

TEST(AutomaticSettings, ReportedRangeSnapsToTheInstrumentsEntry)
{
    const std::vector<double> ranges = { 1250.0, 2500.0, 5000.0, 10000.0, 20000.0, 40000.0 };
    const SnapCase cases[] = {
        { 5000.0, 5000.0, "exact" },
        { 4999.6, 5000.0, "rounded to the nearest metre" },
        { 5000.4, 5000.0, "rounded down" },
        { 5000.6, std::nullopt, "another metre: no entry, the selection stays" },
        { 0.0, std::nullopt, "nothing near" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(SnapRange(ranges, c.reported), c.selected);
    }
}

TEST(AutomaticSettings, ReportedPulseSnapsToTheNearestNanosecond)
{
    const std::vector<double> pulses = { 5e-9, 10e-9, 30e-9, 100e-9, 275e-9, 1e-6 };
    const SnapCase cases[] = {
        { 100e-9, 100e-9, "exact" },
        { 100.4e-9, 100e-9, "within half a nanosecond" },
        { 275.2e-9, 275e-9, "a pulse that is no round number of tens" },
        { 101e-9, std::nullopt, "another nanosecond" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(SnapPulse(pulses, c.reported), c.selected);
    }
}

} // namespace
