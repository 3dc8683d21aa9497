#pragma once
// The SOR file's integer fields are narrower than the document's values: -72 dB as a reflectance
// threshold is 72000 thousandths, past the 65535 its unsigned 16-bit field holds. A value a field
// cannot hold is written as the nearest one it can, and noted for the save to report, instead of
// wrapping into a wrong value that every reader then takes for the truth.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace transcoder {

class SorFieldFit {
public:
    // `field` names the block and the field, as "FxdParams.ReflectanceThreshold".
    template <std::integral Field>
    Field fit(std::string_view field, std::int64_t value)
    {
        static_assert(sizeof(Field) < sizeof(std::int64_t), "the file's integer fields are at most 32 bits");
        constexpr std::int64_t lowest = std::numeric_limits<Field>::min();
        constexpr std::int64_t highest = std::numeric_limits<Field>::max();
        const auto held = std::clamp(value, lowest, highest);
        if (held != value)
            note(field, value, held, lowest, highest);
        return static_cast<Field>(held);
    }

    // One text per field clamped: the first value asked for and the one written, with how many
    // more of that field (the key events') did not fit either.
    std::vector<std::string> notes() const;

private:
    struct Clamp {
        std::string field;
        std::int64_t asked = 0;
        std::int64_t written = 0;
        std::int64_t lowest = 0;
        std::int64_t highest = 0;
        int more = 0;
    };

    void note(std::string_view field, std::int64_t asked, std::int64_t written, std::int64_t lowest,
        std::int64_t highest);

    std::vector<Clamp> m_clamps;
};

} // namespace transcoder
