// The base every receiver of instrument events derives from: a receiver that overrides nothing
// answers every event with 0.

#include "app/Duve/core/CAcquisitionEventReceiver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(AcquisitionEventReceiver, EveryEventOfAReceiverThatOverridesNothingAnswersZero)
{
    CAcquisitionEventReceiver receiver;
    const std::function<int(CAcquisitionEventReceiver&)> events[] = {
        [](auto& r) { return r.OnAcquisitionStarted(0, 0); },
        [](auto& r) { return r.OnAcquisitionIsReady(0, 0); },
        [](auto& r) { return r.OnAcquisitionCompleted(0, 0); },
        [](auto& r) { return r.OnStatusEventA(1, 2); },
        [](auto& r) { return r.OnStatusEventB(1, 2); },
        [](auto& r) { return r.OnStatusEventC(1, 2); },
        [](auto& r) { return r.OnStatusEventD(1, 2); },
        [](auto& r) { return r.OnSpareEventA(1, 2); },
        [](auto& r) { return r.OnInitDone(0, 0); },
        [](auto& r) { return r.OnSpareEventB(1, 2); },
        [](auto& r) { return r.OnSpareEventC(1, 2); },
        [](auto& r) { return r.OnLiveFiberDetected(0, 0); },
        [](auto& r) { return r.OnAutoSettingsWorkingAt(40000.0, 1e-7); },
        [](auto& r) { return r.OnAutoSettingsCompleted(40000.0, 1e-7, 15.0); },
        [](auto& r) { return r.OnAutoSettingsAborted(0, 0); },
        [](auto& r) { return r.OnLaserEnableChanged(true); },
        [](auto& r) { return r.OnLaserModulationChanged(true); },
        [](auto& r) { return r.OnSpareEventD(1, 2); },
        [](auto& r) { return r.OnVflEnableChanged(true); },
        [](auto& r) { return r.OnVflModulationChanged(false); },
        [](auto& r) { return r.OnSpareEventE(1, 2); },
        [](auto& r) { return r.OnFirstConnectorCheckFailed(0, 0); },
        [](auto& r) { return r.OnFirstConnectorCheckPass(0, 0); },
        [](auto& r) { return r.OnSpareEventF(1, 2); },
        [](auto& r) { return r.OnError(nullptr, nullptr, 5, nullptr, nullptr, 0, nullptr); },
    };
    int order = 0;
    for (const auto& event : events)
        EXPECT_EQ(event(receiver), 0) << "operation " << ++order;
    EXPECT_EQ(receiver.m_bLiveFiber, 0);
}

} // namespace
