/*
 * Holds the version byte of each calibration class, starting from the latest set and replaceable
 * as a whole by one of the predefined sets.
 */
#include "modules/ModuleOrcaD/engine/CEepromVersionTable.h"

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

namespace module_orcad {

namespace {

// Values are placed by CalibrationClassIndex. A row that is one value short still compiles and
// leaves 0 as the header version.
constexpr std::array<BYTE, CEepromVersionTable::kEntries> kLatest{
    1, 1, 4, 4, 2, 1, 1, 11, 10, 1, 3, 2, 1, 12, 2, 5, 4, 2, 1, 5, 2};

// Tables 1 to 5 leave the thermistor (1) and the tailing correction (18) at the latest version.
constexpr std::array<std::array<BYTE, CEepromVersionTable::kEntries>, CEepromVersionTable::kPredefinedTables>
    kPredefined{{
        {1, 1, 1, 1, 1, 1, 1, 3, 6, 1, 1, 2, 1, 5, 2, 3, 2, 1, 1, 2, 2},
        {1, 1, 1, 1, 1, 1, 1, 4, 6, 1, 1, 2, 1, 8, 2, 3, 2, 1, 1, 2, 2},
        {1, 1, 2, 1, 2, 1, 1, 6, 7, 1, 2, 2, 1, 9, 2, 3, 3, 2, 1, 3, 2},
        {1, 1, 2, 2, 2, 1, 1, 6, 7, 1, 2, 2, 1, 10, 2, 4, 3, 2, 1, 3, 2},
        {1, 1, 3, 2, 2, 1, 1, 7, 9, 1, 2, 2, 1, 11, 2, 4, 4, 2, 1, 3, 2},
        {1, 1, 4, 3, 2, 1, 1, 9, 10, 1, 3, 2, 1, 12, 2, 5, 4, 2, 1, 5, 2},
        {1, 1, 4, 4, 2, 1, 1, 11, 10, 1, 3, 2, 1, 12, 2, 5, 4, 2, 1, 5, 2},
    }};

} // namespace

CEepromVersionTable::CEepromVersionTable() : m_versions(kLatest) { }

void CEepromVersionTable::ApplyPredefined(int table)
{
    if (table < 1 || table > kPredefinedTables)
        ThrowError(E_INVALIDARG);
    // Table numbers start at 1, so table 3 is row 2. The copy overwrites entries set singly
    // before; a refused number changes nothing.
    m_versions = kPredefined[table - 1];
}

} // namespace module_orcad
