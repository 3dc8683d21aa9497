#pragma once
// The text pane of the preview: five lines, one per fifth of its height. Nothing fills them yet;
// the pane stays hidden.

#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <array>

class CPreviewTextDuve : public CWnd {
public:
    void SetLine(int index, const CString& text);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    std::array<CString, 5> m_lines;
};
