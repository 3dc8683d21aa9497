#pragma once
// The state of one simulated optical switch: enabled or not, the channel and the input it is set
// to. Programs in other threads move it; each change is whole.

#include "platform/modulebus/OpticalSwitchSetup.h"

#include <mutex>
#include <stdexcept>

namespace modulebus {

// A request the switch refuses: a channel or input it does not have, a move while disabled.
class SwitchRefusal : public std::runtime_error {
public:
    enum class Reason { NotEnabled, OutOfRange };
    SwitchRefusal(Reason reason, const std::string& what) : std::runtime_error(what), m_reason(reason) { }
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

class SimulatedOpticalSwitch {
public:
    explicit SimulatedOpticalSwitch(OpticalSwitchSetup setup) : m_setup(std::move(setup)) { }

    const OpticalSwitchSetup& setup() const { return m_setup; }

    void setEnabled(bool enabled);
    bool enabled() const;
    // Channels count from 1; throws SwitchRefusal for another channel or while disabled.
    void moveTo(std::int32_t channel);
    // 0 until the first move or after Home.
    std::int32_t position() const;
    // Back to no channel; throws SwitchRefusal while disabled.
    void home();
    // Inputs count from 1.
    void selectInput(std::int32_t input);
    std::int32_t input() const;
    // Moves made, for the tests and the diagnostics.
    std::int32_t moves() const;

private:
    void requireEnabled() const;

    const OpticalSwitchSetup m_setup;
    mutable std::mutex m_mutex;
    bool m_enabled = false;
    std::int32_t m_position = 0;
    std::int32_t m_input = 1;
    std::int32_t m_moves = 0;
};

} // namespace modulebus
