/*
 * Keeps one record per field name for the values that did not fit, and turns the records into
 * texts in the order the fields first failed.
 */
#include "files/TraceTranscoder/SorFieldFit.h"

namespace transcoder {

void SorFieldFit::note(std::string_view field, std::int64_t asked, std::int64_t written, std::int64_t lowest,
    std::int64_t highest)
{
    const auto same = std::find_if(m_clamps.begin(), m_clamps.end(), [&](const Clamp& c) { return c.field == field; });
    if (same != m_clamps.end()) {
        // The first misfit keeps its numbers and later ones are counted: three misfits of one
        // field end in "and 2 more of its values".
        ++same->more;
        return;
    }
    m_clamps.push_back({std::string(field), asked, written, lowest, highest});
}

std::vector<std::string> SorFieldFit::notes() const
{
    std::vector<std::string> texts;
    for (const auto& c : m_clamps) {
        auto text = "the SOR field " + c.field + " written as " + std::to_string(c.written) + " for "
            + std::to_string(c.asked) + " (it holds " + std::to_string(c.lowest) + " to " + std::to_string(c.highest)
            + ")";
        if (c.more > 0)
            text += ", and " + std::to_string(c.more) + " more of its values";
        texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace transcoder
