/*
 * Works out the table rows a report should show for a trace or a bidirectional pair and compares
 * them with the printed ones. ExpectedSingleRows and ExpectedPairRows walk the event table and
 * turn each item into a row of eight cells, filled one way for a physical event and another for a
 * fiber section. Cell text comes from fixed and marks from judged, at the decimals of the general
 * setup and with the threshold slot that the wavelength selects. ThresholdSetups supplies setups
 * with known limits, and Differences turns disagreements into text.
 */
#include "ReportTruth.h"

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/ComCalls.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace report_test {
namespace {

using namespace transcoder;
using A = CSerializableSetupAcceptance;
using E = CSerializableSetupEventTable;

// The threshold sets, one a wavelength (1650 nm the last).
constexpr int k1650 = 9;
// The values index the cells of a Row and follow the order of SingleTableWidths, so moving a
// column means changing both. Changed is never filled, which leaves it expected blank.
enum Column { Number, Location, Changed, Type, Loss, Reflectance, Attenuation, Cumulative };
enum PairColumn { PairNumber, PairLocation, PairType, MeanAttenuation, MeanLoss, PairCumulative, LossAB, LossBA };

std::string fixed(int decimals, double value)
{
    if (!std::isfinite(value))
        return "- - -";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Fail beyond the fail threshold, else warning beyond the warning threshold, compared at the
// printed resolution; nothing for a check or a level that is off.
Mark judged(const Setups& s, A::Setting check, double value, double fail, double warning, int decimals)
{
    // Without the finite test an infinite value would count as beyond the threshold and fail
    // beside a cell of dashes.
    if (!std::isfinite(value) || !s.m_acceptance.Get(check))
        return Mark::None;
    // Fail is tried first, as a value beyond it is usually beyond the warning too. Reaching a
    // threshold is not exceeding it: against 0.1 at 2 decimals, 0.104 rounds to 0.10 and passes,
    // 0.106 rounds to 0.11 and does not.
    if (s.m_acceptance.Get(A::FailActive) && rounded(value, decimals) > rounded(fail, decimals) + 1e-12)
        return Mark::Fail;
    if (s.m_acceptance.Get(A::WarningActive) && rounded(value, decimals) > rounded(warning, decimals) + 1e-12)
        return Mark::Warning;
    return Mark::None;
}

std::string typeOf(long type, long status)
{
    // Status outranks type and the first matching bit wins, so an event with both EndOfFiber and
    // Echo reads "Fiber end".
    if (status & LaunchLevel)
        return "Launch level";
    if (status & EndOfFiber)
        return "Fiber end";
    if (status & Echo)
        return "Echo";
    if (status & PossibleEcho)
        return "Reflective (possible echo)";
    switch (type) {
    case PositiveSplice: return "Positive";
    case NegativeSplice: return "Non-reflective";
    case Reflection: return "Reflective";
    case EndOfAnalysis: return "End of analysis";
    default: return "Continuous fiber";
    }
}

std::string sectionType(double metres, const Setups& s)
{
    return "Fiber section " + fixed(s.m_general.GetDistanceDecimals(), metres / 1000.0) + " km";
}

double positionOf(const ComPtr<IEventCollection>& table, HRESULT (IEventCollection::*member)(IPhysicalEvent**), double none)
{
    auto event = get(table.get(), member);
    return event ? get(static_cast<IEvent*>(event.get()), &IEvent::get_Position) : none;
}

// The loss check of an event: a connector's thresholds for a reflection, a splice's otherwise;
// the span's ends only when the setup includes their losses.
Mark lossMark(IPhysicalEvent* event, const Setups& s, int slot)
{
    const long status = get(event, &IPhysicalEvent::get_Status);
    if (((status & SpanStart) && s.m_eventTable.Get(E::IncludeSpanStartLoss) != 1)
        || ((status & SpanEnd) && s.m_eventTable.Get(E::IncludeSpanEndLoss) != 1))
        return Mark::None;
    const double loss = get(event, &IPhysicalEvent::get_Loss);
    const int decimals = s.m_general.GetLossDecimals();
    if (get(event, &IPhysicalEvent::get_Type) == Reflection)
        return judged(s, A::ConnectorLossTest, loss, s.m_acceptance.GetFailThreshold(slot).m_connectorLoss,
            s.m_acceptance.GetWarningThreshold(slot).m_connectorLoss, decimals);
    return judged(s, A::SpliceLossTest, loss, s.m_acceptance.GetFailThreshold(slot).m_spliceLoss,
        s.m_acceptance.GetWarningThreshold(slot).m_spliceLoss, decimals);
}

Mark attenuationMark(double dBPerMetre, const Setups& s, int slot)
{
    // Both sides are brought to dB/km, from dB per metre and from thousandths of dB/km. A section
    // of 0.0002 dB/m becomes 0.20 and a stored threshold of 190 becomes 0.19, so at 2 decimals it
    // is beyond that threshold.
    return judged(s, A::SectionAttenuationTest, dBPerMetre * 1000.0, s.m_acceptance.GetFailThreshold(slot).m_sectionAttenuation * 0.001,
        s.m_acceptance.GetWarningThreshold(slot).m_sectionAttenuation * 0.001, s.m_general.GetAttenuationDecimals());
}

std::string numberText(int number) { return std::to_string(number); }

// The threshold set of the trace's wavelength (whole nanometres).
int slotOf(ITrace* trace)
{
    auto settings = ComPtr<ITrace>(trace).as<IAcquisitionSettings>();
    // Adding 0.5 before the cast rounds to the nearest nanometre; a product of 1549.9999 would
    // otherwise be cut to 1549 and might miss its slot.
    return A::WavelengthSlot(static_cast<LONG>(get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9 + 0.5));
}

} // namespace

void Setups::Save(const std::filesystem::path& folder)
{
    m_general.Save((folder / "SetupGeneral.cfg").string().c_str());
    m_acceptance.Save((folder / "SetupAcceptance.cfg").string().c_str());
    m_eventTable.Save((folder / "SetupEventTable.cfg").string().c_str());
}

Setups ThresholdSetups()
{
    Setups s;
    // This turns on the levels, not the checks: SpliceLossTest and the others keep their state in
    // a new setup, and judged marks nothing for a check that is off.
    s.m_acceptance.Set(A::FailActive, 1);
    s.m_acceptance.Set(A::WarningActive, 1);
    // The bound is inclusive, so slots 0 to 9 all get the same limits and the expected marks do
    // not hang on which of them the trace's wavelength picks.
    for (int slot = 0; slot <= k1650; ++slot) {
        auto& fail = s.m_acceptance.GetFailThreshold(slot);
        auto& warning = s.m_acceptance.GetWarningThreshold(slot);
        fail.m_spliceLoss = 0.5;
        warning.m_spliceLoss = 0.1;
        fail.m_connectorLoss = 0.5;
        warning.m_connectorLoss = 0.3;
        // Reflectance is worse towards zero: -38 is beyond -40 and fails, -45 lies between the
        // limits and warns, -55 earns no mark.
        fail.m_reflectance = -40.0;
        warning.m_reflectance = -50.0;
        fail.m_sectionAttenuation = 250.0;
        warning.m_sectionAttenuation = 190.0;
    }
    // The expected rows hold one for each table item, sections included, and none for comments,
    // without reading these three settings. The report has to be set to match.
    s.m_eventTable.Set(E::ShowFiberSections, 1);
    s.m_eventTable.Set(E::ShowMergedEvents, 1);
    s.m_eventTable.Set(E::InsertEventComments, 0);
    s.m_eventTable.Set(E::IncludeSpanStartLoss, 1);
    s.m_eventTable.Set(E::IncludeSpanEndLoss, 1);
    return s;
}

const std::vector<int>& SingleTableWidths()
{
    static const std::vector<int> widths { 780, 1000, 120, 3750, 800, 800, 800, 800 };
    return widths;
}

const std::vector<int>& PairTableWidths()
{
    static const std::vector<int> widths { 700, 800, 2950, 840, 840, 840, 840, 840 };
    return widths;
}

std::vector<Row> ExpectedSingleRows(ITrace* trace, const Setups& s)
{
    const int slot = slotOf(trace);
    auto table = get(trace, &ITrace::get_EventTable);
    // A missing start counts as position 0 and a missing end as infinity, so a table without a
    // marked span is treated as span from 0 onwards.
    const double spanStart = positionOf(table, &IEventCollection::get_SpanStartEvent, 0.0);
    const double spanEnd = positionOf(table, &IEventCollection::get_SpanEndEvent, std::numeric_limits<double>::infinity());
    // Configured before the loop, which asks this one object for the cumulative loss at every
    // item. -1 is true in COM.
    auto measurements = Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    put(measurements.get(), &ITraceMeasurements::put_Trace, trace);
    put(measurements.get(), &ITraceMeasurements::put_IncludeFiberSections, VARIANT_BOOL(-1));
    put(measurements.get(), &ITraceMeasurements::put_IncludeSpanStart, VARIANT_BOOL(s.m_eventTable.Get(E::IncludeSpanStartLoss) ? -1 : 0));
    put(measurements.get(), &ITraceMeasurements::put_IncludeSpanEnd, VARIANT_BOOL(s.m_eventTable.Get(E::IncludeSpanEndLoss) ? -1 : 0));
    const int loss = s.m_general.GetLossDecimals();
    std::vector<Row> rows;
    int number = 1;
    for (LONG i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        const double position = get(item.get(), &IEvent::get_Position);
        Row row(8);
        row[Location].m_text = fixed(s.m_general.GetDistanceDecimals(), position / 1000.0);
        // Starts as NaN, so a total the call leaves unset shows dashes and not a number.
        double cumulative = std::numeric_limits<double>::quiet_NaN();
        call(measurements.get(), &ITraceMeasurements::CumulativeLoss, item.get(), &cumulative);
        row[Cumulative].m_text = fixed(loss, cumulative);
        if (auto event = item.as<IPhysicalEvent>()) {
            const long type = get(event.get(), &IPhysicalEvent::get_Type);
            const long status = get(event.get(), &IPhysicalEvent::get_Status);
            // Both ends belong to the span. Events at 0, 1000, 5000 and 7000 m with a span from
            // 1000 to 5000 get blank, 1, 2 and blank, as the counter moves only inside it.
            if (position >= spanStart && position <= spanEnd)
                row[Number].m_text = numberText(number++);
            row[Type].m_text = typeOf(type, status);
            row[Loss] = { fixed(loss, get(event.get(), &IPhysicalEvent::get_Loss)), lossMark(event.get(), s, slot) };
            if (type == Reflection) {
                const double reflectance = get(event.get(), &IPhysicalEvent::get_Reflectance);
                const int decimals = s.m_general.GetReflectanceDecimals();
                // A saturated reading shows as a bound, such as ">-38.2"; the mark still uses the
                // bare number.
                row[Reflectance].m_text = ((status & Saturated) ? ">" : "") + fixed(decimals, reflectance);
                // Unlike the loss, the reflectance is marked by position: outside the span it has
                // text but no mark.
                if (position >= spanStart && position <= spanEnd)
                    row[Reflectance].m_mark = judged(s, A::ReflectanceTest, reflectance, s.m_acceptance.GetFailThreshold(slot).m_reflectance,
                        s.m_acceptance.GetWarningThreshold(slot).m_reflectance, decimals);
            }
        } else if (auto section = item.as<IFiberSection>()) {
            row[Type].m_text = sectionType(get(item.get(), &IEvent::get_Length), s);
            row[Loss].m_text = fixed(loss, get(section.get(), &IFiberSection::get_Loss));
            const double attenuation = get(section.get(), &IFiberSection::get_Attenuation);
            row[Attenuation].m_text = fixed(s.m_general.GetAttenuationDecimals(), attenuation * 1000.0);
            // Strictly before the end: a section that starts at the span end lies past it, though
            // the event there is inside.
            if (position >= spanStart && position < spanEnd)
                row[Attenuation].m_mark = attenuationMark(attenuation, s, slot);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Row> ExpectedPairRows(IBidirectionalTrace* pair, const Setups& s)
{
    // The A->B wavelength picks the limits for both directions and the means. The temporary trace
    // lives to the end of the statement, long enough for slotOf.
    const int slot = slotOf(get(pair, &IBidirectionalTrace::get_TraceAB).get());
    auto table = get(pair, &IBidirectionalTrace::get_EventTable);
    auto measurements = Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
    put(measurements.get(), &IBidirectionalTraceMeasurements::put_BidirectionalTrace, pair);
    put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeFiberSections, long(-1));
    put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanStart, long(s.m_eventTable.Get(E::IncludeSpanStartLoss) ? -1 : 0));
    put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanEnd, long(s.m_eventTable.Get(E::IncludeSpanEndLoss) ? -1 : 0));
    const int loss = s.m_general.GetLossDecimals();
    std::vector<Row> rows;
    int number = 1;
    for (LONG i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        Row row(8);
        row[PairLocation].m_text = fixed(s.m_general.GetDistanceDecimals(), get(item.get(), &IBidirectionalEvent::get_MeanPosition) / 1000.0);
        double cumulative = std::numeric_limits<double>::quiet_NaN();
        call(measurements.get(), &IBidirectionalTraceMeasurements::CumulativeLoss, item.get(), &cumulative);
        row[PairCumulative].m_text = fixed(loss, cumulative);
        if (auto event = item.as<IBidirectionalPhysicalEvent>()) {
            const long type = get(event.get(), &IBidirectionalPhysicalEvent::get_Type);
            const double mean = get(event.get(), &IBidirectionalPhysicalEvent::get_MeanLoss);
            // Every physical event of the pair is numbered, and sections below are judged along
            // the whole table; the span tests of the single table have no counterpart here.
            row[PairNumber].m_text = numberText(number++);
            // Directions that disagree (status 2048): the A->B event's own status names it.
            long status = get(event.get(), &IBidirectionalPhysicalEvent::get_Status);
            // This changes the wording alone; the type and the thresholds chosen from it stay the
            // pair's.
            if (status & 2048)
                status = get(get(item.get(), &IBidirectionalEvent::get_EventAB).as<IPhysicalEvent>().get(), &IPhysicalEvent::get_Status);
            row[PairType].m_text = typeOf(type, status);
            // The mean is judged without lossMark, so it can be marked at a span end whose loss
            // the setup leaves out, where lossMark keeps the directional cells unmarked.
            const auto check = type == Reflection ? A::ConnectorLossTest : A::SpliceLossTest;
            const auto& fail = s.m_acceptance.GetFailThreshold(slot);
            const auto& warning = s.m_acceptance.GetWarningThreshold(slot);
            row[MeanLoss] = { fixed(loss, mean),
                judged(s, check, mean, type == Reflection ? fail.m_connectorLoss : fail.m_spliceLoss,
                    type == Reflection ? warning.m_connectorLoss : warning.m_spliceLoss, loss) };
        } else if (auto section = item.as<IBidirectionalFiberSection>()) {
            row[PairType].m_text = sectionType(get(item.get(), &IBidirectionalEvent::get_MeanLength), s);
            const double attenuation = get(section.get(), &IBidirectionalFiberSection::get_MeanAttenuation);
            row[MeanAttenuation] = { fixed(s.m_general.GetAttenuationDecimals(), attenuation * 1000.0), attenuationMark(attenuation, s, slot) };
            row[MeanLoss].m_text = fixed(loss, get(section.get(), &IBidirectionalFiberSection::get_MeanLoss));
        }
        // A direction with no event, or with one that is not physical, leaves its cell blank.
        for (const auto& [column, member] : { std::pair { LossAB, &IBidirectionalEvent::get_EventAB }, std::pair { LossBA, &IBidirectionalEvent::get_EventBA } }) {
            auto directional = get(item.get(), member);
            auto physical = directional ? directional.as<IPhysicalEvent>() : ComPtr<IPhysicalEvent>();
            if (physical)
                row[column] = { fixed(loss, get(physical.get(), &IPhysicalEvent::get_Loss)), lossMark(physical.get(), s, slot) };
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Differences(const std::vector<Row>& printed, const std::vector<Row>& expected)
{
    std::ostringstream out;
    if (printed.size() != expected.size())
        out << printed.size() << " rows printed, " << expected.size() << " expected\n";
    for (std::size_t r = 0; r < std::min(printed.size(), expected.size()); ++r)
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            // A printed row that is too short reads as blank cells. The const reference keeps the
            // temporary cell alive through the loop body.
            const Cell& p = c < printed[r].size() ? printed[r][c] : Cell {};
            const Cell& e = expected[r][c];
            // Where blank is expected, the text alone is compared. Each differing cell adds its
            // own line, with rows and columns counted from 1.
            if (p.m_text != e.m_text || (!e.m_text.empty() && p.m_mark != e.m_mark))
                out << "row " << r + 1 << " column " << c + 1 << ": printed \"" << p.m_text << "\" (" << MarkName(p.m_mark)
                    << "), expected \"" << e.m_text << "\" (" << MarkName(e.m_mark) << ")\n";
        }
    return out.str();
}

} // namespace report_test
