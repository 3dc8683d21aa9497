/*
 * Computes spread, Student's t and event width from plain arguments, with no state kept between
 * calls. Both deviation functions end in the one that takes sums, so a caller with running sums
 * gets the same result as one with an array. The t values come from step tables.
 */
#include "analysis/EventSolver/engine/LegacyStatistics.h"

#include "analysis/EventSolver/engine/EngineMath.h"

#include <cmath>
#include <iterator>

namespace DuveLegacyAnalysis {

namespace {

struct StudentRow {
    int upTo; // the row serves degrees up to this value
    double t;
};

constexpr StudentRow kStudentFits[] = {{1, 318.31}, {2, 23.326}, {3, 10.213}, {4, 7.173}, {5, 5.893}, {6, 5.208},
    {7, 4.785}, {8, 4.501}, {9, 4.297}, {10, 4.144}, {11, 4.025}, {12, 3.93}, {13, 3.852}, {14, 3.787},
    {15, 3.733}, {16, 3.686}, {17, 3.646}, {18, 3.61}, {19, 3.579}, {29, 3.552}, {39, 3.385}, {59, 3.307},
    {119, 3.232}, {120, 3.16}};
constexpr double kStudentFitsBeyond = 3.09;

// Degrees 0 and 2 share the first value of this table.
constexpr StudentRow kStudentEnd[] = {{0, 9.9248}, {1, 63.656}, {2, 9.9248}, {3, 5.84}, {4, 4.603}, {5, 4.032},
    {10, 3.169}, {20, 2.845}, {30, 2.75}, {40, 2.704}, {60, 2.66}, {100, 2.63}, {120, 2.617}};
constexpr double kStudentEndBeyond = 2.576;

// Rows must stay in ascending upTo, because the first row that covers the degrees wins. With the
// fit table, 25 degrees passes the row for 19 and takes 3.552 from the row for 29; 121 falls
// through to beyond.
template <std::size_t N>
double LookUp(const StudentRow (&rows)[N], int degrees, double beyond)
{
    for (const StudentRow& row : rows)
        if (degrees <= row.upTo)
            return row.t;
    return beyond;
}

} // namespace

double StandardDeviation(const double* values, int n)
{
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += values[i];
        squares += values[i] * values[i];
    }
    return StandardDeviationOfSums(sum, squares, n);
}

double StandardDeviationOfSums(double sum, double squares, double n)
{
    if (n < 2.0)
        return 0.0;
    // Rounding can push the difference slightly below zero when the values are nearly equal; fabs
    // keeps the root from becoming NaN. Values 1, 2, 3 give (14 - 36 / 3) / 2 = 1.
    return std::sqrt(std::fabs((squares - sum * sum / n) / (n - 1.0)));
}

double StudentT(int degrees, int kind)
{
    if (kind == 1)
        return LookUp(kStudentFits, degrees, kStudentFitsBeyond);
    if (kind == 0)
        return LookUp(kStudentEnd, degrees < 0 ? 0 : degrees, kStudentEndBeyond);
    return 1.0;
}

int GetEventWidth(double pulseWidth, double samplingPeriod, double factor)
{
    if (!(pulseWidth > 0.0) || !(samplingPeriod > 0.0))
        return 0;
    const double q = pulseWidth * 1e-9 / samplingPeriod; // the pulse in samples
    // The pulse width cancels out of the first term, which leaves 10 ns of samples times factor; a
    // third of the pulse is added. For 100 ns at 1 ns and factor 1 that is 10 + 33.3 samples
    // before truncation.
    return DuveSignalProcessing::TruncIndex(q * (10000.0 / pulseWidth) * 0.001 * factor + q / 3.0);
}

} // namespace DuveLegacyAnalysis
