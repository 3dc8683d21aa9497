/*
 * Copies a model name into zeroed storage, so the 31st byte always terminates it.
 */
#include "modules/ModuleOrcaD/CAdcPatch.h"

#include <cstring>

namespace module_orcad {

void CAdcPatch::SetAdcModel(const char* text)
{
    AdcModel.fill('\0');
    if (text)
        std::strncpy(AdcModel.data(), text, kModelLength);
}

} // namespace module_orcad
