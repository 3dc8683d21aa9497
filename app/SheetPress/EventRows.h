#pragma once
// The event rows of the report: the number of an event (none beyond the span end), its type
// text, and the pass/fail state of its loss, reflectance and attenuation.

#include "app/SheetPress/ReportCalls.h"

#include "app/SetupModel/CSerializableSetupAcceptance.h"

#include <string>

namespace shp {

struct EventStates {
    int m_loss = 0;
    int m_reflectance = 0;
    int m_attenuation = 0;
};

class EventRowFormatter {
public:
    EventRowFormatter(SpanLimits limits, CSerializableSetupAcceptance* acceptance, int slot)
        : m_limits(limits)
        , m_acceptance(acceptance)
        , m_slot(slot)
    {
    }

    // The next physical event's number; empty (and not counted) beyond the span end.
    std::string Number(double position);
    static std::string TypeText(IEvent* event);
    // Fail before warning; a reflectance beyond the span end is not checked.
    EventStates Evaluate(IEvent* event) const;
    void Restart() { m_counter = 1; }

private:
    int StateOf(double value, double failLimit, double warningLimit) const;

    SpanLimits m_limits;
    CSerializableSetupAcceptance* m_acceptance;
    int m_slot;
    int m_counter = 1;
};

} // namespace shp
