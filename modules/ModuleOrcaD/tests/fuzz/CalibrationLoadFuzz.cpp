/*
 * Feeds arbitrary bytes to the calibration root's stream loader and aborts the process when a root
 * that did load breaks the agreement between its announced size, its saved image and a reload.
 */
#include "modules/ModuleOrcaD/CalibrationClasses.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "platform/com/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

std::vector<BYTE> saved(IPersistStreamInit* object)
{
    auto output = createMemoryStream();
    if (FAILED(object->Save(output, TRUE)))
        std::abort();
    return MemoryStream::bytesOf(output).value_or(std::vector<BYTE>{});
}

} // namespace

// Loads damaged calibration images into a root; what loads is measured, saved, loaded again and
// must save the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace module_orcad;
    auto root = createCalibrationObject<IPersistStreamInit>(CLSID_EepromCalibration);
    auto input = createMemoryStream(std::span<const BYTE>(data, size));
    // Rejecting the bytes is a normal outcome, so the run ends here without an abort.
    if (FAILED(root->Load(input)))
        return 0;
    ULARGE_INTEGER expected{};
    if (FAILED(root->GetSizeMax(&expected)))
        std::abort();
    const auto image = saved(root.get());
    // The announced size has to equal the written length exactly, not just bound it.
    if (image.size() != expected.QuadPart)
        std::abort();
    auto copy = createCalibrationObject<IPersistStreamInit>(CLSID_EepromCalibration);
    if (FAILED(copy->Load(createMemoryStream(image))) || saved(copy.get()) != image)
        std::abort();
    return 0;
}
