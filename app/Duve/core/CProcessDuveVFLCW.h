#pragma once
// The visual fault locator (VFLCW).

#include "app/Duve/core/CProcessDuveVFLCWReceiver.h"
#include "app/Duve/core/CSourceProcess.h"

class CProcessDuveVFLCW : public CSourceProcess {
public:
    int OnVflEnableChanged(bool value) override
    {
        SourceChanged(value);
        return 0;
    }

    CProcessDuveVFLCWReceiver* m_pOwner = nullptr;

protected:
    void SwitchOn() override;
    void TellOwner(bool on) override
    {
        if (m_pOwner)
            m_pOwner->OnVflEnableChanged(on);
    }
};
