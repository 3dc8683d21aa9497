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

} // namespace

std::string CountdownText(const std::string& prefix, int minutes, int seconds)
{
    char clock[48];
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
    return load(kErrorText) + " " + std::to_string(code);
}

unsigned StatusEventStringId(int step)
{
    return 61624 + static_cast<unsigned>(step);
}

std::optional<double> SnapRange(const std::vector<double>& ranges, double range)
{
    const auto wanted = std::lround(range);
    for (const double entry : ranges) {
        if (std::lround(entry) == wanted)
            return entry;
    }
    return std::nullopt;
}

std::optional<double> SnapPulse(const std::vector<double>& pulses, double pulse)
{
    const auto wanted = std::llround(pulse * 1e9);
    for (const double entry : pulses) {
        if (std::llround(entry * 1e9) == wanted)
            return entry;
    }
    return std::nullopt;
}
