#pragma once
// A data class's table of fields and the values it holds for them. The table gives, once, what
// the persistence frame needs: the kind, the default, the stream versions that hold the field,
// its bag property and the older name accepted on load.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/persistence/BinaryBlock.h"

#include <span>
#include <variant>
#include <vector>

namespace persistence {

enum class FieldKind {
    Int32,      // i32, enumerations, BOOL: 4 bytes; VT_I4
    UInt8,      // 1 byte; VT_I4 zero-extended, the low 8 bits on load
    Int16,      // 2 bytes; VT_I4 sign-extended, the low 16 bits on load
    UInt16,     // 2 bytes; VT_I4 zero-extended, the low 16 bits on load
    Double,     // 8 bytes; VT_R8
    Date,       // 8 bytes; VT_DATE
    String,     // counted UTF-16 with its terminator; VT_BSTR
    Child,      // CLSID then the child's image, GUID_NULL when empty; VT_UNKNOWN or VT_DISPATCH
    FixedChild, // created with its holder, never empty: its own image in place; VT_DISPATCH
    ByteBlock,  // u32 count then the bytes; VT_ARRAY | VT_UI1
    External,   // held by the class outside the table, which reads and writes it (ExternalRows)
};

inline constexpr DWORD kEveryVersion = 0xFFFFFFFF;
inline constexpr int kOwnPlace = -1;

struct FieldDesc {
    const char16_t* name; // the bag property; null: the field is not in the bag
    FieldKind kind;
    const IID* childInterface = nullptr; // Child, FixedChild: what the field holds, asked on every put and load
    LONG intDefault = 0;
    double doubleDefault = 0.0;
    DWORD firstVersion = 1; // the stream versions that hold the field
    DWORD lastVersion = kEveryVersion;
    const char16_t* oldName = nullptr; // read when `name` is missing, never written
    const CLSID* childClass = nullptr; // FixedChild: the class created with the holder
    // An older place of the field at `aliasOf`: read into it, never written.
    int aliasOf = kOwnPlace;
    bool bagAsDispatch = false;        // Child: written as VT_DISPATCH instead of VT_UNKNOWN
    bool bagWhenEmpty = false;         // Child: written as a null pointer when empty
    bool bagWithDefault = false;       // read with ReadBagPropertyWithDefault
    bool byteFlag = false;             // Int32: a boolean held as 0 or 1, one byte in the stream
    bool takesPartInIsDirty = true;    // Child, FixedChild
    bool inStream = true;
    // FixedChild: a stream load reads a new instance that replaces the held child once it has
    // loaded, instead of loading the held one in place.
    bool replacedOnLoad = false;

    bool inVersion(DWORD version) const { return inStream && version >= firstVersion && version <= lastVersion; }
    bool isAlias() const { return aliasOf != kOwnPlace; }
    bool holdsObject() const { return kind == FieldKind::Child || kind == FieldKind::FixedChild; }
};

using FieldTable = std::span<const FieldDesc>;

class FieldValues {
public:
    explicit FieldValues(FieldTable table);

    LONG& int32(size_t field) { return std::get<LONG>(m_values[field]); }
    double& number(size_t field) { return std::get<double>(m_values[field]); }
    Bstr& string(size_t field) { return std::get<Bstr>(m_values[field]); }
    ComPtr<IUnknown>& child(size_t field) { return std::get<ComPtr<IUnknown>>(m_values[field]); }
    BinaryBlock& block(size_t field) { return std::get<BinaryBlock>(m_values[field]); }

private:
    using Value = std::variant<std::monostate, LONG, double, Bstr, ComPtr<IUnknown>, BinaryBlock>;
    std::vector<Value> m_values;
};

// A copy of the whole string (bag and stream values); null stays null.
Bstr copyOf(BSTR text);
// What a put stores: the text up to its first NUL; null stays null.
Bstr copyUpToNul(BSTR text);

} // namespace persistence
