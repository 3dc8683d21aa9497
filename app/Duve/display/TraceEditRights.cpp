/*
 * Decides from permission bits and the measuring module's model number whether a trace's
 * information may be edited.
 */
#include "app/Duve/display/TraceEditRights.h"

#include "platform/server/ObjectCalls.h"
#include "model/TraceStore/TraceStore.h"

LONG ModuleModelOf(ITrace* trace)
{
    if (!trace)
        return 0;
    ComPtr<IModuleInformation> module;
    throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
    auto orca = object_calls::Query<IModuleOrcaInformation>(module.get());
    // A module without this interface reports 0, which differs from kModelWithoutEditing and so
    // forbids nothing.
    if (!orca)
        return 0;
    LONG model = 0;
    throwIfFailed(orca->get_ModelNumber(&model), orca.get());
    return model;
}

bool TraceInfoEditable(long permission, LONG model)
{
    constexpr long kIor = 0x20;
    constexpr long kHelix = 0x40;
    // Covers bit 7 and everything higher, so kPermitSpanManagement (0x200) alone is enough to
    // allow editing.
    constexpr long kAboveHelix = ~0x7FL;
    return (permission & (kIor | kHelix | kAboveHelix)) != 0 && model != kModelWithoutEditing;
}

bool TraceInfoEditableAutomatic(long permission, LONG model, bool setupAllowsEditing)
{
    constexpr long kNothing = 0x1;
    // Only the 0x1 bit blocks here; none of the rights tested in TraceInfoEditable is required.
    return (permission & kNothing) == 0 && model != kModelWithoutEditing && setupAllowsEditing;
}
