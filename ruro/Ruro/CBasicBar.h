#pragma once
// Dialog bars of the main program: a fixed size, a context-help id from their template and a
// hook run once they are made; the resizable one keeps its controls at their proportional places.

#include "ruro/Ruro/CResizeChild.h"

#include "platform/framework/CDialogBar.h"
#include "platform/framework/MessageMap.h"

class CBasicBar : public CDialogBar {
public:
    static constexpr DWORD kHelpIdBase = 0x20000;

    CBasicBar() = default;

    BOOL Create(CWnd* pParent, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID) override;
    BOOL Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    // Called once after a successful Create.
    virtual void InitBar() { }
    // The size the frame's layout gives the bar.
    void SetSize(CSize size) { m_sizeDefault = size; }

protected:
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CResizeableBar : public CBasicBar {
public:
    BOOL Create(CWnd* pParent, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID) override;
    BOOL Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID) override;

    CResizeChild m_resize;

protected:
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    BOOL recordLayout(BOOL created);
};
