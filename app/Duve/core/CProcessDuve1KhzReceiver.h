#pragma once
// What the 1Khz light-source process tells its owner, the main window.

class CProcessDuve1KhzReceiver {
public:
    virtual ~CProcessDuve1KhzReceiver() = default;

    virtual int OnAcquisitionIsReady(int, int) { return 1; }
    virtual int OnAcquisitionCompleted(int, int) { return 1; }
    virtual void OnProcessError(unsigned code) { }
    virtual int OnLaserEnableChanged(bool value) { return 0; }
    virtual int OnLaserModulationChanged(bool value) { return 0; }
    virtual int OnVflEnableChanged(bool value) { return 0; }
    virtual int OnVflModulationChanged(bool value) { return 0; }
};
