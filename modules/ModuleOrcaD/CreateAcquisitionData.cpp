#include "modules/ModuleOrcaD/CreateAcquisitionData.h"

#include <new>

namespace module_orcad {

std::unique_ptr<CAcquisitionData> CreateAcquisitionData()
{
    std::unique_ptr<CAcquisitionData> record(new (std::nothrow) CAcquisitionData());
    if (!record)
        ThrowError(E_OUTOFMEMORY);
    return record;
}

} // namespace module_orcad
