#pragma once
// A merged fibre section of the bidirectional analysis, with the section as seen from each end.

#include "analysis/EventSolver/engine/FiberSection.h"

namespace DuveSignalProcessing {

class CBidirFiberSection : public CFiberSection {
public:
    ~CBidirFiberSection() override = default;

    CFiberSection m_SectionAB;
    CFiberSection m_SectionBA;
};

} // namespace DuveSignalProcessing
