#pragma once
// The thumbnail of a trace file's curves in the open browser, with its graph pane, a text pane
// and an information pane (shown with option bit 0). It keeps the document it shows.

#include "app/Duve/files/CPreviewExpInfoDuve.h"
#include "app/Duve/files/CPreviewGraphDuve.h"
#include "app/Duve/files/CPreviewTextDuve.h"
#include "app/Duve/files/PreviewContent.h"

#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <vector>

class CWndPreviewDuve : public CWnd {
public:
    static constexpr int kShowInformation = 1;
    static constexpr UINT kGraphId = 10000;
    static constexpr UINT kTextId = 10001;
    static constexpr UINT kInformationId = 10002;

    explicit CWndPreviewDuve(int options = 0) : m_nOptions(options) { }

    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style);
    // Shows the document's curves, or clears the window without one. A missing object on the way
    // raises E_POINTER; the curves added before it stay.
    void SetDocument(ITraceStore* document, const CString& fileText);
    // Lines in the text pane in place of curves (at most five): what the browser says of a file
    // it cannot show.
    void ShowText(const std::vector<CString>& lines);

    CPreviewGraphDuve& Graph() { return m_graph; }
    CPreviewExpInfoDuve& Information() { return m_information; }
    CPreviewTextDuve& Text() { return m_text; }
    ITraceStore* GetDocument() const { return m_document.get(); }

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    ComPtr<ITraceStore> m_document;
    CString m_strFile;
    CPreviewGraphDuve m_graph;
    CPreviewTextDuve m_text;
    CPreviewExpInfoDuve m_information;
    PreviewCurves m_curves;
    int m_nOptions;
};
