/*
 * Declares the COM interfaces, structures and constants that the runtime's objects and their
 * clients share, as abstract types without code. An interface carries its identifier in a static
 * iid, which a derived interface hides with its own, so that a lookup by type finds the right one.
 * The order of the virtual methods is the order of the vtable slots and the numeric values are
 * those of Windows; moving a method or renumbering a constant breaks callers built against the old
 * layout. Methods report through HRESULT and hand results back through pointer arguments.
 */
#pragma once
// The standard interfaces of the runtime, with their Windows identifiers and slot orders.

#include "platform/com/Variant.h"

// ---------------------------------------------------------------- streams

enum STREAM_SEEK : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

// The kind of element a STATSTG describes; FileStream answers STGTY_STREAM.
enum STGTY : DWORD { STGTY_STORAGE = 1, STGTY_STREAM = 2, STGTY_LOCKBYTES = 3, STGTY_PROPERTY = 4 };

// STATFLAG_NONAME spares the caller the name, and with it the duty to free it.
enum STATFLAG : DWORD { STATFLAG_DEFAULT = 0, STATFLAG_NONAME = 1, STATFLAG_NOOPEN = 2 };

// Flags for Commit. FileStream::Commit ignores them.
enum STGC : DWORD { STGC_DEFAULT = 0, STGC_OVERWRITE = 1, STGC_ONLYIFCURRENT = 2 };

// STGM open modes.
enum : DWORD {
    // Zero, so it cannot be tested with a bitwise and. Mask the low two bits and compare, as
    // FileStream does.
    STGM_READ = 0x00000000,
    STGM_WRITE = 0x00000001,
    STGM_READWRITE = 0x00000002,
    // The sharing values form one field, not separate bits: 0x30 contains both 0x10 and 0x20.
    // Compare the whole field under the mask 0x70.
    STGM_SHARE_DENY_NONE = 0x00000040,
    STGM_SHARE_DENY_READ = 0x00000030,
    STGM_SHARE_DENY_WRITE = 0x00000020,
    STGM_SHARE_EXCLUSIVE = 0x00000010,
    STGM_PRIORITY = 0x00040000,
    STGM_CREATE = 0x00001000,
    STGM_CONVERT = 0x00020000,
    // Zero: it only says that STGM_CREATE is absent.
    STGM_FAILIFTHERE = 0x00000000,
    // Zero as well: a stream is direct when STGM_TRANSACTED is absent.
    STGM_DIRECT = 0x00000000,
    STGM_TRANSACTED = 0x00010000,
    // FileStream carries this out in its destructor, by removing the path it was opened with.
    STGM_DELETEONRELEASE = 0x04000000,
};

// One 64-bit tick count in two halves: the value is high * 2^32 + low. Join them before doing
// arithmetic or comparing.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct STATSTG {
    // Allocated for the caller of Stat, who frees it with CoTaskMemFree; null when the name was
    // not asked for.
    LPOLESTR pwcsName;
    DWORD type;
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    // The mode the stream was opened with, in STGM bits.
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

// The part of a stream that needs no position: reading and writing in order.
struct ISequentialStream : IUnknown {
    static constexpr IID iid = makeGuid("{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");
    // A read that reaches the end answers S_FALSE with the bytes that were there.
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    // The count may be left out with a null pointer.
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;
};

// Adds position, size and transactions to ISequentialStream. Its slots follow the inherited ones:
// three of IUnknown, then Read and Write, then Seek.
struct IStream : ISequentialStream {
    static constexpr IID iid = makeGuid("{0000000C-0000-0000-C000-000000000046}");
    // The move is signed and counts from the origin, a STREAM_SEEK value. A zero move from
    // STREAM_SEEK_CUR is the way to ask for the current position.
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER newSize) = 0;
    // Copies from the current position of this stream to that of the destination; the two counts
    // may differ if writing falls short.
    virtual HRESULT CopyTo(IStream* destination, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) = 0;
    // Makes the changes of a transacted stream lasting; Revert drops those made since the last
    // Commit.
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
    virtual HRESULT Clone(IStream** clone) = 0;
};

// ---------------------------------------------------------------- persistence

struct IPersist : IUnknown {
    static constexpr IID iid = makeGuid("{0000010C-0000-0000-C000-000000000046}");
    // Names the class that can load the saved data, so that a reader can create the right object
    // first.
    virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

struct IPersistStream : IPersist {
    static constexpr IID iid = makeGuid("{00000109-0000-0000-C000-000000000046}");
    // S_OK means there are unsaved changes and S_FALSE means there are none. Both are success
    // codes, so SUCCEEDED does not tell them apart.
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* stream) = 0;
    // With clearDirty false the object stays marked as changed, which suits saving a copy.
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
    virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
};

// Repeats the methods of IPersistStream but derives from IPersist, so neither interface can stand
// in for the other: a class that supports both needs an entry for each.
struct IPersistStreamInit : IPersist {
    static constexpr IID iid = makeGuid("{7FD52380-4E07-101B-AE2D-08002B2EC713}");
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
    virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
    // Sets up a fresh object in place of Load; a client calls one of the two, not both.
    virtual HRESULT InitNew() = 0;
};

// Declared early because IErrorLog takes a pointer to it before the full definition below.
struct EXCEPINFO;

struct IErrorLog : IUnknown {
    static constexpr IID iid = makeGuid("{3127CA40-446E-11CE-8135-00AA004BB851}");
    virtual HRESULT AddError(LPCOLESTR propertyName, EXCEPINFO* excepInfo) = 0;
};

// Named values instead of a byte stream: the object asks for its properties by name.
struct IPropertyBag : IUnknown {
    static constexpr IID iid = makeGuid("{55272A00-42CB-11CE-8135-00AA004BB851}");
    // On entry var->vt may name the type the caller wants (VT_EMPTY: as stored).
    virtual HRESULT Read(LPCOLESTR propertyName, VARIANT* var, IErrorLog* errorLog) = 0;
    virtual HRESULT Write(LPCOLESTR propertyName, VARIANT* var) = 0;
};

struct IPersistPropertyBag : IPersist {
    static constexpr IID iid = makeGuid("{37D84F60-42CB-11CE-8135-00AA004BB851}");
    // The counterpart of Load for an object that has no saved properties.
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) = 0;
    // With saveAllProperties false, the object may leave out properties that still have their
    // default value.
    virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) = 0;
};

// ---------------------------------------------------------------- errors

struct IErrorInfo : IUnknown {
    static constexpr IID iid = makeGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
    // The interface that defined the error, not the class that raised it; GetSource names the
    // latter.
    virtual HRESULT GetGUID(GUID* guid) = 0;
    // The strings these methods answer belong to the caller, who frees them with SysFreeString.
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

// The writing side of an error object, whose contents are then read through IErrorInfo.
struct ICreateErrorInfo : IUnknown {
    static constexpr IID iid = makeGuid("{22F03340-547D-101B-8E65-08002B2BD119}");
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(LPOLESTR source) = 0;
    virtual HRESULT SetDescription(LPOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPOLESTR helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

struct ISupportErrorInfo : IUnknown {
    static constexpr IID iid = makeGuid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
    // S_OK says that errors from this interface come with an error object, S_FALSE that they do
    // not.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;
};

// ---------------------------------------------------------------- automation

struct DISPPARAMS {
    // For a call f(1, 2, 3) the array holds 3, 2, 1, so positional argument i is at rgvarg[cArgs -
    // 1 - i].
    VARIANTARG* rgvarg; // arguments in reverse order: the last argument first
    // Named arguments sit at the front of rgvarg, and rgdispidNamedArgs[i] belongs to rgvarg[i]. A
    // property put passes its new value this way, under DISPID_PROPERTYPUT.
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    // Already included in cArgs.
    UINT cNamedArgs;
};

struct EXCEPINFO {
    // An error is given either here or in scode; the unused one is 0.
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    // If not null, the caller must call it before reading the strings, which may not be filled in
    // until then.
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// Zero and the negative values are reserved meanings. DISPID_UNKNOWN is also what a failed name
// lookup stores.
inline constexpr DISPID DISPID_UNKNOWN = -1;
// The default member, used when an expression names the object alone.
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
// The member that answers an enumerator, for loops over a collection.
inline constexpr DISPID DISPID_NEWENUM = -4;
inline constexpr DISPID DISPID_EVALUATE = -5;

// These are bits and may be combined: a script that cannot tell a call from a property read passes
// 0x1 | 0x2 = 0x3.
enum : WORD {
    DISPATCH_METHOD = 0x1,
    DISPATCH_PROPERTYGET = 0x2,
    DISPATCH_PROPERTYPUT = 0x4,
    DISPATCH_PROPERTYPUTREF = 0x8,
};

struct ITypeInfo;

// Late binding in two steps: GetIDsOfNames turns names into identifiers, and Invoke calls by
// identifier.
struct IDispatch : IUnknown {
    static constexpr IID iid = makeGuid("{00020400-0000-0000-C000-000000000046}");
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) = 0;
    // The first name is the member and the others are names of its arguments. riid is reserved and
    // must be IID_NULL.
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* dispids) = 0;
    // argError receives the index in rgvarg of the argument at fault, so it counts in the reversed
    // order. excepInfo is filled when the answer is DISP_E_EXCEPTION.
    virtual HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* excepInfo, UINT* argError) = 0;
};

// The values equal the DISPATCH_ flags above, so a member's kind can be tested directly against
// the flags of a call.
enum INVOKEKIND : DWORD {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8,
};

// The values count up from TKIND_ENUM, which makes TKIND_COCLASS 5; a new entry in the middle
// would shift those after it.
enum TYPEKIND : DWORD {
    TKIND_ENUM = 0,
    TKIND_RECORD,
    TKIND_MODULE,
    TKIND_INTERFACE,
    TKIND_DISPATCH,
    TKIND_COCLASS,
    TKIND_ALIAS,
    TKIND_UNION,
};

// Shares the value -1, which no real member uses.
inline constexpr MEMBERID MEMBERID_NIL = DISPID_UNKNOWN;

// A handle to a type that a type description refers to, valid with the type information that gave it.
using HREFTYPE = DWORD;

// The part of TYPEATTR that clients of this system read.
struct TYPEATTR {
    GUID guid;
    TYPEKIND typekind;
    WORD cFuncs;
    // The upper bound for the index of GetImplTypeFlags and GetRefTypeOfImplType.
    WORD cImplTypes;
};

// The part of type information that clients of this system use: the identity and kind of an
// interface, its member names and dispatch identifiers, and late-bound calls; for a coclass, the
// interfaces it lists and their IMPLTYPEFLAG values.
struct ITypeInfo : IUnknown {
    static constexpr IID iid = makeGuid("{00020401-0000-0000-C000-000000000046}");
    virtual HRESULT GetGuid(GUID* guid) = 0;
    virtual HRESULT GetTypeKind(TYPEKIND* kind) = 0;
    virtual HRESULT GetName(BSTR* name) = 0;
    // Bounds the index of GetFuncDesc, which runs from 0 to count - 1.
    virtual HRESULT GetFuncCount(UINT* count) = 0;
    // Name, dispatch identifier and invoke kind of the index-th member.
    virtual HRESULT GetFuncDesc(UINT index, BSTR* name, MEMBERID* memberId, INVOKEKIND* kind) = 0;
    virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* memberIds) = 0;
    virtual HRESULT Invoke(void* instance, MEMBERID memberId, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* excepInfo, UINT* argError) = 0;
    // The attributes are the caller's until it hands them to ReleaseTypeAttr.
    virtual HRESULT GetTypeAttr(TYPEATTR** attr) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
    virtual HRESULT GetImplTypeFlags(UINT index, INT* flags) = 0;
    // First of two steps to a listed interface: this turns the index into a handle, and
    // GetRefTypeInfo turns the handle into type information.
    virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* refType) = 0;
    virtual HRESULT GetRefTypeInfo(HREFTYPE refType, ITypeInfo** typeInfo) = 0;
    // MEMBERID_NIL documents the type itself; any of the answers may be left out with a null pointer.
    virtual HRESULT GetDocumentation(MEMBERID memberId, BSTR* name, BSTR* docString, DWORD* helpContext,
        BSTR* helpFile) = 0;
};

// GetGUID kinds of IProvideClassInfo2.
enum : DWORD { GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1 };

struct IProvideClassInfo : IUnknown {
    static constexpr IID iid = makeGuid("{B196B283-BAB4-101A-B69C-00AA00341D07}");
    // The type information of the object's coclass.
    virtual HRESULT GetClassInfo(ITypeInfo** typeInfo) = 0;
};

struct IProvideClassInfo2 : IProvideClassInfo {
    static constexpr IID iid = makeGuid("{A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851}");
    // With GUIDKIND_DEFAULT_SOURCE_DISP_IID it answers the default event interface directly, which
    // saves a client the walk through the coclass.
    virtual HRESULT GetGUID(DWORD guidKind, GUID* guid) = 0;
};

struct IEnumVARIANT : IUnknown {
    static constexpr IID iid = makeGuid("{00020404-0000-0000-C000-000000000046}");
    // Answers S_FALSE when fewer than count items were left, with the real number in *fetched. The
    // caller owns the items received and clears them with VariantClear.
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    // The clone starts at the same place in the sequence and then moves on its own.
    virtual HRESULT Clone(IEnumVARIANT** clone) = 0;
};

// ---------------------------------------------------------------- connection points

struct IConnectionPointContainer;

struct CONNECTDATA {
    // Comes with a reference that the receiver of the enumeration must release.
    IUnknown* pUnk;
    // The value Advise gave out, which Unadvise takes to end this connection.
    DWORD dwCookie;
};

struct IEnumConnections : IUnknown {
    static constexpr IID iid = makeGuid("{B196B287-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT Next(ULONG count, CONNECTDATA* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** clone) = 0;
};

// The sending end of one event interface. A client finds the point through
// IConnectionPointContainer, connects its sink with Advise and must keep the cookie, the only key
// to disconnecting.
struct IConnectionPoint : IUnknown {
    static constexpr IID iid = makeGuid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // The connection point holds a reference on the sink until Unadvise, so two objects that refer
    // to each other stay alive until it is called.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IEnumConnectionPoints : IUnknown {
    static constexpr IID iid = makeGuid("{B196B285-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT Next(ULONG count, IConnectionPoint** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnectionPoints** clone) = 0;
};

struct IConnectionPointContainer : IUnknown {
    static constexpr IID iid = makeGuid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    // Looks a point up by the identifier of its event interface, without enumerating.
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;
};

// ---------------------------------------------------------------- marshalling

enum MSHCTX : DWORD {
    MSHCTX_LOCAL = 0,
    MSHCTX_NOSHAREDMEM = 1,
    MSHCTX_DIFFERENTMACHINE = 2,
    MSHCTX_INPROC = 3,
    MSHCTX_CROSSCTX = 4,
};

// How long marshal data holds its object: normal data serves one unmarshalling, table data may be
// read repeatedly, and only the strong kind keeps the object alive meanwhile.
enum MSHLFLAGS : DWORD {
    MSHLFLAGS_NORMAL = 0,
    MSHLFLAGS_TABLESTRONG = 1,
    MSHLFLAGS_TABLEWEAK = 2,
    MSHLFLAGS_NOPING = 4,
};

// The sender calls GetUnmarshalClass and GetMarshalSizeMax to prepare the stream, then
// MarshalInterface. The receiver creates the named class and calls UnmarshalInterface on it; data
// that is never received goes to ReleaseMarshalData instead.
struct IMarshal : IUnknown {
    static constexpr IID iid = makeGuid("{00000003-0000-0000-C000-000000000046}");
    virtual HRESULT GetUnmarshalClass(REFIID riid, void* pv, DWORD destContext, void* destContextData, DWORD flags,
        CLSID* clsid) = 0;
    virtual HRESULT GetMarshalSizeMax(REFIID riid, void* pv, DWORD destContext, void* destContextData, DWORD flags,
        DWORD* size) = 0;
    virtual HRESULT MarshalInterface(IStream* stream, REFIID riid, void* pv, DWORD destContext, void* destContextData,
        DWORD flags) = 0;
    virtual HRESULT UnmarshalInterface(IStream* stream, REFIID riid, void** ppv) = 0;
    virtual HRESULT ReleaseMarshalData(IStream* stream) = 0;
    virtual HRESULT DisconnectObject(DWORD reserved) = 0;
};

// The customary IID_ names, taken from the iid members so that the text of an identifier is
// written only once.
inline constexpr IID IID_ISequentialStream = ISequentialStream::iid;
inline constexpr IID IID_IStream = IStream::iid;
inline constexpr IID IID_IPersist = IPersist::iid;
inline constexpr IID IID_IPersistStream = IPersistStream::iid;
inline constexpr IID IID_IPersistStreamInit = IPersistStreamInit::iid;
inline constexpr IID IID_IPersistPropertyBag = IPersistPropertyBag::iid;
inline constexpr IID IID_IPropertyBag = IPropertyBag::iid;
inline constexpr IID IID_IErrorLog = IErrorLog::iid;
inline constexpr IID IID_IErrorInfo = IErrorInfo::iid;
inline constexpr IID IID_ICreateErrorInfo = ICreateErrorInfo::iid;
inline constexpr IID IID_ISupportErrorInfo = ISupportErrorInfo::iid;
inline constexpr IID IID_IDispatch = IDispatch::iid;
inline constexpr IID IID_ITypeInfo = ITypeInfo::iid;
inline constexpr IID IID_IProvideClassInfo = IProvideClassInfo::iid;
inline constexpr IID IID_IProvideClassInfo2 = IProvideClassInfo2::iid;
inline constexpr IID IID_IEnumVARIANT = IEnumVARIANT::iid;
inline constexpr IID IID_IConnectionPoint = IConnectionPoint::iid;
inline constexpr IID IID_IConnectionPointContainer = IConnectionPointContainer::iid;
inline constexpr IID IID_IEnumConnections = IEnumConnections::iid;
inline constexpr IID IID_IEnumConnectionPoints = IEnumConnectionPoints::iid;
inline constexpr IID IID_IMarshal = IMarshal::iid;
