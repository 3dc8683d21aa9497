#pragma once
// The laser as a light source (2Khz).

#include "app/Duve/core/CProcessDuve2KhzReceiver.h"
#include "app/Duve/core/CSourceProcess.h"

class CProcessDuve2Khz : public CSourceProcess {
public:
    int OnLaserEnableChanged(bool value) override
    {
        SourceChanged(value);
        return 0;
    }

    CProcessDuve2KhzReceiver* m_pOwner = nullptr;

protected:
    void SwitchOn() override;
    void TellOwner(bool on) override
    {
        if (m_pOwner)
            m_pOwner->OnLaserEnableChanged(on);
    }
};
