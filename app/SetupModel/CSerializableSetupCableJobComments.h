#pragma once
// The job data and comments of a cable.

#include "app/SetupModel/CSerializableSetup.h"

class CSerializableSetupCableJobComments : public SetupRecord<CSerializableSetupCableJobComments, CSerializableSetup> {
public:
    static constexpr WORD kVersion = 4;

    CSerializableSetupCableJobComments();

    const char* RecordName() const override { return "CSerializableSetupCableJobComments"; }
    void VisitFields(FieldVisitor& fields) override;

    CString m_jobId;
    CString m_contractor;
    CString m_customer;
    CString m_reason;
    CString m_operatorA;
    CString m_operatorB;
    CString m_comments;
    BYTE m_flags[7] = {1, 1, 1, 1, 1, 1, 1};
};
