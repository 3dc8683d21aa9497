#pragma once
// What the VFL1Hz fault-locator process tells its owner, the main window.

class CProcessDuveVFL1HzReceiver {
public:
    virtual ~CProcessDuveVFL1HzReceiver() = default;

    virtual int OnAcquisitionIsReady(int, int) { return 1; }
    virtual int OnAcquisitionCompleted(int, int) { return 1; }
    virtual void OnProcessError(unsigned code) { }
    virtual int OnVflEnableChanged(bool value) = 0;
};
