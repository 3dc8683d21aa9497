#pragma once
// An item of a bidirectional pair's event table: the merged event and, for each direction (A:
// the A-to-B trace, B: the B-to-A trace), its cursors, loss, attenuation and status. In a merged
// list the B side's cursors are in the A-to-B coordinates, so its cursor B normally lies before
// its cursor A.

#include "files/TraceTranscoder/FileModel/BaseEvent.h"

#include <cstdint>

namespace transcoder {

struct CBidirSide {
    std::int32_t subCursorA = 0;
    std::int32_t cursorA = 0;
    std::int32_t cursorB = 0;
    std::int32_t subCursorB = 0;
    double loss = kNoValue;
    double attenuation = kNoValue;
    std::uint32_t status = 0;
};

class CBidirEvent : public CBaseEvent {
public:
    const CBidirSide& SideA() const { return m_A; }
    const CBidirSide& SideB() const { return m_B; }
    // Values of a direction from an item of that direction's table.
    void SetSideA(const CBaseEvent& item) { m_A = sideOf(item); }
    void SetSideB(const CBaseEvent& item) { m_B = sideOf(item); }
    void SetSideA(const CBidirSide& side) { m_A = side; }
    void SetSideB(const CBidirSide& side) { m_B = side; }

    void CopyFrom(const CBaseEvent& other) override;
    std::unique_ptr<CBaseEvent> Clone() const override;

private:
    static CBidirSide sideOf(const CBaseEvent& item);

    CBidirSide m_A;
    CBidirSide m_B;
};

} // namespace transcoder
