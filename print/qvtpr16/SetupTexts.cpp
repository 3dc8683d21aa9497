#include "print/qvtpr16/SetupTexts.h"

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CPrintDistanceUnit.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/QvtPrintLanguage.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qvtp {
namespace {

constexpr unsigned kFirstColour = 352;
constexpr unsigned kMetreUnit = 400;
constexpr unsigned kNanosecondUnit = 402;

std::string printed(const char* pattern, double value, const CString& unit)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value, unit.GetString());
    return buffer;
}

// Build 14 writes its units as literals; the blank of its " m" and " km" is the one every unit
// follows its value by, so both builds print "101 m" and "999 ns".
CString PulseUnit(bool inTime, bool large)
{
    if constexpr (kBuild14)
        return inTime ? (large ? "us" : "ns") : (large ? "km" : "m");
    return QvtpString((inTime ? kNanosecondUnit : kMetreUnit) + (large ? 1 : 0));
}

} // namespace

std::string FormatSoftwareVersion(float version, int releaseStatus)
{
    const int hundredths = static_cast<int>((version + 0.005) * 100);
    const int build = static_cast<int>((version * 100 - hundredths) * 100 + 0.5);
    const char letter = static_cast<char>('A' + releaseStatus);
    char buffer[64];
    if (build < 1)
        std::snprintf(buffer, sizeof buffer, "%.2f %c", double(version), letter);
    else
        std::snprintf(buffer, sizeof buffer, "%.1f %c%i", hundredths * 0.01, letter == 'C' ? 'R' : letter, build - 1);
    return buffer;
}

std::string PulseWidthText(double nanoseconds, bool inTime)
{
    // A damaged file's pulse beyond any int takes the large form rather than a truncation that
    // does not fit.
    if (nanoseconds < 1000.0 && nanoseconds > std::numeric_limits<int>::min()) {
        char buffer[64];
        const int value = static_cast<int>(inTime ? nanoseconds : PulseWidthToMeters(nanoseconds));
        std::snprintf(buffer, sizeof buffer, "%4d %s", value, PulseUnit(inTime, false).GetString());
        return buffer;
    }
    const double large = nanoseconds * 0.001;
    return printed("%.1f %s", inTime ? large : PulseWidthToMeters(large), PulseUnit(inTime, true));
}

std::string FiberColorName(const std::string& fiberId, int mode, CMultLang* texts)
{
    if (fiberId.empty() || !std::isdigit(static_cast<unsigned char>(fiberId.back())))
        return {};
    std::size_t start = fiberId.size();
    while (start > 0 && fiberId.size() - start < 4 && std::isdigit(static_cast<unsigned char>(fiberId[start - 1])))
        --start;
    const int number = std::atoi(fiberId.c_str() + start);
    if (number == 0 || (mode != 1 && mode != 2))
        return {};
    const unsigned index = unsigned((number - 1) % 12);
    return LibraryText(texts, kFirstColour + 2 * index + (mode == 2 ? 1 : 0));
}

} // namespace qvtp
