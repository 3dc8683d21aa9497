#pragma once
// The handles of the waitable objects (events, mutexes, threads), for the window layer's sources.

#include "platform/win/KernelObject.h"
#include "platform/win/WinApi.h"

namespace win {

HANDLE addKernelObject(std::shared_ptr<KernelObject> object);
// Null when the handle is not one of them.
std::shared_ptr<KernelObject> kernelObject(HANDLE handle);

// The object of a handle when it is of kind T; sets ERROR_INVALID_HANDLE otherwise.
template <class T>
std::shared_ptr<T> kernelObjectAs(HANDLE handle)
{
    auto object = std::dynamic_pointer_cast<T>(kernelObject(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

} // namespace win
