#include "analysis/LegacySolver/FaultConversion.h"

#include "analysis/LegacySolver/DataModelCalls.h"
#include "analysis/LegacySolver/engine/EventSlot.h"

#include <algorithm>
#include <optional>

namespace legacy_solver {

namespace {

enum class Target { None, PhysicalEvent, SubEvent };

struct TypeRule {
    Target target = Target::None;
    EEventType type = PositiveSplice;
    LONG status = 0;
};

TypeRule RuleOf(int faultType)
{
    switch (faultType) {
    case kFibreContinues:
        return {Target::PhysicalEvent, ContinuousFiber, 0};
    case kEndOfRange:
        return {Target::PhysicalEvent, EndOfAnalysis, 0};
    case kEndOnDrop:
        return {Target::PhysicalEvent, NegativeSplice, EndOfFiber};
    case kDrop:
        return {Target::PhysicalEvent, NegativeSplice, 0};
    case kEndOnPeak:
    case kEndOnEcho:
        return {Target::PhysicalEvent, Reflection, EndOfFiber};
    case kPeak:
    case kEcho:
        return {Target::PhysicalEvent, Reflection, 0};
    case kEndOnGain:
        return {Target::PhysicalEvent, PositiveSplice, EndOfFiber};
    case kGain:
        return {Target::PhysicalEvent, PositiveSplice, 0};
    case kStart:
    case kGroupedStart:
        return {Target::PhysicalEvent, Reflection, LaunchLevel};
    case kGroupCloser:
        return {Target::PhysicalEvent, Reflection, 0};
    case kGroupedDrop:
        return {Target::SubEvent, NegativeSplice, 0};
    case kGroupedPeak:
        return {Target::SubEvent, Reflection, 0};
    case kGroupedGain:
        return {Target::SubEvent, PositiveSplice, 0};
    case kGroupedEndOnPeak:
        return {Target::SubEvent, Reflection, EndOfFiber};
    case kGroupedEndOnDrop:
        return {Target::SubEvent, NegativeSplice, EndOfFiber};
    case kGroupedEndOnGain:
        return {Target::SubEvent, PositiveSplice, EndOfFiber};
    case kEchoBeyondEnd:
        return {Target::PhysicalEvent, Reflection, Echo};
    case kGroupedEcho:
        return {Target::SubEvent, Reflection, Echo};
    case kGroupedEndOnEcho:
        return {Target::SubEvent, Reflection, Echo | EndOfFiber};
    default:
        return {};
    }
}

bool OpensGroup(int faultType)
{
    switch (faultType) {
    case kGroupedDrop:
    case kGroupedPeak:
    case kGroupedGain:
    case kGroupedStart:
    case kGroupedEndOnPeak:
    case kGroupedEndOnDrop:
    case kGroupedEndOnGain:
    case kGroupedEcho:
    case kGroupedEndOnEcho:
        return true;
    default:
        return false;
    }
}

// Faults that continue an open group: its members, its sections and its closer.
bool BelongsToGroup(int faultType)
{
    return OpensGroup(faultType) || faultType == kGroupedSection || faultType == kGroupCloser;
}

LONG FlagBits(const ft_CL_FAULT& fault)
{
    LONG bits = 0;
    if (fault.flags & 0x0400)
        bits |= Saturated;
    if (fault.flags & 0x0002)
        bits |= AddedByUser;
    if (fault.flags & 0x2000)
        bits |= NewWhileTemplating;
    return bits;
}

class Converter {
public:
    ConvertedFaults Run(ft_CL_FAULT_LIST& faults)
    {
        m_Result.table = Create<IEventCollection>(CLSID_EventCollection);
        for (ft_CL_FAULT* fault = faults.First(); fault; fault = faults.Next())
            Convert(*fault);
        EndOpenGroup();
        return std::move(m_Result);
    }

private:
    // The engine ends a group whose last member is the fibre end without a closer (only echoes
    // beyond the end follow it); the group still keeps its event, and with it the fibre end: the
    // event takes the end member's type and status, saturated when a member is, since no closer
    // gives it one; a group opened by the launch stays the launch, its end in its member. Both go
    // beyond the published conversion, which drops such a group.
    void EndOpenGroup()
    {
        if (!m_GroupOpen)
            return;
        if (m_GroupEnd && !m_LaunchGroup) {
            put(m_Physical.get(), &IPhysicalEvent::put_Type, m_GroupEnd->type);
            put(m_Physical.get(), &IPhysicalEvent::put_Status, m_GroupEnd->status | m_GroupSaturated);
        }
        Add(m_Physical.get());
        m_GroupOpen = false;
    }

    void NoteGroupMember(const TypeRule& rule, LONG status)
    {
        m_GroupSaturated |= status & Saturated;
        if (rule.status & EndOfFiber)
            m_GroupEnd = TypeRule{rule.target, rule.type, status};
    }

    void Convert(const ft_CL_FAULT& fault)
    {
        if (!BelongsToGroup(fault.type))
            EndOpenGroup();
        // A grouped section outside a group (the launch dead zone, or the section after a closer
        // that the group pass split) is a fibre section; the original made an event of it.
        if (fault.type == kSection || (fault.type == kGroupedSection && !m_GroupOpen)) {
            Add(m_Sections.Create<IEvent>().get());
            return;
        }
        if (!m_GroupOpen)
            NewPhysicalEvent(fault);
        if (OpensGroup(fault.type)) {
            if (!m_GroupOpen) {
                m_GroupEnd.reset();
                m_GroupSaturated = 0;
                m_LaunchGroup = fault.type == kGroupedStart;
            }
            m_GroupOpen = true;
            NewSubEvent(fault);
        }
        const TypeRule rule = RuleOf(fault.type);
        if (rule.target == Target::PhysicalEvent)
            put(m_Physical.get(), &IPhysicalEvent::put_Type, rule.type);
        else if (rule.target == Target::SubEvent)
            put(m_SubEvent.get(), &ISubEvent::put_Type, rule.type);
        if (fault.type == kStart || fault.type == kGroupedStart)
            m_Result.launchLevel = fault.level;
        if (fault.type == kGroupCloser)
            m_GroupOpen = false;
        const LONG status = rule.status | FlagBits(fault);
        if (m_GroupOpen) {
            put(m_SubEvent.get(), &ISubEvent::put_Status, status);
            NoteGroupMember(rule, status);
            return;
        }
        put(m_Physical.get(), &IPhysicalEvent::put_Status, status);
        Add(m_Physical.get());
    }

    void NewPhysicalEvent(const ft_CL_FAULT& fault)
    {
        m_Physical = m_PhysicalEvents.Create<IPhysicalEvent>();
        IPhysicalEvent* event = m_Physical.get();
        put(event, &IPhysicalEvent::put_CursorA, fault.position);
        put(event, &IPhysicalEvent::put_CursorB, LONG{fault.position} + fault.length);
        put(event, &IPhysicalEvent::put_SubCursorA, fault.subCursorA);
        const LONG cursorB = get(event, &IPhysicalEvent::get_CursorB);
        put(event, &IPhysicalEvent::put_SubCursorB, std::max<LONG>(fault.subCursorB, cursorB));
    }

    void NewSubEvent(const ft_CL_FAULT& fault)
    {
        m_SubEvent = Create<ISubEvent>(CLSID_SubEvent);
        put(m_SubEvent.get(), &ISubEvent::put_PositionIndex, fault.subEventIndex);
        put(m_SubEvent.get(), &ISubEvent::put_PeakPositionIndex, fault.subEventIndex);
        auto subEvents = get(m_Physical.get(), &IPhysicalEvent::get_SubEvents);
        if (!subEvents) {
            subEvents = Create<ISubEventCollection>(CLSID_SubEventCollection);
            put(m_Physical.get(), &IPhysicalEvent::put_SubEvents, subEvents.get());
        }
        throwIfFailed(subEvents->Add(m_SubEvent.get()), subEvents.get());
    }

    void Add(IEvent* event) { throwIfFailed(m_Result.table->Add(event), m_Result.table.get()); }

    // Each trace's table makes tens of them.
    object_calls::Factory m_Sections{CLSID_FiberSection};
    object_calls::Factory m_PhysicalEvents{CLSID_PhysicalEvent};
    ConvertedFaults m_Result;
    ComPtr<IPhysicalEvent> m_Physical;
    ComPtr<ISubEvent> m_SubEvent;
    bool m_GroupOpen = false;
    // The open group's fibre-end member and whether a member saturated.
    std::optional<TypeRule> m_GroupEnd;
    LONG m_GroupSaturated = 0;
    bool m_LaunchGroup = false;
};

} // namespace

ConvertedFaults ConvertFaults(ft_CL_FAULT_LIST& faults)
{
    return Converter().Run(faults);
}

} // namespace legacy_solver
