/*
 * Turns codes, times and source settings into texts or string ids, and picks the list entry that
 * matches a reported range or pulse. The code lookups take the first matching row of a fixed
 * table, and strings come through the loader the caller passes in.
 */
#include "app/Duve/mainwin/MainWinTexts.h"

#include <cmath>
#include <cstdio>

namespace {

struct CodeText {
    int code;
    unsigned id;
};

constexpr CodeText kModuleMessages[] = {
    { 3001, 61609 }, { 3006, 61610 }, { 3015, 61611 }, { 3016, 61612 }, { 3017, 61613 }, { 3019, 61614 },
    { 3020, 61615 }, { 3021, 61615 }, { 3022, 61614 }, { 3023, 61616 }, { 3024, 0 }, { 3025, 61618 },
    { 3026, 61619 },
};

constexpr CodeText kProcessErrors[] = {
    { 3030, 61753 }, { 3100, 0 }, { 3102, 61469 }, { 3103, 61468 }, { 3104, 61467 },
};

constexpr unsigned kErrorText = 61375;

// Codes the analysis servers return for an event edit or a comparison with a reference.
constexpr CodeText kAnalysisMessages[] = {
    { 61440, 61682 }, { 61442, 61683 }, { 61443, 61684 }, { 61444, 61685 }, { 61446, 61687 }, { 61697, 61700 },
    { 61698, 61701 }, { 61699, 61688 }, { 61700, 61689 }, { 61701, 61690 }, { 61702, 61740 }, { 61703, 61704 },
    { 61705, 61691 }, { 61706, 61702 }, { 61707, 61703 }, { 61956, 61703 }, { 61708, 61698 }, { 61709, 61699 },
    { 61954, 61384 },
};

} // namespace

std::string CountdownText(const std::string& prefix, int minutes, int seconds)
{
    char clock[48];
    // 125 minutes and 7 seconds give " 2:05:07". Seconds are not carried into the minutes, so the
    // caller passes fewer than 60.
    std::snprintf(clock, sizeof clock, " %d:%02d:%02d", minutes / 60, minutes % 60, seconds);
    return prefix + clock;
}

std::optional<unsigned> ModuleMessageStringId(int code)
{
    for (const auto& row : kModuleMessages) {
        if (row.code == code)
            return row.id;
    }
    return std::nullopt;
}

std::string ProcessErrorText(int code, TextLoader load)
{
    for (const auto& row : kProcessErrors) {
        if (row.code == code)
            return row.id ? load(row.id) : std::string();
    }
    // A code outside the table, such as 3101, is shown by its number after the general error text.
    return load(kErrorText) + " " + std::to_string(code);
}

std::string AnalysisMessageText(int code, const std::string& prefix, TextLoader load)
{
    for (const auto& row : kAnalysisMessages) {
        if (row.code != code)
            continue;
        const std::string text = load(row.id);
        // An empty string goes back without the prefix, so a lone "<prefix>: " is never shown.
        if (text.empty() || prefix.empty())
            return text;
        return prefix + ": " + text;
    }
    return {};
}

unsigned StatusEventStringId(int step)
{
    // Steps 0 to 3 give 61624 to 61627. The step is not checked, so the four strings must keep
    // consecutive ids.
    return 61624 + static_cast<unsigned>(step);
}

std::string SourceStatusText(bool locator, int locatorTimer, int laserModulation, TextLoader load)
{
    if (locator) {
        if (locatorTimer != 0 && locatorTimer != 1)
            return {};
        return load(locatorTimer == 0 ? 61418u : 61413u) + " " + load(61669);
    }
    if (laserModulation == 1)
        return load(61412);
    // The text before the rate's place holder, then the rate: two spaces stand between them.
    std::string prefix = load(61411);
    // Without a "%1" in the string, find gives npos and substr keeps the whole text.
    prefix = prefix.substr(0, prefix.find("%1"));
    return prefix + " " + load(laserModulation == 0 ? 61415u : 61414u);
}

std::optional<double> SnapRange(const std::vector<double>& ranges, double range)
{
    const auto wanted = std::lround(range);
    for (const double entry : ranges) {
        // The list's own entry is returned, not the reported value: 4999.7 picks the entry 5000.
        if (std::lround(entry) == wanted)
            return entry;
    }
    return std::nullopt;
}

std::optional<double> SnapPulse(const std::vector<double>& pulses, double pulse)
{
    // Scaled to nanoseconds before rounding, because a pulse in seconds would itself round to 0. A
    // reported 9.9999e-9 and a listed 1e-8 both become 10 and match.
    const auto wanted = std::llround(pulse * 1e9);
    for (const double entry : pulses) {
        if (std::llround(entry * 1e9) == wanted)
            return entry;
    }
    return std::nullopt;
}
