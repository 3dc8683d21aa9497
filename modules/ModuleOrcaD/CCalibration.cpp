/*
 * Copies text into a record's string, reporting a failed allocation as E_OUTOFMEMORY.
 */
#include "modules/ModuleOrcaD/CCalibration.h"

#include <new>

namespace module_orcad {

void CCalibration::assign(std::string& field, const char* text)
{
    try {
        field = text ? text : "";
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
}

} // namespace module_orcad
