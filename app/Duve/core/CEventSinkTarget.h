#pragma once
// The instrument event sink as the processes see it: the one receiver every instrument event is
// forwarded to. The process whose steps were built last makes itself the target.

class CAcquisitionEventReceiver;

class CEventSinkTarget {
public:
    virtual ~CEventSinkTarget() = default;
    virtual void SetTarget(CAcquisitionEventReceiver* target) = 0;
    virtual CAcquisitionEventReceiver* GetTarget() const = 0;
};
