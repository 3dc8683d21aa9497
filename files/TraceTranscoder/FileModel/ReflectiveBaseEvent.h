/*
 * Holds the type, position, peak and reflectance of a single reflection, with virtual setters so
 * that a derived class can notice a change before passing it on.
 */
#pragma once
// One reflection of an event that holds several (internal type 5).

#include <cstdint>
#include <memory>

namespace transcoder {

class CReflectiveBaseEvent {
public:
    virtual ~CReflectiveBaseEvent() = default;

    // Copies as this class, so a derived class must override it to keep its own fields in the
    // copy.
    virtual std::unique_ptr<CReflectiveBaseEvent> Clone() const { return std::make_unique<CReflectiveBaseEvent>(*this); }

    // 7 echo, 10 possible echo, 4 any other reflection.
    int GetType() const { return m_Type; }
    virtual void SetType(int value) { m_Type = value; }
    std::int32_t GetPositionIndex() const { return m_PositionIndex; }
    virtual void SetPositionIndex(std::int32_t value) { m_PositionIndex = value; }
    std::int32_t GetPeakIndex() const { return m_PeakIndex; }
    virtual void SetPeakIndex(std::int32_t value) { m_PeakIndex = value; }
    double GetReflectance() const { return m_Reflectance; }
    virtual void SetReflectance(double value) { m_Reflectance = value; }

private:
    int m_Type = 4;
    std::int32_t m_PositionIndex = 0;
    std::int32_t m_PeakIndex = 0;
    // -1000 stands for no reflectance, as in ReflectanceFromFile.
    double m_Reflectance = -1000.0;
};

} // namespace transcoder
