/*
 * Repeats the scan until ScanWindow reports the end, and only then evaluates, releases the buffers
 * and appends the faults.
 */
#include "analysis/LegacySolver/engine/RunDetector.h"

#include "analysis/LegacySolver/engine/Detector.h"

namespace legacy_solver {

void RunDetector(ft_TRACE_INPUT& input, ft_CL_FAULT_LIST& faults)
{
    ft_CL_DETECTOR detector(input);
    while (!detector.ScanWindow()) {
    }
    detector.Evaluate(1);
    detector.ReleaseWorkBuffers();
    detector.AppendFaults(faults);
}

} // namespace legacy_solver
