#pragma once
// The layer that gives the frame its status bar and its side button bar (the derived frame makes
// them), the status items and fonts the frame's panes may show, and the momentary press a key
// gives a button.

#include "app/Duve/frame/CBasicModuleWnd.h"
#include "platform/registry/Registry.h"
#include "ruro/Ruro/CCustomFontHolder.h"
#include "ruro/Ruro/CStatusItem.h"

#include <memory>

class CBasicButton;
class CStatusBar;
class CStatusItemColorProgress;
class CStatusItemList;
class CXQvtButtonBar;

class CBasicInterfaceWnd : public CBasicModuleWnd {
public:
    CBasicInterfaceWnd();
    ~CBasicInterfaceWnd() override;

    virtual CWnd* GetButton(int index) = 0;
    virtual UINT GetStatusPaneId1() = 0;
    virtual UINT GetStatusPaneId2() = 0;
    virtual BOOL CreateStatusBar() { return TRUE; }
    virtual BOOL CreateButtonBar() { return TRUE; }
    virtual void InitStatusBar() { }
    virtual void InitButtonBar() = 0;
    // A green gauge (item 1) up to `maximum`, kept by the frame; it replaces the one made before.
    virtual CStatusItemColorProgress* CreateProgressItem(UINT maximum);

    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    CXQvtButtonBar* GetButtonBar() const { return m_pButtonBar; }
    CCustomFontHolder& GetFontHolder() { return m_fontHolder; }
    CStatusItemText& GetStatusText1() { return m_statusText1; }
    CStatusItemText& GetStatusText2() { return m_statusText2; }
    CStatusItemText& GetStatusText3() { return m_statusText3; }
    CStatusItemColorProgress* GetProgressItem() const { return m_pProgressItem.get(); }
    // The status bar's item lists of the two panes; null when the bar has no such pane.
    CStatusItemList* GetStatusPane1() const { return m_pPane1; }
    CStatusItemList* GetStatusPane2() const { return m_pPane2; }

    // Pane 1 emptied and shown so.
    void ClearStatusPane1();
    // Shown pressed for the press time, turned to its other face, then released.
    void AnimateButtonPress(CBasicButton* button);

protected:
    int OnCreate(LPCREATESTRUCT cs);

    CCustomFontHolder m_fontHolder;
    // Owned; made by CreateStatusBar and CreateButtonBar.
    CStatusBar* m_pStatusBar = nullptr;
    CXQvtButtonBar* m_pButtonBar = nullptr;
    CStatusItemText m_statusText1;
    CStatusItemText m_statusText2;
    CStatusItemText m_statusText3;
    std::unique_ptr<CStatusItemColorProgress> m_pProgressItem;
    UINT m_nPane1Id = 0;
    CStatusItemList* m_pPane1 = nullptr;
    UINT m_nPane2Id = 0;
    CStatusItemList* m_pPane2 = nullptr;
    int m_nButtonPressTime = 250;
    HKEY m_hRegistryRoot = HKEY_CURRENT_USER;

    DECLARE_MESSAGE_MAP()

private:
    void takeStatusPanes();
};
