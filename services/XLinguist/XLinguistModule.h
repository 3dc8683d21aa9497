#pragma once
// The XLinguist server: its object counter, its message table and status codes, and the frame
// its collection and translator methods run in.

#include "platform/com/Bstr.h"
#include "platform/com/MessageTable.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ServerModule.h"

#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace xlinguist {

inline constexpr HRESULT E_XLINGUIST_UNEXPECTED = hresultOf(0xC0040400);
inline constexpr HRESULT E_XLINGUIST_ERROR = hresultOf(0xC0040401);
inline constexpr HRESULT E_NOT_INITIALIZED = hresultOf(0xC0040410);
inline constexpr HRESULT E_DATA_FILE_NOT_FOUND = hresultOf(0xC0040411);
inline constexpr HRESULT E_CANNOT_OPEN_FILE = hresultOf(0xC0040412);
inline constexpr HRESULT E_INVALID_FILE_FORMAT = hresultOf(0xC0040413);
inline constexpr HRESULT E_INVALID_LANGUAGE_FILE = hresultOf(0xC0040414);

ServerModule& serverModule();

// The text of a BSTR; a null BSTR is an empty text.
inline std::u16string_view viewOf(BSTR text)
{
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

const MessageTable& messageTable();

// Binds a class's objects to the server's counter.
struct XLinguistObject {
    static ServerModule& serverModule() { return xlinguist::serverModule(); }
};

// The method frame of the Translator and Languages classes: any failure that is not already a
// COM error of its own is reported as the server's unexpected error.
template <class T, class Body>
HRESULT xlinguistFrame(T* object, REFIID iid, Body&& body)
{
    return methodFrame(object, iid, [&]() -> decltype(body()) {
        try {
            return body();
        } catch (const ComError&) {
            throw;
        } catch (...) {
            T::throwError(E_XLINGUIST_UNEXPECTED);
        }
    });
}

} // namespace xlinguist
