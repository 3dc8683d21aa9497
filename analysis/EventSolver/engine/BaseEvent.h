#pragma once
// An element of the legacy engine's event list: a fibre section or an event, positions in sample
// indexes, levels, losses and reflectances in dB. 1000 marks a loss, attenuation, level or noise
// that does not exist, -1000 a missing reflectance.

#include "analysis/EventSolver/engine/LegacyUnits.h"
#include "analysis/EventSolver/engine/ReflectiveBaseEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DuveLegacyAnalysis {

enum ELegacyEventType : int {
    NegativeLossSplice = 1,
    PositiveLossSplice = 2,
    Section = 3,
    Reflection = 4,
    MultiReflection = 5,
    EndOfAnalysis = 6,
    Echo = 7,
    Launch = 8,
    ContinuousFiber = 9,
    PossibleEcho = 10,
};

enum ELegacyEventStatus : std::uint32_t {
    StatusEndOfFiber = 0x2,
    StatusAttenuationOutOfRange = 0x4,
    StatusNewWhileTemplating = 0x8,
    StatusAddedByUser = 0x10,
    StatusUnconfirmedSplice = 0x20,
    StatusSaturated = 0x40,
    StatusAddedForSpan = 0x200,
    StatusAddedFromReference = 0x2000,
};


// What an event of the engine event list carries into the legacy list and back unchanged.
struct CCommentRecord {
    std::optional<std::string> text;
    bool spanStart = false;
    bool spanEnd = false;
};

class CBaseEvent {
public:
    CBaseEvent() = default;
    CBaseEvent(const CBaseEvent&) = delete;
    CBaseEvent& operator=(const CBaseEvent&) = delete;
    virtual ~CBaseEvent() = default;

    // Every field but the comment, which becomes none; the source's sub-events are appended.
    virtual void Assign(const CBaseEvent& event);
    virtual bool HasLoss() const;
    virtual bool IsReflective() const;
    virtual bool IsSplice() const { return m_Type == NegativeLossSplice || m_Type == PositiveLossSplice; }
    virtual bool HasSubReflections() const { return m_Type == MultiReflection; }
    virtual bool IsSection() const { return m_Type == Section; }
    virtual std::unique_ptr<CBaseEvent> Clone() const;

    virtual void SetType(int value) { m_Type = value; }
    virtual int GetType() const { return m_Type; }
    virtual void SetStatus(std::uint32_t value) { m_Status = value; }
    virtual std::uint32_t GetStatus() const { return m_Status; }
    virtual void SetLeftCursor(int value) { m_LeftCursor = value; }
    virtual int GetLeftCursor() const { return m_LeftCursor; }
    virtual void SetStart(int value) { m_Start = value; }
    virtual int GetStart() const { return m_Start; }
    virtual void SetEnd(int value) { m_End = value; }
    virtual int GetEnd() const { return m_End; }
    virtual void SetRightCursor(int value) { m_RightCursor = value; }
    virtual int GetRightCursor() const { return m_RightCursor; }
    virtual int GetLength() const { return m_End - m_Start; }
    virtual void SetLoss(double value) { m_Loss = value; }
    virtual double GetLoss() const { return m_Loss; }
    virtual void SetAttenuation(double value) { m_Attenuation = value; }
    virtual double GetAttenuation() const { return m_Attenuation; }
    virtual void SetReflectance(double value) { m_Reflectance = value; }
    virtual double GetReflectance() const { return m_Reflectance; }
    virtual void SetLevel(double value) { m_Level = value; }
    virtual double GetLevel() const { return m_Level; }
    virtual void SetNoise(double value) { m_Noise = value; }
    virtual double GetNoise() const { return m_Noise; }
    virtual void SetComment(std::shared_ptr<const CCommentRecord> value) { m_Comment = std::move(value); }
    virtual const CCommentRecord* GetComment() const { return m_Comment.get(); }

    virtual void AddSubEvent(std::unique_ptr<CReflectiveBaseEvent> sub) { m_SubEvents.push_back(std::move(sub)); }
    virtual void RemoveSubEvent(int index);
    virtual int GetSubEventCount() const { return static_cast<int>(m_SubEvents.size()); }
    virtual CReflectiveBaseEvent* GetSubEvent(int index) const;
    virtual void SortSubEvents();
    virtual std::unique_ptr<CReflectiveBaseEvent> NewSubEvent() const;

    bool HasStatus(std::uint32_t bits) const { return (m_Status & bits) != 0; }
    void AddStatus(std::uint32_t bits) { m_Status |= bits; }
    void ClearStatus(std::uint32_t bits) { m_Status &= ~bits; }

private:
    std::vector<std::unique_ptr<CReflectiveBaseEvent>> m_SubEvents;
    int m_Type = 0;
    std::uint32_t m_Status = 0;
    int m_LeftCursor = 0;
    int m_Start = 0;
    int m_End = 0;
    int m_RightCursor = 0;
    double m_Loss = kNoValue;        // dB, positive for a drop; a section's attenuation times its length
    double m_Attenuation = kNoValue; // dB per sample, positive for a normal fibre
    double m_Reflectance = kNoReflectance;
    double m_Level = kNoValue;       // dB at the start
    double m_Noise = kNoValue;       // dB
    std::shared_ptr<const CCommentRecord> m_Comment;
};

} // namespace DuveLegacyAnalysis
