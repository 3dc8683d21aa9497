#pragma once
// One reflection peak of a legacy reflective event that holds several.

#include <memory>

namespace DuveLegacyAnalysis {

class CReflectiveBaseEvent {
public:
    virtual ~CReflectiveBaseEvent() = default;

    virtual std::unique_ptr<CReflectiveBaseEvent> Clone() const;
    virtual void SetReflectance(double value) { m_Reflectance = value; }
    virtual double GetReflectance() const { return m_Reflectance; }
    virtual void SetStart(int value) { m_Start = value; }
    virtual int GetStart() const { return m_Start; }
    virtual void SetKind(int value) { m_Kind = value; }
    virtual int GetKind() const { return m_Kind; }
    virtual void SetPeak(int value) { m_Peak = value; }
    virtual int GetPeak() const { return m_Peak; }

private:
    int m_Kind = 0;
    int m_Start = 0;
    int m_Peak = 0;               // index of the highest sample
    double m_Reflectance = -1000.0; // dB; -1000: none
};

} // namespace DuveLegacyAnalysis
