#pragma once
// The free-threaded marshaler: aggregated into an object, it answers IMarshal so that an
// in-process transfer hands over the object's own pointer, usable directly from any thread.
//
// Departure from Windows: there is no transport between processes, so the contexts that
// leave the process (MSHCTX_LOCAL, MSHCTX_NOSHAREDMEM, MSHCTX_DIFFERENTMACHINE) answer
// E_NOTIMPL instead of going to the standard marshaler; objects that travel by value answer
// those contexts in their own IMarshal. The marshal data is our own: the MSHLFLAGS as a
// 32-bit value and the interface pointer as 64 bits.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

inline constexpr CLSID CLSID_InProcFreeMarshaler = makeGuid("{0000033A-0000-0000-C000-000000000046}");

class FreeThreadedMarshaler : public ObjectRoot, public IMarshal {
public:
    using Interfaces = InterfaceList<IMarshal>;

    HRESULT GetUnmarshalClass(REFIID riid, void* pv, DWORD destContext, void* destContextData, DWORD flags,
        CLSID* clsid) override;
    HRESULT GetMarshalSizeMax(REFIID riid, void* pv, DWORD destContext, void* destContextData, DWORD flags,
        DWORD* size) override;
    HRESULT MarshalInterface(IStream* stream, REFIID riid, void* pv, DWORD destContext, void* destContextData,
        DWORD flags) override;
    HRESULT UnmarshalInterface(IStream* stream, REFIID riid, void** ppv) override;
    HRESULT ReleaseMarshalData(IStream* stream) override;
    HRESULT DisconnectObject(DWORD reserved) override;
};

// outer may be null for a stand-alone marshaler (as the unmarshalling side creates for
// CLSID_InProcFreeMarshaler); with an outer object the answer is the non-delegating inner unknown.
HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshalerInner);
