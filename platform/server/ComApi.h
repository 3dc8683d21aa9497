#pragma once
// Creation, apartments, ProgIDs and marshalling: the Co* calls of the component runtime.
//
// Departures from Windows:
// - Every server runs in-process. Any CLSCTX is served by a class object registered in the
//   process (CoRegisterClassObject) or by the library under the class's "InprocServer32" key.
// - Apartments are only counted. CoInitializeEx keeps a per-thread count and mode so that it
//   answers S_OK, S_FALSE and RPC_E_CHANGED_MODE as Windows does, but creating and calling
//   objects needs no initialisation, and objects are used directly from any thread.
// - Server libraries stay loaded until the process ends.
// - All registrations of class objects behave as REGCLS_MULTIPLEUSE.
// - Without IMarshal, an object is marshalled as its pointer for the same process; unmarshalling
//   it in another process fails with CO_E_OBJNOTCONNECTED. Weak table marshalling holds a
//   reference like strong, so that the pointer in the stream never dangles.

#include "platform/com/Interfaces.h"

enum COINIT : DWORD {
    COINIT_MULTITHREADED = 0x0,
    COINIT_APARTMENTTHREADED = 0x2,
    COINIT_DISABLE_OLE1DDE = 0x4,
    COINIT_SPEED_OVER_MEMORY = 0x8,
};

enum CLSCTX : DWORD {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_INPROC_HANDLER = 0x2,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_REMOTE_SERVER = 0x10,
    CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
    CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER,
};

enum REGCLS : DWORD {
    REGCLS_SINGLEUSE = 0,
    REGCLS_MULTIPLEUSE = 1,
    REGCLS_MULTI_SEPARATE = 2,
    REGCLS_SUSPENDED = 4,
    REGCLS_SURROGATE = 8,
};

inline constexpr HRESULT RPC_E_CHANGED_MODE = hresultOf(0x80010106);
inline constexpr HRESULT RPC_E_INVALID_OBJREF = hresultOf(0x8001011D);
inline constexpr HRESULT CO_E_OBJNOTREG = hresultOf(0x800401FB);

HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
void CoUninitialize();

HRESULT CoGetClassObject(REFCLSID clsid, DWORD clsContext, void* serverInfo, REFIID riid, void** ppv);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD clsContext, REFIID riid, void** ppv);
// Puts an object into its running state; every object of this runtime runs from its creation.
HRESULT OleRun(IUnknown* object);
// Serves a class from this process, ahead of the registry; the newest registration of a CLSID wins.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD clsContext, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// Also accepts a CLSID in its "{...}" text form.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
HRESULT CLSIDFromProgIDEx(LPCOLESTR progId, CLSID* clsid);
// The ProgID in CoTaskMemAlloc'd memory, for the caller to free with CoTaskMemFree.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);

HRESULT CoGetMarshalSizeMax(ULONG* size, REFIID riid, IUnknown* object, DWORD destContext, void* destContextData,
    DWORD flags);
HRESULT CoMarshalInterface(IStream* stream, REFIID riid, IUnknown* object, DWORD destContext, void* destContextData,
    DWORD flags);
// IID_NULL asks for the interface that was marshalled.
HRESULT CoUnmarshalInterface(IStream* stream, REFIID riid, void** ppv);
HRESULT CoReleaseMarshalData(IStream* stream);

// CoCreateInstance for C++ callers.
template <class I>
HRESULT createInstance(REFCLSID clsid, ComPtr<I>& result, IUnknown* outer = nullptr)
{
    return CoCreateInstance(clsid, outer, CLSCTX_INPROC_SERVER, uuidof<I>(), result.putVoid());
}
