#pragma once
// The optical switch component as programs reach it: the switch itself (enabling and moving it
// to a channel) and the device view that adds the fibre type it is built for. The fibre code
// is the thirteenth operation after IUnknown's three, where the main program looks for it.

#include "platform/com/Interfaces.h"

struct IOpticalSwitch : IUnknown {
    static constexpr IID iid = makeGuid("{753EF3EA-1464-403C-89AF-D306025817F4}");
    virtual HRESULT put_Enabled(BOOL enabled) = 0;
    virtual HRESULT get_Enabled(BOOL* enabled) = 0;
    virtual HRESULT put_Position(LONG channel) = 0;
    virtual HRESULT get_Position(LONG* channel) = 0;
    virtual HRESULT get_ChannelCount(LONG* count) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_SerialNumber(BSTR* serial) = 0;
    virtual HRESULT get_Busy(BOOL* busy) = 0;
    virtual HRESULT Home() = 0;
    virtual HRESULT get_InputCount(LONG* count) = 0;
    virtual HRESULT get_Input(LONG* input) = 0;
    virtual HRESULT put_Input(LONG input) = 0;
};

struct IOpticalSwitchDevice : IOpticalSwitch {
    static constexpr IID iid = makeGuid("{A992CB21-9BDF-4ADD-99D7-157BFE24B684}");
    // The fibre code (EFiberCode) of the fibres the switch is built for.
    virtual HRESULT get_FiberCode(LONG* code) = 0;
};
