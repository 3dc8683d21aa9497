#pragma once
// The small "Trace Spacing" window: the whole dB by which each curve of the graph is shifted from
// the current one, 0 (inactive) to 30, set with two arrows, a slider or the wheel.

#include "platform/framework/CDialog.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CSliderCtrl.h"
#include "ruro/Ruro/CTriangleButton.h"

class CGraphWnd;

class CDialogTraceSpacing : public CDialog {
public:
    static constexpr int kMaximum = 30;

    CDialogTraceSpacing();
    ~CDialogTraceSpacing() override;

    BOOL Create(CWnd* owner);
    void SetSpacing(int spacing);
    int GetSpacing() const { return m_nSpacing; }
    void SetGraph(CGraphWnd* graph) { m_pGraph = graph; }
    // Where the window was last, in the main window's client coordinates.
    CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    void SetMainWindow(CWnd* main) { m_pMain = main; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override { }
    void OnCancel() override { OnClose(); }
    void OnUp();
    void OnDown();
    void OnClose();
    void OnVScroll(UINT code, UINT position, CWnd* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void Apply();
    void ShowState();
    void RecordRect();

    CTriangleButton m_up;
    CTriangleButton m_down;
    CSliderCtrl m_slider;
    int m_nSpacing = 0;
    CGraphWnd* m_pGraph = nullptr;
    CWnd* m_pMain = nullptr;
    CRect m_rect;
};
