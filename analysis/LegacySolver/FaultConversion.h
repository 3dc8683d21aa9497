#pragma once
// The engine's faults as the trace's new event table: physical events, their sub-events for the
// members of a group, and fibre sections, with types, status bits and sample cursors only.

#include "analysis/LegacySolver/LegacySolver.h"
#include "analysis/LegacySolver/engine/FaultList.h"

#include <optional>

namespace legacy_solver {

struct ConvertedFaults {
    ComPtr<IEventCollection> table;
    // The launch level, when a launch fault gave one: the trace's new injection level.
    std::optional<double> launchLevel;
};

ConvertedFaults ConvertFaults(ft_CL_FAULT_LIST& faults);

} // namespace legacy_solver
