#pragma once
// The persistence frame's work on a table of fields: stream image, property bag and the
// children's part in IsDirty. Failures are raised as ComErrors for the caller's method frame.

#include "model/TraceStore/BagIo.h"
#include "model/TraceStore/FieldTable.h"
#include "model/TraceStore/StreamIo.h"

namespace trace_store {

void loadFields(StreamReader& in, DWORD version, FieldTable table, FieldValues& values);
void saveFields(StreamWriter& out, DWORD version, BOOL clearDirty, FieldTable table, FieldValues& values);
void loadBagFields(IPropertyBag* bag, IErrorLog* log, FieldTable table, FieldValues& values);
void saveBagFields(IPropertyBag* bag, FieldTable table, FieldValues& values);
// One field of the table, for a class whose own steps handle the fields around it.
void loadTableField(StreamReader& in, FieldTable table, FieldValues& values, size_t index);
void saveTableField(StreamWriter& out, BOOL clearDirty, FieldTable table, FieldValues& values, size_t index);
void loadBagTableField(IPropertyBag* bag, IErrorLog* log, FieldTable table, FieldValues& values, size_t index);
void saveBagTableField(IPropertyBag* bag, FieldTable table, FieldValues& values, size_t index);
// Whether a child that takes part in IsDirty is dirty; a child whose IsDirty fails raises its code.
bool childrenDirty(FieldTable table, FieldValues& values);

// An embedded object announced by its CLSID (already read): created, loaded from the stream and
// asked for `iid` (empty when it does not answer).
ComPtr<IUnknown> loadObject(StreamReader& in, REFCLSID clsid, REFIID iid);
// A child field: GUID_NULL, or the CLSID and the child's own image.
ComPtr<IUnknown> loadChild(StreamReader& in, REFIID iid);
void saveChild(StreamWriter& out, IUnknown* child, BOOL clearDirty);
// A list item: its CLSID and its image; an empty slot or one without IPersistStreamInit gives E_POINTER.
void saveItem(StreamWriter& out, IUnknown* item, BOOL clearDirty);
// S_OK or S_FALSE from an object's IsDirty; an object without IPersistStreamInit is clean.
bool isDirty(IUnknown* object);

} // namespace trace_store
