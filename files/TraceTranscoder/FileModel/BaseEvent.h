#pragma once
// An item of an internal event table: a fibre section (type 3) or an event, with its cursors as
// sample indexes, its values in dB (1000 for none, -1000 for no reflectance), its note record
// and its reflections.
//
// Internal types: 1 positive splice, 2 negative splice, 3 fibre section, 4 reflection,
// 5 reflective group, 6 end of analysis, 7 echo, 8 launch level, 9 continuous fibre,
// 10 possible echo.

#include "files/TraceTranscoder/FileModel/NoteRecord.h"
#include "files/TraceTranscoder/FileModel/ReflectiveBaseEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace transcoder {

inline constexpr int kSectionType = 3;
inline constexpr int kGroupType = 5;
inline constexpr int kLaunchType = 8;
inline constexpr double kNoValue = 1000.0;
inline constexpr double kNoReflectance = -1000.0;

// Internal status bits.
inline constexpr std::uint32_t kStatusEndOfFiber = 0x002;
inline constexpr std::uint32_t kStatusNewWhileTemplating = 0x008;
inline constexpr std::uint32_t kStatusAddedByUser = 0x010;
inline constexpr std::uint32_t kStatusSaturated = 0x040;
inline constexpr std::uint32_t kStatusSidesDiffer = 0x100;
inline constexpr std::uint32_t kStatusAddedForSpan = 0x200;
inline constexpr std::uint32_t kStatusAddedFromReference = 0x2000;

class CBaseEvent {
public:
    CBaseEvent() = default;
    CBaseEvent(const CBaseEvent&) = delete;
    CBaseEvent& operator=(const CBaseEvent&) = delete;
    virtual ~CBaseEvent() = default;

    // An event of type 1, 2, 4, 5, 8 or 10.
    bool IsEvent() const;
    bool HasSubEvents() const { return m_Type == kGroupType; }
    bool IsSection() const { return m_Type == kSectionType; }

    int GetType() const { return m_Type; }
    virtual void SetType(int value) { m_Type = value; }
    std::uint32_t GetStatus() const { return m_Status; }
    virtual void SetStatus(std::uint32_t value) { m_Status = value; }
    std::int32_t GetSubCursorA() const { return m_SubCursorA; }
    virtual void SetSubCursorA(std::int32_t value) { m_SubCursorA = value; }
    std::int32_t GetCursorA() const { return m_CursorA; }
    virtual void SetCursorA(std::int32_t value) { m_CursorA = value; }
    std::int32_t GetCursorB() const { return m_CursorB; }
    virtual void SetCursorB(std::int32_t value) { m_CursorB = value; }
    std::int32_t GetSubCursorB() const { return m_SubCursorB; }
    virtual void SetSubCursorB(std::int32_t value) { m_SubCursorB = value; }
    std::int32_t GetLength() const { return m_CursorB - m_CursorA; }
    double GetLoss() const { return m_Loss; }
    virtual void SetLoss(double value) { m_Loss = value; }
    double GetAttenuation() const { return m_Attenuation; }
    virtual void SetAttenuation(double value) { m_Attenuation = value; }
    double GetReflectance() const { return m_Reflectance; }
    virtual void SetReflectance(double value) { m_Reflectance = value; }
    double GetCurveLevel() const { return m_CurveLevel; }
    virtual void SetCurveLevel(double value) { m_CurveLevel = value; }
    double GetLocalNoise() const { return m_LocalNoise; }
    virtual void SetLocalNoise(double value) { m_LocalNoise = value; }

    const CNoteRecord* GetNote() const { return m_Note.get(); }
    virtual void SetNote(std::unique_ptr<CNoteRecord> note) { m_Note = std::move(note); }
    // The note record, created (mark 0, no text) when the item has none.
    CNoteRecord& Note();
    std::uint32_t Mark() const { return m_Note ? m_Note->mark : 0; }

    int GetSubEventCount() const { return static_cast<int>(m_SubEvents.size()); }
    CReflectiveBaseEvent* GetSubEvent(int index) const;
    void AddSubEvent(std::unique_ptr<CReflectiveBaseEvent> sub) { m_SubEvents.push_back(std::move(sub)); }
    void RemoveSubEvent(int index);
    virtual std::unique_ptr<CReflectiveBaseEvent> NewSubEvent() const { return std::make_unique<CReflectiveBaseEvent>(); }

    // Every value, the note record and copies of the sub-events of another item.
    virtual void CopyFrom(const CBaseEvent& other);
    virtual std::unique_ptr<CBaseEvent> Clone() const;

protected:
    std::vector<std::unique_ptr<CReflectiveBaseEvent>>& subEvents() { return m_SubEvents; }

private:
    int m_Type = 0;
    std::uint32_t m_Status = 0;
    std::int32_t m_SubCursorA = 0;
    std::int32_t m_CursorA = 0;
    std::int32_t m_CursorB = 0;
    std::int32_t m_SubCursorB = 0;
    double m_Loss = kNoValue;
    double m_Attenuation = kNoValue;
    double m_Reflectance = kNoReflectance;
    double m_CurveLevel = kNoValue;
    double m_LocalNoise = kNoValue;
    std::unique_ptr<CNoteRecord> m_Note;
    std::vector<std::unique_ptr<CReflectiveBaseEvent>> m_SubEvents;
};

} // namespace transcoder
