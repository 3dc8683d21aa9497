#pragma once

#include "analysis/EventSolver/engine/Event.h"

namespace DuveSignalProcessing {

class CFiberSection : public CEvent {
public:
    CFiberSection() { m_IsPhysical = false; }
    ~CFiberSection() override = default;

    double m_Attenuation = 0.0; // as the measurement engine gives it
};

} // namespace DuveSignalProcessing
