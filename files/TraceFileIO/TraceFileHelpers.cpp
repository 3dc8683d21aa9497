/*
 * Stateless helpers, callable in any order. A wavelength look-up goes from fibre code to one of
 * three constant tables and then through linear interpolation. ThinSamples alone changes its
 * argument in place; the others hand back new values, with text copied out of the input.
 */
#include "files/TraceFileIO/TraceFileHelpers.h"

#include "platform/physics/Units.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Table x is in metres, so this is 1 nm: 1550.5 nm still uses the segment from 1490 to 1550 nm,
// slightly extended.
constexpr double kTolerance = 1e-9;

// Points must rise strictly in x, since the search takes the first one far enough and equal
// neighbours would divide by zero.
constexpr std::array<TablePoint, 8> kSingleModeBackscatter { {
    { 1.25e-06, -78.802 }, { 1.31e-06, -79.445 }, { 1.383e-06, -80.205 }, { 1.41e-06, -80.48 },
    { 1.49e-06, -81.28 }, { 1.55e-06, -81.866 }, { 1.625e-06, -82.585 }, { 1.65e-06, -82.821 },
} };
constexpr std::array<TablePoint, 2> kMultimodeABackscatter { { { 8.5e-07, -66.3 }, { 1.3e-06, -73.7 } } };
constexpr std::array<TablePoint, 2> kMultimodeBBackscatter { { { 8.5e-07, -63.1 }, { 1.3e-06, -70.3 } } };

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

double InterpolateTable(std::span<const TablePoint> table, double x)
{
    if (table.empty())
        return 0.0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].first >= x - kTolerance) {
            const auto [x0, y0] = table[i - 1];
            const auto [x1, y1] = table[i];
            // For 1075 nm in the first multimode table: -73.7 + 7.4 * (-225 / -450) = -70.0.
            return y1 + (y0 - y1) * (x - x1) / (x0 - x1);
        }
    }
    return table.back().second;
}

double DefaultBackscatter(double wavelengthNm, std::int8_t fiberCode)
{
    const double metres = wavelengthNm * 1e-9;
    switch (fiberCode) {
    case 0:
    case 5:
        return InterpolateTable(kSingleModeBackscatter, metres);
    case 1:
        return InterpolateTable(kMultimodeABackscatter, metres);
    case 2:
    case 3:
    case 4:
        return InterpolateTable(kMultimodeBBackscatter, metres);
    default:
        return 0.0;
    }
}

double SampleDistance(std::int32_t index, double period, double groupIndex, double helix, std::int32_t offset)
{
    // Widening index before the addition keeps index plus offset from overflowing 32 bits.
    return (static_cast<double>(index) + offset) * period * physics::metresPerSecond(groupIndex, helix);
}

ThinResult ThinSamples(std::vector<std::uint16_t>& samples, std::size_t largest)
{
    const std::size_t count = samples.size();
    // 10 samples with largest 4 give step 3 and keep indices 0, 3, 6 and 9. A largest of 0 skips
    // the division and leaves just the first sample.
    ThinResult result { count, largest == 0 ? count + 1 : count / largest + 1 };
    if (result.step <= 1)
        return result;
    std::vector<std::uint16_t> kept;
    kept.reserve(count / result.step + 1);
    for (std::size_t i = 0; i < count; i += result.step)
        kept.push_back(samples[i]);
    samples = std::move(kept);
    result.count = samples.size();
    return result;
}

std::int64_t FindBytes(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> pattern)
{
    const auto n = buffer.size();
    const auto m = pattern.size();
    if (n == 0 || m == 0 || n <= m)
        return -1;
    // With 5 bytes and a pattern of 2, starts 0 to 2 are tried.
    for (std::size_t i = 0; i + m < n; ++i) {
        if (std::memcmp(buffer.data() + i, pattern.data(), m) == 0)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

SplitPathResult SplitPath(std::string_view path)
{
    SplitPathResult result;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        result.drive = std::string(rest.substr(0, 2));
        rest.remove_prefix(2);
    } else if (rest.size() > 2 && isSeparator(rest[0]) && isSeparator(rest[1])) {
        // \\server\share\...: the server and the share stand for the drive.
        const auto server = std::find_if(rest.begin() + 2, rest.end(), isSeparator);
        const auto share = server == rest.end() ? rest.end() : std::find_if(server + 1, rest.end(), isSeparator);
        if (share != rest.end()) {
            const auto length = static_cast<std::size_t>(share - rest.begin());
            result.drive = std::string(rest.substr(0, length));
            rest.remove_prefix(length);
        }
    }
    const auto lastSeparator = std::find_if(rest.rbegin(), rest.rend(), isSeparator);
    // Counts through the separator itself; 0 when there is none.
    const auto folderLength = static_cast<std::size_t>(rest.rend() - lastSeparator);
    result.folder = std::string(rest.substr(0, folderLength));
    rest.remove_prefix(folderLength);
    // Searched after the folder is removed, so points in directory names don't count. The last one
    // wins: a.b.sor gives a.b and .sor.
    const auto point = rest.rfind('.');
    result.name = std::string(rest.substr(0, point));
    if (point != std::string_view::npos)
        result.extension = std::string(rest.substr(point));
    return result;
}
