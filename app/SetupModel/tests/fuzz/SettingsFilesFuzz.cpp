/*
 * Feeds fuzz input to checkSettings as the file of one of three settings classes. The first byte
 * modulo 3 chooses the class, so 5 gives 2 and reaches the container, and the rest becomes the
 * file's content.
 */
#include "FuzzSupport.h"

#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CDataStorageDuve.h"

// The settings files of the Ruro format; the input's first byte picks the kind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // This has to come before the span, whose size - 1 would wrap round at zero.
    if (size == 0)
        return 0;
    const std::span<const BYTE> input(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        setup_fuzz::checkSettings<CDataStorageDuve>([] { return std::make_unique<CDataStorageDuve>("/data/"); }, input);
        break;
    case 1:
        setup_fuzz::checkSettings<CAcquisitionSettings>(
            [] { return std::make_unique<CAcquisitionSettings>("", 0, nullptr); }, input);
        break;
    default:
        setup_fuzz::checkSettings<CAcquisitionSettingsContainer>(
            [] { return std::make_unique<CAcquisitionSettingsContainer>("", nullptr); }, input);
        break;
    }
    return 0;
}
