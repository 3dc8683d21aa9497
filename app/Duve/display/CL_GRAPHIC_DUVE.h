/*
 * Curves share one distance and level view, and the class converts both ways between samples,
 * distances, levels and pixels. AddCurve takes the caller's sample buffer, the range, view and
 * zoom calls decide which part is shown, and the window and column values derived for a curve are
 * kept in its curveParm for the drawing methods and getters. Curves are addressed by index in
 * order of their position in m_curves. Levels are stored raw while several calls take dB, so the
 * level scale has to be set before any dB value is passed in.
 */
#pragma once
// The trace plotting engine: a frame with distance and level ticks, and curves each reduced to one
// value per pixel column. Not a window: its owner gives it a rectangle and a device context.
// Distances are in the display unit; levels are raw sample units (dB times the level scale).

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDC;
class CFont;
class CWnd;

class CL_GRAPHIC_DUVE {
public:
    struct curveParm {
        // The caller's buffer has to stay alive and in place for as long as the curve is in the
        // plot, because only the pointer is kept here.
        const std::int32_t* samples = nullptr; // not owned
        int count = 0;
        // Column values in pixels above the plot bottom (width + 2 entries).
        std::vector<std::int32_t> points;
        int inRange = 0;
        double distanceStart = 0.0;
        double distanceEnd = 0.0;
        double samplesPerColumn = 1.0;
        double columnsPerSample = 1.0;
        double threshold = 0.0;
        int firstColumn = 0;
        int lastColumn = 0;
        int firstSample = 0;
        int lastSample = 0;
        double visibleStart = 0.0;
        double visibleEnd = 0.0;
        int style = 0;
        int width = 1;
        COLORREF color = 0;
        // Samples are raw, so this has to be multiplied by the level scale before it is added to
        // one: at a scale of 1000 an offset of 3 is 3000 raw units.
        int levelOffset = 0; // whole dB
    };

    // Marks distance limits not set yet.
    static constexpr double kNoLimit = -9999999.0;

    CL_GRAPHIC_DUVE(int left, int top, int width, int height, int horizontalDash, int verticalDash, int maximumCurves,
        int fullLabelling);
    virtual ~CL_GRAPHIC_DUVE();
    CL_GRAPHIC_DUVE(const CL_GRAPHIC_DUVE&) = delete;
    CL_GRAPHIC_DUVE& operator=(const CL_GRAPHIC_DUVE&) = delete;

    virtual void Draw(HDC dc, BOOL skipRecompute, BOOL solidGrid, BOOL twoDecimalLevels);
    // Not virtual, unlike the HDC overload. A derived class that overrides only the HDC form hides
    // this one by name unless it adds a using declaration.
    void Draw(CDC* dc, BOOL skipRecompute, BOOL solidGrid, BOOL twoDecimalLevels);
    virtual void InvalidateLabels(HWND wnd, BOOL withLabels, BOOL erase);
    virtual void InvalidateLabels(CWnd* wnd, BOOL withLabels, BOOL erase);
    virtual void InvalidateDistanceSpan(HWND wnd, double from, double to, BOOL erase);
    virtual void DrawFrame(BOOL solidGrid, BOOL twoDecimalLevels);
    virtual void ComputeZoomedPoints(int curve);

    int AddCurve(const std::int32_t* samples, int count, double distanceStart, double distanceEnd, double threshold);
    void RemoveLastCurve();
    void SetCurveRange(double distanceStart, double distanceEnd, int curve);
    int SetCurveExtent(double distanceStart, double distanceEnd, int curve);
    int SetCurveStyle(int curve, int style, int width, COLORREF color);
    void GetCurveStyle(int curve, int& style, int& width, COLORREF& color) const;
    void SetCurveOffset(int curve, int offsetDb);
    // An index outside the list gives 0, which the caller can't tell from a curve without an
    // offset.
    int GetCurveOffset(int curve) const { return validCurve(curve) ? m_curves[curve]->levelOffset : 0; }
    // Unlike GetCurveOffset, this doesn't check the index; it must be from 0 to GetCurveCount() -
    // 1. The same holds for the other inline getters below that index m_curves directly.
    double GetCurveThreshold(int curve) const { return m_curves[curve]->threshold; }

    void SetPlotRect(int left, int top, int width, int height);
    void GetPlotRect(RECT& rect) const { rect = {m_left, m_top, m_right, m_bottom}; }
    void SetLevelRange(double minimumDb, double maximumDb, BOOL resetView);
    // Converts to raw units with the scale in force now. With a scale of 1000, 5 dB is stored as
    // 5000; if the scale then became 100, GetLevelLowerBound would return 50.
    void SetLevelLowerBound(double db) { m_levelLowerBound = db * m_levelScale; }
    double GetLevelLowerBound() const { return m_levelLowerBound / m_levelScale; }
    void SetDistanceRange(double minimum, double maximum);
    void SetDistanceLimits(double minimum, double maximum);
    void SetView(double start, double end, double levelMinDb, double levelMaxDb, double distanceZoom, double levelZoom);
    void SetViewWindow(double start, double levelMinDb, double levelMaxDb, double distanceZoom, double levelZoom);
    void ResetView();
    int ZoomStep(BOOL out, int axis, int centreColumn, double heightFraction);
    void Pan(int axis, double fraction);

    void GetDistanceView(double& start, double& end) const { start = m_viewStart, end = m_viewEnd; }
    void GetDistanceLimits(double& minimum, double& maximum) const { minimum = m_limitMin, maximum = m_limitMax; }
    void GetLevelView(double& minimum, double& maximum) const;
    void GetLevelLimits(double& minimum, double& maximum) const;
    // Raw units, as stored, with no division by the level scale as in GetLevelLowerBound.
    double GetLevelLimitMaximumRaw() const { return m_levelLimitMax; }
    double GetLevelLimitMinimumRaw() const { return m_levelLimitMin; }
    double GetDistanceZoom() const { return m_distanceZoom; }
    double GetLevelZoom() const { return m_levelZoom; }
    // A view from 0 to 10 across 500 columns gives 0.02 per pixel. The width must not be zero, and
    // the result is negative while the view end lies below its start.
    double GetDistancePerPixel() const { return (m_viewEnd - m_viewStart) / m_width; }
    double GetLevelPerPixel() const { return m_levelPerPixel; }
    // The cast to a signed int lets validCurve compare a negative index correctly instead of
    // having it converted to a huge unsigned value.
    int GetCurveCount() const { return static_cast<int>(m_curves.size()); }
    // Where the level axis's labels, its unit among them, were drawn last.
    const std::vector<RECT>& GetLevelLabelRects() const { return m_levelLabelRects; }
    int GetSampleCount(int curve) const { return m_curves[curve]->count; }
    double GetSamplesPerColumn(int curve) const { return m_curves[curve]->samplesPerColumn; }
    int GetFirstVisibleSample(int curve) const { return m_curves[curve]->firstSample; }
    int GetLastVisibleSample(int curve) const { return m_curves[curve]->lastSample; }
    int GetFirstColumn(int curve) const { return m_curves[curve]->firstColumn; }
    int GetLastColumn(int curve) const { return m_curves[curve]->lastColumn; }
    int IsInRange(int curve) const { return m_curves[curve]->inRange; }
    // Points into the curve's own vector, so the pointer is lost when that vector reallocates or
    // the curve is removed. It must not be dereferenced while the vector is empty.
    const std::int32_t* GetPoints(int curve) const { return m_curves[curve]->points.data(); }
    void GetCurveRange(int curve, double& start, double& end) const;
    void GetCurveView(int curve, double& start, double& end) const;

    void SetUnitLabels(const char* unit, const char* minorUnit);
    void SetLabelFont(CFont* font);
    void SetGridVisible(int on) { m_gridOn = on; }
    void SetDarkScheme(int dark) { m_darkScheme = dark; }
    // Stores the factor and nothing else: raw levels already held are not rescaled. It must not be
    // zero, since the dB getters divide by it.
    void SetLevelScale(int scale) { m_levelScale = scale; }
    int GetLevelScale() const { return m_levelScale; }
    void SetDecimationMode(int mode) { m_decimationMode = mode; }
    // The index is stored unchecked, so -1 can be passed to go back to the initial state of no
    // curve.
    void SetCurrentCurve(int curve) { m_currentCurve = curve; }
    void SetReferenceCurve(int curve) { m_referenceCurve = curve; }

    int DistanceToPixel(double distance) const;
    double PixelToDistance(int x) const;
    double PixelToLevel(int y) const;
    int PixelToSample(int curve, int x) const;
    void SampleToPoint(int curve, int sample, POINT& point) const;
    // The same point at the sample's own level, where SampleToPoint takes its column's mean: a
    // reflection's peak in the column of an event's first sample would lift the event's tick to it.
    void SampleToOwnPoint(int curve, int sample, POINT& point) const;
    double SampleToDistance(int sample, int curve) const;
    int DistanceToSample(int curve, double distance) const;
    double GetSampleValue(int sample, int curve) const;
    // The division is done in double, so fractions of a dB survive: a value of 12345 at a scale of
    // 1000 gives 12.345.
    double GetSampleLevel(int sample, int curve) const { return GetSampleValue(sample, curve) / m_levelScale; }
    double NiceDistanceStep(double span) const;
    double NiceLevelStep(double span) const;

    // The tick labels as the frame writes them; false when the level gets no label.
    static std::string DistanceLabel(double value, double step, bool fullLabelling, bool miles);
    // Static, so the scale comes in as an argument rather than from m_levelScale; a caller has to
    // pass the scale that belongs to the raw value.
    static bool LevelLabel(double raw, int scale, bool twoDecimals, std::string& label);

private:
    // With three curves, 0 to 2 pass, while 3 and the -1 used for no curve fail.
    bool validCurve(int curve) const { return curve >= 0 && curve < GetCurveCount(); }
    void pointAt(int curve, int sample, double value, POINT& point) const;
    // Being const, it can read the shared view but not change it; its results go into the curve
    // passed by reference. The column helpers below follow the same pattern.
    void updateCurveWindow(curveParm& curve) const;
    void updateAllCurveWindows();
    void recomputeLevelPerPixel();
    void computePoints(int curve);
    void computeInterpolatedPoints(curveParm& curve) const;
    void computeAveragedColumns(curveParm& curve) const;
    void computePeakOrMeanColumns(curveParm& curve) const;
    void drawCurve(int curve);
    void drawSolid(const curveParm& curve);
    void drawDotted(const curveParm& curve);
    void drawDistanceAxis(BOOL solidGrid, double xs, double ys, HPEN gridPen);
    void drawLevelAxis(BOOL solidGrid, BOOL twoDecimalLevels, double xs, double ys, HPEN gridPen);
    void gridLine(HPEN pen, BOOL solid, POINT from, POINT to, int dash);
    bool anyCurveHasSamples() const;
    double offsetTerm(const curveParm& curve, double half) const;

    // Holding curves by pointer keeps each curveParm at a fixed address when the list grows, so a
    // reference to one survives the adding of another.
    std::vector<std::unique_ptr<curveParm>> m_curves;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    // Starts at 1 rather than 0 because GetDistancePerPixel divides by it.
    int m_width = 1;
    int m_height = 1;
    int m_maximumCurves = 0;
    double m_viewStart = 0.0;
    // The default lies below m_viewStart, so it describes no usable span. It is a different number
    // from kNoLimit, so a comparison with that constant doesn't match it.
    double m_viewEnd = -999999.0;
    double m_levelViewMin = 0.0;
    double m_levelViewMax = 0.0;
    double m_limitMin = 0.0;
    // Of the two limits, only this one starts at the marker; m_limitMin starts at 0.0, so a test
    // for unset limits has to look here.
    double m_limitMax = kNoLimit;
    double m_distanceZoom = 1.0;
    double m_levelZoom = 1.0;
    double m_levelLimitMin = 0.0;
    // Kept in raw units, so it can be compared with samples directly.
    double m_levelLowerBound = 0.0;
    double m_levelPerPixel = 1.0;
    // At 1, raw units and dB are the same number.
    int m_levelScale = 1;
    int m_horizontalDash = 5;
    int m_verticalDash = 6;
    double m_levelLimitMax = 1.0;
    std::string m_unitLabel;
    std::string m_minorUnitLabel;
    int m_gridOn = 0;
    int m_darkScheme = 0;
    // DrawFrame and the private drawing helpers take no device context argument, so this member
    // has to hold a valid one before they draw.
    HDC m_dc = nullptr;
    HFONT m_labelFont = nullptr;
    int m_decimationMode = 0;
    int m_labelPixelUnit = 0;
    // GetLevelLabelRects hands this out by reference, so a caller that needs the old rectangles
    // after another draw has to copy them first.
    std::vector<RECT> m_levelLabelRects;
    HFONT m_labelFontOverride = nullptr;
    int m_fullLabelling = 1;
    int m_currentCurve = -1;
    int m_referenceCurve = -1;
};
