#pragma once
// The frame every method runs in:
//
//   HRESULT Foo::get_Name(BSTR* name)
//   {
//       return methodFrame(this, IID_IFoo, [&] {
//           if (!name)
//               throwError(nullptr, E_POINTER);
//           ...
//       });
//   }
//
// The object lock is held for the body. A ComError leaving the body becomes its HRESULT and the
// thread's error object through the class's reportComError(iid, error); any other exception
// becomes E_UNEXPECTED through its reportError(iid, code). The body returns nothing (S_OK) or
// an HRESULT. ReportsErrors<T> gives a class both hooks from its static errorSource().

#include "platform/com/ComError.h"
#include "platform/com/ObjectLock.h"

#include <type_traits>
#include <utility>

template <class T, class Body>
HRESULT methodFrame(T* object, REFIID iid, Body&& body)
{
    ObjectLock::Guard guard(object->objectLock());
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            std::forward<Body>(body)();
            return S_OK;
        } else {
            return std::forward<Body>(body)();
        }
    } catch (const ComError& error) {
        return object->reportComError(iid, error);
    } catch (...) {
        return object->reportError(iid, E_UNEXPECTED);
    }
}

// The error hooks of the method frame, bound to T's `static const ErrorSource& errorSource()`.
template <class T>
class ReportsErrors {
public:
    static HRESULT reportError(REFIID iid, HRESULT code, MessageInserts inserts = {})
    {
        return ::reportError(T::errorSource(), iid, code, inserts);
    }
    static HRESULT reportComError(REFIID iid, const ComError& error) { return ::reportComError(T::errorSource(), iid, error); }
    // ThrowError with the server's message table.
    template <class... Inserts>
    [[noreturn]] static void throwError(HRESULT code, Inserts&&... inserts)
    {
        ::throwError(T::errorSource().messages, code, std::forward<Inserts>(inserts)...);
    }
};

// ISupportErrorInfo over a fixed list of interfaces.
template <class... Supported>
class SupportsErrorInfo : public ISupportErrorInfo {
public:
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override
    {
        return ((riid == uuidof<Supported>()) || ...) ? S_OK : S_FALSE;
    }
};
