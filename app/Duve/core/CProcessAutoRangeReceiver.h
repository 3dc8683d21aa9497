#pragma once
// What an automatic-settings search tells its owner.

class CProcessAutoRangeReceiver {
public:
    virtual ~CProcessAutoRangeReceiver() = default;

    virtual int OnAutoSettingsWorkingAt(double range, double pulse) { return 1; }
    virtual int OnAutoSettingsCompleted(double range, double pulse, double time) { return 1; }
    virtual int OnAutoSettingsAborted(int, int) { return 1; }
    virtual int OnLiveFiberDetected(int, int) { return 1; }
};
