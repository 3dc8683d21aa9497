#pragma once
// A small document/view program for the tests: a document of samples, a frame with a status bar
// and a static splitter holding an information view (left) and a graph view (right).

#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSplitterWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"

#include <vector>

inline constexpr COLORREF kInfoBackground = RGB(230, 240, 255);
inline constexpr COLORREF kGraphBackground = RGB(255, 255, 255);
inline constexpr COLORREF kTraceColour = RGB(0, 0, 200);
inline constexpr int kInfoWidth = 150;

class CSampleDoc : public CDocument {
    DECLARE_DYNCREATE(CSampleDoc)

public:
    CSampleDoc() { ++s_alive; }
    ~CSampleDoc() override { --s_alive; }
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;

    CString m_name;
    std::vector<int> m_samples;
    static int s_alive;
};

class CSampleInfoView : public CView {
    DECLARE_DYNCREATE(CSampleInfoView)

public:
    void OnDraw(CDC* dc) override;
    int m_updates = 0;

protected:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
};

class CSampleGraphView : public CView {
    DECLARE_DYNCREATE(CSampleGraphView)

public:
    void OnDraw(CDC* dc) override;

protected:
    void OnAddSample();
    DECLARE_MESSAGE_MAP()
};

class CSampleFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSampleFrame)

public:
    CStatusBar m_wndStatusBar;
    CSplitterWnd m_wndSplitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnUpdateSamples(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()
};

class CSampleApp : public CWinApp {
public:
    CSampleApp() : CWinApp("Sample") { }
    BOOL InitInstance() override;
    // The path InitInstance opens; empty for a new document.
    CString m_strOpen;
};

inline constexpr UINT ID_SAMPLE_ADD = 0x8101;
