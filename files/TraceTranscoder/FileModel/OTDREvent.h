#pragma once
// An item of a trace's event table as the older formats keep it: every setter marks the field it
// changed, and the item reads and writes itself in both forms.

#include "files/TraceTranscoder/FileModel/BaseEvent.h"
#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>
#include <string>

namespace transcoder {

struct TraceFileFunctions;

class COTDREvent : public CBaseEvent {
public:
    void SetType(int value) override
    {
        if (marks(GetType(), value, 0x001))
            CBaseEvent::SetType(value);
    }
    void SetStatus(std::uint32_t value) override
    {
        if (marks(GetStatus(), value, 0x002))
            CBaseEvent::SetStatus(value);
    }
    void SetSubCursorA(std::int32_t value) override
    {
        if (marks(GetSubCursorA(), value, 0x004))
            CBaseEvent::SetSubCursorA(value);
    }
    void SetCursorA(std::int32_t value) override
    {
        if (marks(GetCursorA(), value, 0x008))
            CBaseEvent::SetCursorA(value);
    }
    void SetCursorB(std::int32_t value) override
    {
        if (marks(GetCursorB(), value, 0x010))
            CBaseEvent::SetCursorB(value);
    }
    void SetSubCursorB(std::int32_t value) override
    {
        if (marks(GetSubCursorB(), value, 0x020))
            CBaseEvent::SetSubCursorB(value);
    }
    void SetLoss(double value) override
    {
        if (marks(GetLoss(), value, 0x040))
            CBaseEvent::SetLoss(value);
    }
    void SetAttenuation(double value) override
    {
        if (marks(GetAttenuation(), value, 0x080))
            CBaseEvent::SetAttenuation(value);
    }
    void SetReflectance(double value) override
    {
        if (marks(GetReflectance(), value, 0x100))
            CBaseEvent::SetReflectance(value);
    }
    void SetCurveLevel(double value) override
    {
        if (marks(GetCurveLevel(), value, 0x200))
            CBaseEvent::SetCurveLevel(value);
    }
    void SetLocalNoise(double value) override
    {
        if (marks(GetLocalNoise(), value, 0x400))
            CBaseEvent::SetLocalNoise(value);
    }
    void SetNote(std::unique_ptr<CNoteRecord> note) override;
    std::unique_ptr<CReflectiveBaseEvent> NewSubEvent() const override;
    void CopyFrom(const CBaseEvent& other) override;
    std::unique_ptr<CBaseEvent> Clone() const override;

    bool IsModified() const;
    void SetModified(bool flag);
    std::uint32_t ModifiedBits() const { return m_ModifiedBits; }

    // 0, or 61445 when a value every item has is missing.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    // The attenuation and loss of a fibre section.
    void ReadSectionValues(const TraceFileFunctions& library);
    void ReadSectionValues(const CTreeAccess& tree, const std::string& path);
    void Write(const TraceFileFunctions& library) const;

private:
    // Whether the value differs from the held one; marks its bit when it does.
    template <class T>
    bool marks(T held, T value, std::uint32_t bit)
    {
        if (held == value)
            return false;
        m_ModifiedBits |= bit;
        return true;
    }

    std::uint32_t readEvent(const CTreeAccess& tree, const std::string& path);
    void readNoteText(std::string text);

    std::uint32_t m_ModifiedBits = 0;
};

} // namespace transcoder
