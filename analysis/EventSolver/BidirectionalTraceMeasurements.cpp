/*
 * Computes link values by walking the merged event table of a bidirectional trace. Each measure
 * goes through Measure, which fetches the table anew and wraps it for the length of the call, so
 * no result is cached between calls. NaN stands for "no value" both in the results and in the
 * steps between, and the sums skip it. The loss measures walk from item 0 to the last physical
 * event and use the span flags to leave out the losses at the two ends.
 */
#include "analysis/EventSolver/BidirectionalTraceMeasurements.h"

#include "analysis/EventSolver/DataObjects.h"

#include <cmath>
#include <limits>

namespace event_solver {

namespace {

// Comparisons with NaN are false, so the code below tests it with isfinite or isnan, never with
// ==.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The merged table as the measures read it: items, their kind and their mean values.
class MeanValueTable {
public:
    // Finds the last physical event, which ends the loss measures. In a table of event, section,
    // event, section, Last() is 2 and the trailing section is left out.
    explicit MeanValueTable(IBidirectionalEventCollection* table)
        : m_Table(table), m_Count(get(table, &IBidirectionalEventCollection::get_Count))
    {
        // With -1 the loops up to Last() do not run at all on an empty table. Otherwise 0 stands
        // when no later item is physical; the search below stops at 1, so item 0 is not tested.
        m_Last = m_Count == 0 ? -1 : 0;
        for (LONG i = m_Count - 1; i >= 1; --i) {
            if (Physical(i)) {
                m_Last = i;
                break;
            }
        }
    }

    LONG Count() const { return m_Count; }
    LONG Last() const { return m_Last; }
    ComPtr<IBidirectionalEvent> Item(LONG i) const
    {
        return get(m_Table, &IBidirectionalEventCollection::get_Item, i);
    }
    // The result is empty when the item is of another kind, so callers use it as the test for the
    // kind as well.
    ComPtr<IBidirectionalPhysicalEvent> Physical(LONG i) const
    {
        return Query<IBidirectionalPhysicalEvent>(Item(i).get());
    }
    ComPtr<IBidirectionalFiberSection> Section(LONG i) const
    {
        return Query<IBidirectionalFiberSection>(Item(i).get());
    }
    double Position(LONG i) const { return get(Item(i).get(), &IBidirectionalEvent::get_MeanPosition); }

private:
    // Not owned: the pointer is valid only while the caller holds the table, as Measure does
    // during the call.
    IBidirectionalEventCollection* m_Table;
    LONG m_Count = 0;
    LONG m_Last = -1;
};

// The first call turns a NaN sum into 0, even when the value itself is not finite. Starting from
// NaN, the values NaN, 0.2 and 0.1 give 0, 0.2 and 0.3. A sum therefore stays NaN only when no
// item was added, and is 0 when items were visited but had no usable loss.
void AddFinite(double& sum, double value)
{
    if (!std::isfinite(sum))
        sum = 0.0;
    if (std::isfinite(value))
        sum += value;
}

// Gives NaN for whatever a splice measure must leave out: sections, physical events of other types
// and span ends that are switched off. When Last() is 0, item 0 is both ends, so both flags must
// be on for it to count.
double SpliceLossOf(const MeanValueTable& table, LONG i, bool includeStart, bool includeEnd)
{
    auto physical = table.Physical(i);
    if (!physical || !((includeStart || i != 0) && (includeEnd || i != table.Last())))
        return kNan;
    const auto type = get(physical.get(), &IBidirectionalPhysicalEvent::get_Type);
    if (type != PositiveSplice && type != NegativeSplice)
        return kNan;
    return get(physical.get(), &IBidirectionalPhysicalEvent::get_MeanLoss);
}

} // namespace

HRESULT CBidirectionalTraceMeasurements::get_BidirectionalTrace(IBidirectionalTrace** value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] {
        CheckOut(value);
        m_Trace.copyTo(value);
    });
}

// A null trace is accepted here and refused only when a measure is asked for, with
// E_NO_BIDIRECTIONAL_TRACE.
HRESULT CBidirectionalTraceMeasurements::put_BidirectionalTrace(IBidirectionalTrace* value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] { m_Trace = value; });
}

HRESULT CBidirectionalTraceMeasurements::get_BidirectionalTrace(IDispatch** value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Trace.get()).detach();
    });
}

HRESULT CBidirectionalTraceMeasurements::put_BidirectionalTrace(IDispatch* value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements,
        [&] { m_Trace = Query<IBidirectionalTrace>(value); });
}

template <class Body>
HRESULT CBidirectionalTraceMeasurements::Measure(double* value, Body&& measure)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] {
        CheckOut(value);
        if (!m_Trace)
            RaiseError(E_NO_BIDIRECTIONAL_TRACE);
        *value = kNan;
        // This pointer keeps the table alive while MeanValueTable works on the raw one. Without a
        // table, or when the measure raises, the result stays NaN.
        auto table = get(m_Trace.get(), &IBidirectionalTrace::get_EventTable);
        if (table)
            *value = measure(MeanValueTable(table.get()));
    });
}

// Distance between the mean positions of item 0 and the last physical event: 10 and 5010 give
// 5000. The search is separate from Last() because it also tests item 0. The span flags play no
// part.
HRESULT CBidirectionalTraceMeasurements::FiberLength(double* value)
{
    return Measure(value, [](const MeanValueTable& table) {
        if (table.Count() == 0)
            return kNan;
        LONG last = table.Count() - 1;
        while (!table.Physical(last))
            --last; // a table without physical events ends below 0, where the collection refuses
        return table.Position(last) - table.Position(0);
    });
}

HRESULT CBidirectionalTraceMeasurements::TotalLoss(double* value)
{
    return Measure(value, [this](const MeanValueTable& table) {
        double sum = kNan;
        for (LONG i = 0; i <= table.Last(); ++i) {
            double loss = kNan;
            if (auto physical = table.Physical(i)) {
                if ((m_IncludeSpanStart || i != 0) && (m_IncludeSpanEnd || i != table.Last()))
                    loss = get(physical.get(), &IBidirectionalPhysicalEvent::get_MeanLoss);
            } else if (auto section = table.Section(i)) {
                loss = get(section.get(), &IBidirectionalFiberSection::get_MeanLoss);
            }
            // Called for skipped items too, which is what makes the sum 0 and not NaN when nothing
            // could be counted.
            AddFinite(sum, loss);
        }
        return sum;
    });
}

// Only finite splice losses enter both the sum and the count: 0.10, NaN and 0.04 give 0.14 / 2 =
// 0.07. Without any the result is NaN, unlike the 0 of TotalLoss.
HRESULT CBidirectionalTraceMeasurements::AverageSpliceLoss(double* value)
{
    return Measure(value, [this](const MeanValueTable& table) {
        double sum = kNan;
        int count = 0;
        for (LONG i = 0; i <= table.Last(); ++i) {
            const double loss = SpliceLossOf(table, i, m_IncludeSpanStart, m_IncludeSpanEnd);
            if (!std::isfinite(loss))
                continue;
            sum = count == 0 ? loss : sum + loss;
            ++count;
        }
        return count == 0 ? kNan : sum / count;
    });
}

// The largest value is taken with its sign, not by magnitude: -0.3 and 0.1 give 0.1.
HRESULT CBidirectionalTraceMeasurements::MaximumSpliceLoss(double* value)
{
    return Measure(value, [this](const MeanValueTable& table) {
        double largest = kNan;
        for (LONG i = 0; i <= table.Last(); ++i) {
            const double loss = SpliceLossOf(table, i, m_IncludeSpanStart, m_IncludeSpanEnd);
            // The isnan test admits the first loss, since a comparison with the starting NaN would
            // be false for each one.
            if (std::isfinite(loss) && (std::isnan(largest) || loss > largest))
                largest = loss;
        }
        return largest;
    });
}


// The event is located by its mean position, not by identity, and its own loss is included. Take a
// start at 0 with loss 0.2, a section at 0 with 1.0 and an end at 5000 with 0.1. The start gives
// 0.2, the section 1.2 and the end 1.3.
HRESULT CBidirectionalTraceMeasurements::CumulativeLoss(IBidirectionalEvent* event, double* value)
{
    return Measure(value, [&](const MeanValueTable& table) {
        const double at = get(event, &IBidirectionalEvent::get_MeanPosition);
        const bool isSection = static_cast<bool>(Query<IBidirectionalFiberSection>(event));
        double sum = kNan;
        for (LONG i = 0; i <= table.Last(); ++i) {
            double loss = kNan;
            if (auto physical = table.Physical(i)) {
                if ((m_IncludeSpanStart || i != 0) && (m_IncludeSpanEnd || i != table.Last()))
                    loss = get(physical.get(), &IBidirectionalPhysicalEvent::get_MeanLoss);
            } else if (auto section = table.Section(i); section && m_IncludeFiberSections) {
                loss = get(section.get(), &IBidirectionalFiberSection::get_MeanLoss);
            }
            const double position = table.Position(i);
            // For a section the walk stops before the first item beyond its position, so items
            // sharing that position, the section among them, are still added.
            if (isSection && at < position)
                break;
            AddFinite(sum, loss);
            // For other events the walk stops after the first item at or beyond the position. This
            // keeps a section starting at the same place out of the sum.
            if (!isSection && at <= position)
                break;
        }
        return sum;
    });
}

HRESULT CBidirectionalTraceMeasurements::CumulativeLoss(IDispatch* event, double* value)
{
    return CumulativeLoss(Query<IBidirectionalEvent>(event).get(), value);
}

// True is reported as -1, the automation form of a true value, while the setter takes any nonzero
// number as true.
HRESULT CBidirectionalTraceMeasurements::get_IncludeSpanStart(LONG* value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] {
        CheckOut(value);
        *value = m_IncludeSpanStart ? -1 : 0;
    });
}

HRESULT CBidirectionalTraceMeasurements::put_IncludeSpanStart(LONG value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] { m_IncludeSpanStart = value != 0; });
}

HRESULT CBidirectionalTraceMeasurements::get_IncludeSpanEnd(LONG* value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] {
        CheckOut(value);
        *value = m_IncludeSpanEnd ? -1 : 0;
    });
}

HRESULT CBidirectionalTraceMeasurements::put_IncludeSpanEnd(LONG value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] { m_IncludeSpanEnd = value != 0; });
}

HRESULT CBidirectionalTraceMeasurements::get_IncludeFiberSections(LONG* value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] {
        CheckOut(value);
        *value = m_IncludeFiberSections ? -1 : 0;
    });
}

// Of the measures here, only CumulativeLoss reads this flag.
HRESULT CBidirectionalTraceMeasurements::put_IncludeFiberSections(LONG value)
{
    return methodFrame(this, IID_IBidirectionalTraceMeasurements, [&] { m_IncludeFiberSections = value != 0; });
}

} // namespace event_solver
