/*
 * Cuts one run of neighbouring actions at a time; a cut that still fails replaces the list, and a
 * round without one doubles the number of parts.
 */
#include "app/Duve/explorer/Shortening.h"

#include <algorithm>

std::vector<ExplorerAction> Shorten(std::vector<ExplorerAction> actions, const StillFails& stillFails,
    std::chrono::steady_clock::time_point giveUp)
{
    std::size_t parts = 2;
    while (actions.size() >= 2 && std::chrono::steady_clock::now() < giveUp) {
        parts = std::min(parts, actions.size());
        bool shortened = false;
        for (std::size_t part = 0; part < parts && std::chrono::steady_clock::now() < giveUp; ++part) {
            // Five actions in two parts split as 0-2 and 2-5; parts never exceeds the size, so no
            // part is empty.
            const std::size_t from = actions.size() * part / parts;
            const std::size_t to = actions.size() * (part + 1) / parts;
            std::vector<ExplorerAction> without(actions.begin(), actions.begin() + std::ptrdiff_t(from));
            without.insert(without.end(), actions.begin() + std::ptrdiff_t(to), actions.end());
            if (stillFails(without)) {
                actions = std::move(without);
                // One part fewer keeps the remaining parts about the same size.
                parts = std::max<std::size_t>(parts - 1, 2);
                shortened = true;
                break;
            }
        }
        if (shortened)
            continue;
        // Each part was already a single action.
        if (parts >= actions.size())
            break;
        parts = std::min(actions.size(), parts * 2);
    }
    return actions;
}
