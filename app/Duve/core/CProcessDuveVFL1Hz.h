#pragma once
// The visual fault locator (VFL1Hz).

#include "app/Duve/core/CProcessDuveVFL1HzReceiver.h"
#include "app/Duve/core/CSourceProcess.h"

class CProcessDuveVFL1Hz : public CSourceProcess {
public:
    int OnVflEnableChanged(bool value) override
    {
        SourceChanged(value);
        return 0;
    }

    CProcessDuveVFL1HzReceiver* m_pOwner = nullptr;

protected:
    void SwitchOn() override;
    void TellOwner(bool on) override
    {
        if (m_pOwner)
            m_pOwner->OnVflEnableChanged(on);
    }
};
