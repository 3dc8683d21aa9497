#pragma once
// The vertical division of a drift graph: grid lines aligned on a reference value, the line at
// the reference labelled with the reference and every other line with its deviation from it. No
// zero entry; the step is chosen again at every rebuild.

#include "print/qvtpr16/CDivision.h"

namespace qvtp {

class CReferenceDivision : public qpg::CDivision {
public:
    CReferenceDivision();
    // Marks nothing: the next rebuild that something else triggers shows it.
    void SetReference(double reference) { m_reference = reference; }

protected:
    void Recompute() override;
    BOOL BuildLevel(long level, double* step) override;
    // The reference as the labels show it.
    virtual double DisplayReference() const = 0;
    // The device y and label of the line at display value v, deviation d from the reference;
    // false when the line gets no entry.
    virtual bool Entry(double v, double d, long& y, double& value) = 0;

    double m_reference = 0.0;
};

} // namespace qvtp
