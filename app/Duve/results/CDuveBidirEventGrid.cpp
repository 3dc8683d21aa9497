#include "app/Duve/results/CDuveBidirEventGrid.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/results/CEventBitmap.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"

using object_calls::Query;

namespace {

ComPtr<IBidirectionalEvent> CollectionItem(IBidirectionalEventCollection* events, int index)
{
    ComPtr<IBidirectionalEvent> item;
    if (!events || index < 0)
        return item;
    LONG count = 0;
    throwIfFailed(events->get_Count(&count), events);
    if (index < count)
        throwIfFailed(events->get_Item(index, item.put()), events);
    return item;
}

} // namespace

CString CDuveBidirEventGrid::GetRowTip(int eventIndex)
{
    auto item = CollectionItem(m_spEvents.get(), eventIndex);
    if (!item)
        return {};
    auto physical = Query<IBidirectionalPhysicalEvent>(item.get());
    if (!physical)
        return LoadResultString(IDS_FIBER_SECTION);
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Type(&type), physical.get());
    return LoadResultString(EventTypeNameId(type, 0, false));
}

DWORD CDuveBidirEventGrid::GetRowHelpId(int eventIndex)
{
    auto item = CollectionItem(m_spEvents.get(), eventIndex);
    if (!item)
        return kHelpBase;
    auto physical = Query<IBidirectionalPhysicalEvent>(item.get());
    if (!physical)
        return kHelpBase + CEventBitmap::FiberSectionSymbol;
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Type(&type), physical.get());
    return kHelpBase + EventTypeSymbol(type);
}
