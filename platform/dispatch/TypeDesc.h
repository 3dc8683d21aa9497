#pragma once
// The description of an interface that the declaration generator writes: member names, dispatch
// identifiers, kinds and parameter types in slot order, and for each member an invoker that calls
// the C++ method with arguments already converted to the declared types.

#include "platform/com/Interfaces.h"

#include <span>

// PARAMFLAG values, as type libraries store them.
enum : USHORT {
    PARAMFLAG_NONE = 0,
    PARAMFLAG_FIN = 0x1,
    PARAMFLAG_FOUT = 0x2,
    PARAMFLAG_FLCID = 0x4,
    PARAMFLAG_FRETVAL = 0x8,
    PARAMFLAG_FOPT = 0x10,
    PARAMFLAG_FHASDEFAULT = 0x20,
};

// IMPLTYPEFLAG values of a coclass's interfaces.
enum : USHORT {
    IMPLTYPEFLAG_FDEFAULT = 0x1,
    IMPLTYPEFLAG_FSOURCE = 0x2,
    IMPLTYPEFLAG_FRESTRICTED = 0x4,
};

// A declared default: a whole number (VT_I4), a real (VT_R8) or a text (VT_BSTR), converted to the
// parameter's type when the argument is left out.
struct DefaultValue {
    VARTYPE vt = VT_EMPTY;
    LONG integer = 0;
    double real = 0.0;
    const char16_t* text = nullptr;
};

struct ParamDesc {
    const char16_t* name;
    // The value's type (VT_ARRAY | element for arrays); out parameters point at such a value.
    VARTYPE vt;
    USHORT flags;
    // For interface pointers: the interface asked of an incoming object.
    const IID* iid;
    DefaultValue defaultValue;

    bool isOut() const { return flags & PARAMFLAG_FOUT; }
    bool isRetval() const { return flags & PARAMFLAG_FRETVAL; }
    bool isOptional() const { return flags & PARAMFLAG_FOPT; }
    bool hasDefault() const { return flags & PARAMFLAG_FHASDEFAULT; }
};

// Calls the member on `instance` (the interface pointer). slots holds one VARIANT per declared
// parameter: in parameters converted to their type (interface pointers in `byref`, already asked
// for their interface); out parameters receive their value in the member of their type.
using Invoker = HRESULT (*)(void* instance, VARIANT* slots);

struct FuncDesc {
    const char16_t* name;
    MEMBERID memberId;
    INVOKEKIND kind;
    std::span<const ParamDesc> params;
    Invoker invoke; // null for dispinterface members, which have no slot
    const char16_t* help;
};

struct InterfaceDesc {
    const char16_t* name;
    IID iid;
    TYPEKIND kind;
    // Every member in slot order, those of the base interfaces first.
    std::span<const FuncDesc> funcs;
};

struct CoclassEntry {
    const char16_t* name;
    const IID* iid;
    USHORT flags;
};

struct CoclassDesc {
    const char16_t* name;
    CLSID clsid;
    std::span<const CoclassEntry> interfaces;
};

class TypeInfo;

// Specialised by the generated header of every declared interface: desc() and typeInfo() live
// in the generated source, compiled into the one library that declares the interface.
template <class Interface>
struct DispatchTraits;
