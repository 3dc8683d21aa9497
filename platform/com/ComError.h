#pragma once
// The one C++ exception of the component runtime, and the helpers that raise and report it:
// a failure travels as a ComError through a method and leaves it as an HRESULT plus the
// thread's error object.

#include "platform/com/Interfaces.h"
#include "platform/com/MessageTable.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ComError : public std::exception {
public:
    explicit ComError(HRESULT code, ComPtr<IErrorInfo> errorInfo = nullptr);

    HRESULT code() const { return m_code; }
    IErrorInfo* errorInfo() const { return m_errorInfo.get(); }
    // "0x80004003: Invalid pointer": the code and the error object's or the system's description.
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    HRESULT m_code;
    ComPtr<IErrorInfo> m_errorInfo;
    std::string m_what;
};

// What the error helpers need to know of a class: its CLSID (the error source is its ProgID)
// and its server's message table (null: system texts only).
struct ErrorSource {
    CLSID clsid;
    const MessageTable* messages = nullptr;
};

// Maps a CLSID to its ProgID; the class registry installs one. Without it, or when it has no
// answer, the source of an error is the CLSID's text in braces.
using ProgIdLookup = std::function<std::optional<std::u16string>(REFCLSID)>;
void setProgIdLookup(ProgIdLookup lookup);
std::u16string errorSourceName(REFCLSID clsid);

// Raises the code with an error object whose description is the message text of the code
// (help context 0; source and interface left for reportComError); without a text, the bare code.
[[noreturn]] void throwErrorWithInserts(const MessageTable* table, HRESULT code, MessageInserts inserts);
template <class... Inserts>
[[noreturn]] void throwError(const MessageTable* table, HRESULT code, Inserts&&... inserts)
{
    const std::vector<MessageInsert> values{MessageInsert(std::forward<Inserts>(inserts))...};
    throwErrorWithInserts(table, code, values);
}

// Sets the thread's error object for the code without raising (description from the message
// text, the given interface, source the class's ProgID) and returns the code. Without a text
// no error object is set.
HRESULT reportError(const ErrorSource& source, REFIID iid, HRESULT code, MessageInserts inserts = {});

// Completes the exception's error object (source and interface when the source is empty; the
// system or application error text when the description is empty), or makes one, sets it as
// the thread's error object and returns the exception's code.
HRESULT reportComError(const ErrorSource& source, REFIID iid, const ComError& error);

// Raises a failed call of `object` through interface `iid`: with the thread's error object when the
// object supports error information for that interface, else bare. Does nothing on success.
void throwIfFailed(HRESULT hr, IUnknown* object, REFIID iid);
template <class I>
void throwIfFailed(HRESULT hr, I* object)
{
    throwIfFailed(hr, object, uuidof<I>());
}
// Raises a failed code without an error object.
void throwIfFailed(HRESULT hr);
// Raises a failed code with the error object the failed call left on this thread, if it left one.
void throwIfFailedWithErrorInfo(HRESULT hr);

// Raises a failed object creation: with the thread's error object if there is one, else with
// one whose source names the CLSID, whose interface is IClassFactory and whose description is the
// system's text for the code.
[[noreturn]] void throwCreationError(REFCLSID clsid, HRESULT code);
