#pragma once
// The page of the main view that shows the trace graph: a three-row splitter with the graph on
// top, the data manager view's strip and the data view below. Only the bar under the graph moves.

#include "app/Duve/display/CXSplitter.h"
#include "platform/framework/CWnd.h"

class CGraphWnd;

class CGraphMainPage : public CWnd {
public:
    static constexpr int kDataManagerHeight = 39;
    static constexpr int kDataViewHeight = 207;
    static constexpr int kGraphMinimum = 120;
    // How much taller the main window's client is than the page: the result sheet's tab row and
    // the status bar around it.
    static constexpr int kAroundPage = 65;

    // `mainHeight` is the main window's client height, which the rows are sized against.
    BOOL Create(CWnd* parent, const RECT& rect, int mainHeight, CFont* font);
    void SetMainHeight(int height) { m_nMainHeight = height; }
    // The rows' sizes as at creation, for a page created before its owner had its size.
    void ResetRows();
    void SetBidirectional(bool bidirectional) { m_bBidirectional = bidirectional; }

    CGraphWnd* GetGraphWnd() const { return m_pGraph; }
    CWnd* GetDataManagerView() const { return m_pDataManagerView; }
    CWnd* GetDataView() const { return m_pDataView; }
    CXSplitter& GetSplitter() { return m_splitter; }
    // The graph row's ideal height at creation and after a resize.
    static int InitialGraphHeight(int mainHeight) { return mainHeight - 308; }
    static int ResizedGraphHeight(int mainHeight, int dataViewHeight) { return mainHeight - dataViewHeight - 118; }

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

private:
    void setUpGraph(CFont* font);

    CXSplitter m_splitter;
    CGraphWnd* m_pGraph = nullptr;
    CWnd* m_pDataManagerView = nullptr;
    CWnd* m_pDataView = nullptr;
    int m_nMainHeight = 0;
    bool m_bBidirectional = false;

    DECLARE_MESSAGE_MAP()
};
