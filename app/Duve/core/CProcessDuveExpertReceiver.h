#pragma once
// What the expert measurement process tells its owner, the main window.

#include "platform/com/Types.h"

class CProcessDuveExpertReceiver {
public:
    virtual ~CProcessDuveExpertReceiver() = default;

    virtual void OnReservedA() { }
    virtual void OnReservedB() { }
    virtual void OnWavelengthMeasured(double wavelength) { }
    virtual void OnChannelSelected(int channel) { }
    virtual void OnWavelengthStarting(double wavelength, int channel) { }
    virtual void OnReservedC() { }
    virtual void OnAutoSettingsStarted() { }
    virtual void OnReservedD() { }
    virtual void OnAfterWavelength() { }
    virtual void OnChannelMeasured(int channel) { }
    virtual void OnReservedE() { }
    virtual void OnReservedF() { }
    virtual void OnLastWavelength() { }
    virtual void OnProcessStarting() { }
    virtual int OnAcquisitionStarted(int, int) { return 1; }
    virtual int OnAcquisitionIsReady(int, int) { return 1; }
    virtual int OnAcquisitionCompleted(int, int) { return 1; }
    virtual int OnAutoSettingsWorkingAt(double range, double pulse) { return 1; }
    virtual int OnAutoSettingsCompleted(double range, double pulse, double time) { return 1; }
    virtual int OnAutoSettingsAborted(int, int) { return 1; }
    virtual int OnLiveFiberDetected(int, int) { return 1; }
    virtual int OnReservedG(int, int) { return 1; }
    virtual void OnFirstConnectorCheckPass(int channel) { }
    virtual void OnFirstConnectorCheckFailed(int channel) { }
    virtual void OnProcessError(unsigned code) { }
    virtual int OnError(BSTR additionalInfo, BSTR source, long number, BSTR description, BSTR helpFile,
        long helpContext, BSTR interfaceName)
    {
        return 1;
    }
};
