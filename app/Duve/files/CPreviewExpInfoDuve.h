#pragma once
// The information pane of the preview: eleven rows of a label and its value.

#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <array>

class CPreviewExpInfoDuve : public CWnd {
public:
    static constexpr int kRows = 11;

    void SetRow(int index, const CString& label, const CString& value);
    const CString& GetLabel(int index) const { return m_rows[static_cast<size_t>(index)].label; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        CString label;
        CString value;
    };
    std::array<Row, kRows> m_rows;
};
