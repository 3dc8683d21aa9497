#pragma once
// The optical-switch stepper embedded in the expert and the first-connector processes: walks a
// list of switch channels and moves the switch to each one.

#include "platform/com/Interfaces.h"
#include "platform/com/Unknown.h"

#include <vector>

class CBaseSwitch {
public:
    virtual ~CBaseSwitch() = default;

    // The next listed channel; 0 when the list is exhausted (after OnChannelsExhausted) or
    // there is no device to move.
    virtual int NextChannel();
    virtual int FirstChannel();
    virtual void OnChannelsExhausted() { }

    void SetSwitchDevice(IUnknown* device) { m_spDevice = device; }
    IUnknown* GetSwitchDevice() const { return m_spDevice.get(); }
    int GetCurrentChannel() const { return m_nCurrentChannel; }

    ComPtr<IUnknown> m_spDevice;
    int m_bSwitchUsed = 0;
    std::vector<LONG> m_channels;
    int m_nListIndex = 0;
    int m_bNoHardware = 0;
    int m_nCurrentChannel = -1;

private:
    int moveToListed();
};
