/*
 * Builds the file name of one wavelength's trace and looks for multimode codes in a module's list.
 */
#include "app/Duve/mainwin/MeasurementFiles.h"

#include "app/Duve/core/FileNames.h"

#include <algorithm>
#include <cstdio>

std::string WavelengthFileName(const std::string& base, double wavelengthMetres,
    const std::function<bool(const std::string&)>& taken, bool& renamed)
{
    char name[64];
    // The cast truncates, so a product a hair under 1550 would be named 1549 without the 0.1.
    std::snprintf(name, sizeof name, "_%d.sor", static_cast<int>(wavelengthMetres * 1e9 + 0.1));
    const std::string wanted = base + name;
    const auto chosen = file_names::UniqueName(wanted, taken);
    renamed = chosen != wanted;
    return chosen;
}

bool HasMultimodeCode(const std::vector<long>& fiberCodes)
{
    return std::any_of(fiberCodes.begin(), fiberCodes.end(), [](long code) { return code == 1 || code == 2; });
}
