#pragma once
// One cable setup: its five parts, each with its own version, one after the other.

#include "app/SetupModel/CSerializableSetupCableAutoNaming.h"
#include "app/SetupModel/CSerializableSetupCableFiber.h"
#include "app/SetupModel/CSerializableSetupCableInfo.h"
#include "app/SetupModel/CSerializableSetupCableJobComments.h"
#include "app/SetupModel/CSerializableSetupCableRibbon.h"

class CSerializableSetupCable : public SetupRecord<CSerializableSetupCable> {
public:
    static constexpr WORD kVersion = 1;

    explicit CSerializableSetupCable(CString colourCodeListPath = {});

    const char* RecordName() const override { return "CSerializableSetupCable"; }
    void VisitFields(FieldVisitor& fields) override;

    CSerializableSetupCableInfo& GetInfo() { return m_info; }
    CSerializableSetupCableJobComments& GetJobComments() { return m_jobComments; }
    CSerializableSetupCableFiber& GetFiber() { return m_fiber; }
    CSerializableSetupCableRibbon& GetRibbon() { return m_ribbon; }
    CSerializableSetupCableAutoNaming& GetAutoNaming() { return m_autoNaming; }
    const CSerializableSetupCableInfo& GetInfo() const { return m_info; }
    const CSerializableSetupCableFiber& GetFiber() const { return m_fiber; }
    const CSerializableSetupCableAutoNaming& GetAutoNaming() const { return m_autoNaming; }

private:
    CSerializableSetupCableInfo m_info;
    CSerializableSetupCableJobComments m_jobComments;
    CSerializableSetupCableFiber m_fiber;
    CSerializableSetupCableRibbon m_ribbon;
    CSerializableSetupCableAutoNaming m_autoNaming;
};
