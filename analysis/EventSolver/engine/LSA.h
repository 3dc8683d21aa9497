#pragma once
// Least-squares straight line over a window of consecutive sample indexes [first, last].

#include <cstdint>

namespace DuveSignalProcessing {

class CLSA {
public:
    virtual ~CLSA() = default;

    void FitLine(int first, int last, const float* levels);
    // Raw samples times scale; the engine passes 1/1024 to fit in dB.
    void FitSamples(int first, int last, const std::uint16_t* samples, float scale);
    void ComputeResiduals(int first, int last, const float* levels);
    void ComputeSampleResiduals(int first, int last, const std::uint16_t* samples, float scale);

    double At(double offset) const { return m_Origin + offset * m_Slope; }

    double m_Slope = 0.0;  // per sample index
    double m_Mean = 0.0;
    double m_Origin = 0.0; // the line at the window's first index
    double m_MaxResidual = 0.0;
    double m_MinResidual = 0.0;
    double m_RmsResidual = 0.0;
    int m_Count = 0;
    int m_SignChanges = 0;

private:
    // block(k0, count, out) gives the residuals at window offsets k0 ... k0 + count − 1.
    template <typename Value, typename Block>
    void Residuals(int first, int last, Value value, Block block, bool countSigns);
};

} // namespace DuveSignalProcessing
