#include "app/Duve/files/CPreviewGraphDuve.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CPreviewGraphDuve, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPreviewGraphDuve::CPreviewGraphDuve() : m_pEngine(std::make_unique<CL_GRAPHIC_DUVE>(0, 0, 100, 100, 2, 2, 4, 1)) { }

CPreviewGraphDuve::~CPreviewGraphDuve() = default;

void CPreviewGraphDuve::ResetCurves(int levelScale)
{
    m_pEngine->SetLevelScale(levelScale);
    for (int count = m_pEngine->GetCurveCount(); count > 0; --count)
        m_pEngine->RemoveLastCurve();
}

void CPreviewGraphDuve::AddPreviewCurve(const std::int32_t* samples, int count, double start, double end,
    float levelMinimum, float levelMaximum)
{
    m_pEngine->SetLevelRange(levelMinimum, levelMaximum, TRUE);
    if (!m_pEngine->AddCurve(samples, count, start, end, 0.0))
        return;
    const int curve = m_pEngine->GetCurveCount() - 1;
    // Black, red and blue for the first three; a fourth keeps the engine's pen.
    static const COLORREF kColours[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
    if (curve < 3)
        m_pEngine->SetCurveStyle(curve, PS_SOLID, 1, kColours[curve]);
}

void CPreviewGraphDuve::ClearDistanceRange()
{
    m_pEngine->SetDistanceRange(0.0, 0.0);
}

void CPreviewGraphDuve::OnSize(UINT, int cx, int cy)
{
    m_pEngine->SetPlotRect(0, 0, cx, cy);
}

void CPreviewGraphDuve::OnPaint()
{
    CPaintDC dc(this);
    m_pEngine->Draw(&dc, FALSE, FALSE, FALSE);
}

BOOL CPreviewGraphDuve::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, RGB(255, 255, 255));
    return TRUE;
}
