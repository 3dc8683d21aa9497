#pragma once
// The TraceStore lists on the shared list frame (platform/persistence/DataList.h).

#include "model/TraceStore/DataObject.h"
#include "platform/persistence/DataList.h"

namespace trace_store {

template <class Derived, class Custom, class Dispatch, class Item>
using DataList = persistence::DataList<Derived, TraceStoreServer, Custom, Dispatch, Item>;

} // namespace trace_store
