#include "app/Duve/results/CDuveResultTable.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CUnit.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/FileFunctions.h"
#include "app/Duve/results/CEventAcceptanceCheck.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include <algorithm>
#include <cmath>

using object_calls::Create;
using object_calls::Query;
using object_calls::Require;

namespace {

constexpr const char* kSpanLabel = "---";

double PositionOf(IPhysicalEvent* event)
{
    double position = 0.0;
    if (event)
        throwIfFailed(event->get_Position(&position), event);
    return position;
}

} // namespace

CDuveResultTable::CDuveResultTable(CSerializableSetupAcceptance* acceptance, CEventRowFormatter* formatter,
    IFiber* fiber, CSerializableSetupEventTable* eventTable, const CDistanceUnit* unit, CSrzSetupGeneral* general)
    : m_pAcceptance(acceptance), m_pFormatter(formatter), m_pEventTable(eventTable), m_pUnit(unit), m_pGeneral(general)
{
    ReadSwitches();
    if (!fiber)
        throwIfFailed(E_POINTER);
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->get_Traces(traces.put()), fiber);
    LONG count = 0;
    if (traces)
        throwIfFailed(traces->get_Count(&count), traces.get());
    m_rows.resize(count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        throwIfFailed(traces->get_Item(i, trace.put()), traces.get());
        BuildTraceRow(m_rows[i], trace.get());
    }
}

CDuveResultTable::CDuveResultTable(CSerializableSetupAcceptance* acceptance, CEventRowFormatter* formatter,
    ITrace* trace, CSerializableSetupEventTable* eventTable, const CDistanceUnit* unit, CSrzSetupGeneral* general)
    : m_pAcceptance(acceptance), m_pFormatter(formatter), m_pEventTable(eventTable), m_pUnit(unit), m_pGeneral(general)
{
    ReadSwitches();
    m_rows.resize(1);
    BuildTraceRow(m_rows[0], trace);
}

CDuveResultTable::CDuveResultTable(CSerializableSetupAcceptance* acceptance, CEventRowFormatter* formatter,
    IBidirectionalTrace* trace, CSerializableSetupEventTable* eventTable, const CDistanceUnit* unit,
    CSrzSetupGeneral* general)
    : m_pAcceptance(acceptance), m_pFormatter(formatter), m_pEventTable(eventTable), m_pUnit(unit), m_pGeneral(general)
{
    ReadSwitches();
    m_rows.resize(1);
    BuildBidirRow(m_rows[0], trace);
}

void CDuveResultTable::ReadSwitches()
{
    if (!m_pAcceptance)
        throwIfFailed(E_POINTER);
    using E = CSerializableSetupEventTable;
    if (!m_pEventTable)
        return;
    m_bShowFiberSections = m_pEventTable->Get(E::ShowFiberSections) == 1;
    m_bIncludeSpanStart = m_pEventTable->Get(E::IncludeSpanStartLoss) == 1;
    m_bIncludeSpanEnd = m_pEventTable->Get(E::IncludeSpanEndLoss) == 1;
}

int CDuveResultTable::LossDecimals() const
{
    return m_pGeneral ? m_pGeneral->GetLossDecimals() : 3;
}

int CDuveResultTable::DistanceDecimals() const
{
    return m_pGeneral ? m_pGeneral->GetDistanceDecimals() : 4;
}

int CDuveResultTable::OrlDecimals() const
{
    return m_pGeneral ? m_pGeneral->GetOrlDecimals() : 3;
}

void CDuveResultTable::TakeSnapshots(Row& row, int slot)
{
    row.failLevel = CThresholdSnapshot::Take(*m_pAcceptance, CThresholdSnapshot::Fail, slot);
    row.warningLevel = CThresholdSnapshot::Take(*m_pAcceptance, CThresholdSnapshot::Warning, slot);
}

ComPtr<IUnknown> CDuveResultTable::NewTraceMeasurements(ITrace* trace) const
{
    auto measurements = Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_IncludeSpanStart(m_bIncludeSpanStart ? VARIANT_TRUE : VARIANT_FALSE), measurements.get());
    throwIfFailed(measurements->put_IncludeSpanEnd(m_bIncludeSpanEnd ? VARIANT_TRUE : VARIANT_FALSE), measurements.get());
    throwIfFailed(measurements->put_Trace(trace), measurements.get());
    return measurements.as<IUnknown>();
}

// Span values are asked for only when a span test is in force: a trace without samples has none.
bool CDuveResultTable::HasSpanTests(const Row& row)
{
    for (const auto* level : {&row.failLevel, &row.warningLevel}) {
        for (int test : {CThresholdSnapshot::SpanLoss, CThresholdSnapshot::SpanLength, CThresholdSnapshot::SpanOrl}) {
            if (level->enabled[test])
                return true;
        }
    }
    return false;
}

void CDuveResultTable::BuildTraceRow(Row& row, ITrace* trace)
{
    if (!trace)
        throwIfFailed(E_POINTER);
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    LONG count = 0;
    if (table)
        throwIfFailed(table->get_Count(&count), table.get());
    if (count <= 0)
        return;
    const int slot = WavelengthSlotOf(trace);
    TakeSnapshots(row, slot);
    auto measurements = Require<ITraceMeasurements>(NewTraceMeasurements(trace).get());
    AddEventItems(row, table.get(), slot);
    if (!HasSpanTests(row))
        return;
    double loss = NAN, length = NAN, orl = NAN;
    throwIfFailed(measurements->get_SpansLoss(&loss), measurements.get());
    throwIfFailed(measurements->get_SpansLength(&length), measurements.get());
    throwIfFailed(measurements->get_SpansOrl(&orl), measurements.get());
    for (auto level : {CThresholdSnapshot::Fail, CThresholdSnapshot::Warning}) {
        AddSpanItems(row, level, loss, length);
        AddOrlItem(row, level, trace, orl, CDuveResultItem::SpanOrl);
    }
    RemoveDuplicatedWarnings(row);
}

void CDuveResultTable::BuildBidirRow(Row& row, IBidirectionalTrace* trace)
{
    if (!trace)
        throwIfFailed(E_POINTER);
    ComPtr<ITrace> traceAB, traceBA;
    throwIfFailed(trace->get_TraceAB(traceAB.put()), trace);
    throwIfFailed(trace->get_TraceBA(traceBA.put()), trace);
    const int slot = WavelengthSlotOf(traceAB.get());
    TakeSnapshots(row, slot);
    auto measurements = Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
    throwIfFailed(measurements->put_IncludeSpanStart(m_bIncludeSpanStart ? 1 : 0), measurements.get());
    throwIfFailed(measurements->put_IncludeSpanEnd(m_bIncludeSpanEnd ? 1 : 0), measurements.get());
    throwIfFailed(measurements->put_BidirectionalTrace(trace), measurements.get());
    ComPtr<IBidirectionalEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    if (table)
        AddBidirEventItems(row, table.get(), slot);
    if (!HasSpanTests(row))
        return;
    double loss = NAN, length = NAN;
    throwIfFailed(measurements->TotalLoss(&loss), measurements.get());
    throwIfFailed(measurements->FiberLength(&length), measurements.get());
    // Each direction's ORL from a measurements object of its own trace.
    auto orl = [this](ITrace* direction) {
        double value = NAN;
        if (!direction)
            return value;
        auto single = Require<ITraceMeasurements>(NewTraceMeasurements(direction).get());
        throwIfFailed(single->get_SpansOrl(&value), single.get());
        return value;
    };
    const double orlAB = orl(traceAB.get());
    const double orlBA = orl(traceBA.get());
    for (auto level : {CThresholdSnapshot::Fail, CThresholdSnapshot::Warning}) {
        AddSpanItems(row, level, loss, length);
        AddOrlItem(row, level, traceAB.get(), orlAB, CDuveResultItem::SpanOrlAB);
        AddOrlItem(row, level, traceBA.get(), orlBA, CDuveResultItem::SpanOrlBA);
    }
    RemoveDuplicatedWarnings(row);
}

void CDuveResultTable::AddEventItems(Row& row, IEventCollection* table, int slot)
{
    ComPtr<IPhysicalEvent> spanStart, spanEnd;
    throwIfFailed(table->get_SpanStartEvent(spanStart.put()), table);
    throwIfFailed(table->get_SpanEndEvent(spanEnd.put()), table);
    const double start = PositionOf(spanStart.get());
    const double end = PositionOf(spanEnd.get());
    if (m_pFormatter)
        m_pFormatter->SetThresholdIndex(slot);
    LONG count = 0;
    throwIfFailed(table->get_Count(&count), table);
    int number = 1;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> event;
        throwIfFailed(table->get_Item(i, event.put()), table);
        auto physical = Query<IPhysicalEvent>(event.get());
        if (!physical && !m_bShowFiberSections)
            continue;
        std::string label;
        if (m_pFormatter)
            m_pFormatter->FormatEventNumber(event.get(), start, end, number, label);
        CEventAcceptanceCheck check(m_pGeneral, m_pAcceptance, m_pEventTable);
        check.Evaluate(event.get(), start, end, slot);
        if (!physical) {
            const int state = check.GetAttenuationState();
            if (state == 0)
                continue;
            double attenuation = NAN;
            auto section = Require<IFiberSection>(event.get());
            throwIfFailed(section->get_Attenuation(&attenuation), section.get());
            const auto& level = state == 2 ? row.failLevel : row.warningLevel;
            Add(row, state, i, label, CDuveResultItem::SectionAttenuation, attenuation * 1000.0,
                level.threshold[CThresholdSnapshot::Attenuation] * 0.001);
            continue;
        }
        double loss = NAN, reflectance = NAN;
        throwIfFailed(physical->get_Loss(&loss), physical.get());
        throwIfFailed(physical->get_Reflectance(&reflectance), physical.get());
        auto threshold = [&row](int state, int test) {
            return (state == 2 ? row.failLevel : row.warningLevel).threshold[test];
        };
        if (int state = check.GetSpliceLossState())
            Add(row, state, i, label, CDuveResultItem::SpliceLoss, loss,
                threshold(state, CThresholdSnapshot::SpliceLoss));
        if (int state = check.GetConnectorLossState())
            Add(row, state, i, label, CDuveResultItem::ConnectorLoss, loss,
                threshold(state, CThresholdSnapshot::ConnectorLoss));
        if (int state = check.GetReflectanceState())
            Add(row, state, i, label, CDuveResultItem::Reflectance, reflectance,
                threshold(state, CThresholdSnapshot::Reflectance));
    }
}

void CDuveResultTable::AddBidirEventItems(Row& row, IBidirectionalEventCollection* table, int slot)
{
    if (m_pFormatter)
        m_pFormatter->SetThresholdIndex(slot);
    LONG count = 0;
    throwIfFailed(table->get_Count(&count), table);
    int number = 1;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IBidirectionalEvent> event;
        throwIfFailed(table->get_Item(i, event.put()), table);
        auto physical = Query<IBidirectionalPhysicalEvent>(event.get());
        if (!physical && !m_bShowFiberSections)
            continue;
        std::string label;
        if (m_pFormatter)
            m_pFormatter->FormatBidirEventNumber(event.get(), number, label);
        CEventAcceptanceCheck check(m_pGeneral, m_pAcceptance, m_pEventTable);
        check.EvaluateBidir(event.get(), slot);
        auto threshold = [&row](int state, int test) {
            return (state == 2 ? row.failLevel : row.warningLevel).threshold[test];
        };
        if (physical) {
            double loss = NAN;
            throwIfFailed(physical->get_MeanLoss(&loss), physical.get());
            if (int state = check.GetSpliceLossState())
                Add(row, state, i, label, CDuveResultItem::SpliceLoss, loss,
                    threshold(state, CThresholdSnapshot::SpliceLoss));
            if (int state = check.GetConnectorLossState())
                Add(row, state, i, label, CDuveResultItem::ConnectorLoss, loss,
                    threshold(state, CThresholdSnapshot::ConnectorLoss));
        }
        if (int state = check.GetAttenuationState()) {
            auto section = Require<IBidirectionalFiberSection>(event.get());
            double attenuation = NAN;
            throwIfFailed(section->get_MeanAttenuation(&attenuation), section.get());
            Add(row, state, i, label, CDuveResultItem::SectionAttenuation, attenuation * 1000.0,
                threshold(state, CThresholdSnapshot::Attenuation) * 0.001);
        }
    }
}

void CDuveResultTable::AddSpanItems(Row& row, CThresholdSnapshot::Level level, double loss, double length)
{
    const auto& snapshot = level == CThresholdSnapshot::Fail ? row.failLevel : row.warningLevel;
    const int state = level == CThresholdSnapshot::Fail ? 2 : 1;
    if (snapshot.enabled[CThresholdSnapshot::SpanLoss]) {
        const double threshold = snapshot.threshold[CThresholdSnapshot::SpanLoss];
        const double value = RoundToDecimals(loss, LossDecimals());
        if (value > RoundToDecimals(threshold, LossDecimals()))
            Add(row, state, CDuveResultItem::kSpanEventNumber, kSpanLabel, CDuveResultItem::SpanLoss, value, threshold);
    }
    if (snapshot.enabled[CThresholdSnapshot::SpanLength]) {
        const double threshold = snapshot.threshold[CThresholdSnapshot::SpanLength];
        const double value = RoundToDecimals(length * 0.001, DistanceDecimals()) * 1000.0;
        if (std::isfinite(value) && value < RoundToDecimals(threshold, DistanceDecimals()))
            Add(row, state, CDuveResultItem::kSpanEventNumber, kSpanLabel, CDuveResultItem::SpanLength, value,
                threshold);
    }
}

void CDuveResultTable::AddOrlItem(Row& row, CThresholdSnapshot::Level level, ITrace* trace, double orl, int kind)
{
    const auto& snapshot = level == CThresholdSnapshot::Fail ? row.failLevel : row.warningLevel;
    if (!snapshot.enabled[CThresholdSnapshot::SpanOrl] || !trace)
        return;
    ComPtr<IModuleInformation> module;
    throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
    if (auto orca = Query<IModuleOrcaInformation>(module.get())) {
        LONG model = 0;
        throwIfFailed(orca->get_ModelNumber(&model), orca.get());
        if (!IsUnlistedModelNumber(static_cast<unsigned>(model)))
            return;
    }
    const double threshold = snapshot.threshold[CThresholdSnapshot::SpanOrl];
    const double value = RoundToDecimals(orl, OrlDecimals());
    if (OrlFails(orl, threshold, OrlDecimals()))
        Add(row, level == CThresholdSnapshot::Fail ? 2 : 1, CDuveResultItem::kSpanEventNumber, kSpanLabel, kind, value,
            threshold);
}

void CDuveResultTable::Add(Row& row, int state, int eventNumber, const std::string& label, int kind, double value,
    double threshold)
{
    auto item = std::make_unique<CDuveResultItem>();
    item->state = state;
    item->eventNumber = eventNumber;
    item->label = label;
    item->kind = kind;
    item->value = value;
    item->threshold = threshold;
    (state == 2 ? row.fails : row.warnings).push_back(std::move(item));
}

bool CDuveResultTable::OrlFails(double orl, double threshold, int decimals)
{
    // No ORL measured reads as 0 or below: never a verdict.
    const double value = RoundToDecimals(orl, decimals);
    return value < RoundToDecimals(threshold, decimals) && value > 0;
}

// A span value beyond both thresholds is reported once, as a failure.
void CDuveResultTable::RemoveDuplicatedWarnings(Row& row)
{
    std::erase_if(row.warnings, [&row](const auto& warning) {
        return std::any_of(row.fails.begin(), row.fails.end(), [&warning](const auto& fail) {
            return fail->eventNumber == warning->eventNumber && fail->kind == warning->kind;
        });
    });
}

const CDuveResultItem* CDuveResultTable::GetFailItem(int row, int i) const
{
    const auto& list = m_rows.at(row).fails;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

const CDuveResultItem* CDuveResultTable::GetWarningItem(int row, int i) const
{
    const auto& list = m_rows.at(row).warnings;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

const CDuveResultItem* CDuveResultTable::GetItemAt(int row, int n) const
{
    const auto& fails = m_rows.at(row).fails;
    const auto& warnings = m_rows.at(row).warnings;
    size_t f = 0, w = 0;
    bool spansOnly = false;
    for (int k = 0;; ++k) {
        const CDuveResultItem* next = nullptr;
        if (!spansOnly && f < fails.size() && w < warnings.size()) {
            const auto& fail = *fails[f];
            const auto& warning = *warnings[w];
            if (!IsEventKind(fail.kind) && !IsEventKind(warning.kind))
                spansOnly = true;
            else if (fail.eventNumber <= warning.eventNumber)
                next = fails[f++].get();
            else
                next = warnings[w++].get();
        }
        if (!next) {
            if (f < fails.size())
                next = fails[f++].get();
            else if (w < warnings.size())
                next = warnings[w++].get();
            else
                return nullptr;
        }
        if (k == n)
            return next;
    }
}
