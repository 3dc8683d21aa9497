#pragma once
// Record types (user-defined types) declared as tables of fields, and their record information.
// The interface declarations have no record types; a module declares each one it uses:
//
//   struct Span { BSTR Name; double Length; };
//   const RecordField kSpanFields[] = { { u"Name", VT_BSTR, offsetof(Span, Name) },
//                                       { u"Length", VT_R8, offsetof(Span, Length) } };
//   const RecordTypeDesc kSpan { u"Span", {GUID}, {LIBID}, 1, 0, 0, sizeof(Span), kSpanFields };
//   RecordTypeRegistration spanRegistration(kSpan);

#include "platform/com/Interfaces.h"
#include "platform/com/RecordInfo.h"

#include <cstddef>
#include <memory>
#include <span>

// A field: a value of a scalar type (VT_I2 ... VT_BSTR, VT_UNKNOWN, VT_DISPATCH) or a VARIANT.
struct RecordField {
    const char16_t* name;
    VARTYPE vt;
    std::size_t offset;
};

struct RecordTypeDesc {
    const char16_t* name;
    GUID guid;
    // The declaring type library.
    GUID libid;
    WORD majorVersion;
    WORD minorVersion;
    LCID lcid;
    std::size_t size;
    std::span<const RecordField> fields;
};

class RecordInfo;

// Makes a record type known to GetRecordInfoFromGuids for as long as it lives (a static object
// of the module that declares the type); its record information lives as long.
class RecordTypeRegistration {
public:
    explicit RecordTypeRegistration(const RecordTypeDesc& desc);
    ~RecordTypeRegistration();
    RecordTypeRegistration(const RecordTypeRegistration&) = delete;
    RecordTypeRegistration& operator=(const RecordTypeRegistration&) = delete;

    IRecordInfo* recordInfo() const;

private:
    std::unique_ptr<RecordInfo> m_info;
};

// The record information of the registered type guid of the library libid whose major version is
// major and whose minor version is at least minor (TYPE_E_ELEMENTNOTFOUND when none is).
HRESULT GetRecordInfoFromGuids(REFGUID libid, ULONG major, ULONG minor, LCID lcid, REFGUID guid, IRecordInfo** recordInfo);
