#include "FuzzSupport.h"

#include "app/SetupModel/CColorCodeList.h"
#include "platform/testing/BuiltServers.h"

// Colour-code exchange files as users pass them around: what loads saves and loads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (duve::testing::registerBuiltServers({"HiveFile"}), true);
    (void)registered;
    static const setup_fuzz::ScratchFile file("colour-codes-fuzz.clr");
    file.write(std::span<const BYTE>(data, size));
    CColorCodeList list(file.path());
    if (!list.Load(""))
        return 0;
    setup_fuzz::require(list.Save(""));
    CColorCodeList again(file.path());
    setup_fuzz::require(again.Load(""));
    setup_fuzz::require(again.Codes() == list.Codes());
    return 0;
}
