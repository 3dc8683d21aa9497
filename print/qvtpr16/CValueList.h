#pragma once
// One measured quantity kept in several units at once: an entry per unit, set in one and
// converted into all.

#include "platform/framework/CArray.h"

#include <cstdint>

namespace qvtp {

struct VALUEENTRY {
    std::int32_t m_unit = 0;
    double m_value = 0.0;
    // Decimals shown.
    std::uint16_t m_precision = 0;
    std::uint8_t m_valid = 0;
};

class CValueList : public CArray<VALUEENTRY, VALUEENTRY&> {
public:
    // 1 when added or already there.
    int AddEntry(long unit, unsigned precision);
    // Unit 0: the first entry's. Mode 1 converts the value into every entry's unit; others set the
    // one entry. 0 when the unit has no entry.
    int SetValue(double value, long unit, int mode);
    // 1 with the entry's value, -1.0 when it has none yet; 0 when the unit has no entry.
    int GetValue(double& value, long unit) const;
    // 1 and the first entry of the unit, else 0 and index 0.
    int FindEntry(long unit, int& index) const;
    void ClearEntries();
    int EntryCount() const { return m_count; }

private:
    int m_count = 0;
    int m_mode = 0;
};

} // namespace qvtp
