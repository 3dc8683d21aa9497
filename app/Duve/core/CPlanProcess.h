#pragma once
// The part of the two plan-driven measurement processes (expert and novice) that only passes the
// instrument's acquisition events on to the owner; a live fibre ends the process's own steps.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/core/CBaseProcess.h"
#include "platform/com/Types.h"

template <class Receiver>
class CPlanProcess : public CBaseProcess, public CAcquisitionEventReceiver {
public:
    int OnAcquisitionStarted(int a, int b) override { return m_pOwner ? m_pOwner->OnAcquisitionStarted(a, b) : 0; }
    int OnAcquisitionIsReady(int a, int b) override { return m_pOwner ? m_pOwner->OnAcquisitionIsReady(a, b) : 0; }
    int OnAcquisitionCompleted(int a, int b) override
    {
        if (m_bLiveFiber)
            return 0;
        if (m_pOwner)
            m_pOwner->OnAcquisitionCompleted(a, b);
        PostNextStep();
        return 0;
    }
    int OnLiveFiberDetected(int a, int b) override
    {
        m_bLiveFiber = 1;
        return m_pOwner ? m_pOwner->OnLiveFiberDetected(a, b) : 0;
    }
    int OnAutoSettingsWorkingAt(double range, double pulse) override
    {
        return m_pOwner ? m_pOwner->OnAutoSettingsWorkingAt(range, pulse) : 0;
    }
    int OnAutoSettingsAborted(int a, int b) override
    {
        if (m_pOwner)
            m_pOwner->OnAutoSettingsAborted(a, b);
        PostNextStep();
        return 0;
    }
    int OnError(BSTR additionalInfo, BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
        BSTR interfaceName) override
    {
        return m_pOwner ? m_pOwner->OnError(additionalInfo, source, number, description, helpFile, helpContext,
                              interfaceName)
                        : 0;
    }

    Receiver* m_pOwner = nullptr;
};
