#pragma once
// The list a receive-fibres-box object owns from its creation: its stream image follows the
// owner's values with no announcement, and a bag value that is not such a list keeps the list
// the owner has, so that every image it saves can be loaded again.

#include "model/TraceStore/BagIo.h"
#include "model/TraceStore/StreamIo.h"

namespace trace_store {

// Created by CLSID in any server context; the creation's failure is raised.
ComPtr<IUnknown> createOwnedList(REFCLSID clsid, REFIID iid);

// Without a list: E_POINTER.
void saveOwnedList(StreamWriter& out, IUnknown* list, BOOL clearDirty);
void loadOwnedList(StreamReader& in, IUnknown* list);

// Written as VT_DISPATCH, and only when there is a list.
void saveOwnedListToBag(IPropertyBag* bag, const char16_t* name, IUnknown* list);
// A present value that answers `iid` replaces the list; any other leaves it.
void loadOwnedListFromBag(IPropertyBag* bag, IErrorLog* log, const char16_t* name, REFIID iid, ComPtr<IUnknown>& list);

} // namespace trace_store
