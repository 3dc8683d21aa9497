#include "platform/modulebus/SimulatedOpticalSwitch.h"

#include <string>

namespace modulebus {

void SimulatedOpticalSwitch::setEnabled(bool enabled)
{
    std::lock_guard lock(m_mutex);
    m_enabled = enabled;
}

bool SimulatedOpticalSwitch::enabled() const
{
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

void SimulatedOpticalSwitch::requireEnabled() const
{
    if (!m_enabled)
        throw SwitchRefusal(SwitchRefusal::Reason::NotEnabled, "the optical switch " + m_setup.serialNumber + " is not enabled");
}

void SimulatedOpticalSwitch::moveTo(std::int32_t channel)
{
    std::lock_guard lock(m_mutex);
    requireEnabled();
    if (channel < 1 || channel > m_setup.channels)
        throw SwitchRefusal(SwitchRefusal::Reason::OutOfRange, "the optical switch " + m_setup.serialNumber + " has channels 1 to "
            + std::to_string(m_setup.channels) + ", not " + std::to_string(channel));
    m_position = channel;
    ++m_moves;
}

std::int32_t SimulatedOpticalSwitch::position() const
{
    std::lock_guard lock(m_mutex);
    return m_position;
}

void SimulatedOpticalSwitch::home()
{
    std::lock_guard lock(m_mutex);
    requireEnabled();
    m_position = 0;
    ++m_moves;
}

void SimulatedOpticalSwitch::selectInput(std::int32_t input)
{
    std::lock_guard lock(m_mutex);
    if (input < 1 || input > m_setup.inputs)
        throw SwitchRefusal(SwitchRefusal::Reason::OutOfRange, "the optical switch " + m_setup.serialNumber + " has inputs 1 to "
            + std::to_string(m_setup.inputs) + ", not " + std::to_string(input));
    m_input = input;
}

std::int32_t SimulatedOpticalSwitch::input() const
{
    std::lock_guard lock(m_mutex);
    return m_input;
}

std::int32_t SimulatedOpticalSwitch::moves() const
{
    std::lock_guard lock(m_mutex);
    return m_moves;
}

} // namespace modulebus
