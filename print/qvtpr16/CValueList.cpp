/*
 * Holds a quantity as one entry per unit; units are registered with AddEntry before SetValue can
 * fill them or GetValue read them.
 */
#include "print/qvtpr16/CValueList.h"

#include "print/qvtpr16/CUnit.h"

namespace qvtp {

int CValueList::FindEntry(long unit, int& index) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if ((*this)[i].m_unit == unit) {
            index = i;
            return 1;
        }
    }
    // Index 0 may be a real entry, so callers go by the return value.
    index = 0;
    return 0;
}

int CValueList::AddEntry(long unit, unsigned precision)
{
    int index = 0;
    // A unit already present keeps its first precision.
    if (FindEntry(unit, index))
        return 1;
    VALUEENTRY entry;
    entry.m_unit = static_cast<std::int32_t>(unit);
    entry.m_precision = precision >= 65535 ? 0 : static_cast<std::uint16_t>(precision);
    Add(entry);
    ++m_count;
    return 1;
}

int CValueList::SetValue(double value, long unit, int mode)
{
    if (unit == 0 && GetSize() > 0)
        unit = (*this)[0].m_unit;
    int index = 0;
    if (!FindEntry(unit, index))
        return 0;
    m_mode = mode;
    if (mode != 1) {
        (*this)[index].m_value = value;
        (*this)[index].m_valid = 1;
        return 1;
    }
    const CUnit from(unit);
    // Setting 2 in kilometres also puts 2000 in a metre entry. The entries must share one
    // quantity, because Convert hands the number back unchanged when two units do not meet.
    for (int i = 0; i < GetSize(); ++i) {
        auto& entry = (*this)[i];
        from.Convert(value, entry.m_unit, &entry.m_value);
        entry.m_valid = 1;
    }
    return 1;
}

int CValueList::GetValue(double& value, long unit) const
{
    if (unit == 0 && GetSize() > 0)
        unit = (*this)[0].m_unit;
    int index = 0;
    if (!FindEntry(unit, index))
        return 0;
    value = (*this)[index].m_valid ? (*this)[index].m_value : -1.0;
    return 1;
}

void CValueList::ClearEntries()
{
    // The units go as well, so they must be added again before the next SetValue.
    RemoveAll();
    m_count = 0;
}

} // namespace qvtp
