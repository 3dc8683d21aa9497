#pragma once
// The power drift division: deviations from the reference power, with an optional display
// offset in dB that shifts the reference's label (dBm) or scales the values (mW).

#include "print/qvtpr16/CReferenceDivision.h"

namespace qvtp {

class CDriftDivision : public CReferenceDivision {
public:
    // An unchanged spacing marks nothing.
    HRESULT SetMinSpacing(long spacing) override;
    void SetOffset(double offset);

protected:
    void AdjustRange() override;
    double DisplayReference() const override;
    bool Entry(double v, double d, long& y, double& value) override;

private:
    double m_offset = 0.0;
};

} // namespace qvtp
