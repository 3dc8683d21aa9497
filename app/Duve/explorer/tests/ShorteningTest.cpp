// A failing list of actions made shorter: what the failure needs is kept in its order, the rest
// goes, and the search stops when its time is up.

#include "app/Duve/explorer/Shortening.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each wait lasts as many milliseconds as its index, so the time also serves as a label that tells
// which actions are left after shortening.
std::vector<ExplorerAction> waits(int count)
{
    std::vector<ExplorerAction> actions;
    for (int i = 0; i < count; ++i) {
        ExplorerAction action;
        action.kind = ExplorerAction::Kind::Wait;
        action.milliseconds = i;
        actions.push_back(action);
    }
    return actions;
}

// Fails while the list holds those waits in that order.
StillFails holding(std::vector<int> needed, int* replays = nullptr)
{
    // The needed times are copied into the function, but the counter belongs to the caller and
    // must outlive it.
    return [needed, replays](const std::vector<ExplorerAction>& actions) {
        if (replays)
            ++*replays;
        auto at = actions.begin();
        for (int milliseconds : needed) {
            at = std::find_if(at, actions.end(), [&](const ExplorerAction& a) { return a.milliseconds == milliseconds; });
            if (at == actions.end())
                return false;
            // The next search starts behind the wait just found, which is what makes the order
            // count: for {3, 61}, a list holding 61 before 3 doesn't fail.
            ++at;
        }
        return true;
    };
}

std::vector<int> times(const std::vector<ExplorerAction>& actions)
{
    std::vector<int> found;
    for (const auto& action : actions)
        found.push_back(action.milliseconds);
    return found;
}

TEST(Shortening, KeepsWhatTheFailureNeedsInItsOrder)
{
    const auto later = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Two waits far apart, the last one alone, a list from which nothing can go, and a run of
    // neighbours.
    const struct {
        int count;
        std::vector<int> needed;
    } cases[] = {{100, {3, 61}}, {100, {99}}, {7, {0, 1, 2, 3, 4, 5, 6}}, {64, {10, 11, 12}}};
    for (const auto& c : cases) {
        int replays = 0;
        EXPECT_EQ(times(Shorten(waits(c.count), holding(c.needed, &replays), later)), c.needed);
        EXPECT_LT(replays, c.count * 4) << "far fewer replays than lists";
    }
    // A failure that needs no action at all still leaves one, not an empty list.
    EXPECT_EQ(Shorten(waits(20), [](const auto&) { return true; }, later).size(), 1u);
}

// With the deadline already past, the list comes back whole and the predicate isn't called even
// once.
TEST(Shortening, StopsWhenTheTimeIsUp)
{
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    int replays = 0;
    EXPECT_EQ(Shorten(waits(50), holding({3}, &replays), past).size(), 50u);
    EXPECT_EQ(replays, 0);
}

} // namespace
