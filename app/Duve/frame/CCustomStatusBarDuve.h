#pragma once
// Duve's status bar: the program icon at the left and, over the rest, the hosted status-bar
// control with the status text, the lockout mode and the battery, which follows the platform's
// power-status object by itself.

#include "controls/ReraQvtStatusBar/ReraQvtStatusBar.h"
#include "platform/activex/EventConnection.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CStatic.h"
#include "platform/power/PowerStatus.h"
#include "ruro/Ruro/CCustomStatusBar.h"

#include <memory>

class CCustomStatusBarDuve : public CCustomStatusBar {
public:
    static constexpr UINT kIconId = 2345;
    static constexpr UINT kControlId = 2822;
    static constexpr int kIconWidth = 56;

    CCustomStatusBarDuve();
    ~CCustomStatusBarDuve() override;

    // The battery setters and the status text do nothing without the control.
    void SetBatteryValue(LONG value);
    void SetBatteryPlugged(bool plugged);
    void SetBatteryVisible(bool visible);
    int SetStatusText(const CString& text);
    // 1 or 2 "Remote", 0 or 3 "Local", anything else no text.
    void SetLockoutMode(long mode);
    void Refresh();

    // What the control shows; empty without it.
    CString GetStatusText() const;
    CString GetLockoutText() const;
    _QvtStatusBar* GetControl() const { return m_spBar.get(); }
    // The string of a lockout mode; 0 for a mode without text.
    static UINT LockoutModeTextId(long mode);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    // Only with the Control key held: the hidden advanced options of the frame.
    void OnIconClicked();

private:
    void createControl(const CRect& client);
    void connectPowerStatus();
    void disconnectPowerStatus();

    HWND m_hControl = nullptr;
    CStatic m_icon;
    ComPtr<_QvtStatusBar> m_spBar;
    HICON m_hIcon = nullptr;
    CFont m_barFont;
    ComPtr<IStatusBarHost> m_spPowerStatus;
    std::unique_ptr<EventConnection> m_pPowerEvents;

    DECLARE_MESSAGE_MAP()
};
