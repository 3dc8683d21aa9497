#pragma once
// Equal-width histogram over a sorted copy of values, giving the mean and spread of its
// dominant peak.

#include <vector>

namespace DuveSignalProcessing {

// Ascending, as std::sort orders them (equal values in any order), by radix: faster than comparing
// the thousands of values a histogram takes. Not for values that are not a number.
void SortAscending(std::vector<double>& values);

class CHistogram {
public:
    CHistogram(const double* values, int count);
    virtual ~CHistogram() = default;

    void Build(double minimum, double maximum, int bins);
    void FindPeakRange(int& low, int& high, int& peak) const;
    double PeakMean() const;
    double PeakSpread() const;

    const std::vector<int>& Bins() const { return m_Bins; }

private:
    double BinCentre(int bin) const { return m_Min + (bin + 0.5) * m_BinWidth; }

    std::vector<double> m_Values;
    std::vector<int> m_Bins;
    double m_Min = 0.0;
    double m_Max = 0.0;
    double m_BinWidth = 0.0;
};

} // namespace DuveSignalProcessing
