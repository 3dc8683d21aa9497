#pragma once
// The laser as a light source (CW).

#include "app/Duve/core/CProcessDuveCWReceiver.h"
#include "app/Duve/core/CSourceProcess.h"

class CProcessDuveCW : public CSourceProcess {
public:
    int OnLaserEnableChanged(bool value) override
    {
        SourceChanged(value);
        return 0;
    }

    CProcessDuveCWReceiver* m_pOwner = nullptr;

protected:
    void SwitchOn() override;
    void TellOwner(bool on) override
    {
        if (m_pOwner)
            m_pOwner->OnLaserEnableChanged(on);
    }
};
