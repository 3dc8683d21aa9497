#pragma once
// The geometry of the time entry, in pixels (the control's and the background's scale): the size
// the font, the seconds format and the buttons need, where the buttons and the background go in
// the control, and the fields and separators in the background.

#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace xspinclock {

// Text measured in the background's font, the 2-pixel margins included where they belong.
struct TimeMeasures {
    int fieldH = 0; // "00" high + 2
    int fieldW = 0; // "00" wide + 2
    int sepW = 0;   // ":" wide
    int secW = 0;   // 0 in the seconds format, wide + 2
};

inline constexpr int kPx2 = 2;

// The size needed while an arrange runs; a non-zero height marks the arrange in progress.
struct NeededSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    // Adds, or raises to the value; false when a sum leaves 32 bits (the value stays).
    bool growWidth(std::int64_t value, bool add);
    bool growHeight(std::int64_t value, bool add);
};

// Clears the accumulator however the arrange ends, so a failed one never blocks the next.
class ArrangeScope {
public:
    explicit ArrangeScope(NeededSize& need) : m_need(need) { }
    ~ArrangeScope() { m_need = {}; }
    ArrangeScope(const ArrangeScope&) = delete;
    ArrangeScope& operator=(const ArrangeScope&) = delete;

private:
    NeededSize& m_need;
};

// Accumulates what the fields, the border and the buttons need (clientHeight: the control's
// client height now); false on an overflow.
bool AccumulateNeed(NeededSize& need, const TimeMeasures& m, long showFields, long buttons, bool border,
    int clientHeight);

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

struct ButtonPlaces {
    bool visible = true;
    std::optional<Box> up;
    std::optional<Box> down;
    Box background;
};
ButtonPlaces PlaceButtons(long buttons, int clientWidth, int clientHeight, int fieldH);

// Where txtField 1, 2, 3 ([0], [1], [2]) and lblSeparator 1, 2 go in the background's client area;
// a field not shown is null, a separator not shown too.
struct FieldPlaces {
    std::array<std::optional<Box>, 3> fields;
    std::array<std::optional<POINT>, 2> separators;
};
// showFields other than 7, 6 and 3 counts as 7.
long ArrangedShowFields(long showFields);
FieldPlaces PlaceFields(long showFields, const TimeMeasures& m, int backWidth, int backHeight);

} // namespace xspinclock
