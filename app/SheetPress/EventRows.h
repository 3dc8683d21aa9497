#pragma once
// The cells of the report's event rows: the number of an event (none outside the span), its
// location, type text and values, written with the general setup's resolutions. The report's
// own build of the event-row formatter of the main program's print front end.

#include "app/SheetPress/ReportCalls.h"

#include "print/qvtpr16/EventTableLayout.h"

#include <string>

class CDistanceUnit;
class CSrzSetupGeneral;

namespace shp {

class EventRowFormatter {
public:
    EventRowFormatter(const CDistanceUnit& unit, const CSrzSetupGeneral* general) : m_unit(unit), m_general(general) { }

    // Empty (and not counted) for an item that is no physical event or lies outside the span;
    // " ?" for an event new while templating, " X" for the end of analysis, else the counter
    // ("%2d"), starred for an event added by the user, for a span or from a reference.
    std::string Number(IEvent* item, const SpanLimits& limits);
    std::string BidirNumber(IBidirectionalEvent* item);
    void Restart() { m_counter = 1; }

    std::string Location(double metres) const;
    std::string TypeText(IEvent* item) const;
    std::string BidirTypeText(IBidirectionalEvent* item) const;
    // An event's or a section's loss.
    std::string Loss(double loss) const;
    // A reflective event's reflectance, " >" before a saturated one; empty for other items.
    std::string Reflectance(IEvent* item) const;
    std::string SubEventReflectance(ISubEvent* sub) const;
    // Per metre in the data model, per kilometre in the table.
    std::string Attenuation(double dBPerMetre) const;
    std::string Cumulative(double loss) const;

    const qvtp::AttenuationUnit& AttenuationColumn() const { return m_attenuation; }

private:
    int Decimals(int quantity) const;
    std::string Reflectance(double value, long type, long status, bool rounded) const;

    const CDistanceUnit& m_unit;
    const CSrzSetupGeneral* m_general;
    qvtp::AttenuationUnit m_attenuation { "km", 1000.0 };
    int m_counter = 1;
};

} // namespace shp
