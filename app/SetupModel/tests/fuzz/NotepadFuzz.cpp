#include "FuzzSupport.h"

#include "app/SetupModel/CDataNotepadDuve.h"

// Whatever a notepad file holds, the lines read save and read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDataNotepadDuve notepad;
    notepad.ReadImage(std::span<const BYTE>(data, size));
    const auto image = notepad.Image(nullptr);
    CDataNotepadDuve again;
    again.ReadImage(image);
    setup_fuzz::require(again.ReadProblem().empty());
    setup_fuzz::require(again.Image(nullptr) == image);
    return 0;
}
