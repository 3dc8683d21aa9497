#pragma once
// The main window's client view: one tabbed sheet, "MainSheet", with the graph page (the trace
// graph, the data manager strip and the data view) and the result page. The graph shows the
// title (the start-up help text, then the measurement's state) while it has no trace. Files
// dropped on it from the desktop are opened.

#include "app/Duve/display/CGraphMainPage.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/CXCustomSheet.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CView.h"
#include "platform/win/ShellApi.h"

#include <memory>

class CDataView;
class CGraphWnd;
class CSourceMainPage;

class CMainView : public CView {
    DECLARE_DYNCREATE(CMainView)

public:
    enum PageKind { kGraphPage = 0, kResultPage = 1, kSourcePage = 2 };

    CMainView();
    ~CMainView() override;

    void SetTitle(const CString& title);
    const CString& GetTitle() const { return m_strTitle; }
    CGraphWnd* GetGraphWnd() const { return m_graphPage.GetGraphWnd(); }
    CDataView* GetDataView() const { return m_graphPage.GetDataView(); }
    CGraphMainPage& GetGraphPage() { return m_graphPage; }
    CResultMainPage& GetResultPage() { return m_resultPage; }
    CXCustomSheet& GetSheet() { return m_sheet; }
    int GetSelectedPageKind() const { return m_nSelectedKind; }
    int GetGraphTab() const { return m_nGraphTab; }
    int GetResultTab() const { return m_nResultTab; }

    void EnableGraphPage(BOOL enable) { enableTab(m_nGraphTab, enable); }
    void EnableFirstExtraPage(BOOL enable) { enableTab(m_nResultTab, enable); }
    bool IsFirstExtraPageEnabled() const;
    // The light-source tab, made over the frame's instrument when it has become usable; once.
    CSourceMainPage* AddInstrumentPage(CWnd* frame, IUnknown* instrument, const CString& configFolder,
        const CString& moduleText);
    void RemoveInstrumentPage();
    CSourceMainPage* GetSourcePage() const { return m_pSourcePage.get(); }
    int GetSourceTab() const { return m_nSourceTab; }
    void EnableInstrumentPage(BOOL enable) { enableTab(m_nSourceTab, enable); }
    bool IsInstrumentPageEnabled() const;
    void ResizeSheet();

protected:
    void OnDraw(CDC* dc) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    void OnDropFiles(HDROP drop);

private:
    bool validTab(int index) const { return index >= 0 && index < m_sheet.GetPageCount(); }
    void enableTab(int index, BOOL enable);
    void addPage(CWnd& page, const char* title, int& index);
    int mainHeight() const;

    CString m_strTitle;
    CGraphMainPage m_graphPage;
    CResultMainPage m_resultPage{nullptr};
    CXCustomSheet m_sheet;
    CFont m_font;
    int m_nGraphTab = -1;
    int m_nResultTab = -1;
    std::unique_ptr<CSourceMainPage> m_pSourcePage;
    int m_nSourceTab = -1;
    int m_nSelectedKind = kGraphPage;

    DECLARE_MESSAGE_MAP()
};
