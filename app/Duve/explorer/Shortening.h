#pragma once
// A failing list of actions made shorter: parts of it left out, halves first, then quarters and
// so on down to single actions (delta debugging), each shorter list kept when its replay still
// fails the same way; until nothing more can go or the time is up.

#include "app/Duve/explorer/ExplorerAction.h"

#include <chrono>
#include <functional>
#include <vector>

using StillFails = std::function<bool(const std::vector<ExplorerAction>&)>;

std::vector<ExplorerAction> Shorten(std::vector<ExplorerAction> actions, const StillFails& stillFails,
    std::chrono::steady_clock::time_point giveUp);
