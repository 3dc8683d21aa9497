#include "tools/common/UserOffsetEvents.h"

#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "files/TraceTranscoder/DerivedValues.h"
#include "platform/physics/Units.h"
#include "platform/server/ObjectCalls.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tool {
namespace {

using object_calls::countOf;
using object_calls::get;
using object_calls::itemOf;
using object_calls::put;
using object_calls::require;

// What the converter did not read: the one-way time, in 100 ps, that the file's key events count
// from, and how many there are.
struct FileOffset {
    std::int32_t m_time = 0;
    std::size_t m_keyEvents = 0;
};

// Nothing when the key events count from the front panel as the converter reads them.
std::optional<FileOffset> userOffsetOf(const std::filesystem::path& file)
{
    CSorFile sor;
    try {
        sor = ReadSorFile(file);
    } catch (const SorError&) {
        return std::nullopt;
    }
    const bool ownEvents = std::any_of(sor.map.entries.begin(), sor.map.entries.end(), [](const SorMapEntry& entry) {
        return entry.name == "Rera Key Events" || entry.name == "ReraKeyEvents From65";
    });
    if (!sor.GeneralParameters || !sor.FixedParameters || !sor.KeyEvents || ownEvents || sor.nativeBlockIndex >= 0)
        return std::nullopt;
    // This system's SOR save gives the acquisition offset as the user offset.
    const std::int32_t time = sor.GeneralParameters->UserOffset;
    if (time == 0 || time == sor.FixedParameters->AcquisitionOffset)
        return std::nullopt;
    return FileOffset {time, sor.KeyEvents->Events.size()};
}

// The shift of the events: samples for their cursors, metres for their positions.
struct Shift {
    LONG m_samples = 0;
    double m_metres = 0.0;
    LONG m_last = 0; // the trace's last sample

    LONG Moved(LONG cursor) const { return std::clamp<LONG>(cursor + m_samples, 0, m_last); }
};

void movePhysical(IPhysicalEvent* event, const Shift& shift)
{
    put(event, &IPhysicalEvent::put_SubCursorA, shift.Moved(get(event, &IPhysicalEvent::get_SubCursorA)));
    put(event, &IPhysicalEvent::put_CursorA, shift.Moved(get(event, &IPhysicalEvent::get_CursorA)));
    put(event, &IPhysicalEvent::put_CursorB, shift.Moved(get(event, &IPhysicalEvent::get_CursorB)));
    put(event, &IPhysicalEvent::put_SubCursorB, shift.Moved(get(event, &IPhysicalEvent::get_SubCursorB)));
    put(static_cast<IEvent*>(event), &IEvent::put_Position,
        get(static_cast<IEvent*>(event), &IEvent::get_Position) + shift.m_metres);
}

// A section that begins at the front panel keeps its start there and reaches its moved end.
void moveSection(IFiberSection* section, const Shift& shift, bool fromPanel)
{
    auto* item = static_cast<IEvent*>(section);
    put(section, &IFiberSection::put_CursorB, shift.Moved(get(section, &IFiberSection::get_CursorB)));
    if (fromPanel) {
        put(item, &IEvent::put_Length, get(item, &IEvent::get_Length) + shift.m_metres);
        return;
    }
    put(section, &IFiberSection::put_CursorA, shift.Moved(get(section, &IFiberSection::get_CursorA)));
    put(item, &IEvent::put_Position, get(item, &IEvent::get_Position) + shift.m_metres);
}

// The offset in the trace's samples and in metres along its fibre; nothing for a trace without
// a sampling period or a group index.
std::optional<Shift> shiftOf(ITrace* trace, std::int32_t time)
{
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    if (!sections || countOf(sections) == 0)
        return std::nullopt;
    auto fibre = itemOf(sections, 0);
    auto single = require<ISinglePulseTrace>(ComPtr<ITrace>(trace));
    const double period = get(single.get(), &ISinglePulseTrace::get_SamplingPeriod);
    const double groupIndex = get(fibre.get(), &IPhysicalFiberSectionCharacteristics::get_Ior);
    if (!(period > 0.0) || !(groupIndex > 0.0))
        return std::nullopt;
    // One-way 100 ps of the file against the trace's round-trip sampling period.
    const double seconds = 2e-10 * time;
    const double helix = get(fibre.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor);
    return Shift {static_cast<LONG>(std::lround(seconds / period)),
        seconds * physics::metresPerSecond(groupIndex, helix),
        std::max<LONG>(0, get(single.get(), &ISinglePulseTrace::get_NumberOfSamples) - 1)};
}

// A launch event that the converter added at the front panel, before the file's first event,
// stands where it is, and so does the start of the section after it.
void moveTable(IEventCollection* table, const Shift& shift, bool panelLaunch)
{
    bool afterPanel = false;
    for (LONG i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if (auto event = item.as<IPhysicalEvent>()) {
            afterPanel = panelLaunch;
            if (!panelLaunch)
                movePhysical(event.get(), shift);
            panelLaunch = false;
        } else if (auto section = item.as<IFiberSection>()) {
            moveSection(section.get(), shift, afterPanel);
            afterPanel = false;
        }
    }
}

} // namespace

void MoveEventsByUserOffset(ITraceStore* document, const std::filesystem::path& file)
{
    const auto offset = userOffsetOf(file);
    auto fibers = get(document, &ITraceStore::get_Fibers);
    if (!offset || !fibers || countOf(fibers) == 0)
        return;
    auto traces = get(itemOf(fibers, 0).get(), &IFiber::get_Traces);
    if (!traces || countOf(traces) == 0)
        return;
    auto trace = itemOf(traces, 0);
    auto table = get(trace.get(), &ITrace::get_EventTable);
    const auto shift = shiftOf(trace.get(), offset->m_time);
    if (!table || !shift)
        return;
    std::size_t physical = 0;
    for (LONG i = 0; i < countOf(table); ++i)
        physical += itemOf(table, i).as<IPhysicalEvent>() ? 1 : 0;
    moveTable(table.get(), *shift, physical == offset->m_keyEvents + 1);
    // The converter measured them between the events where it had placed them.
    transcoder::StoreSpanTotals(trace.get(), transcoder::createDerivedValues().get());
}

} // namespace tool
