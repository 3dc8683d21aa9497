/*
 * Turns events, sub-events and trace measurements into the text of table cells. Each formatter
 * asks the object for the interface it needs, reads the value and replaces the caller's string,
 * using kMissingValue where a number is not finite. Decimals come from the general setup and
 * distances from the unit object; both may be null and have fallbacks. The event number is a
 * running counter held by the caller, so rows must be formatted in table order with the same
 * variable.
 */
#include "app/Duve/results/CEventRowFormatter.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using object_calls::Query;

namespace {


// A loss that rounds to zero shows as 0, never -0.
std::string Printf(const char* format, int decimals, double value)
{
    // The format must take an int precision followed by a double, as in "%.*f". snprintf cuts text
    // beyond 63 characters instead of overrunning the buffer. With 3 decimals, -0.0004 prints as
    // -0.000 before the sign is dropped.
    char text[64];
    std::snprintf(text, sizeof text, format, decimals, value);
    std::string shown = text;
    DropNegativeZero(shown);
    return shown;
}

} // namespace

int CEventRowFormatter::LossDecimals() const
{
    return m_pGeneral ? m_pGeneral->GetLossDecimals() : 3;
}

int CEventRowFormatter::ReflectanceDecimals() const
{
    return m_pGeneral ? m_pGeneral->GetReflectanceDecimals() : 3;
}

int CEventRowFormatter::AttenuationDecimals() const
{
    return m_pGeneral ? m_pGeneral->GetAttenuationDecimals() : 3;
}

int CEventRowFormatter::DistanceDecimals() const
{
    return m_pGeneral ? m_pGeneral->GetDistanceDecimals() : 4;
}

void CEventRowFormatter::Number(int& number, LONG status, bool marked, std::string& out) const
{
    if (m_form == Form::Report) {
        // The report never numbers below 1: a counter starting at 0 prints as " 1" and continues
        // with " 2". The other forms print the counter as it stands, 0 included.
        number = std::max(number, 1);
        char text[32];
        std::snprintf(text, sizeof text, "%2d", number);
        out = text;
    } else {
        out = std::to_string(number);
    }
    if (marked && (status & kAddedEventStatus))
        out += "*";
    // Advances only for events that really show a number. Events marked " ?" or " X" return before
    // reaching Number, so the numbers on either side of them stay consecutive.
    ++number;
}

void CEventRowFormatter::FormatEventNumber(IEvent* event, double spanStart, double spanEnd, int& number,
    std::string& out) const
{
    out.clear();
    auto physical = Query<IPhysicalEvent>(event);
    if (!physical)
        return;
    double position = 0.0;
    throwIfFailed(physical->get_Position(&position), physical.get());
    // An event outside the span gets an empty cell and uses up no number; events exactly on either
    // limit are numbered.
    if (position < spanStart || position > spanEnd)
        return;
    LONG status = 0;
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Status(&status), physical.get());
    throwIfFailed(physical->get_Type(&type), physical.get());
    // Checked before the type, so an end of analysis that is also new while templating shows " ?"
    // and not " X".
    if (status & NewWhileTemplating) {
        out = " ?";
        return;
    }
    if (type == EndOfAnalysis) {
        out = " X";
        return;
    }
    Number(number, status, true, out);
}

void CEventRowFormatter::FormatBidirEventNumber(IBidirectionalEvent* event, int& number, std::string& out) const
{
    out.clear();
    auto physical = Query<IBidirectionalPhysicalEvent>(event);
    if (!physical)
        return;
    LONG status = 0;
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Status(&status), physical.get());
    throwIfFailed(physical->get_Type(&type), physical.get());
    // The report numbers every bidirectional event, without the marks of one direction's events.
    const bool report = m_form == Form::Report;
    if (!report && (status & NewWhileTemplating)) {
        out = " ?";
        return;
    }
    if (type == EndOfAnalysis) {
        out = " X";
        return;
    }
    // In the report, marked is false, so an added event carries no asterisk there.
    Number(number, status, !report, out);
}

void CEventRowFormatter::FormatDistanceText(double metres, std::string& out) const
{
    if (!std::isfinite(metres)) {
        out = kMissingValue;
        return;
    }
    // Without a unit object the distance is shown in kilometres: 12345.6 metres becomes 12.3456 at
    // 4 decimals.
    if (!m_pUnit) {
        out = Printf("%.*f", DistanceDecimals(), metres * 0.001);
        return;
    }
    m_pUnit->FormatDistanceValue(metres, out, true, true, DistanceDecimals());
}

void CEventRowFormatter::FormatEventLocation(IEvent* event, std::string& out) const
{
    double position = NAN;
    throwIfFailed(event->get_Position(&position), event);
    FormatDistanceText(position, out);
}

void CEventRowFormatter::FormatBidirEventLocation(IBidirectionalEvent* event, std::string& out) const
{
    double position = NAN;
    throwIfFailed(event->get_MeanPosition(&position), event);
    FormatDistanceText(position, out);
}

void CEventRowFormatter::FormatSectionLength(double metres, bool withUnit, std::string& out) const
{
    std::string value;
    // Without a unit object the length is still shown, as a bare number, even if the caller asked
    // for the unit.
    if (withUnit && m_pUnit)
        m_pUnit->FormatDistance(metres, value, true, true, false, DistanceDecimals());
    else
        FormatDistanceText(metres, value);
    out = " (" + value + ")";
}

void CEventRowFormatter::FormatEventAndSection(IEvent* event, std::string& out) const
{
    double loss = NAN;
    // The loss is taken from whichever interface the event offers, the physical one first. If it
    // offers neither, the value stays NaN and the cell shows the missing value text.
    if (auto physical = Query<IPhysicalEvent>(event))
        throwIfFailed(physical->get_Loss(&loss), physical.get());
    else if (auto section = Query<IFiberSection>(event))
        throwIfFailed(section->get_Loss(&loss), section.get());
    out = std::isfinite(loss) ? Printf("%6.*f ", LossDecimals(), loss) : kMissingValue;
}

void CEventRowFormatter::FormatSectionValue(IEvent* event, std::string& out) const
{
    double attenuation = NAN;
    if (auto section = Query<IFiberSection>(event))
        throwIfFailed(section->get_Attenuation(&attenuation), section.get());
    // Stored per metre, shown per kilometre.
    out = std::isfinite(attenuation) ? Printf("%6.*f ", AttenuationDecimals(), attenuation * 1000.0) : kMissingValue;
}

// A value over the threshold is told by the cell's colour, not by the text.
void CEventRowFormatter::FormatThresholdValue(IEvent* event, std::string& out) const
{
    FormatReflectance(event, out);
}

double CEventRowFormatter::SubEventReflectance(ISubEvent* subEvent) const
{
    double reflectance = NAN;
    throwIfFailed(subEvent->get_Reflectance(&reflectance), subEvent);
    // Rounds to the shown decimals with halves going away from zero. At 1 decimal, -45.26 is
    // -452.6 steps; subtracting 0.5 and taking the ceiling gives -453, hence -45.3. NaN fails the
    // >= test, passes through the ceil branch and stays NaN, which the caller turns into the
    // missing value text.
    const double step = std::pow(10.0, -ReflectanceDecimals());
    const double steps = reflectance / step;
    return (reflectance >= 0 ? std::floor(steps + 0.5) : std::ceil(steps - 0.5)) * step;
}

void CEventRowFormatter::FormatSubEventThreshold(ISubEvent* subEvent, std::string& out) const
{
    FormatSubEventReflectance(subEvent, out);
}

void CEventRowFormatter::FormatReflectance(IEvent* event, std::string& out) const
{
    out.clear();
    auto physical = Query<IPhysicalEvent>(event);
    EEventType type = PositiveSplice;
    if (physical)
        throwIfFailed(physical->get_Type(&type), physical.get());
    // The type starts as PositiveSplice, so an object without the physical interface also leaves
    // here with an empty cell, and physical is not dereferenced below while null.
    if (type != Reflection)
        return;
    double reflectance = NAN;
    LONG status = 0;
    throwIfFailed(physical->get_Reflectance(&reflectance), physical.get());
    throwIfFailed(physical->get_Status(&status), physical.get());
    out = std::isfinite(reflectance)
        ? Printf((status & Saturated) ? " >%5.*f " : " %5.*f ", ReflectanceDecimals(), reflectance)
        : kMissingValue;
}

void CEventRowFormatter::FormatSubEventReflectance(ISubEvent* subEvent, std::string& out) const
{
    out.clear();
    EEventType type = PositiveSplice;
    throwIfFailed(subEvent->get_Type(&type), subEvent);
    if (type != Reflection)
        return;
    const double reflectance = SubEventReflectance(subEvent);
    LONG status = 0;
    throwIfFailed(subEvent->get_Status(&status), subEvent);
    out = std::isfinite(reflectance)
        ? Printf((status & Saturated) ? " >%5.*f " : " %5.*f ", ReflectanceDecimals(), reflectance)
        : kMissingValue;
}

void CEventRowFormatter::FormatTraceMeasurement(IEvent* event, IUnknown* measurements, std::string& out) const
{
    // NaN stands for no result: an object that does not offer ITraceMeasurements yields the
    // missing value text rather than a loss of 0.
    double cumulative = NAN;
    if (auto single = Query<ITraceMeasurements>(measurements))
        throwIfFailed(single->CumulativeLoss(event, &cumulative), single.get());
    out = std::isfinite(cumulative) ? Printf("%6.*f", LossDecimals(), cumulative) : kMissingValue;
}

// Maps a trace to its threshold slot through the wavelength in nanometres. Slot 0 is also the
// answer when the trace has no acquisition settings or its wavelength is not finite, so 0 does not
// prove that a wavelength was found.
int WavelengthSlotOf(ITrace* trace)
{
    auto settings = Query<IAcquisitionSettings>(trace);
    if (!settings)
        return 0;
    double wavelength = 0.0;
    throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
    if (!std::isfinite(wavelength))
        return 0;
    // The wavelength is in metres, so 1.55e-6 becomes about 1550.5 and is cut to 1550. Without the
    // added 0.5, a product just under 1550 would be cut to 1549.
    return CSerializableSetupAcceptance::WavelengthSlot(static_cast<LONG>(wavelength * 1e9 + 0.5));
}
