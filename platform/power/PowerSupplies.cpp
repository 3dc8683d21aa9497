/*
 * Builds a power reading from small text files, one folder per supply. The reader lists the supply
 * folders, sorts them, and folds each one into the external-power flags or the list of charges.
 * Missing or unparsable files become empty optionals, and each caller picks the default that fits.
 * The root folder is process-wide state behind a mutex.
 */
#include "platform/power/PowerSupplies.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numeric>
#include <optional>

namespace power {

namespace {

std::mutex& folderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& folderPath()
{
    static std::string path = "/sys/class/power_supply";
    return path;
}

std::optional<std::string> firstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    return line;
}

std::optional<int> number(const std::filesystem::path& file)
{
    const auto line = firstLine(file);
    if (!line)
        return std::nullopt;
    // stoi throws on text such as "n/a" and on values too large for an int; both count as no
    // number.
    try {
        std::size_t used = 0;
        const int value = std::stoi(*line, &used);
        return used > 0 ? std::optional<int>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

int PowerReading::charge() const
{
    if (charges.empty())
        return 0;
    const long sum = std::accumulate(charges.begin(), charges.end(), 0L);
    // Adding half the count rounds to nearest: 81 and 20 give (101 + 1) / 2 = 51.
    return static_cast<int>((sum + static_cast<long>(charges.size()) / 2) / static_cast<long>(charges.size()));
}

std::string SetPowerSupplyFolder(std::string folder)
{
    std::lock_guard lock(folderMutex());
    std::swap(folderPath(), folder);
    return folder;
}

PowerReading ReadPowerSupplies()
{
    std::string folder;
    {
        // Copied under the lock, so the file reads below run without it.
        std::lock_guard lock(folderMutex());
        folder = folderPath();
    }
    PowerReading reading;
    bool externalListed = false;
    bool externalOnline = false;
    bool discharging = false;
    // With an error code, a folder that cannot be opened yields no entries instead of an
    // exception, and the reading stays at mains with no batteries.
    std::error_code error;
    std::vector<std::filesystem::path> supplies;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        supplies.push_back(entry.path());
    // A stable order, so that a battery keeps its index.
    std::sort(supplies.begin(), supplies.end());
    for (const auto& supply : supplies) {
        const auto type = firstLine(supply / "type").value_or("");
        if (type == "Mains" || type == "USB") {
            externalListed = true;
            externalOnline = externalOnline || number(supply / "online").value_or(0) == 1;
        } else if (type == "Battery" && number(supply / "present").value_or(1) == 1) {
            // A battery without a readable capacity gets no charge entry, yet its status still
            // counts towards discharging.
            const auto capacity = number(supply / "capacity");
            if (capacity)
                reading.charges.push_back(std::clamp(*capacity, 0, 100));
            discharging = discharging || firstLine(supply / "status").value_or("") == "Discharging";
        }
    }
    // Without a listed mains supply, a discharging battery is what tells the machine runs on it.
    reading.mains = externalListed ? externalOnline : !discharging;
    return reading;
}

} // namespace power
