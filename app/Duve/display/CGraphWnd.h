#pragma once
// The trace graph: every trace of the current fibre as a curve, the current one on top, the
// markers, event tick marks, launch-level bar, zoom tool and zoom preview. Distances reach its
// engine in the display unit, levels in 1/1024 dB. It reports views and markers to its owner.

#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"
#include "ruro/Ruro/CSmoothDraw.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ComError;
class CDistanceUnit;
class CDragIcon;
class CMarkerManager;
class CPreviewZoomDuve;
class CTraceInfo;
class CXGraphItem;
class CXGraphItemMarker;
class CXGraphItemTickMark;
class CXTickManager;

class CGraphWnd : public CWnd {
    DECLARE_DYNCREATE(CGraphWnd)

public:
    // Notifications to the owner (lParam 0).
    static constexpr UINT kMarkerMoved = 0x734;
    static constexpr UINT kMarkerPlaced = 0x736;
    static constexpr UINT kDragIconPressed = 0x738;
    static constexpr UINT kViewChanged = 0x739;
    static constexpr UINT kTickPicked = 0x6C1;
    static constexpr UINT_PTR kPanTimer = 1000;
    static constexpr double kMaximumZoom = 1024.0;

    struct Margins {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    CGraphWnd();
    ~CGraphWnd() override;

    BOOL Create(CWnd* parent, const RECT& rect, UINT id);
    // The splitter's road: the window made from its run-time class is deleted with its window.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        CCreateContext* context = nullptr) override;
    // The engine on the client area less the margins; the left one gains the launch-level bar's
    // 10 pixels here, never in the caller's values.
    int CreateGraph(Margins margins, int horizontalDash, int verticalDash, int curveLimit);
    void SetLabelFont(CFont* font);
    void SetDistanceUnit(const CDistanceUnit* unit) { m_pUnit = unit; }
    void SetOwner(HWND owner) { m_hOwner = owner; }
    // Whether the main window's mode lets the user move markers now.
    void SetMarkerMoveCheck(std::function<bool()> check) { m_canMoveMarkers = std::move(check); }
    // The program's message box for a trace that cannot be read ("Source:%s\nCode:%08x\n%s").
    void SetComErrorHandler(std::function<void(const ComError&)> show) { m_showComError = std::move(show); }
    void CreateDragIcon(POINT position);
    void SetDragIconId(int id);
    void ShowDragIcon(BOOL show);
    BOOL IsDragIconShown() const { return m_bDragIconShown; }
    int CreateMarkerManager(int mode);
    void CreateTickManager();

    int AddTrace(int style, int width, COLORREF color, CTraceInfo* record, BYTE notify);
    void RemoveLastTrace();
    void RemoveAllTraces();
    int SetCurrentTrace(int curve);
    int SetReferenceTrace(int curve);
    int ValidateCurrentCurve();
    void SetTitle(const CString& title);
    void SetGridVisible(int on);
    void SetDarkScheme(BOOL dark);
    void SetTraceSpacing(int db) { m_nTraceSpacing = db; }
    int GetTraceSpacing() const { return m_nTraceSpacing; }
    void ApplyTraceSpacing();

    int Zoom(int direction, int axis, BOOL notify);
    void ZoomInDirection(int direction);
    void SetZoomDirection(int direction) { m_nZoomDirection = direction; }
    bool ResetZoom(BYTE updateNow, BYTE notify);
    int ZoomToSpan(int m, int a, int b, int curveM, int curveA, int curveB);
    void SetZoomWindow(double start, double end, double levelMin, double levelMax, double distanceZoom,
        double levelZoom, BYTE repaint);
    void SetDistanceWindow(double start, double end, double levelMin, double levelMax);
    double GetDistanceViewStart() const;
    double GetLevelViewMin() const;
    void SetInjectionLevels(double minimum, double maximum);
    void ShowLaunchLevel(BOOL show) { m_bShowLaunchLevel = show; }
    int AlignCurves(int a, int sampleA, int b, int sampleB, double shift);
    int CreateZoomPreview();
    // The general setup's trace display mode: how the engine reduces a trace to its columns.
    void SetDisplaySetup(int mode);
    // The bidirectional trace's extent, given in metres and kept in the display unit.
    void SetAlignmentWindow(double start, double end);
    double GetAlignmentStart() const { return m_dAlignmentStart; }
    double GetAlignmentEnd() const { return m_dAlignmentEnd; }
    // Which direction of a pair the views show: 0 A->B, 1 B->A, 3 the combined table.
    void SetModeValue(int value) { m_nModeValue = value; }
    int GetModeValue() const { return m_nModeValue; }
    static constexpr DWORD kDragIconHelpId = 133673;

    // Event tick marks, through the tick manager.
    CXGraphItemTickMark* AddEventMark(int trace, const CString& label, int sample, int id, int offset);
    void LabelEventMarks(int trace, BOOL reversed, int first, int last, BOOL span);
    void LayoutEventMarks();
    void RemoveAllEventMarks();
    CXGraphItemTickMark* FindEventMark(int n, int trace) const;
    void EnableEventMarkPicking(int trace, BOOL enable);
    int ComputeSampleOfDistance(double distance, int curve) const;

    // Markers.
    int SetMarkerMode(int mode);
    void SetMarkerPosition(int marker, int sample, int curve, BOOL visible);
    void SetMarkerPositionAndNotify(int marker, int sample, int curve, BOOL visible);
    int GetMarkerSample(int marker) const;
    int MoveMarker(int marker, int columns);
    void MoveLinkedMarkers(int marker, int columns);
    void SetMarkerVisible(int marker, BOOL visible);
    void UpdateMarkers(bool keep);
    void EnableMarkerPicking(BOOL pickable);
    void ShowMarkers(BOOL visible);
    void ValidateMarkers(bool keep);
    void ClampMarkers();
    void KeepBWhereDrawn();
    double GetMarkerDistance(int sample) const;
    void SetMarkerDistances(double a, double b, double beforeA, double afterB);
    std::array<double, 4> GetMarkerDistances() const { return {m_dMarkerA, m_dMarkerB, m_dOffsetA, m_dOffsetB}; }
    int GetMarkerCurve() const { return m_nMarkerCurve; }
    // Whether the graph draws a curve of that index (a trace's index is -1 once its curve has gone).
    bool HasCurve(int curve) const { return m_pEngine && curve >= 0 && curve < m_pEngine->GetCurveCount(); }
    void SetMarkerCurve(int curve) { m_nMarkerCurve = curve; }

    CL_GRAPHIC_DUVE* GetEngine() const { return m_pEngine.get(); }
    CMarkerManager* GetMarkerManager() const { return m_pMarkers.get(); }
    CXTickManager* GetTickManager() const { return m_pTicks.get(); }
    CPreviewZoomDuve* GetZoomPreview() const { return m_pPreview.get(); }
    CDragIcon* GetDragIcon() const { return m_pDragIcon.get(); }
    const RECT& GetPlotRect() const { return m_rcPlot; }
    const Margins& GetMargins() const { return m_margins; }
    double GetDistanceZoom() const { return m_dDistanceZoom; }
    double GetLevelZoom() const { return m_dLevelZoom; }
    double GetPanStep() const { return m_dPanStep; }
    int GetCurrentCurve() const { return m_nCurrentCurve; }
    int GetReferenceCurve() const { return m_nReferenceCurve; }

    // Paints the whole graph into a device context (the paint handler's and the benchmark's road).
    void DrawGraph(CDC* dc);
    // Auto-scroll while the marker manager moves several markers.
    void SuspendAutoScroll() { m_bAutoScroll = false; }
    void ResumeAutoScroll();
    // Answers of the graph items (message 1561).
    LRESULT OnGraphItem(WPARAM kind, LPARAM item);
    // The point of a distance on the marker curve.
    POINT PointOfDistance(double distance) const;

protected:
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnGraphItemMessage(WPARAM kind, LPARAM item) { return OnGraphItem(kind, item); }
    LRESULT OnHelpHitTest(WPARAM, LPARAM point);

private:
    void notifyOwner(UINT message, WPARAM wParam);
    void markersDirtyWhenCurves();
    void trackMarker(CXGraphItemMarker* item);
    void trackPointer(CXGraphItemMarker* item);
    void placeItemAgain(CXGraphItemMarker* item);
    void placeTick(CXGraphItemTickMark* tick);
    LRESULT snapY(CXGraphItemMarker* item);
    void pickTick(CXGraphItemTickMark* tick);
    void autoScroll(CXGraphItemMarker* item);
    void runPendingScroll();
    int validSampleFirst() const;
    int validSampleLast() const;
    void drawPreview(CDC* dc);
    void drawLaunchLevel(CDC* dc);
    void layoutMarkers();
    bool hasCurves() const { return m_pEngine && m_pEngine->GetCurveCount() > 0; }
    double currentLevelTop() const;
    void setLevelTop(double top, double lowerBound);
    COLORREF otherCurveColor() const { return m_bDark ? RGB(0, 0x60, 0) : RGB(0xC0, 0xC0, 0xC0); }
    COLORREF currentCurveColor() const { return m_bDark ? RGB(0, 255, 0) : RGB(0, 0, 0); }

    bool m_bAutoDelete = false;
    double m_dPanStep = 0.1;
    HWND m_hOwner = nullptr;
    double m_dMarkerA = 0.0;
    double m_dMarkerB = 0.0;
    double m_dOffsetA = 0.0;
    double m_dOffsetB = 0.0;
    double m_dDistancePerPixel = 0.0;
    double m_dDistanceZoom = 1.0;
    double m_dLevelZoom = 1.0;
    BOOL m_bMarkersDirty = FALSE;
    BOOL m_bButtonDown = FALSE;
    std::unique_ptr<CL_GRAPHIC_DUVE> m_pEngine;
    RECT m_rcPlot{0, 0, 0, 0};
    std::unique_ptr<CDragIcon> m_pDragIcon;
    BOOL m_bDragIconShown = FALSE;
    BOOL m_bPreviewShown = TRUE;
    bool m_bPreviewPlaced = false;
    Margins m_margins;
    int m_nCurveLimit = 0;
    CSmoothDraw m_smoothDraw;
    COLORREF m_crBackground = RGB(255, 255, 255);
    std::unique_ptr<CMarkerManager> m_pMarkers;
    CXGraphItemMarker* m_pHeld = nullptr;
    std::unique_ptr<CXTickManager> m_pTicks;
    std::unique_ptr<CPreviewZoomDuve> m_pPreview;
    std::vector<std::vector<std::int32_t>> m_sampleBuffers;
    // Each curve's level top (dB), as its trace gave it.
    std::vector<double> m_levelTops;
    CString m_strTitle;
    double m_dMinimumInjection = 0.0;
    double m_dMaximumInjection = 0.0;
    BOOL m_bShowLaunchLevel = TRUE;
    BOOL m_bMarkerFollow = TRUE;
    CFont* m_pLabelFont = nullptr;
    int m_nTraceSpacing = 0;
    double m_dTickLimitMin = 0.0;
    double m_dTickLimitMax = 0.0;
    UINT_PTR m_nDragTimer = 0;
    BOOL m_bTickPick = FALSE;
    int m_nLastTick = -1;
    int m_nMarkerCurve = 0;
    std::array<bool, 5> m_held{}; // drag icon, markers 1 to 4
    int m_nZoomDirection = 0;
    BOOL m_bDark = FALSE;
    int m_nDragIconId = 319;
    bool m_bAutoScroll = true;
    bool m_bScrollRightPending = false;
    bool m_bScrollLeftPending = false;
    POINT m_ptPointerStart{0, 0};
    double m_dPointerStartDistance = 0.0;
    std::vector<CTraceInfo*> m_traces;
    int m_nCurrentCurve = -1;
    int m_nReferenceCurve = -1;
    const CDistanceUnit* m_pUnit = nullptr;
    std::function<bool()> m_canMoveMarkers;
    std::function<void(const ComError&)> m_showComError;
    int m_nDisplaySetup = 0;
    double m_dAlignmentStart = 0.0;
    double m_dAlignmentEnd = 0.0;
    int m_nModeValue = 0;

    DECLARE_MESSAGE_MAP()
};
