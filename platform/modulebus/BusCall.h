#pragma once
// The frame of every platform method: a refused access leaves as its HRESULT with an error object
// naming the platform and the interface called; anything else unexpected as E_UNEXPECTED.

#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/BusFault.h"

#include "platform/com/Bstr.h"

#include <new>
#include <string>
#include <type_traits>

namespace modulebus {

inline constexpr char16_t kPlatformErrorSource[] = u"Duve.Platform.ModuleBus";

inline HRESULT failCall(REFIID iid, HRESULT code, const std::string& description)
{
    SetErrorInfo(0, makeErrorInfo(iid, kPlatformErrorSource, utf8ToUtf16(description)).get());
    return code;
}

template <class Body>
HRESULT busCall(REFIID iid, Body&& body)
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    } catch (const BusFault& fault) {
        return failCall(iid, fault.code(), fault.what());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        return failCall(iid, E_UNEXPECTED, error.what());
    }
}

} // namespace modulebus
