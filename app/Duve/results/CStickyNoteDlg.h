#pragma once
// A small note in tooltip colours, shown beside a grid while its row is held, never activated.

#include "platform/framework/CBrush.h"
#include "platform/framework/CDialog.h"

class CStickyNoteDlg : public CDialog {
public:
    explicit CStickyNoteDlg(CWnd* parent);

    BOOL Create(CWnd* parent);
    void SetText(const CString& text) { m_strText = text; }
    const CString& GetText() const { return m_strText; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    CString m_strText;
    CBrush m_brush;
};
