#include "app/Duve/setup/SetupNames.h"

#include <string_view>

namespace setup_names {

namespace {

constexpr int kLongestSetupName = 80;

// The characters a module text may not hold to stand in a file name (and "." and ".." alone).
bool isFileNamePart(const std::string& text)
{
    if (text.empty() || text == "." || text == "..")
        return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return text.back() != '.' && text.back() != ' ';
}

} // namespace

bool IsValidSetupName(const CString& name)
{
    const std::string text = name.GetString();
    if (text.empty() || text.size() > kLongestSetupName)
        return false;
    return text.find_first_of("\\/:*=?\"<>|") == std::string::npos;
}

CString ModuleFilePart(const CString& moduleText)
{
    return isFileNamePart(moduleText.GetString()) ? moduleText : CString(".");
}

CString ModuleAcquisitionPath(const CString& configFolder, const CString& moduleText)
{
    // A module text never ends with "." (refused above), so ".SetupAcquisition.cfg" is no module's.
    return configFolder + "\\" + ModuleFilePart(moduleText) + "SetupAcquisition.cfg";
}

CString ModuleSourceSettingsPath(const CString& configFolder, const CString& moduleText)
{
    return configFolder + ModuleFilePart(moduleText) + "_SourceSettings.cfg";
}

double RoundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace setup_names
