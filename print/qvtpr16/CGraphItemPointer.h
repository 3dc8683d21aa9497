#pragma once
// A pointer over a graph: a short line of its length hanging from its area's top with a head at
// its lower end, for the markers that only point at a place.

#include "print/qvtpr16/CGraphItemMarker.h"

namespace qvtp {

class CGraphItemPointer : public CGraphItemMarker {
public:
    void Draw(CDC& dc) override;

    int m_length = 120;
};

} // namespace qvtp
