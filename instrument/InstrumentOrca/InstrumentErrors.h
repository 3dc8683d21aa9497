#pragma once
// The instrument server's message table and the error routines every member uses: raising a code
// with its text, reporting a caught error at a member's boundary, completing a caught error for
// an event, and creating an object with a failure that names the class.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComError.h"

#include <string>

namespace instrument_orca {

inline constexpr HRESULT kNotInitialized = hresultOf(0xC0040400);
inline constexpr HRESULT kInitializing = hresultOf(0xC0040401);
inline constexpr HRESULT kBusy = hresultOf(0xC0040402);
inline constexpr HRESULT kDisconnected = hresultOf(0xC0040403);
inline constexpr HRESULT kDefective = hresultOf(0xC0040404);
inline constexpr HRESULT kWrongStreamType = hresultOf(0xC0040405);
inline constexpr HRESULT kBadStreamVersion = hresultOf(0xC0040406);
inline constexpr HRESULT kAlreadyInitialized = hresultOf(0xC0040407);
inline constexpr HRESULT kNoData = hresultOf(0xC0040468);
inline constexpr HRESULT kBadIor = hresultOf(0xC0040469);
inline constexpr HRESULT kBadHelix = hresultOf(0xC0040470);
inline constexpr HRESULT kBadRbs = hresultOf(0xC0040471);
inline constexpr HRESULT kBadEventIndex = hresultOf(0xC0040472);
inline constexpr HRESULT kNotAnalysed = hresultOf(0xC0040477);
inline constexpr HRESULT kNoVfl = hresultOf(0xC0040478);
inline constexpr HRESULT kReadyTimeout = hresultOf(0xC0040479);
inline constexpr HRESULT kNotAvailable = hresultOf(0xC004047A);
inline constexpr HRESULT kBadReflectanceThreshold = hresultOf(0xC004047B);
inline constexpr HRESULT kBadSpliceLossThreshold = hresultOf(0xC004047C);
inline constexpr HRESULT kBadEndOfFiberThreshold = hresultOf(0xC004047D);

// Class contexts the instrument creates every object with: in-process server and handler, local
// and remote server.
inline constexpr DWORD kCreationContext = 0x17;

const MessageTable& instrumentMessages();

// Raises the code with an error object whose description is its text (source and interface left
// for the member's boundary); a code without a text is raised bare.
template <class... Inserts>
[[noreturn]] void raiseError(HRESULT code, Inserts&&... inserts)
{
    throwError(&instrumentMessages(), code, std::forward<Inserts>(inserts)...);
}

// Sets the thread's error object for the code (the message text, the class's ProgID, the
// interface) and returns the code; without a text the thread is left with no error object.
HRESULT reportError(REFCLSID clsid, REFIID iid, HRESULT code, MessageInserts inserts = {});
// Completes the caught error's object (source and interface when the source is empty, the
// system's text when the description is), or makes one, installs it and returns its code.
HRESULT reportComError(REFCLSID clsid, REFIID iid, const ComError& error);
// The same completion, returned as a new caught error; the thread's error object is left alone.
ComError makeComErrorInfo(REFCLSID clsid, REFIID iid, const ComError& error);

// CoCreateInstance that raises its failure: with the thread's error object, else one naming the class.
void createInstanceOrRaise(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
template <class I>
ComPtr<I> createOrRaise(REFCLSID clsid)
{
    ComPtr<I> object;
    createInstanceOrRaise(clsid, nullptr, kCreationContext, uuidof<I>(), object.putVoid());
    return object;
}

// "%g" of a value, as the range messages print their inserts.
std::string formatG(double value);
// "%.2f", for the default backscatter's messages.
std::string formatFixed2(double value);

} // namespace instrument_orca
