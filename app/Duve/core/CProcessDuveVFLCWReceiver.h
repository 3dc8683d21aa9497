#pragma once
// What the VFLCW fault-locator process tells its owner, the main window.

class CProcessDuveVFLCWReceiver {
public:
    virtual ~CProcessDuveVFLCWReceiver() = default;

    virtual int OnAcquisitionIsReady(int, int) { return 1; }
    virtual int OnAcquisitionCompleted(int, int) { return 1; }
    virtual void OnProcessError(unsigned code) { }
    virtual int OnVflEnableChanged(bool value) = 0;
};
