#pragma once
// The zoom strip under the graph: full view, one zoom step about the drag icon, the drag icon's
// direction, the follow toggle (the graph follows the current page's selection) and the button
// that hands the current view to the main window.

#include "platform/framework/CDialog.h"

class CGraphWnd;

class CDialogZoomNav : public CDialog {
public:
    static constexpr UINT kZoomMode = 0x6EB;
    static constexpr UINT kViewToMain = 0x73A;
    enum ZoomMode { Distance = 1, Level = 2, Both = 3, None = 4 };

    CDialogZoomNav();
    ~CDialogZoomNav() override;

    BOOL Create(CWnd* parent);
    void SetGraph(CGraphWnd* graph) { m_pGraph = graph; }
    // The view button needs more than one document, which the owner knows.
    void SetDocumentCount(int count) { m_nDocuments = count; }
    void SetMainWindow(CWnd* main) { m_pMain = main; }

    void EnableZoomControls(BOOL enable, BOOL second);
    void EnableFollow(BOOL enable);
    void SetFollowCheck(BOOL state);
    void SetZoomMode(int flag);
    int GetZoomMode() const { return m_nZoomMode; }
    bool IsFollowing() const { return m_bFollow; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { }
    void OnCancel() override { }
    void OnFullView();
    void OnZoomIn() { Step(0); }
    void OnZoomOut() { Step(1); }
    void OnDistance() { Direction(Distance, -1, 366); }
    void OnLevel() { Direction(Level, 0, 367); }
    void OnBoth() { Direction(Both, 1, 368); }
    void OnFollow();
    void OnViewToMain();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void Step(int direction);
    void Direction(int mode, int direction, int icon);
    void Notify(WPARAM follow, LPARAM refresh);
    void Enable(int id, BOOL enable);
    void Check(int id, BOOL checked);
    void FollowOn();

    CGraphWnd* m_pGraph = nullptr;
    CWnd* m_pMain = nullptr;
    int m_nZoomMode = None;
    bool m_bFollow = false;
    int m_nDocuments = 0;
};
