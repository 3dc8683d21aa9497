/*
 * Steps an optical switch through a list of channels. FirstChannel and NextChannel set the list
 * index and report an exhausted list; otherwise moveToListed enables the device and sends it the
 * channel, or just records the channel when there is no hardware.
 */
#include "app/Duve/core/CBaseSwitch.h"

#include "platform/com/ComError.h"
#include "platform/devices/OpticalSwitch.h"

int CBaseSwitch::NextChannel()
{
    ++m_nListIndex;
    if (m_nListIndex >= static_cast<int>(m_channels.size())) {
        OnChannelsExhausted();
        return 0;
    }
    return moveToListed();
}

int CBaseSwitch::FirstChannel()
{
    m_nListIndex = 0;
    if (m_channels.empty()) {
        OnChannelsExhausted();
        return 0;
    }
    return moveToListed();
}

int CBaseSwitch::moveToListed()
{
    const LONG channel = m_channels[static_cast<std::size_t>(m_nListIndex)];
    if (m_bNoHardware) {
        m_nCurrentChannel = channel;
        return 1;
    }
    if (!m_spDevice)
        return 0;
    ComPtr<IOpticalSwitchDevice> device;
    const HRESULT hr = m_spDevice->QueryInterface(IOpticalSwitchDevice::iid, device.putVoid());
    // A missing interface passes here and ends as E_POINTER below, after the channel has been
    // recorded as current.
    if (FAILED(hr) && hr != E_NOINTERFACE)
        throwIfFailed(hr);
    m_nCurrentChannel = channel;
    if (!device)
        throwIfFailed(E_POINTER);
    throwIfFailed(device->put_Enabled(-1), static_cast<IOpticalSwitch*>(device.get()));
    throwIfFailed(device->put_Position(channel), static_cast<IOpticalSwitch*>(device.get()));
    return 1;
}
