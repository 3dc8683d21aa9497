#pragma once
// Where two series of linear samples of one measurement (two gains, or the high- and the
// low-bandwidth copy of one gain) are both valid and agree, and the factor between them.
// Window times are acquisition times; a window stored into a record is in its connector time.

#include "platform/physics/LevelRatio.h"

#include <vector>

namespace DuveSignalProcessing {

class CAcquisitionRecord;

struct LineSums {
    int n = 0;
    double sx = 0.0, sxx = 0.0, sy = 0.0, sxy = 0.0;
    void Add(double x, double y)
    {
        ++n;
        sx += x;
        sxx += x * x;
        sy += y;
        sxy += x * y;
    }
    LineSums& operator+=(const LineSums& o)
    {
        n += o.n;
        sx += o.sx;
        sxx += o.sxx;
        sy += o.sy;
        sxy += o.sxy;
        return *this;
    }
};

void SolveLine(const LineSums& sums, double& slope, double& intercept);

// 0 not found, 1 found (B rescaled to A and its stitch window set), 2 B already has a window.
int FindOverlap(const CAcquisitionRecord& A, const std::vector<float>& a, CAcquisitionRecord& B, std::vector<float>& b,
    int mode, float threshold, bool retry);
// For a quiet gain saturated near the instrument: a single point where both agree.
int FindPointOverlap(const CAcquisitionRecord& A, const std::vector<float>& a, CAcquisitionRecord& B,
    const std::vector<float>& b);
// How the high gain takes over from the normal one where no stretch shows both valid.
struct Junction {
    int mode = 0;   // 0 a single point, 1 a blend over a dip, 2 a ramp in dB
    int first = 0;  // indexes on the noisier series' grid
    int second = 0;
};

// attenuation: the fibre's typical fall (dB per second). B's stitch window is set when found.
bool FindJunction(double attenuation, const CAcquisitionRecord& A, const std::vector<float>& a, CAcquisitionRecord& B,
    const std::vector<float>& b, Junction& junction);

} // namespace DuveSignalProcessing
