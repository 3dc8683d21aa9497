#pragma once
// The layer that gives the frame its status bar and its side button bar; the derived frame makes
// them.

#include "app/Duve/frame/CBasicModuleWnd.h"
#include "platform/registry/Registry.h"

class CStatusBar;
class CSideButtonBar;

class CBasicInterfaceWnd : public CBasicModuleWnd {
public:
    ~CBasicInterfaceWnd() override;

    virtual CWnd* GetButton(int index) = 0;
    virtual UINT GetStatusPaneId1() = 0;
    virtual UINT GetStatusPaneId2() = 0;
    virtual BOOL CreateStatusBar() { return TRUE; }
    virtual BOOL CreateButtonBar() { return TRUE; }
    virtual void InitStatusBar() { }
    virtual void InitButtonBar() = 0;

    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    CSideButtonBar* GetButtonBar() const { return m_pButtonBar; }

protected:
    int OnCreate(LPCREATESTRUCT cs);

    // Owned; made by CreateStatusBar and CreateButtonBar.
    CStatusBar* m_pStatusBar = nullptr;
    CSideButtonBar* m_pButtonBar = nullptr;
    int m_nButtonPressTime = 250;
    HKEY m_hRegistryRoot = HKEY_CURRENT_USER;

    DECLARE_MESSAGE_MAP()
};
