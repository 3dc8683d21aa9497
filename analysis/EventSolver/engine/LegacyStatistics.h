#pragma once
// The small statistics the legacy detection engine shares between its measurements and passes.

namespace DuveLegacyAnalysis {

// The sample standard deviation of n values.
double StandardDeviation(const double* values, int n);
// The same from the sum and the sum of squares of n values.
double StandardDeviationOfSums(double sum, double squares, double n);
// Student's t by degrees of freedom: kind 1 is the table the fits use, kind 0 the narrower one of
// the end-of-fibre tests; any other kind gives 1.
double StudentT(int degrees, int kind);
// Samples an event spans for a pulse (ns) at a sampling period (s); 0 for a pulse or period that
// is not positive.
int GetEventWidth(double pulseWidth, double samplingPeriod, double factor);

} // namespace DuveLegacyAnalysis
