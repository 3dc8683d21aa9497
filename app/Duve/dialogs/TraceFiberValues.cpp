/*
 * Reads fibre values from a trace through its COM interfaces, turning failed calls into
 * exceptions. IorBounds relies on IsOlderModule to choose between a fixed range and the server's,
 * and IorRestorer holds a section's index for the length of a scope.
 */
#include "app/Duve/dialogs/TraceFiberValues.h"

#include "platform/server/ObjectCalls.h"

#include <cmath>

namespace trace_fiber_values {

ComPtr<IPhysicalFiberSectionCharacteristics> FirstSection(ITrace* trace)
{
    if (!trace)
        throwIfFailed(E_POINTER);
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    if (!sections)
        throwIfFailed(E_POINTER);
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    throwIfFailed(sections->get_Item(0, section.put()), sections.get());
    if (!section)
        throwIfFailed(E_POINTER);
    return section;
}

LONG SpanEndSample(ITrace* trace)
{
    // A missing table, span start or span end yields 0 and is no error; a failed call still
    // throws.
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    if (!table)
        return 0;
    ComPtr<IPhysicalEvent> start;
    throwIfFailed(table->get_SpanStartEvent(start.put()), table.get());
    if (!start)
        return 0;
    ComPtr<IPhysicalEvent> end;
    throwIfFailed(table->get_SpanEndEvent(end.put()), table.get());
    if (!end)
        return 0;
    LONG cursor = 0;
    throwIfFailed(end->get_CursorA(&cursor), end.get());
    return cursor;
}

bool IsOlderModule(ITrace* trace)
{
    ComPtr<IModuleInformation> module;
    throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
    auto orca = object_calls::Query<IModuleOrcaInformation>(module.get());
    // A module without this interface counts as not older, so its range comes from the server.
    if (!orca)
        return false;
    LONG model = 0;
    throwIfFailed(orca->get_ModelNumber(&model), orca.get());
    // Model 154 is older, 155 is not.
    return model < 155;
}

IorRange IorBounds(ITrace* trace, IDuveValues* values)
{
    if (IsOlderModule(trace))
        return {1.3, 1.7};
    IorRange range;
    throwIfFailed(values->get_MinimumIor(&range.minimum), values);
    throwIfFailed(values->get_MaximumIor(&range.maximum), values);
    return range;
}

double RbsBound(double value, bool minimum)
{
    // The margin keeps a bound already on a hundredth where it is.
    return minimum ? std::ceil(value * 100.0 - 1e-9) / 100.0 : std::floor(value * 100.0 + 1e-9) / 100.0;
}

double RbsDefault(double value) { return std::round(value * 100.0) / 100.0; }

IorRestorer::IorRestorer(IPhysicalFiberSectionCharacteristics* section) : m_spSection(section)
{
    // If this read throws, the constructor fails and the destructor doesn't run, so no unread
    // index is written back.
    throwIfFailed(section->get_Ior(&m_dIor), section);
}

// The result is ignored because a destructor that runs while an exception unwinds must not throw
// another.
IorRestorer::~IorRestorer() { m_spSection->put_Ior(m_dIor); }

} // namespace trace_fiber_values
