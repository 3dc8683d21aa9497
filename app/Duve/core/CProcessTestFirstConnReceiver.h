#pragma once
// What the first-connector check process tells its owner, the main window.

class CProcessTestFirstConnReceiver {
public:
    virtual ~CProcessTestFirstConnReceiver() = default;

    virtual void OnChannelSelected(int channel) { }
    virtual void OnFirstConnectorCheckStarting(int channel) { }
    virtual void OnChannelsExhausted() { }
    virtual void OnFirstConnectorCheckPass(int channel) { }
    virtual void OnFirstConnectorCheckFailed(int channel) { }
    virtual void OnProcessError(unsigned code) { }
    virtual int OnLiveFiberDetected(int, int) { return 1; }
};
