/*
 * Gives each row of a field table one slot, in row order, so a single index reaches both
 * description and value. The kind picks the variant type that the std::get accessors later ask
 * for. Two helpers copy BSTR text, whole or cut at its first NUL.
 */
#include "platform/persistence/FieldTable.h"

#include <string_view>

namespace persistence {

FieldValues::FieldValues(FieldTable table)
{
    m_values.reserve(table.size());
    for (const auto& field : table) {
        if (field.isAlias()) {
            // The empty slot keeps later rows at their own index; an accessor used on it throws
            // std::bad_variant_access.
            m_values.emplace_back();
            continue;
        }
        switch (field.kind) {
        case FieldKind::Int32:
        case FieldKind::UInt8:
        case FieldKind::Int16:
        case FieldKind::UInt16:
            m_values.emplace_back(field.intDefault);
            break;
        case FieldKind::Double:
        case FieldKind::Date:
            m_values.emplace_back(field.doubleDefault);
            break;
        case FieldKind::String:
            m_values.emplace_back(Bstr());
            break;
        case FieldKind::Child:
        case FieldKind::FixedChild:
            m_values.emplace_back(ComPtr<IUnknown>());
            break;
        case FieldKind::ByteBlock:
            m_values.emplace_back(BinaryBlock());
            break;
        case FieldKind::External:
            m_values.emplace_back();
            break;
        }
    }
}

Bstr copyOf(BSTR text)
{
    if (!text)
        return {};
    return Bstr(std::u16string_view(text, SysStringLen(text)));
}

Bstr copyUpToNul(BSTR text)
{
    if (!text)
        return {};
    const std::u16string_view whole(text, SysStringLen(text));
    // Without a NUL, find returns npos and substr keeps everything; five characters a, b, NUL, c,
    // d become "ab".
    return Bstr(whole.substr(0, whole.find(u'\0')));
}

} // namespace persistence
