#pragma once
// The window of a hosted control: paints through its owner (the control object) and hands it
// every message first.

#include "platform/framework/CWnd.h"

class CControlWindowOwner {
public:
    virtual void OnDraw(CDC* dc, const CRect& bounds) = 0;
    // True when the control handled the message (result set).
    virtual bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    virtual void OnWindowDestroyed() = 0;

protected:
    ~CControlWindowOwner() = default;
};

class CControlWindow : public CWnd {
public:
    explicit CControlWindow(CControlWindowOwner& owner) : m_owner(owner) { }

    BOOL CreateControlWindow(HWND parent, const RECT& rect, UINT id);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { m_owner.OnWindowDestroyed(); }

private:
    CControlWindowOwner& m_owner;
};
