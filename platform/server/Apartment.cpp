/*
 * Keeps a count and a mode for each thread, so that repeated initialisation is answered by
 * comparing modes.
 */
#include "platform/server/ComApi.h"

namespace {

struct ThreadApartment {
    ULONG count = 0;
    DWORD mode = COINIT_MULTITHREADED;
};

thread_local ThreadApartment t_apartment;

DWORD modeOf(DWORD coInit)
{
    // Other flags are masked out: 0x6 and 0x2 both give 0x2 and so agree.
    return coInit & COINIT_APARTMENTTHREADED;
}

} // namespace

HRESULT CoInitialize(void* reserved)
{
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(void* reserved, DWORD coInit)
{
    if (reserved)
        return E_INVALIDARG;
    if (t_apartment.count == 0) {
        t_apartment = {1, modeOf(coInit)};
        return S_OK;
    }
    // A refused call leaves the count alone, so it needs no matching CoUninitialize.
    if (t_apartment.mode != modeOf(coInit))
        return RPC_E_CHANGED_MODE;
    ++t_apartment.count;
    return S_FALSE;
}

void CoUninitialize()
{
    if (t_apartment.count > 0)
        --t_apartment.count;
}
