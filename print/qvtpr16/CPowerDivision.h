#pragma once
// A power axis labelled in display values that carry an offset in dB (added to dBm, a gain on
// linear units) while its ticks sit at the stored values; and the lowest bound a power axis needs
// for a trace.

#include "print/qvtpr16/CDivision.h"

namespace qvtp {

class CPowerDivision : public qpg::CDivision {
public:
    // An unchanged unit marks nothing.
    HRESULT SetUnit(long unit) override;
    void SetOffset(double offset);

protected:
    void AdjustRange() override;
    double PositionValue(double v, bool zero) override;

private:
    double m_offset = 0.0;
};

// The highest multiple of 5 dB at or below the weakest positive sample under 1 µW (W), leaving
// out the first 200 and the last 1000 samples; -35 once that lies below -30 dBm.
float LowestPowerBound(const float* powers, long count);

} // namespace qvtp
