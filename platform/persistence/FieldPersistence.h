#pragma once
// The persistence frame's work on a table of fields: stream image, property bag, the fixed
// children a holder creates and the children's part in IsDirty. Failures are raised as ComErrors
// for the caller's method frame.

#include "platform/persistence/BagIo.h"
#include "platform/persistence/FieldTable.h"
#include "platform/persistence/StreamIo.h"

#include <vector>

namespace persistence {

// The rows of kind External: the class holds their values itself and reads and writes them in
// the table's place.
class ExternalRows {
public:
    virtual void loadRow(StreamReader& in, size_t field) = 0;
    virtual void saveRow(StreamWriter& out, size_t field) = 0;
    virtual Variant bagValueOfRow(size_t field) = 0;
    // A present value; the row's own rules decide what it accepts.
    virtual void takeBagValueOfRow(size_t field, Variant& value) = 0;

protected:
    ~ExternalRows() = default;
};

// For each row of the table, whether a bag load found its property (or its old name).
using RowsRead = std::vector<bool>;

void loadFields(StreamReader& in, DWORD version, FieldTable table, FieldValues& values, ExternalRows* external = nullptr);
void saveFields(StreamWriter& out, DWORD version, BOOL clearDirty, FieldTable table, FieldValues& values,
    ExternalRows* external = nullptr);
RowsRead loadBagFields(IPropertyBag* bag, IErrorLog* log, const ServerRules& rules, FieldTable table,
    FieldValues& values, ExternalRows* external = nullptr);
void saveBagFields(IPropertyBag* bag, const ServerRules& rules, FieldTable table, FieldValues& values,
    ExternalRows* external = nullptr);
// Whether a child that takes part in IsDirty is dirty; a child whose IsDirty fails raises its code.
bool childrenDirty(FieldTable table, FieldValues& values);
// The fixed children of a new holder, in table order; the first that cannot be created raises.
void createFixedChildren(const ServerRules& rules, FieldTable table, FieldValues& values);

// An embedded object announced by its CLSID (already read): created, loaded from the stream and
// asked for `iid` (empty when it does not answer).
ComPtr<IUnknown> loadObject(StreamReader& in, REFCLSID clsid, REFIID iid);
// A child field: GUID_NULL, or the CLSID and the child's own image.
ComPtr<IUnknown> loadChild(StreamReader& in, REFIID iid);
void saveChild(StreamWriter& out, IUnknown* child, BOOL clearDirty);
// A list item: its CLSID and its image; an empty slot or one without IPersistStreamInit gives E_POINTER.
void saveItem(StreamWriter& out, IUnknown* item, BOOL clearDirty);
// A fixed child's own image, with no announcement; without a child: E_POINTER.
void saveInPlace(StreamWriter& out, IUnknown* child, BOOL clearDirty);
void loadInPlace(StreamReader& in, IUnknown* child);
// S_OK or S_FALSE from an object's IsDirty; an object without IPersistStreamInit is clean.
bool isDirty(IUnknown* object);

} // namespace persistence
