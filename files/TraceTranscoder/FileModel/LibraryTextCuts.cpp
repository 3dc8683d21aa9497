/*
 * Collects messages about shortened texts in a list that the saving code supplies, without passing
 * that list through each write call. A thread-local pointer leads to the innermost living
 * collector, and without one a cut goes unrecorded.
 */
#include "files/TraceTranscoder/FileModel/LibraryTextCuts.h"

#include <algorithm>
#include <cstring>

namespace transcoder {

namespace {

thread_local LibraryTextCuts* t_current = nullptr;

} // namespace

// Keeps references only, so the list and the widths must outlive this object. Collectors nest, and
// must end in reverse order on the thread that made them.
LibraryTextCuts::LibraryTextCuts(std::vector<std::string>& cuts, const FormatTextWidths& format)
    : m_cuts(cuts), m_format(format), m_previous(t_current)
{
    t_current = this;
}

LibraryTextCuts::~LibraryTextCuts()
{
    t_current = m_previous;
}

void LibraryTextCuts::note(const char* field, std::size_t kept, std::size_t given)
{
    if (!t_current)
        return;
    if (const auto width = t_current->m_format.find(field); width != t_current->m_format.end())
        kept = std::min(kept, width->second);
    // An empty text stops here, since 0 of 0 is no loss.
    if (kept >= given)
        return;
    auto& cuts = t_current->m_cuts;
    const std::string prefix = std::string("the ") + field + " ";
    if (std::any_of(cuts.begin(), cuts.end(), [&](const std::string& cut) { return cut.starts_with(prefix); }))
        return;
    const std::string length = std::to_string(given) + " characters";
    // With 30 of 40 kept by the record and a width of 20, "job number" gives "the job number cut
    // to 20 of its 40 characters"; a width of 0 gives "left out (40 characters)".
    cuts.push_back(prefix + (kept == 0 ? "left out (" + length + ")" : "cut to " + std::to_string(kept) + " of its " + length));
}

void WriteLibraryText(void (*set)(const char*), const char* (*get)(), const std::string& text, const char* field)
{
    set(text.c_str());
    const char* kept = get();
    const std::size_t length = kept ? std::strlen(kept) : 0;
    // The library stops at the first NUL as the field does.
    LibraryTextCuts::note(field, length, std::strlen(text.c_str()));
}

} // namespace transcoder
