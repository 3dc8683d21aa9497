#pragma once
// The graph page's lower rows until their views are wired: the data manager view's 39-pixel strip
// and the data view's pages. Each fills itself with the dialog colour.

#include "platform/framework/CWnd.h"

class CDataPane : public CWnd {
    DECLARE_DYNCREATE(CDataPane)

public:
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        CCreateContext* context = nullptr) override;

protected:
    void PostNcDestroy() override { delete this; }
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()
};
