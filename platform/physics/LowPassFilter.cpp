/*
 * Picks a row of fixed coefficients from the ratio of bandwidth to sampling rate, then runs it
 * over the samples as a single-precision recursive filter. The caller passes the gain separately
 * from the coefficients, and it scales only what is written out, never the fed-back outputs. Input
 * and output must be separate buffers, because earlier inputs are read again after outputs have
 * been written.
 */
#include "platform/physics/LowPassFilter.h"

#include <cmath>

namespace DuveSignalProcessing {

namespace {

struct FilterRow {
    double lowestRatio;
    LowPassCoefficients c;
};

LowPassCoefficients Full(int order, int delay, std::array<float, 4> a, std::array<float, 4> b, float gain)
{
    return {a, b, gain, order, delay};
}

// The rows of order 3 without delay: B = b, 2b, b.
LowPassCoefficients Symmetric(float a1, float a2, float b, float gain)
{
    // The gain brings a constant input back to its own level: in the 0.0624 row, 4b / (1 + a1 +
    // a2) is about 0.2, and times 5.0000663 that makes 1.
    return {{1.0f, a1, a2, 0.0f}, {b, 2.0f * b, b, 0.0f}, gain, 3, 0};
}

// Rows must stay in falling order of ratio, as the first one not above the wanted ratio is taken:
// 0.1 skips 0.124 and takes 0.0624.
const FilterRow kRows[] = {
    {0.49, Full(3, 1, {1.0f, 0.0f, -1.443443567e-27f, 0.0f}, {0.0f, 0.0053674108f, 8.1051263e-13f, 0.0f}, 186.30957f)},
    {0.248, Full(3, 1, {1.0f, -1.0319760e-4f, 1.0390593e-8f, 0.0f}, {0.0f, 0.54134083f, 0.0053115189f, 0.0f}, 1.8291276f)},
    {0.124, Full(4, 1, {1.0f, -0.073083021f, 0.0037370564f, -1.3768868e-4f},
                {0.0f, 0.60653073f, 0.49701390f, 0.062684655f}, 0.79788488f)},
    {0.0624, Symmetric(-0.45463625f, 0.053735830f, 0.029954582f, 5.0000663f)},
    {0.0312, Symmetric(-1.1866063f, 0.35546389f, 0.0084426934f, 5.0001116f)},
    {0.0156, Symmetric(-1.5823877f, 0.62741941f, 0.0022515827f, 5.0000129f)},
    {0.0078, Symmetric(-1.7883387f, 0.79997909f, 5.8207614e-4f, 4.9995227f)},
    {0.0039, Symmetric(-1.8935393f, 0.89649779f, 1.4802198e-4f, 4.9966292f)},
    {0.00195, Symmetric(-1.9465718f, 0.94731778f, 3.7325201e-5f, 4.9965692f)},
    {0.000975, Symmetric(-1.9732362f, 0.97342354f, 9.3716972e-6f, 4.9971972f)},
    {0.000488, Symmetric(-1.9866056f, 0.98665261f, 2.3480015e-6f, 4.9967403f)},
    {0.000244, Symmetric(-1.9932997f, 0.99331146f, 5.8763675e-7f, 4.9972525f)},
    {0.000122, Symmetric(-1.9966491f, 0.99665201f, 1.4698884e-7f, 4.9975071f)},
    {0.000061, Symmetric(-1.9983244f, 0.99832511f, 3.6757175e-8f, 4.9976344f)},
    {0.0, Symmetric(-1.9991648f, 0.99916500f, 9.1905390e-9f, 5.0056677f)},
};

} // namespace

std::optional<LowPassCoefficients> SelectLowPassCoefficients(double bandwidth, double samplingRate)
{
    const double r = bandwidth / samplingRate;
    // The negated test also rejects a ratio that is not a number.
    if (!(r < 1.0))
        return std::nullopt;
    for (const FilterRow& row : kRows) {
        if (r >= row.lowestRatio)
            return row.c;
    }
    // Reached only by a negative ratio, since the last row accepts 0 and up.
    return kRows[std::size(kRows) - 1].c;
}

void ApplyIirFilter(const LowPassCoefficients& c, float gain, const float* in, float* out, int count)
{
    if (count <= 0)
        return;
    const int N = c.order;
    std::array<float, 4> y{}; // y[k]: the output k steps back
    float last = 0.0f;
    for (int n = 0; n < count; ++n) {
        float sum = 0.0f;
        // The k <= n bound treats samples before the first as zero, so the output builds up from
        // rest.
        for (int k = 0; k < N && k <= n; ++k)
            sum = static_cast<float>(sum + c.B[static_cast<std::size_t>(k)] * in[n - k]);
        // The history has not been shifted yet, so y[k - 1] is the output k steps back. A[0] is
        // taken as 1 and not read.
        for (int k = 1; k < N && k <= n; ++k)
            sum = static_cast<float>(sum - c.A[static_cast<std::size_t>(k)] * y[static_cast<std::size_t>(k - 1)]);
        // Runs from the oldest down, so that no output is overwritten before it has been moved.
        for (int k = N - 1; k > 0; --k)
            y[static_cast<std::size_t>(k)] = y[static_cast<std::size_t>(k - 1)];
        y[0] = sum;
        last = gain * sum;
        if (n >= c.delay)
            out[n - c.delay] = last;
    }
    // The shift leaves the last places unwritten, so they repeat the final output: with a delay of
    // 1 and 5 samples, out[4] equals out[3].
    for (int n = count - c.delay; n < count; ++n)
        out[n] = last;
}

} // namespace DuveSignalProcessing
