#pragma once
// The fixed tables and timing formulas behind an acquisition window: phases and added samples
// from the sampling resolution tables, the receiver delay, the minimum repetition period, the
// padding of a shot to a period, the duration model of one shot and the averages that fit a time.
// Only tables 0 (standard), 1 (high resolution) and 2 (real time) of the 128 k memory are product
// data known to this engine; the others answer as tables whose every cell is forbidden.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/AcquisitionWindow.h"

namespace module_orcad {

struct SamplingCell {
    BYTE Phases;
    BYTE AddedSamples;
};

inline constexpr int kSamplingTables = 12;
inline constexpr int kSamplingRows = 10;
inline constexpr int kSamplingColumns = 11;

// The cell of a table (0 to 11), 0/0 where the table forbids the combination or is not known.
SamplingCell SamplingTableCell(int table, int row, int column);
// The table the calibration chooses for a laser and a kind of acquisition.
int SelectSamplingTable(const CCalibration& calibration, const CLaser& laser, bool realTime, bool highResolution);
// Phases and added samples of the window; 0xC0047009 for a total time beyond the tables or a
// forbidden cell.
void SelectSamplingResolution(const CCalibration& calibration, double pulseWidth, const CLaser& laser,
    double totalTime, bool realTime, bool highResolution, AcquisitionWindow& window);
double GetMaxVampDelay(const CCalibration& calibration);
double GetMinimumRepetitionPeriod(double wavelength, int fiberCode, double pulseWidth, double loss, double margin,
    double maximumDutyCycle);
double PadRepetitionPeriod(const CCalibration& calibration, AcquisitionWindow& window, double period);
double GetShotSampleCount(const CCalibration& calibration, const AcquisitionWindow& window);
void ComputeAveragesForTime(const CCalibration& calibration, AcquisitionWindow& window, double time);
void ApplyTzMinimumDepp(const CCalibration& calibration, BYTE tzCode, AcquisitionWindow& window);

} // namespace module_orcad
