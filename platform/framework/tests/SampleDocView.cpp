#include "SampleDocView.h"

#include "SampleIds.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CSingleDocTemplate.h"

int CSampleDoc::s_alive = 0;

IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)
IMPLEMENT_DYNCREATE(CSampleInfoView, CView)
IMPLEMENT_DYNCREATE(CSampleGraphView, CView)
IMPLEMENT_DYNCREATE(CSampleFrame, CFrameWnd)

void CSampleDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << static_cast<int>(m_samples.size());
        for (int sample : m_samples)
            ar << sample;
        return;
    }
    int count = 0;
    ar >> m_name >> count;
    if (count < 0 || count > 100000)
        throw CArchiveException(CArchiveException::badIndex);
    m_samples.resize(static_cast<std::size_t>(count));
    for (int& sample : m_samples)
        ar >> sample;
}

void CSampleDoc::DeleteContents()
{
    m_name.Empty();
    m_samples.clear();
}

BOOL CSampleDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_name = "new trace";
    m_samples = {10, 40, 25, 60, 35};
    return TRUE;
}

void CSampleInfoView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kInfoBackground);
    auto* document = static_cast<CSampleDoc*>(GetDocument());
    CString text;
    text.Format(IDS_SAMPLE_FORMAT, static_cast<int>(document->m_samples.size()), document->m_name);
    dc->SetBkMode(TRANSPARENT);
    client.DeflateRect(4, 4);
    dc->DrawText(text, &client, DT_LEFT | DT_TOP | DT_WORDBREAK);
}

void CSampleInfoView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    ++m_updates;
    CView::OnUpdate(sender, hint, hintObject);
}

BEGIN_MESSAGE_MAP(CSampleGraphView, CView)
    ON_COMMAND(ID_SAMPLE_ADD, OnAddSample)
END_MESSAGE_MAP()

void CSampleGraphView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kGraphBackground);
    auto* document = static_cast<CSampleDoc*>(GetDocument());
    if (document->m_samples.size() < 2)
        return;
    CPen pen(PS_SOLID, 3, kTraceColour);
    CPen* old = dc->SelectObject(&pen);
    int count = static_cast<int>(document->m_samples.size());
    for (int i = 0; i < count; ++i) {
        int x = client.left + client.Width() * i / (count - 1);
        int y = client.bottom - client.Height() * document->m_samples[static_cast<std::size_t>(i)] / 100;
        if (i == 0)
            dc->MoveTo(x, y);
        else
            dc->LineTo(x, y);
    }
    dc->SelectObject(old);
}

void CSampleGraphView::OnAddSample()
{
    auto* document = static_cast<CSampleDoc*>(GetDocument());
    document->m_samples.push_back(50);
    document->SetModifiedFlag();
    document->UpdateAllViews(this);
}

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SAMPLES, OnUpdateSamples)
END_MESSAGE_MAP()

BOOL CSampleFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    return m_wndSplitter.CreateStatic(this, 1, 2) &&
           m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CSampleInfoView), CSize(kInfoWidth, 0), context) &&
           m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CSampleGraphView), CSize(0, 0), context);
}

int CSampleFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_SAMPLES};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
        return -1;
    return 0;
}

void CSampleFrame::OnUpdateSamples(CCmdUI* ui)
{
    auto* document = static_cast<CSampleDoc*>(GetActiveDocument());
    CString text;
    text.Format("Samples: %d", document ? static_cast<int>(document->m_samples.size()) : 0);
    ui->SetText(text);
    ui->Enable(document != nullptr);
}

BOOL CSampleApp::InitInstance()
{
    AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleFrame),
        RUNTIME_CLASS(CSampleGraphView)));
    return OpenDocumentFile(m_strOpen.IsEmpty() ? nullptr : m_strOpen.GetString()) != nullptr;
}
