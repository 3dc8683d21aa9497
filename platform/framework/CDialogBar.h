#pragma once
// A control bar made from a dialog template: a strip of controls along a side of a frame. Its
// commands go to the frame, and at idle time its controls are enabled by the frame's update
// handlers (disabled when nothing handles their command).

#include "platform/framework/CControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)

public:
    // style: the side (CBRS_TOP...) and window styles; the template's size is the bar's.
    virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    virtual BOOL Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id);
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL create(CWnd* parent, LPCWSTR name, UINT style, UINT id);
};
