#pragma once
// The choices of the "Retest Channels" dialog.

#include "app/SetupModel/COTDRSerialize.h"

class CSrzRetestChannels : public SetupRecord<CSrzRetestChannels> {
public:
    static constexpr WORD kVersion = 2;

    CSrzRetestChannels() : SetupRecord("File Header Retest Channels Rera", kVersion) { }

    const char* RecordName() const override { return "CSrzRetestChannels"; }
    void VisitFields(FieldVisitor& fields) override
    {
        fields.int16("retestBy", m_retestBy, 0);
        fields.int32("retestPass", m_retestPass, 1);
        fields.int32("retestWarning", m_retestWarning, 1);
        fields.int32("retestFail", m_retestFail, 1);
    }

    SHORT m_retestBy = 0; // 0 by status, 1 the highlighted result
    LONG m_retestPass = 1;
    LONG m_retestWarning = 1;
    LONG m_retestFail = 1;
};
