#pragma once
// The spectrum graph: a graph renderer whose own axes label the wavelengths and, under them, the
// same positions as optical frequencies, and draw two optional level lines. Printing draws it
// with the renderer's own axes; its own are for the screen.

#include "print/qvtpr16/CL_GRAPHIC.h"
#include "platform/physics/Units.h"

#include <string>

namespace qvtp {

class CTHzGraph : public CL_GRAPHIC {
public:
    CTHzGraph(int left, int top, int width, int height, int horizontalDash, int verticalDash, int maxCurves);

    // On the device context of the last Draw, or the one set with SetTargetDC.
    virtual void DrawAxes();
    using CL_GRAPHIC::DrawAxes;
    // What InvalidateGraph repaints: its own axes' labels and the frequency row.
    RECT InvalidRect(CDC& dc, int withLabels) override;

    // The frequency in THz of a wavelength in nm.
    static double Frequency(double wavelength) { return physics::kTerahertzNanometres / wavelength; }
    std::string HorizontalLabel(double value) const;
    std::string FrequencyLabel(double value) const;
    std::string VerticalLabel(double value) const;

    // 3 prints the frequency row.
    int m_axisMode = 3;
    std::string m_frequencyUnit = "THz";

private:
    struct Fonts;
    void DrawHorizontalTicks(double sx, double sy, int lineHeight);
    void DrawVerticalTicks(double sx, double sy);
    void DrawLevelLines();
};

} // namespace qvtp
