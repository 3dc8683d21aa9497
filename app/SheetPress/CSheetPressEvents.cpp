/*
 * Prints the event table of a single trace and the one of a bidirectional pair. Both methods work
 * in two passes over the same items: the first counts the rows, because the table's shape must be
 * known before the table is begun, and the second writes the cells. The skip conditions of the two
 * passes have to stay in step, or the row count no longer fits the cells. An acceptance checker is
 * evaluated for an item before its states colour that item's cells, and a measurements object
 * supplies the running loss. The engine calls follow a fixed order: begin the table, fill cells,
 * print the section, end the table.
 */
#include "app/SheetPress/CSheetPress.h"

#include "app/SheetPress/EventRows.h"
#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "app/Duve/results/CEventAcceptanceCheck.h"

#include "print/qvtpr16/CPrintUser.h"

#include <limits>

namespace shp {
namespace {

using namespace qvtp;

// The span the table prints: from the span-start event to the span-end event when only the
// fibre span is asked for, else every event.
struct RowRange {
    // Both ends are inclusive, so the default 0 to -1 is an empty range.
    long m_first = 0;
    long m_last = -1;
};

// Finds the range in one pass over the physical events; fibre sections carry no status here and
// are passed over. The first event with each flag wins, and an end whose flag is not found stays
// at the table's own end. With six items, a start at 1 and an end at 4 give 1 to 4; a start at 1
// alone gives 1 to 5. An end flagged ahead of the start gives last below first, which the callers'
// loops treat as no rows. A count of 0 gives 0 to -1, and the table is then not touched.
RowRange rangeOf(const ComPtr<IEventCollection>& table, long count, bool spanOnly)
{
    RowRange range { 0, count - 1 };
    if (!spanOnly)
        return range;
    bool start = false;
    bool end = false;
    for (long i = 0; i < count; ++i) {
        auto physical = itemOf(table, i).as<IPhysicalEvent>();
        if (!physical)
            continue;
        // The status is a bit set, so one event can carry both flags and give a range of a single
        // item.
        const long status = get(physical.get(), &IPhysicalEvent::get_Status);
        if ((status & SpanStart) && !start) {
            range.m_first = i;
            start = true;
        }
        if ((status & SpanEnd) && !end) {
            range.m_last = i;
            end = true;
        }
    }
    return range;
}

} // namespace

// Trace and setup are required and are tested before anything reaches the page; the acceptance
// setup is handed to the checker untested. An absent or empty event table still prints a table,
// with no event rows.
void CSheetPress::PrintEventTable(ITrace* trace, const CSerializableSetupEventTable* setup,
    CSerializableSetupAcceptance* acceptance, int spanOnly)
{
    using E = CSerializableSetupEventTable;
    if (!trace || !setup)
        throw ComError(E_POINTER);
    auto table = get(trace, &ITrace::get_EventTable);
    const SpanLimits limits = SpanLimitsOf(table.get());
    const int slot = CSerializableSetupAcceptance::WavelengthSlot(WavelengthNm(trace));
    EventRowFormatter formatter(m_unit, m_general);
    CEventAcceptanceCheck check(m_general, acceptance, setup);
    // Has to run before the shape is built, since column widths, table font and cell marks all
    // depend on its result.
    DecideThermal();
    const bool sections = setup->Get(E::ShowFiberSections) != 0;
    const bool merged = setup->Get(E::ShowMergedEvents) != 0;
    const bool comments = setup->Get(E::InsertEventComments) != 0;
    const long count = table ? countOf(table) : 0;
    const RowRange range = rangeOf(table, count, spanOnly != 0);
    int rows = 0;
    ComPtr<ITraceMeasurements> measurements;
    if (count > 0) {
        // Set up only when there are items. The fill loop does not run for a count of 0, so it
        // does not meet the null pointer.
        measurements = MeasurementsOf(trace);
        // The options go in before the fill loop asks for cumulative losses, so the running sum
        // follows the same setup as the rows. The value -1 is the COM form of true.
        put(measurements.get(), &ITraceMeasurements::put_IncludeFiberSections, VARIANT_BOOL(sections ? -1 : 0));
        put(measurements.get(), &ITraceMeasurements::put_IncludeSpanStart, VARIANT_BOOL(setup->Get(E::IncludeSpanStartLoss) ? -1 : 0));
        put(measurements.get(), &ITraceMeasurements::put_IncludeSpanEnd, VARIANT_BOOL(setup->Get(E::IncludeSpanEndLoss) ? -1 : 0));
        // Counting pass: a physical event takes one row plus one for each sub-event when merged
        // events are shown, and a fibre section takes one row if sections are shown. An event with
        // two sub-events counts 3.
        for (long i = range.m_first; i <= range.m_last; ++i) {
            auto item = itemOf(table, i);
            if (auto physical = item.as<IPhysicalEvent>()) {
                ++rows;
                if (merged)
                    if (auto subs = get(physical.get(), &IPhysicalEvent::get_SubEvents))
                        rows += countOf(subs);
            } else if (sections) {
                ++rows;
            }
        }
    }
    const std::string dB = "(" + ShpString(3602) + ")";
    // Eight columns, whose widths add up to 8850 normally and 9750 on thermal paper. There the
    // change mark and the type text get width 0, and their space goes to the number and value
    // columns.
    EventTableShape shape { ShpString(3014), m_tableFont, 0, m_thermal, rows,
        { { m_thermal ? 1000 : 780, { ShpString(3224) } }, { m_thermal ? 1750 : 1000, { ShpString(3225), "(" + m_unitText + ")" } },
            { m_thermal ? 0 : 120, {} }, { m_thermal ? 0 : 3750, { ShpString(3226) } },
            { m_thermal ? 1750 : 800, { ShpString(3227), dB } }, { m_thermal ? 1750 : 800, { ShpString(3228), dB } },
            { m_thermal ? 1750 : 800, { ShpString(3229), formatter.AttenuationColumn().Heading() } },
            { m_thermal ? 1750 : 800, { ShpString(3230), dB } } },
        0 };
    BeginEventTable(*m_engine, shape);
    // The change mark and the event type read as one column.
    m_engine->SetColumnRule(3, 0);
    int base = 0;
    for (long i = range.m_first; count > 0 && i <= range.m_last; ++i) {
        auto item = itemOf(table, i);
        auto physical = item.as<IPhysicalEvent>();
        // Asked for ahead of the skip below, so the formatter is given hidden fibre sections as
        // well.
        const std::string number = formatter.Number(item.get(), limits);
        if (!physical && !sections)
            continue;
        ComPtr<ISubEventCollection> subs;
        if (physical && merged)
            subs = get(physical.get(), &IPhysicalEvent::get_SubEvents);
        // The sub-event count sets how far the row position moves on at the end of the loop; it is
        // 0 for sections and when merging is off.
        const int k = subs ? countOf(subs) : 0;
        // The Get...State calls below read the result of this evaluation, so it has to come before
        // the cells of the item.
        check.Evaluate(item.get(), limits.m_start, limits.m_end, slot);
        // Event rows start at row 2, and base counts the rows already filled. An event with two
        // sub-events at base 0 takes rows 2, 3 and 4; base becomes 3 and the next item starts at
        // row 5.
        const int r = base + 2;
        // Writes one line of a cell together with its mark. Without an explicit state the value is
        // marked as passed, which suits texts that have no threshold.
        const auto cell = [&](int row, int column, int align, const std::string& text, int state = StatePass, int lineNo = 1) {
            m_engine->SetCellText(row, column, m_tableFont, align, lineNo, text.c_str());
            m_engine->SetCellMark(row, column, ValueMark(state, m_thermal));
        };
        cell(r, 1, kAlignCentre, number);
        cell(r, 2, kAlignCentre, formatter.Location(get(item.get(), &IEvent::get_Position)));
        if (physical) {
            cell(r, 5, kAlignCentre, formatter.Loss(get(physical.get(), &IPhysicalEvent::get_Loss)), check.GetLossState());
            cell(r, 6, kAlignCentre, formatter.Reflectance(item.get()), check.GetReflectanceState());
            // Sub-events fill the rows directly below their event with position and reflectance
            // alone. They are not evaluated themselves: their reflectance carries the state of the
            // parent event.
            for (int j = 0; j < k; ++j) {
                auto sub = itemOf(subs, j);
                cell(r + 1 + j, 2, kAlignCentre, formatter.Location(get(sub.get(), &ISubEvent::get_Position)));
                cell(r + 1 + j, 6, kAlignCentre, formatter.SubEventReflectance(sub.get()), check.GetReflectanceState());
            }
        } else if (auto section = item.as<IFiberSection>()) {
            // A section's loss is printed without a verdict; its attenuation is the value that is
            // judged.
            cell(r, 5, kAlignCentre, formatter.Loss(get(section.get(), &IFiberSection::get_Loss)));
            cell(r, 7, kAlignCentre, formatter.Attenuation(get(section.get(), &IFiberSection::get_Attenuation)),
                check.GetAttenuationState());
        }
        // These two columns have no width on thermal paper, so their texts are left out there, the
        // comment included. Otherwise the item must offer IEventState, or the section ends with an
        // exception.
        if (!m_thermal) {
            auto state = item.as<IEventState>();
            if (!state)
                throw ComError(E_POINTER);
            cell(r, 3, kAlignLeft, get(state.get(), &IEventState::get_EventChanged) ? "*" : "");
            cell(r, 4, kAlignLeft, formatter.TypeText(item.get()));
            if (comments)
                cell(r, 4, kAlignFlow, Text(get(item.get(), &IEvent::get_Comment)), StatePass, 2);
        }
        // Starts as not-a-number, so a call that leaves it unset hands the formatter no plausible
        // loss such as 0.
        double cumulative = std::numeric_limits<double>::quiet_NaN();
        call(measurements.get(), &ITraceMeasurements::CumulativeLoss, item.get(), &cumulative);
        cell(r, 8, kAlignCentre, formatter.Cumulative(cumulative));
        base += k + 1;
    }
    PrintEventTableSection(*m_engine, shape);
    EndEventTable(*m_engine, m_tableFont);
}

// Prints the pair's combined table, with mean values and the loss of each direction side by side.
// It covers the whole table, with no span range and no sub-event rows, so each printed item takes
// exactly one row.
void CSheetPress::PrintBidirEventTable(
    IBidirectionalTrace* pair, const CSerializableSetupEventTable* setup, CSerializableSetupAcceptance* acceptance)
{
    using E = CSerializableSetupEventTable;
    if (!pair || !setup)
        throw ComError(E_POINTER);
    auto ab = get(pair, &IBidirectionalTrace::get_TraceAB);
    auto ba = get(pair, &IBidirectionalTrace::get_TraceBA);
    if (!ab || !ba)
        throw ComError(E_POINTER);
    // The wavelength of the AB trace selects the threshold slot for the mean values and for both
    // directions.
    const int slot = CSerializableSetupAcceptance::WavelengthSlot(WavelengthNm(ab.get()));
    EventRowFormatter formatter(m_unit, m_general);
    CEventAcceptanceCheck pairCheck(m_general, acceptance, setup);
    CEventAcceptanceCheck checkAB(m_general, acceptance, setup);
    CEventAcceptanceCheck checkBA(m_general, acceptance, setup);
    // Each direction is judged against the span limits of its own trace, as the two event tables
    // are separate.
    const SpanLimits limitsAB = SpanLimitsOf(get(ab.get(), &ITrace::get_EventTable).get());
    const SpanLimits limitsBA = SpanLimitsOf(get(ba.get(), &ITrace::get_EventTable).get());
    DecideThermal();
    const bool sections = setup->Get(E::ShowFiberSections) != 0;
    const bool comments = setup->Get(E::InsertEventComments) != 0;
    auto table = get(pair, &IBidirectionalTrace::get_EventTable);
    const long count = table ? countOf(table) : 0;
    int rows = 0;
    ComPtr<IBidirectionalTraceMeasurements> measurements;
    if (count > 0) {
        measurements = transcoder::Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
        put(measurements.get(), &IBidirectionalTraceMeasurements::put_BidirectionalTrace, pair);
        // The same options as for a single trace, but these setters take a long instead of a
        // VARIANT_BOOL.
        put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeFiberSections, long(sections ? -1 : 0));
        put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanStart, long(setup->Get(E::IncludeSpanStartLoss) ? -1 : 0));
        put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanEnd, long(setup->Get(E::IncludeSpanEndLoss) ? -1 : 0));
        for (long i = 0; i < count; ++i)
            if (itemOf(table, i).as<IBidirectionalPhysicalEvent>() || sections)
                ++rows;
    }
    const std::string loss = ShpString(3237);
    // The last two columns share the loss heading and differ in its second line; they are filled
    // from the AB and the BA event, in that order.
    EventTableShape shape { ShpString(3014), m_tableFont, m_tableFont, m_thermal, rows,
        { { m_thermal ? 900 : 700, { ShpString(3224) } }, { m_thermal ? 1450 : 800, { ShpString(3225), "(" + m_unitText + ")" } },
            { m_thermal ? 0 : 2950, { ShpString(3232), ShpString(3233) } },
            { m_thermal ? 1460 : 840, { ShpString(3235), "(" + ShpString(3229) + ")", formatter.AttenuationColumn().Heading() } },
            { m_thermal ? 1460 : 840, { ShpString(3236), "(" + ShpString(3227) + ")", "(dB)" } },
            { m_thermal ? 1500 : 840, { ShpString(3234), "(dB)" } }, { m_thermal ? 1500 : 840, { loss, ShpString(3600), "(dB)" } },
            { m_thermal ? 1500 : 840, { loss, ShpString(3601), "(dB)" } } },
        2 * m_engine->GetLineHeight(m_tableFont) };
    BeginEventTable(*m_engine, shape);
    int printed = 0;
    for (long i = 0; i < count; ++i) {
        auto item = itemOf(table, i);
        auto physical = item.as<IBidirectionalPhysicalEvent>();
        if (!physical && !sections)
            continue;
        // Counts printed items, not table indexes, so hidden sections leave no gaps: event,
        // section, event with sections off fill rows 2 and 3.
        const int r = printed + 2;
        const auto cell = [&](int column, int align, const std::string& text, int state = StatePass, int lineNo = 1) {
            m_engine->SetCellText(r, column, m_tableFont, align, lineNo, text.c_str());
            m_engine->SetCellMark(r, column, ValueMark(state, m_thermal));
        };
        pairCheck.EvaluateBidir(item.get(), slot);
        cell(1, kAlignCentre, formatter.BidirNumber(item.get()));
        cell(2, kAlignCentre, formatter.Location(get(item.get(), &IBidirectionalEvent::get_MeanPosition)));
        cell(3, kAlignLeft, formatter.BidirTypeText(item.get()));
        if (comments)
            cell(3, kAlignFlow, Text(get(item.get(), &IBidirectionalEvent::get_Comment)), StatePass, 2);
        if (physical) {
            // The mean loss of an event is judged, while that of a section below is not; a section
            // is judged by its mean attenuation, in column 4.
            cell(5, kAlignCentre, formatter.Loss(get(physical.get(), &IBidirectionalPhysicalEvent::get_MeanLoss)),
                pairCheck.GetLossState());
        } else if (auto section = item.as<IBidirectionalFiberSection>()) {
            cell(4, kAlignCentre, formatter.Attenuation(get(section.get(), &IBidirectionalFiberSection::get_MeanAttenuation)),
                pairCheck.GetAttenuationState());
            cell(5, kAlignCentre, formatter.Loss(get(section.get(), &IBidirectionalFiberSection::get_MeanLoss)));
        }
        double cumulative = std::numeric_limits<double>::quiet_NaN();
        call(measurements.get(), &IBidirectionalTraceMeasurements::CumulativeLoss, item.get(), &cumulative);
        cell(6, kAlignCentre, formatter.Cumulative(cumulative));
        // Pairs each loss column with its event, checker and limits. Checker and limits are
        // references to the objects above, so the evaluation in the loop is the one whose state is
        // read.
        const struct {
            int m_column;
            ComPtr<IEvent> m_event;
            CEventAcceptanceCheck& m_check;
            const SpanLimits& m_limits;
        } directions[] = { { 7, get(item.get(), &IBidirectionalEvent::get_EventAB), checkAB, limitsAB },
            { 8, get(item.get(), &IBidirectionalEvent::get_EventBA), checkBA, limitsBA } };
        for (const auto& direction : directions) {
            // An item may have no event in one direction, or one that is not physical, such as a
            // fibre section; that direction's cell then stays unwritten.
            auto directional = direction.m_event ? direction.m_event.as<IPhysicalEvent>() : ComPtr<IPhysicalEvent>();
            if (!directional)
                continue;
            direction.m_check.Evaluate(direction.m_event.get(), direction.m_limits.m_start, direction.m_limits.m_end, slot);
            cell(direction.m_column, kAlignCentre, formatter.Loss(get(directional.get(), &IPhysicalEvent::get_Loss)),
                direction.m_check.GetLossState());
        }
        ++printed;
    }
    PrintEventTableSection(*m_engine, shape);
    EndEventTable(*m_engine, m_tableFont);
}

} // namespace shp
