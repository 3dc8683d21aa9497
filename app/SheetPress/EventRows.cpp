/*
 * Turns the events of a trace or a pair into the cell texts of an event table: number, location,
 * type, loss, reflectance, attenuation and cumulative loss. The one-way and bidirectional methods
 * share the helpers for numbers, type names and missing values, so both tables read alike.
 * Decimals come from the general setup when there is one. Numbering is the formatter's only
 * changing state here: Number and BidirNumber advance m_counter, so they have to be called once
 * per event, in table order.
 */
#include "app/SheetPress/EventRows.h"

#include "app/SheetPress/SheetPressLanguage.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include <cmath>
#include <cstdio>

namespace shp {
namespace {

constexpr const char* kNoValue = "- - -";
// The status of a pair's event whose two directions' statuses differ.
constexpr long kStatusesDiffer = 2048;
enum Quantity { LossDecimals, ReflectanceDecimals, AttenuationDecimals, DistanceDecimals };

std::string printed(const char* format, int decimals, double value)
{
    // NaN and infinity print as the placeholder, so a value that was not measured is not mistaken
    // for a number.
    if (!std::isfinite(value))
        return kNoValue;
    char text[64];
    // The * in the format takes its precision from decimals: "%6.*f " with 3 and 0.2 gives " 0.200
    // ".
    std::snprintf(text, sizeof text, format, decimals, value);
    return text;
}

// The text of a physical event by its status, then by its type.
std::string physicalType(long type, long status)
{
    // The order of these tests is the priority. An event flagged both EndOfFiber and Echo is named
    // as the fibre end, and the type counts only when none of the four flags is set.
    if (status & LaunchLevel)
        return ShpString(3700);
    if (status & EndOfFiber)
        return ShpString(3707);
    if (status & Echo)
        return ShpString(3708);
    if (status & PossibleEcho)
        return ShpString(3710);
    switch (type) {
    case PositiveSplice: return ShpString(3706);
    case NegativeSplice: return ShpString(3701);
    case Reflection: return ShpString(3702);
    case EndOfAnalysis: return ShpString(3704);
    case ContinuousFiber: return ShpString(3705);
    default: return {};
    }
}

std::string numberText(int number, long status)
{
    char text[16];
    // Padding to two places keeps the numbers aligned: 3 gives " 3", or " 3*" for an event that
    // was added and not found by the analysis.
    std::snprintf(text, sizeof text, "%2d", number);
    return std::string(text) + ((status & (AddedFromReference | AddedByUser | AddedForSpan)) ? "*" : "");
}

} // namespace

int EventRowFormatter::Decimals(int quantity) const
{
    // Without a general setup the fallback is 1 decimal for reflectance, 4 for distance and 3 for
    // loss and attenuation.
    if (!m_general)
        return quantity == ReflectanceDecimals ? 1 : quantity == DistanceDecimals ? 4 : 3;
    switch (quantity) {
    case LossDecimals: return m_general->GetLossDecimals();
    case ReflectanceDecimals: return m_general->GetReflectanceDecimals();
    case AttenuationDecimals: return m_general->GetAttenuationDecimals();
    default: return m_general->GetDistanceDecimals();
    }
}

std::string EventRowFormatter::Number(IEvent* item, const SpanLimits& limits)
{
    auto physical = ComPtr<IEvent>(item).as<IPhysicalEvent>();
    if (!physical)
        return {};
    const double position = get(item, &IEvent::get_Position);
    // Events outside the span get an empty cell and use up no number, so numbering follows the
    // span. Limits that are NaN compare false and exclude nothing.
    if (position < limits.m_start || position > limits.m_end)
        return {};
    const long status = get(physical.get(), &IPhysicalEvent::get_Status);
    // Events marked "?" or "X" return before the counter moves, so the next ordinary event
    // continues the sequence without a gap.
    if (status & NewWhileTemplating)
        return " ?";
    if (get(physical.get(), &IPhysicalEvent::get_Type) == EndOfAnalysis)
        return " X";
    return numberText(m_counter++, status);
}

std::string EventRowFormatter::BidirNumber(IBidirectionalEvent* item)
{
    auto physical = ComPtr<IBidirectionalEvent>(item).as<IBidirectionalPhysicalEvent>();
    if (!physical)
        return {};
    // There is no span test for pairs; apart from the end of analysis, each physical event takes a
    // number.
    if (get(physical.get(), &IBidirectionalPhysicalEvent::get_Type) == EndOfAnalysis)
        return " X";
    return numberText(m_counter++, get(physical.get(), &IBidirectionalPhysicalEvent::get_Status));
}

std::string EventRowFormatter::Location(double metres) const
{
    if (!std::isfinite(metres))
        return kNoValue;
    std::string text;
    m_unit.FormatDistanceValue(metres, text, true, true, Decimals(DistanceDecimals));
    return text;
}

std::string EventRowFormatter::TypeText(IEvent* item) const
{
    if (auto physical = ComPtr<IEvent>(item).as<IPhysicalEvent>()) {
        auto subs = get(physical.get(), &IPhysicalEvent::get_SubEvents);
        // An event made of sub-events gets one common name, whatever its own status and type are.
        if (subs && countOf(subs) > 0)
            return ShpString(3709);
        return physicalType(get(physical.get(), &IPhysicalEvent::get_Type), get(physical.get(), &IPhysicalEvent::get_Status));
    }
    // An event that is not physical is a stretch of fibre, named together with its length.
    std::string length;
    m_unit.FormatDistance(get(item, &IEvent::get_Length), length, true, true, false, Decimals(DistanceDecimals));
    return ShpString(3703) + " " + length;
}

// A pair's event whose directions disagree (the launch seen from A is the fibre end seen from B)
// is named as the A->B trace has it, along which the pair is numbered and drawn.
std::string EventRowFormatter::BidirTypeText(IBidirectionalEvent* item) const
{
    if (auto physical = ComPtr<IBidirectionalEvent>(item).as<IBidirectionalPhysicalEvent>()) {
        long status = get(physical.get(), &IBidirectionalPhysicalEvent::get_Status);
        auto ab = get(item, &IBidirectionalEvent::get_EventAB);
        // Only the status is taken from the A->B event; the type stays the pair's. Without a
        // physical A->B event the pair's own status is used.
        if ((status & kStatusesDiffer) && ab)
            if (auto event = ab.as<IPhysicalEvent>())
                status = get(event.get(), &IPhysicalEvent::get_Status);
        return physicalType(get(physical.get(), &IBidirectionalPhysicalEvent::get_Type), status);
    }
    std::string length;
    m_unit.FormatDistance(get(item, &IBidirectionalEvent::get_MeanLength), length, true, true, false, Decimals(DistanceDecimals));
    return ShpString(3703) + " " + length;
}

std::string EventRowFormatter::Loss(double loss) const { return printed("%6.*f ", Decimals(LossDecimals), loss); }

std::string EventRowFormatter::Reflectance(double value, long type, long status, bool rounded) const
{
    // Non-reflective events get an empty cell, while a reflection without a finite value gets the
    // placeholder.
    if (type != Reflection)
        return {};
    const int decimals = Decimals(ReflectanceDecimals);
    // std::round takes halves away from zero: -45.25 with 1 decimal becomes -452.5, then -453,
    // then -45.3, where formatting alone may give -45.2. Values that are not finite skip this and
    // reach the placeholder.
    if (rounded && std::isfinite(value))
        value = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // A saturated reading is only a bound, so it is printed with ">" in front, as in " >-45.3 ".
    return printed((status & Saturated) ? " >%5.*f " : " %5.*f ", decimals, value);
}

std::string EventRowFormatter::Reflectance(IEvent* item) const
{
    auto physical = ComPtr<IEvent>(item).as<IPhysicalEvent>();
    if (!physical)
        return {};
    return Reflectance(get(physical.get(), &IPhysicalEvent::get_Reflectance), get(physical.get(), &IPhysicalEvent::get_Type),
        get(physical.get(), &IPhysicalEvent::get_Status), false);
}

std::string EventRowFormatter::SubEventReflectance(ISubEvent* sub) const
{
    // Sub-events ask for the rounding step, which the main event's reflectance leaves out.
    return Reflectance(get(sub, &ISubEvent::get_Reflectance), get(sub, &ISubEvent::get_Type), get(sub, &ISubEvent::get_Status), true);
}

std::string EventRowFormatter::Attenuation(double dBPerMetre) const
{
    // The value is held per metre and converted to the display unit before formatting, so the
    // decimals apply to the converted figure.
    return printed("%6.*f ", Decimals(AttenuationDecimals), m_attenuation.FromPerMetre(dBPerMetre));
}

// Same decimals as Loss but without the trailing space, which shifts the text by one place in a
// right-aligned column.
std::string EventRowFormatter::Cumulative(double loss) const { return printed("%6.*f", Decimals(LossDecimals), loss); }

} // namespace shp
