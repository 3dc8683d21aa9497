#pragma once
// The laser as a light source (1Khz).

#include "app/Duve/core/CProcessDuve1KhzReceiver.h"
#include "app/Duve/core/CSourceProcess.h"

class CProcessDuve1Khz : public CSourceProcess {
public:
    int OnLaserEnableChanged(bool value) override
    {
        SourceChanged(value);
        return 0;
    }

    CProcessDuve1KhzReceiver* m_pOwner = nullptr;

protected:
    void SwitchOn() override;
    void TellOwner(bool on) override
    {
        if (m_pOwner)
            m_pOwner->OnLaserEnableChanged(on);
    }
};
