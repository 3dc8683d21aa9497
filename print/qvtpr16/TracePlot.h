#pragma once
// A plain plot on the printer's device context for the report pages whose graph renderer is
// the library's own: a frame, ticks with labels, a dashed grid, curves decimated to the plot's
// columns, marker lines with their letters. Values outside the ranges are clipped to the plot.

#include "platform/win/WinTypes.h"
#include "platform/plotter/QpgInterfaces.h"

#include <functional>

#include <string>
#include <vector>

class CDC;

namespace qvtp {

class TracePlot {
public:
    // Device units.
    TracePlot(CDC& dc, RECT plot) : m_dc(dc), m_plot(plot) { }

    void SetRanges(double x0, double x1, double y0, double y1);
    bool HasRange() const { return m_x1 > m_x0 && m_y1 > m_y0; }
    void DrawFrame();
    // Ticks and labels at multiples of the step; dashed grid lines through the plot when asked.
    void DrawXTicks(double step, const char* format, bool grid);
    void DrawYTicks(double step, const char* format, bool grid);
    // A value mapper over the plot and its ranges, for divisions to place their entries by; the
    // caller releases it.
    qpg::IMapper* NewMapper() const;
    // The major entries of a division set on such a mapper: ticks, labels and grid lines.
    void DrawDivision(qpg::IDivision& division, bool vertical, const std::function<std::string(double)>& label, bool grid);
    void DrawUnits(const std::string& x, const std::string& y);
    // A text beside the plot's right edge, its top at y.
    void DrawLegend(int y, const std::string& text);
    // A run of a curve in one colour from point `from` to point `to`.
    void DrawRun(const std::vector<double>& x, const std::vector<double>& y, std::size_t from, std::size_t to, COLORREF colour);
    void DrawCurve(const std::vector<double>& x, const std::vector<double>& y, COLORREF colour);
    void DrawMarker(double x, const char* letter);
    int X(double value) const;
    int Y(double value) const;
    const RECT& Plot() const { return m_plot; }

private:
    void Text(int x, int y, const std::string& text, unsigned align);

    CDC& m_dc;
    RECT m_plot;
    double m_x0 = 0.0;
    double m_x1 = 1.0;
    double m_y0 = 0.0;
    double m_y1 = 1.0;
};

} // namespace qvtp
