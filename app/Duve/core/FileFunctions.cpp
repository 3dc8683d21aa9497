#include "app/Duve/core/FileFunctions.h"

#include "platform/com/Bstr.h"
#include "platform/drives/DriveTable.h"
#include "platform/physics/Units.h"

#include <filesystem>
#include <system_error>

void EnsureDirectoryExists(std::string path)
{
    // A Windows path of a drive or of the file system; a letter that names no drive makes nothing.
    const auto native = drives::NativePath(utf8ToUtf16(path));
    if (!native)
        return;
    std::error_code error;
    std::filesystem::create_directories(*native, error);
}

bool FileExists(const std::string& path)
{
    const auto native = drives::NativePath(utf8ToUtf16(path));
    std::error_code error;
    return native && std::filesystem::exists(*native, error);
}

bool IsValidFileName(const std::string& name)
{
    return !name.empty() && name.size() <= 80 && name.find_first_of("\\/:*=?\"<>|") == std::string::npos;
}

std::int32_t FindLastSampleAbove(double level, std::span<const std::uint16_t> samples)
{
    const auto n = static_cast<std::int32_t>(samples.size());
    if (n == 0)
        return -1;
    const auto step = static_cast<std::int32_t>(n * 0.1);
    // Fewer than ten samples give no step to scan with: nothing found.
    if (step == 0)
        return n - 1;
    const int threshold = 3072 + static_cast<int>(1024.0 * level);
    for (std::int32_t index = n - step; index > 0; index -= step)
        if (static_cast<int>(samples[static_cast<std::size_t>(index)]) > threshold)
            return index + step - 1;
    return n - 1;
}

double SampleToDistance(int index, double samplingPeriod, double groupIndex, double helixFactor, int offset)
{
    return (index + offset) * samplingPeriod * physics::metresPerSecond(groupIndex, helixFactor);
}

bool IsUnlistedModelNumber(unsigned modelNumber)
{
    const unsigned m = modelNumber & 0xFFu;
    const bool listed = m <= 23 || (m >= 31 && m <= 36) || (m >= 45 && m <= 54) || (m >= 104 && m <= 106)
        || (m >= 109 && m <= 111) || m == 136;
    return !listed;
}
