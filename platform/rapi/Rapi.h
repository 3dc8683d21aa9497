#pragma once
// The desktop side of the handheld device's remote API. A process talks to one device at a
// time: the device agent serving the socket named by setDevice (the default device unless a
// test or tool names another).
//
// Buffers: a request stays the caller's (it frees it after CeRapiInvoke); a reply comes from
// the local heap and the caller frees it with LocalFree.

#include "platform/rapi/LocalMemory.h"
#include "platform/rapi/RapiStream.h"
#include "platform/remote/RemoteChannel.h" // RPC_E_DISCONNECTED

#include <string>

struct RAPIINIT {
    DWORD cbSize;
    HANDLE heRapiInit;  // set when the device answers (or refused us); owned by the remote API
    HRESULT hrRapiInit; // the outcome, valid once the event is set
};

inline constexpr HRESULT CERAPI_E_ALREADYINITIALIZED = hresultOf(0x80041001);
inline constexpr LONG ERROR_NOT_CONNECTED = 2250;

// Starts looking for the device and returns at once. The record must stay valid until its event
// is set or this thread ends the use with CeRapiUninit.
HRESULT CeRapiInitEx(RAPIINIT* init);
// Ends one use begun by CeRapiInitEx; E_FAIL when none is open. The last one closes the events.
HRESULT CeRapiUninit();

// Runs an entry point of a library on the device. Without a stream argument (block mode) the
// call waits for the reply: its bytes and size land in *output and *outputSize (null and 0 when
// there are none), and the result is the entry point's. With one (stream mode) it returns once
// the entry point runs, handing back the stream to talk to it through.
// No device agent: HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED); no such library or entry point:
// ERROR_MOD_NOT_FOUND or ERROR_PROC_NOT_FOUND; the agent gone during the call: RPC_E_DISCONNECTED.
HRESULT CeRapiInvoke(LPCWSTR dllPath, LPCWSTR functionName, DWORD inputSize, BYTE* input, DWORD* outputSize,
    BYTE** output, IRAPIStream** stream, DWORD reserved);

namespace rapi {

inline constexpr char16_t kDefaultDevice[] = u"device";

// The device whose agent later calls reach.
void setDevice(std::u16string_view device);
std::u16string currentDevice();

} // namespace rapi
