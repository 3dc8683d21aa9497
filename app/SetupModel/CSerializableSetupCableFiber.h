#pragma once
// How the fibres of a cable are named and numbered.

#include "app/SetupModel/COTDRSerialize.h"
#include "app/SetupModel/NumberedName.h"

class CSerializableSetupCableFiber : public SetupRecord<CSerializableSetupCableFiber> {
public:
    static constexpr WORD kVersion = 2;

    CSerializableSetupCableFiber();

    const char* RecordName() const override { return "CSerializableSetupCableFiber"; }
    void VisitFields(FieldVisitor& fields) override;

    CString GetFiberName() const { return NumberedName(m_prefix, m_digits, m_number); }

    CString m_prefix = kDefaultNamePrefix;
    SHORT m_number = 1;
    SHORT m_numberingRange = 0; // 0 continuous, 1 by subset
    SHORT m_countingMode = 1;   // 0 none, 1 up, 2 down
    SHORT m_subsetSizeButton = 0;
    SHORT m_subsetSize = 12;
    LONG m_digits = 4;
};
