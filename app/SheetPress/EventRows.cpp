#include "app/SheetPress/EventRows.h"

#include "app/SheetPress/SheetPressLanguage.h"

#include <cmath>

namespace shp {

std::string EventRowFormatter::Number(double position)
{
    if (position > m_limits.m_end)
        return {};
    return std::to_string(m_counter++);
}

std::string EventRowFormatter::TypeText(IEvent* event)
{
    auto physical = ComPtr<IEvent>(event).as<IPhysicalEvent>();
    if (!physical)
        return ShpString(3703);
    const long status = get(physical.get(), &IPhysicalEvent::get_Status);
    if (status & LaunchLevel)
        return ShpString(3700);
    if (status & EndOfFiber)
        return ShpString(3707);
    if (status & Echo)
        return ShpString(3708);
    switch (get(physical.get(), &IPhysicalEvent::get_Type)) {
    case PositiveSplice: return ShpString(3706);
    case NegativeSplice: return ShpString(3701);
    case Reflection: return ShpString(3702);
    case EndOfAnalysis: return ShpString(3704);
    case ContinuousFiber: return ShpString(3705);
    default: return {};
    }
}

int EventRowFormatter::StateOf(double value, double failLimit, double warningLimit) const
{
    using A = CSerializableSetupAcceptance;
    if (!m_acceptance || !std::isfinite(value))
        return 0;
    if (m_acceptance->Get(A::FailActive) && value > failLimit)
        return 2;
    if (m_acceptance->Get(A::WarningActive) && value > warningLimit)
        return 1;
    return 0;
}

EventStates EventRowFormatter::Evaluate(IEvent* event) const
{
    using A = CSerializableSetupAcceptance;
    EventStates states;
    if (!m_acceptance)
        return states;
    auto& fail = m_acceptance->GetFailThreshold(m_slot);
    auto& warning = m_acceptance->GetWarningThreshold(m_slot);
    if (auto physical = ComPtr<IEvent>(event).as<IPhysicalEvent>()) {
        const long status = get(physical.get(), &IPhysicalEvent::get_Status);
        if (status & LaunchLevel)
            return states;
        const bool reflective = get(physical.get(), &IPhysicalEvent::get_Type) == Reflection;
        const double loss = std::fabs(get(physical.get(), &IPhysicalEvent::get_Loss));
        if (reflective && m_acceptance->Get(A::ConnectorLossTest))
            states.m_loss = StateOf(loss, fail.m_connectorLoss, warning.m_connectorLoss);
        else if (!reflective && m_acceptance->Get(A::SpliceLossTest))
            states.m_loss = StateOf(loss, fail.m_spliceLoss, warning.m_spliceLoss);
        const double position = get(physical.get(), &IEvent::get_Position);
        if (reflective && m_acceptance->Get(A::ReflectanceTest) && position <= m_limits.m_end)
            states.m_reflectance = StateOf(get(physical.get(), &IPhysicalEvent::get_Reflectance), fail.m_reflectance,
                warning.m_reflectance);
    } else if (auto section = ComPtr<IEvent>(event).as<IFiberSection>()) {
        if (m_acceptance->Get(A::SectionAttenuationTest)) {
            double attenuation = 0.0;
            section->get_Attenuation(&attenuation);
            states.m_attenuation = StateOf(attenuation, fail.m_sectionAttenuation * 0.001, warning.m_sectionAttenuation * 0.001);
        }
    }
    return states;
}

} // namespace shp
