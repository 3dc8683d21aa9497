#pragma once
// A receive-fibres box description of the data model into the engine's own model.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/engine/ReceiveFibersBox.h"

#include <memory>

namespace event_solver {

// The whole model, read before anything is handed on: a failed read raises and leaves the
// caller's current model as it was. A missing part raises E_POINTER.
std::unique_ptr<ReceiveFibersBox::CBoxData> ConvertReceiveFibersBox(IReceiveFibersBoxData* description);

// "%04d-%02d-%02dT%02d:%02d:%02d"; none for a date the calendar cannot hold.
std::optional<std::string> FormatBoxDate(DATE date);

} // namespace event_solver
