#pragma once
// The page of the main sheet that shows the trace graph: a three-row splitter with the graph on
// top, the data manager view's strip and the data view below. Only the bar under the graph moves.

#include "app/Duve/display/CXSplitter.h"
#include "app/Duve/results/CXCustomPage.h"

class CDataManagerView;
class CDataView;
class CGraphWnd;
class CModeFrame;

class CGraphMainPage : public CXCustomPage {
public:
    static constexpr UINT kTemplate = 372;
    static constexpr int kDataManagerHeight = 39;
    static constexpr int kDataViewHeight = 207;
    static constexpr int kGraphMinimum = 120;
    // How much taller the main window's client is than the page: the result sheet's tab row and
    // the status bar around it.
    static constexpr int kAroundPage = 65;

    CGraphMainPage() : CXCustomPage(kTemplate, nullptr) { }

    // `mainHeight` is the main window's client height, which the rows are sized against; 0 takes
    // it from the main window. The page's font is the template's unless one is given.
    BOOL Create(CWnd* parent, int mainHeight, CFont* labelFont = nullptr);
    BOOL Create(CWnd* parent, const RECT& rect, int mainHeight, CFont* labelFont);
    void SetMainHeight(int height) { m_nMainHeight = height; }
    // The rows' sizes as at creation, for a page created before its owner had its size.
    void ResetRows();
    void SetBidirectional(bool bidirectional) { m_bBidirectional = bidirectional; }
    void SetFrame(CModeFrame* frame) { m_pFrame = frame; }

    CGraphWnd* GetGraphWnd() const { return m_pGraph; }
    CDataManagerView* GetDataManagerView() const { return m_pDataManagerView; }
    CDataView* GetDataView() const { return m_pDataView; }
    CXSplitter& GetSplitter() { return m_splitter; }
    // The graph row's ideal height at creation and after a resize.
    static int InitialGraphHeight(int mainHeight) { return mainHeight - 308; }
    static int ResizedGraphHeight(int mainHeight, int dataViewHeight) { return mainHeight - dataViewHeight - 118; }

    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnShowWindow(BOOL show, UINT status);

private:
    void setUpGraph();

    CXSplitter m_splitter;
    CGraphWnd* m_pGraph = nullptr;
    CDataManagerView* m_pDataManagerView = nullptr;
    CDataView* m_pDataView = nullptr;
    CFont* m_pLabelFont = nullptr;
    CModeFrame* m_pFrame = nullptr;
    int m_nMainHeight = 0;
    bool m_bBidirectional = false;

    DECLARE_MESSAGE_MAP()
};
