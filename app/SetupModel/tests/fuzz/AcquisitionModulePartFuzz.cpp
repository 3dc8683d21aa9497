#include "FuzzSupport.h"

#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"

// Acquisition-specific files read with a module of a single-mode and a multimode wavelength.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InstrumentRef module = [] {
        auto profile = std::make_shared<InstrumentProfile>();
        profile->hasFiberCodes = true;
        profile->wavelengths = {{1310e-9, 0, 0}, {850e-9, 1, 0}};
        return profile;
    }();
    setup_fuzz::checkRecord([] { return std::make_unique<CSrzSetupAcquisitionSpecific>(module); },
        std::span<const BYTE>(data, size));
    return 0;
}
