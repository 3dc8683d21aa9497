#pragma once
// Monikers, bind contexts and the running-object table.
//
// Departures from Windows: IMoniker carries only the members a binding needs (no IPersistStream
// base, no composition, reduction or time stamps); IBindCtx keeps the objects bound during a
// binding and leads to the running-object table, without bind options; the running-object table
// belongs to the process.

#include "platform/com/Interfaces.h"

struct IRunningObjectTable;

struct IBindCtx : IUnknown {
    static constexpr IID iid = makeGuid("{0000000E-0000-0000-C000-000000000046}");
    virtual HRESULT RegisterObjectBound(IUnknown* object) = 0;
    virtual HRESULT RevokeObjectBound(IUnknown* object) = 0;
    virtual HRESULT ReleaseBoundObjects() = 0;
    virtual HRESULT GetRunningObjectTable(IRunningObjectTable** table) = 0;
};

struct IMoniker : IUnknown {
    static constexpr IID iid = makeGuid("{0000000F-0000-0000-C000-000000000046}");
    virtual HRESULT BindToObject(IBindCtx* bindContext, IMoniker* left, REFIID riid, void** result) = 0;
    virtual HRESULT IsEqual(IMoniker* other) = 0;
    virtual HRESULT Hash(DWORD* hash) = 0;
    virtual HRESULT IsRunning(IBindCtx* bindContext, IMoniker* left, IMoniker* newlyRunning) = 0;
    // The display name, in CoTaskMemAlloc'd memory.
    virtual HRESULT GetDisplayName(IBindCtx* bindContext, IMoniker* left, LPOLESTR* name) = 0;
};

// Registration flags: without KEEPSALIVE the table does not hold the object; its registrant revokes
// the entry before the object goes.
inline constexpr DWORD ROTFLAGS_REGISTRATIONKEEPSALIVE = 0x1;
inline constexpr DWORD ROTFLAGS_ALLOWANYCLIENT = 0x2;

struct IRunningObjectTable : IUnknown {
    static constexpr IID iid = makeGuid("{00000010-0000-0000-C000-000000000046}");
    virtual HRESULT Register(DWORD flags, IUnknown* object, IMoniker* name, DWORD* cookie) = 0;
    virtual HRESULT Revoke(DWORD cookie) = 0;
    virtual HRESULT IsRunning(IMoniker* name) = 0;
    virtual HRESULT GetObject(IMoniker* name, IUnknown** object) = 0;
};

inline constexpr HRESULT MK_E_SYNTAX = hresultOf(0x800401E4);
inline constexpr HRESULT MK_E_NOOBJECT = hresultOf(0x800401E5);
inline constexpr HRESULT MK_E_UNAVAILABLE = hresultOf(0x800401E3);
inline constexpr HRESULT MK_S_MONIKERALREADYREGISTERED = hresultOf(0x000401E7);
