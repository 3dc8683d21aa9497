#pragma once

namespace DuveSignalProcessing {

// A reflection inside a physical event that holds several.
class CSubPhysicalEvent {
public:
    virtual ~CSubPhysicalEvent() = default;

    int m_PositionIndex = 0;
    int m_PeakPositionIndex = 0;
    double m_Reflectance = 0.0; // dB
    double m_Position = 0.0;    // m
    int m_Type = 0;
    int m_Status = 0;
    double m_PeakPositionIndexPosition = 0.0; // m
};

} // namespace DuveSignalProcessing
