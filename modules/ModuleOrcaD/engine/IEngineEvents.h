#pragma once
// The engine's event sink, one operation per event type in type order. The module class's event
// proxy implements it and fires the module events; texts are 8-bit and may be null.

#include "platform/com/Types.h"

namespace module_orcad {

class IEngineEvents {
public:
    virtual void Error(const char* additionalInfo, const char* source, LONG number, const char* description,
        const char* helpFile, LONG helpContext, const char* interfaceId) = 0;
    virtual void InitDone() = 0;
    virtual void FirstConnectorCheckStarted() = 0;
    virtual void FirstConnectorCheckFailed() = 0;
    virtual void FirstConnectorCheckPass() = 0;
    virtual void AcquisitionStarted() = 0;
    virtual void AcquisitionIsReady() = 0;
    virtual void AcquisitionCompleted() = 0;
    virtual void AutoSettingsStarted() = 0;
    virtual void AutoSettingsCompleted(double range, double pulse, LONG time) = 0;
    virtual void AutoSettingsAborted() = 0;
    virtual void LiveFiberDetected() = 0;
    virtual void Event12() = 0;
    virtual void Event13() = 0;
    virtual void SourceStopped() = 0;
    virtual void VflStopped() = 0;
    virtual void Event16() = 0;
    virtual void Event17() = 0;
    virtual void Event18() = 0;

protected:
    ~IEngineEvents() = default;
};

} // namespace module_orcad
