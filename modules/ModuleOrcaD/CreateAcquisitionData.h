#pragma once
// The empty acquisition record that trace building fills with one gain mode's acquisition.

#include "modules/ModuleOrcaD/CAcquisitionData.h"

#include <memory>

namespace module_orcad {

// A new record with its construction values; exhausted memory raises E_OUTOFMEMORY.
std::unique_ptr<CAcquisitionData> CreateAcquisitionData();

} // namespace module_orcad
