#pragma once
// The report's trace plotter: a frame, two graduated axes with labels, a grid and up to a fixed
// number of curves, each reduced to the pixel columns (a solid curve through each column's lowest
// and highest sample, print/qvtpr16/PlotColumns.h), drawn with plain GDI calls in
// the units of the device context it is given. It knows nothing of pages.

#include "print/qvtpr16/PlotColumns.h"

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

namespace shp {

class CL_GRAPHIC_DUVE {
public:
    // Sample values are level units (dB × level scale); in DUVE mode a value ≤ 0 holds no data.
    CL_GRAPHIC_DUVE(int left, int top, int width, int height, int dashX, int dashY, int maxCurves, int duveMode);
    CL_GRAPHIC_DUVE(const CL_GRAPHIC_DUVE&) = delete;
    CL_GRAPHIC_DUVE& operator=(const CL_GRAPHIC_DUVE&) = delete;

    // False beyond the maximum number of curves. The samples are not copied.
    bool AddCurve(const int* samples, int count, double first, double last);
    bool SetCurveStyle(int index, int style, int width, COLORREF colour);
    void SetLevelRange(double bottomDb, double topDb, bool resetZoom);
    void SetDistanceRange(int fixed, double start, double end);
    // Ignored unless end is above start.
    void SetView(double start, double end, double bottomDb, double topDb, double distanceZoom, double levelZoom);
    // An all-zero rectangle resets both zooms to the whole data; another zooms onto its pixels.
    void ZoomToRect(const RECT& pixels);
    // Axis -1 distance, 0 level, 1 both: zoom in (out = 0) or out by 2, the distance at the column
    // and the level at the fraction of the view's height (from its bottom) staying in place.
    void Zoom(int out, int axis, int centreColumn, double centreFraction);
    // Moves the view by a fraction of its span (axis -1 distance, 0 level), stopping at the data.
    void Pan(int axis, double fraction);
    void SetUnitLabels(const std::string& unit, const std::string& subUnit);
    void SetGrid(int grid) { m_grid = grid; }
    void SetLevelScale(int scale) { m_levelScale = scale > 0 ? scale : 1; }
    void SetDifferenceDisplay(int on) { m_difference = on; }
    // The step unit of ticks and labels, in device pixels (the design grid of 640 × 480).
    void SetDesignUnits(int hx, int hy);

    void Draw(HDC hdc, int keepPoints, int solidGrid, int twoDecimals);

    int GetCurveCount() const { return static_cast<int>(m_curves.size()); }
    double GetDistanceZoom() const { return m_distanceZoom; }
    double GetLevelZoom() const { return m_levelZoom; }
    RECT GetRect() const { return { m_left, m_top, m_right, m_bottom }; }
    void GetDistanceView(double& start, double& end) const
    {
        start = m_viewStart;
        end = m_viewEnd;
    }
    void GetLevelView(double& bottomDb, double& topDb) const;
    int DistanceToPixel(double distance) const;
    double SampleDistance(int index, int curve) const;
    // dB of the sample's column: the mean of its decimation block.
    double SampleLevel(int index, int curve) const;
    // The lowest and highest dB of the samples first to last as measured, not as drawn: false
    // when the curve has none of them with data.
    bool SampleLevelRange(int curve, int first, int last, double& lowDb, double& highDb) const;
    int DistanceToSample(int curve, double distance) const;
    // (−16000, −16000) for an invisible curve. The point stands on the top of the sample's column,
    // where a mark over it meets the curve.
    POINT SamplePoint(int index, int curve) const;
    // The texts drawn under ticks (tests read them).
    static std::string DistanceLabel(double value, double step, const std::string& subUnit, std::string* unitShown,
        const std::string& unit);
    static std::string LevelLabel(double value, int scale, int twoDecimals);
    static double NiceStep(double span);
    // Span and step in level units: at the scale 1024, whole, half and fifth dB decades.
    static double LevelStep(double span, int scale);

private:
    struct Curve {
        const int* m_samples = nullptr;
        int m_count = 0;
        double m_first = 0.0;
        double m_last = 0.0;
        int m_visible = 1;
        double m_samplesPerPixel = 1.0;
        double m_pixelsPerSample = 1.0;
        int m_firstColumn = 0;
        int m_lastColumn = 0;
        int m_firstIndex = 0;
        int m_lastIndex = 0;
        int m_style = 0;
        int m_width = 1;
        COLORREF m_colour = 0;
        // Per column, in pixels above the plot bottom: the mean, and the lowest and highest sample.
        std::vector<int> m_pixels;
        std::vector<int> m_lows;
        std::vector<int> m_highs;
    };

    void MapCurve(Curve& curve) const;
    void ComputePoints(Curve& curve) const;
    qvtp::ColumnLevels ColumnAt(int index, const Curve& curve) const;
    // `shift` moves the curve down, in device units.
    void DrawCurve(HDC hdc, const Curve& curve, int shift) const;
    void DrawDifference(HDC hdc) const;
    void DrawDottedColumn(HDC hdc, int x, const std::vector<int>& rows) const;
    void DrawDottedRow(HDC hdc, int y, const std::vector<int>& columns) const;
    void DrawFrame(HDC hdc, int solidGrid, int twoDecimals);
    void RemapAll();
    double LevelPerPixel() const;
    double PixelToDistance(int x) const;
    double PixelToLevel(int y) const;
    // Keeps the level view inside the level range, moving it as a whole.
    void KeepLevelInRange();

    std::vector<Curve> m_curves;
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    int m_width;
    int m_height;
    int m_maxCurves;
    double m_viewStart = 0.0;
    double m_viewEnd = 1.0;
    double m_viewBottom = 0.0;
    double m_viewTop = 1.0;
    double m_dataStart = 0.0;
    double m_dataEnd = -9999999.0;
    double m_distanceZoom = 1.0;
    double m_levelZoom = 1.0;
    double m_fullBottom = 0.0;
    double m_fullTop = 1.0;
    int m_levelScale = 1;
    int m_dashX;
    int m_dashY;
    std::string m_unit = "km";
    std::string m_subUnit = "m";
    int m_grid = 0;
    int m_fixedRange = 0;
    int m_duveMode;
    int m_difference = 0;
    int m_hx = 1;
    int m_hy = 1;
};

} // namespace shp
