/*
 * Adds modified bits to a bidirectional event and lets it be kept in a key tree. The cursor and
 * note setters override the base ones to record a change before passing the value on, so calls
 * made through a base reference are tracked as well.
 */
#pragma once
// An item of a bidirectional pair's table as the older tree layout keeps it.

#include "files/TraceTranscoder/FileModel/BidirEvent.h"
#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <string>

namespace transcoder {

class COTDRBidirEvent : public CBidirEvent {
public:
    // The comparison has to come before the base setter stores the value; afterwards old and new
    // would be equal and nothing would be marked.
    void SetSubCursorA(std::int32_t value) override { mark(GetSubCursorA() != value, 0x01); CBidirEvent::SetSubCursorA(value); }
    void SetCursorA(std::int32_t value) override { mark(GetCursorA() != value, 0x02); CBidirEvent::SetCursorA(value); }
    void SetCursorB(std::int32_t value) override { mark(GetCursorB() != value, 0x04); CBidirEvent::SetCursorB(value); }
    void SetSubCursorB(std::int32_t value) override { mark(GetSubCursorB() != value, 0x08); CBidirEvent::SetSubCursorB(value); }
    void SetNote(std::unique_ptr<CNoteRecord> note) override
    {
        // A note is marked without comparison, even if it equals the held one.
        mark(true, 0x10);
        CBidirEvent::SetNote(std::move(note));
    }
    std::unique_ptr<CBaseEvent> Clone() const override;

    bool IsModified() const { return m_ModifiedBits != 0; }
    // 32 lies outside the setters' bits 0x01 to 0x10, so it marks the event as a whole without
    // naming a field.
    void SetModified(bool flag) { m_ModifiedBits = flag ? 32 : 0; }

    // 0, or 61445 when the type or a cursor is missing.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;

private:
    void mark(bool changed, std::uint32_t bit)
    {
        if (changed)
            m_ModifiedBits |= bit;
    }

    std::uint32_t m_ModifiedBits = 0;
};

} // namespace transcoder
