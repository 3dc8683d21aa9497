#pragma once
// How the subsets (ribbons) of a cable are named and numbered. Unlike the fibre, the counting
// mode comes before the numbering range in the file.

#include "app/SetupModel/COTDRSerialize.h"
#include "app/SetupModel/NumberedName.h"

class CSerializableSetupCableRibbon : public SetupRecord<CSerializableSetupCableRibbon> {
public:
    static constexpr WORD kVersion = 2;

    CSerializableSetupCableRibbon();

    const char* RecordName() const override { return "CSerializableSetupCableRibbon"; }
    void VisitFields(FieldVisitor& fields) override;

    // Empty while subsets are not used.
    CString GetRibbonName() const { return m_inUse ? NumberedName(m_prefix, m_digits, m_number) : CString(); }

    LONG m_inUse = 0;
    CString m_prefix = kDefaultNamePrefix;
    SHORT m_number = 1;
    SHORT m_countingMode = 0;
    SHORT m_numberingRange = 0;
    SHORT m_countButton = 0;
    SHORT m_count = 12;
    LONG m_digits = 4;
};
