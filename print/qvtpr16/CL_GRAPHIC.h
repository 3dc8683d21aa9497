#pragma once
// The reports' graph renderer: a frame, a grid with ticks and labelled values on both axes, unit
// labels and up to eleven curves of integer samples, each reduced to the plot's columns (a solid
// curve through each column's lowest and highest sample, PlotColumns.h), drawn into a rectangle of
// a device context in its logical units. Samples are not copied: the
// caller keeps them alive until the graph is drawn.

#include "print/qvtpr16/PlotColumns.h"

#include "platform/framework/CFont.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <string>
#include <vector>

class CDC;
class CWnd;

namespace qvtp {

class CL_GRAPHIC {
public:
    static constexpr int kMaxCurves = 11;

    // Dashes: the horizontal one in 1/640 of the device width, the vertical one in 1/480 of its
    // height. In trace mode non-positive samples are gaps and the level axis reads "dB".
    CL_GRAPHIC(int left, int top, int width, int height, int horizontalDash, int verticalDash, int maxCurves, int traceMode);
    virtual ~CL_GRAPHIC() = default;
    CL_GRAPHIC(const CL_GRAPHIC&) = delete;
    CL_GRAPHIC& operator=(const CL_GRAPHIC&) = delete;

    virtual void Draw(CDC& dc, int keepBuffers, int solidGrid, int twoDecimals);
    virtual void DrawAxes(int solidGrid, int twoDecimals);
    virtual void DecimateCurve(int curve);

    // 0 once the maximum is reached.
    int AddCurve(const int* samples, int count, float first, float last, float threshold);
    int SetCurveStyle(int curve, int style, int width, COLORREF colour);
    void SetLevelRange(float minimum, float maximum, int resetView);
    void SetView(float distanceMin, float distanceMax, float levelMin, float levelMax, float distanceZoom, float levelZoom);
    void SetUnitLabels(const std::string& first, const std::string& second);
    void SetGridMode(int mode) { m_gridMode = mode; }
    void SetLevelScale(int scale) { m_levelScale = scale; }
    void SetDifferenceMode(int flag) { m_differenceMode = flag; }
    void SetFontShift(int shift) { m_fontShift = shift; }
    int GetFontShift() const { return m_fontShift; }
    // For the spectrum graph's own axes: drawn even without a curve, the distance labels scaled,
    // and two horizontal lines at levels of their own.
    void SetDrawAxesWithoutCurves(int flag) { m_drawAxesWithoutCurves = flag; }
    void SetLabelMultiplier(int multiplier) { m_labelMultiplier = multiplier; }
    void SetLevelLine(int line, int enabled, float level, int penStyle, int penWidth, COLORREF colour);
    // The device context the axes draw on until the next Draw.
    void SetTargetDC(CDC& dc) { m_dc = &dc; }

    // Repaints the plot, or the plot with its labels and units, of a window showing the graph.
    virtual void InvalidateGraph(HWND window, int withLabels, int erase);
    void InvalidateWindowGraph(CWnd* window, int withLabels, int erase);
    // Repaints the plot's columns between two distances.
    void InvalidateRange(HWND window, double x1, double x2, int erase);
    // The rectangles those repaint; the labels are measured on the device context.
    virtual RECT InvalidRect(CDC& dc, int withLabels);
    RECT RangeRect(double x1, double x2) const;

    void GetPlotRect(RECT& rect) const { rect = { m_left, m_top, m_right, m_bottom }; }
    void GetLevelView(float& minimum, float& maximum) const;
    void GetLevelLimits(float& minimum, float& maximum) const;
    void GetDistanceLimits(float& minimum, float& maximum) const;
    int GetCurveCount() const { return m_curveCount; }

    int DistanceToPixel(double x) const;
    int DistanceToSample(int curve, double x) const;
    double SampleIndexToDistance(int curve, int i) const;
    // (−16000, −16000) for a curve outside the view. The point stands on the top of the sample's
    // column, where a mark over it meets the curve.
    POINT SampleToPoint(int curve, int i) const;
    // The mean of the sample's column.
    double GetSampleValue(int curve, int i) const;
    // The level a pixel value above the plot bottom stands for is its inverse.
    int LevelToPixel(double level) const;

    static double NiceStep(double range);
    double NiceStepScaled(double range) const;
    // The texts under the distance ticks and left of the level ticks.
    std::string DistanceLabel(double value, double step) const;
    std::string LevelLabel(double value, int twoDecimals) const;

protected:
    struct Curve {
        const int* m_samples = nullptr;
        int m_count = 0;
        // Per column, in pixels above the plot bottom: the mean, and the lowest and highest sample.
        std::vector<int> m_pixels;
        std::vector<int> m_lows;
        std::vector<int> m_highs;
        int m_visible = 0;
        float m_first = 0.0f;
        float m_last = 0.0f;
        float m_samplesPerPixel = 1.0f;
        float m_pixelsPerSample = 1.0f;
        float m_threshold = 0.0f;
        int m_firstPixel = 0;
        int m_lastPixel = 0;
        int m_firstSample = 0;
        int m_lastSample = 0;
        float m_visibleStart = 0.0f;
        float m_visibleEnd = 0.0f;
        int m_penStyle = 0;
        int m_penWidth = 1;
        COLORREF m_penColour = 0;
    };

    struct LevelLine {
        int m_enabled = 0;
        float m_level = 0.0f;
        int m_penStyle = 0;
        int m_penWidth = 1;
        COLORREF m_colour = 0;
    };

    bool HasAnySamples() const;
    // The scale factors of the axes for the device context drawn on.
    struct Scale {
        double m_fontUnit = 1.0;
        double m_sx = 1.0;
        double m_sy = 1.0;
        bool m_scaled = false;
    };
    Scale AxisScale() const;
    void EnsureFonts(int fontUnit);
    void TextAt(int x, int y, const std::string& text, unsigned align);
    void DashedLine(int x0, int y0, int x1, int y1, int dash);
    // First grid value above the view minimum; `fromZero` starts a view at 0 on 0 itself.
    static double GridOffset(double minimum, double step, bool fromZero);
    float UnitsPerPixel() const;

    CDC* m_dc = nullptr;
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    int m_width;
    int m_height;
    int m_maxCurves;
    float m_distanceMin = 0.0f;
    float m_distanceMax = -999999.0f;
    float m_distanceZoom = 1.0f;
    float m_levelMin = 0.0f;
    float m_levelMax = 1.0f;
    float m_levelZoom = 1.0f;
    float m_dataMin = 0.0f;
    float m_dataMax = -9999999.0f;
    float m_rangeMin = 0.0f;
    float m_rangeMax = 1.0f;
    float m_unitsPerPixel = 1.0f;
    int m_levelScale = 1;
    int m_horizontalDash;
    int m_verticalDash;
    int m_curveCount = 0;
    std::string m_firstUnit;
    std::string m_secondUnit;
    int m_gridMode = 0;
    int m_traceMode;
    int m_differenceMode = 0;
    int m_fontShift = 0;
    std::array<Curve, kMaxCurves> m_curves;
    int m_drawAxesWithoutCurves = 0;
    int m_labelMultiplier = 1;
    std::array<LevelLine, 2> m_levelLines {};

private:
    // The column of the sample, its window replayed as the decimation cuts them.
    ColumnLevels SampleColumn(const Curve& curve, int i) const;
    void ComputeWindow(Curve& curve) const;
    void ComputeAll();
    void InterpolateCurve(Curve& curve) const;
    void DrawCurve(const Curve& curve, int shift);
    void DrawDotted(const Curve& curve, int shift);
    void DrawDifference();
    void DrawDistanceAxis(const Scale& scale, int solidGrid);
    void DrawLevelAxis(const Scale& scale, int solidGrid, int twoDecimals);
    int LevelUnitTop(const Scale& scale, int labelsTop, int unitHeight) const;

    CFont m_labelFont;
    CFont m_unitFont;
    int m_fontUnit = -1;
    int m_fontUnitShift = -1;
};

} // namespace qvtp
