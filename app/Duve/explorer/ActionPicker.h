#pragma once
// The explorer's choices: from a seed, what to do next to what the screen shows. Mostly a gesture
// on a control of the window in front (quick taps most, and double taps, slow taps, drags and the
// wheel, drags more on the controls that are no standard control: the graph, the knobs); now and
// then one on a window under it (what a user taps while a question is open), a key, typed text
// or a wait, short mostly and sometimes long enough for a measurement. The same seed over the
// same screens makes the same choices.

#include "app/Duve/explorer/ExplorerAction.h"
#include "app/Duve/explorer/ScreenWindows.h"

#include <cstdint>
#include <random>

class ActionPicker {
public:
    explicit ActionPicker(std::uint64_t seed) : m_random(seed) { }

    ExplorerAction next(const ScreenWindows& screen);

private:
    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    template <typename T>
    const T& oneOf(const std::vector<T>& items) { return items[static_cast<std::size_t>(between(0, int(items.size()) - 1))]; }

    ExplorerAction gesture(const ScreenWindows& screen, const WindowFacts& window);
    ExplorerAction wait();
    ExplorerAction key();
    ExplorerAction typing();
    // A window the user would think of tapping; null when none.
    const WindowFacts* inFrontControl(const ScreenWindows& screen);
    const WindowFacts* underControl(const ScreenWindows& screen);

    std::mt19937_64 m_random;
};
