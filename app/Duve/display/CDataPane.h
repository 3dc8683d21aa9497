#pragma once
// The data view's pane in place of a page that could not be made (its creation failed, or the view
// has no page maker, as in the display's own tests): it fills itself with the dialog colour and
// shows nothing else.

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
