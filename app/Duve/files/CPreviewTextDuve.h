#pragma once
// The text pane of the preview: five lines, one per fifth of its height (a line too wide for the
// pane takes the rows below as well). The open browser shows in it why a file cannot be previewed.

#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <array>

class CPreviewTextDuve : public CWnd {
public:
    static constexpr int kLines = 5;

    void SetLine(int index, const CString& text);
    CString GetLine(int index) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    std::array<CString, kLines> m_lines;
};
