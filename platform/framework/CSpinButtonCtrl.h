/*
 * Turns each call into an up-down message; the control holds the range, position and buddy. The
 * short-named range and position methods go through the 32-bit ones, so both forms work on the
 * same values.
 */
#pragma once
// The up-down control's wrapper.

#include "platform/controls/ControlsApi.h"
#include "platform/framework/CWnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    // Made 0 x 0 with UDS_ALIGNRIGHT or UDS_ALIGNLEFT, it takes its usual size beside its buddy.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns the previous buddy; a null argument sends a null handle.
    CWnd* SetBuddy(CWnd* buddy)
    {
        return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    // A negative lower bound survives the cast to unsigned, since its low 32 bits stay the same.
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange32(int& lower, int& upper) const
    {
        // The control writes both bounds through these pointers during the call.
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    int SetPos32(int position) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position)); }
    // A non-null error receives whether the read failed, which the returned number alone cannot
    // show.
    int GetPos32(BOOL* error = nullptr) const { return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error))); }
    int SetPos(int position) { return SetPos32(position); }
    int GetPos() const { return GetPos32(); }
    int SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }
    BOOL SetAccel(int count, UDACCEL* accel) { return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel))); }
};
