#pragma once
// Which parts make up the automatic file name, and its extension.

#include "app/SetupModel/COTDRSerialize.h"

class CSerializableSetupCableAutoNaming : public SetupRecord<CSerializableSetupCableAutoNaming> {
public:
    static constexpr WORD kVersion = 3;

    CSerializableSetupCableAutoNaming();

    const char* RecordName() const override { return "CSerializableSetupCableAutoNaming"; }
    void VisitFields(FieldVisitor& fields) override;

    LONG m_useAutonaming = 1;
    LONG m_includeCableId = 0;
    LONG m_includeSubsetId = 0;
    LONG m_includeFiberId = 1;
    LONG m_includeColorId = 0;
    LONG m_includeLocationA = 0;
    LONG m_includeLocationB = 0;
    CString m_extension = "trc";
    CString m_customPrefix;
};
