/*
 * Turns a table of field rows and its value store into two persistent forms: a binary stream, and
 * named properties in a bag. The stream carries no row names or tags, so loading depends on
 * visiting the same rows in the same order and widths as saving did for that version. The bag
 * finds values by name, so missing ones simply leave fields alone. Child objects are saved and
 * loaded through their own IPersistStreamInit, which can lead back into these functions. Failures
 * leave as exceptions, and DataObject calls most of this inside its method frame.
 */
#include "platform/persistence/FieldPersistence.h"

#include "platform/persistence/Raise.h"

namespace persistence {
namespace {

// An alias row has no value of its own but loads into another row's slot: row 5 with aliasOf 2
// fills slot 2. Both save loops skip such rows, so this mapping matters only on load.
size_t slotOf(const FieldDesc& field, size_t index)
{
    return field.isAlias() ? static_cast<size_t>(field.aliasOf) : index;
}

// The kind fixes how many bytes are consumed, so this must mirror writeInteger exactly. Signedness
// matters too: the bytes FF FF give -1 in an Int16 row and 65535 in a UInt16 row. A byteFlag row
// takes one byte, and any nonzero value becomes 1.
LONG readInteger(StreamReader& in, const FieldDesc& field)
{
    switch (field.kind) {
    case FieldKind::UInt8:
        return in.read<BYTE>();
    case FieldKind::Int16:
        return in.read<SHORT>();
    case FieldKind::UInt16:
        return in.read<USHORT>();
    default:
        return field.byteFlag ? (in.read<BYTE>() != 0) : in.read<LONG>();
    }
}

// Narrow kinds keep only their low bits, without a range check: 300 in a UInt8 row is written as
// 44 and loads back as 44.
void writeInteger(StreamWriter& out, const FieldDesc& field, LONG value)
{
    switch (field.kind) {
    case FieldKind::UInt8:
        out.write(static_cast<BYTE>(value));
        return;
    case FieldKind::Int16:
        out.write(static_cast<SHORT>(value));
        return;
    case FieldKind::UInt16:
        out.write(static_cast<USHORT>(value));
        return;
    default:
        if (field.byteFlag)
            out.write(static_cast<BYTE>(value != 0));
        else
            out.write(value);
        return;
    }
}

// A bag value of an integer row as the field holds it: the low bits of the narrow kinds.
LONG integerOf(const FieldDesc& field, LONG value)
{
    // Gives a bag load the same result as a stream round trip: 70000 in a UInt16 row becomes 4464
    // either way.
    switch (field.kind) {
    case FieldKind::UInt8:
        return static_cast<BYTE>(value);
    case FieldKind::Int16:
        return static_cast<SHORT>(value);
    case FieldKind::UInt16:
        return static_cast<USHORT>(value);
    default:
        return field.byteFlag ? (value != 0) : value;
    }
}

// These kinds share the int32 storage. An integer kind left out here would reach the default
// branch of loadField, which consumes no bytes, and each later row would then be read from the
// wrong position.
bool isInteger(FieldKind kind)
{
    return kind == FieldKind::Int32 || kind == FieldKind::UInt8 || kind == FieldKind::Int16 || kind == FieldKind::UInt16;
}

void loadBlock(StreamReader& in, BinaryBlock& block)
{
    const auto count = in.read<DWORD>();
    // A zero count, or one with the top bit set such as 0xFFFFFFFF, means no block. No payload is
    // read, so the next row starts right after the four count bytes.
    if (count == 0 || (count & 0x80000000u)) {
        block.clear();
        return;
    }
    raiseIfFailed(in.rules(), block.assign(in.readBytes(count)));
}

// An empty block is still written, as a count of 0 with nothing after it, which loadBlock turns
// back into a cleared block.
void saveBlock(StreamWriter& out, const BinaryBlock& block)
{
    const auto bytes = block.values();
    out.write(static_cast<DWORD>(bytes.size()));
    if (!bytes.empty())
        out.write(bytes.data(), static_cast<ULONG>(bytes.size()));
}

// Has to consume exactly the bytes that saveField wrote for the row, even when the loaded value
// ends up unused.
void loadField(StreamReader& in, const FieldDesc& field, FieldValues& values, size_t index, ExternalRows* external)
{
    const size_t slot = slotOf(field, index);
    if (isInteger(field.kind)) {
        values.int32(slot) = readInteger(in, field);
        return;
    }
    switch (field.kind) {
    case FieldKind::Double:
    case FieldKind::Date:
        values.number(slot) = in.read<double>();
        return;
    case FieldKind::String:
        // A failing read leaves the field null, not half-loaded.
        values.string(slot) = nullptr;
        values.string(slot) = in.readString();
        return;
    case FieldKind::Child:
        values.child(slot) = loadChild(in, *field.childInterface);
        return;
    case FieldKind::FixedChild:
        // Loading in place keeps the object's identity, so pointers to the child that were handed
        // out earlier still refer to the held one.
        if (!field.replacedOnLoad) {
            loadInPlace(in, values.child(slot).get());
            return;
        }
        // The class comes from the table because saveInPlace writes no CLSID. If the new object
        // does not answer the row's interface, its image has been consumed but the present child
        // stays.
        if (auto loaded = loadObject(in, *field.childClass, *field.childInterface))
            values.child(slot) = std::move(loaded);
        return;
    case FieldKind::ByteBlock:
        loadBlock(in, values.block(slot));
        return;
    case FieldKind::External:
        // DataObject passes a null external unless the class derives from ExternalRows, so a table
        // with External rows requires that base.
        external->loadRow(in, slot);
        return;
    default:
        return;
    }
}

// Uses the row index directly as the slot, which holds because saveFields filters out alias rows
// first.
void saveField(StreamWriter& out, BOOL clearDirty, const FieldDesc& field, FieldValues& values, size_t index,
    ExternalRows* external)
{
    if (isInteger(field.kind)) {
        writeInteger(out, field, values.int32(index));
        return;
    }
    switch (field.kind) {
    case FieldKind::Double:
    case FieldKind::Date:
        out.write(values.number(index));
        return;
    case FieldKind::String:
        out.writeString(values.string(index));
        return;
    case FieldKind::Child:
        saveChild(out, values.child(index), clearDirty);
        return;
    case FieldKind::FixedChild:
        saveInPlace(out, values.child(index), clearDirty);
        return;
    case FieldKind::ByteBlock:
        saveBlock(out, values.block(index));
        return;
    case FieldKind::External:
        external->saveRow(out, index);
        return;
    default:
        return;
    }
}

// VT_EMPTY marks kinds with no scalar form. takeBagValue deals with those before it asks for a
// type to convert to.
VARTYPE bagType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::UInt8:
    case FieldKind::Int16:
    case FieldKind::UInt16:
        return VT_I4;
    case FieldKind::Double:
        return VT_R8;
    case FieldKind::Date:
        return VT_DATE;
    case FieldKind::String:
        return VT_BSTR;
    default:
        return VT_EMPTY;
    }
}

// With asDispatch, a child that lacks IDispatch gives the same value as no child at all. That is
// why saveBagFields tests fixed children for IDispatch beforehand.
Variant objectValue(IUnknown* child, bool asDispatch)
{
    if (!asDispatch)
        return Variant(child);
    ComPtr<IDispatch> dispatch;
    if (child)
        child->QueryInterface(IID_IDispatch, dispatch.putVoid());
    return Variant(dispatch.get());
}

// Serves both directions: saveBagFields writes the result, and readBagValue passes it as the
// default for bagWithDefault rows.
Variant currentValue(const ServerRules& rules, const FieldDesc& field, FieldValues& values, size_t index,
    ExternalRows* external)
{
    if (isInteger(field.kind))
        return Variant(static_cast<std::int32_t>(values.int32(index)));
    Variant value;
    VARIANT* v = value.get();
    switch (field.kind) {
    case FieldKind::Double:
        return Variant(values.number(index));
    case FieldKind::Date:
        return Variant::fromDate(values.number(index));
    case FieldKind::String:
        return Variant(values.string(index));
    case FieldKind::Child:
        return objectValue(values.child(index).get(), field.bagAsDispatch);
    case FieldKind::FixedChild:
        return objectValue(values.child(index).get(), true);
    case FieldKind::ByteBlock:
        v->vt = VT_ARRAY | VT_UI1;
        raiseIfFailed(rules, values.block(index).copy(&v->parray));
        break;
    case FieldKind::External:
        return external->bagValueOfRow(index);
    default:
        break;
    }
    return value;
}

Variant readBagValue(IPropertyBag* bag, IErrorLog* log, const ServerRules& rules, const FieldDesc& field,
    FieldValues& values, size_t slot, ExternalRows* external)
{
    Variant value = field.bagWithDefault
        ? ReadBagPropertyWithDefault(bag, field.name, currentValue(rules, field, values, slot, external), log)
        : ReadBagProperty(bag, field.name, log);
    // The old name is tried only when the current one yields nothing, so the current name wins if
    // a bag has both. Saving writes just the current name, which moves old bags over to it.
    if (value.vt() == VT_EMPTY && field.oldName)
        value = ReadBagProperty(bag, field.oldName, log);
    return value;
}

void takeBlock(const ServerRules& rules, BinaryBlock& block, Variant& value)
{
    // Some bags return a reference to another VARIANT. One level is followed, and the target is
    // copied so that takeFrom works on contents owned by this load rather than by the referenced
    // variant.
    if (value.vt() == (VT_BYREF | VT_VARIANT)) {
        const VARIANT* target = value.get()->pvarVal;
        if (!target)
            raise(rules, E_POINTER);
        Variant copy;
        raiseIfFailed(rules, VariantCopy(copy.put(), target));
        value = std::move(copy);
    }
    raiseIfFailed(rules, block.takeFrom(*value.get()));
}

// Scalars of another type than Save writes are converted; a value that does not convert
// leaves the field as it was. A child row takes only an object: a fixed child only one that
// answers its interface, so that the holder never loses it.
void takeBagValue(const ServerRules& rules, const FieldDesc& field, FieldValues& values, size_t slot, Variant& value,
    ExternalRows* external)
{
    switch (field.kind) {
    case FieldKind::Child:
        // A value that holds no object leaves the child alone, but once it does, the result of
        // objectOf is stored even when null. A fixed child below is replaced only by a non-null
        // result.
        if (holdsObject(value))
            values.child(slot) = objectOf(value, *field.childInterface);
        return;
    case FieldKind::FixedChild:
        if (auto replacement = objectOf(value, *field.childInterface))
            values.child(slot) = std::move(replacement);
        return;
    case FieldKind::ByteBlock:
        takeBlock(rules, values.block(slot), value);
        return;
    case FieldKind::External:
        external->takeBagValueOfRow(slot, value);
        return;
    default:
        break;
    }
    const VARTYPE wanted = bagType(field.kind);
    // For example, the text "12" in an Int32 row converts to 12, while "abc" fails to convert and
    // the old number stays.
    if (value.vt() != wanted && FAILED(value.changeType(wanted)))
        return;
    if (isInteger(field.kind)) {
        values.int32(slot) = integerOf(field, value.get()->lVal);
        return;
    }
    switch (field.kind) {
    case FieldKind::Double:
    case FieldKind::Date:
        // Reading dblVal also works for VT_DATE, because DATE is a double sharing the same union
        // storage.
        values.number(slot) = value.get()->dblVal;
        return;
    case FieldKind::String:
        // Tree-file bags hand texts back with their stored terminator: keep what a put would keep.
        values.string(slot) = copyUpToNul(value.get()->bstrVal);
        return;
    default:
        return;
    }
}

// Callers use this for its check: both a null object and one without IPersistStreamInit arrive
// here as an empty pointer and raise E_POINTER.
IPersistStreamInit* requirePersistence(const ServerRules& rules, const ComPtr<IPersistStreamInit>& persist)
{
    if (!persist)
        raise(rules, E_POINTER);
    return persist.get();
}

} // namespace

void loadFields(StreamReader& in, DWORD version, FieldTable table, FieldValues& values, ExternalRows* external)
{
    // Rows outside the stream's version consume no bytes and keep their present values. Alias rows
    // do take part here, so an older layout can feed a slot that another row now owns.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].inVersion(version))
            loadField(in, table[i], values, i, external);
}

void saveFields(StreamWriter& out, DWORD version, BOOL clearDirty, FieldTable table, FieldValues& values,
    ExternalRows* external)
{
    // An alias row must not belong to the version being written: it is skipped here, yet
    // loadFields would still try to read bytes for it.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].inVersion(version) && !table[i].isAlias())
            saveField(out, clearDirty, table[i], values, i, external);
}

RowsRead loadBagFields(IPropertyBag* bag, IErrorLog* log, const ServerRules& rules, FieldTable table,
    FieldValues& values, ExternalRows* external)
{
    RowsRead present(table.size(), false);
    for (size_t i = 0; i < table.size(); ++i) {
        const FieldDesc& field = table[i];
        // A row without a name exists only in the stream form.
        if (!field.name)
            continue;
        const size_t slot = slotOf(field, i);
        Variant value = readBagValue(bag, log, rules, field, values, slot, external);
        if (value.vt() == VT_EMPTY)
            continue;
        // Set under the row's own index, not its slot, and before conversion. True therefore means
        // the bag had a value, not that the field accepted it.
        present[i] = true;
        takeBagValue(rules, field, values, slot, value, external);
    }
    return present;
}

void saveBagFields(IPropertyBag* bag, const ServerRules& rules, FieldTable table, FieldValues& values,
    ExternalRows* external)
{
    for (size_t i = 0; i < table.size(); ++i) {
        const FieldDesc& field = table[i];
        if (!field.name || field.isAlias())
            continue;
        if (field.kind == FieldKind::FixedChild && !comQuery<IDispatch>(values.child(i).get()))
            continue;
        // An empty child is normally left out, and on load a missing property does not clear a
        // child already held. Rows with bagWhenEmpty write the empty value explicitly.
        if (field.kind == FieldKind::Child && !values.child(i) && !field.bagWhenEmpty)
            continue;
        Variant value = currentValue(rules, field, values, i, external);
        WriteBagProperty(bag, field.name, value);
    }
}

bool childrenDirty(FieldTable table, FieldValues& values)
{
    // Stops at the first dirty child, so later children are not asked. A child whose IsDirty fails
    // makes this throw.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].holdsObject() && table[i].takesPartInIsDirty && isDirty(values.child(i)))
            return true;
    return false;
}

// DataObject::finalConstruct runs this before the object is handed out. loadInPlace and
// saveInPlace rely on it, since they raise E_POINTER for an empty slot.
void createFixedChildren(const ServerRules& rules, FieldTable table, FieldValues& values)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == FieldKind::FixedChild)
            values.child(i) = rules.create(*table[i].childClass, *table[i].childInterface);
}

ComPtr<IUnknown> loadObject(StreamReader& in, REFCLSID clsid, REFIID iid)
{
    // Stays in scope through the nested Load, which may come back here for the object's own
    // children, so each level of nesting is covered.
    NestingGuard depth(in.rules());
    auto object = in.rules().create(clsid, IID_IPersistStreamInit);
    // The cast is valid only because create was asked for IID_IPersistStreamInit; the two must
    // change together.
    auto* persist = reinterpret_cast<IPersistStreamInit*>(object.get());
    throwIfFailed(persist->Load(in.stream()), persist, IID_IPersistStreamInit);
    ComPtr<IUnknown> answer;
    // An unsupported interface gives a null answer, not an error. The image has been read by then,
    // so the stream stands at the next item and DataList can keep an empty entry.
    persist->QueryInterface(iid, answer.putVoid());
    return answer;
}

ComPtr<IUnknown> loadChild(StreamReader& in, REFIID iid)
{
    const auto clsid = in.read<GUID>();
    // A null CLSID stands for an empty child and has no image after it.
    if (clsid == GUID_NULL)
        return nullptr;
    return loadObject(in, clsid, iid);
}

void saveChild(StreamWriter& out, IUnknown* child, BOOL clearDirty)
{
    auto persist = comQuery<IPersistStreamInit>(child);
    // Null children and those without IPersistStreamInit are both recorded as empty, so the latter
    // load back as null. saveItem raises an error for them instead.
    if (!persist) {
        out.write(GUID_NULL);
        return;
    }
    saveItem(out, persist.get(), clearDirty);
}

void saveItem(StreamWriter& out, IUnknown* item, BOOL clearDirty)
{
    auto persist = comQuery<IPersistStreamInit>(item);
    requirePersistence(out.rules(), persist);
    CLSID clsid{};
    throwIfFailed(persist->GetClassID(&clsid), persist.get(), IID_IPersist);
    // The CLSID goes before the image because the reader needs it to create the object. It is
    // fetched first, so a failing GetClassID writes nothing for this item.
    out.write(clsid);
    throwIfFailed(persist->Save(out.stream(), clearDirty), persist.get(), IID_IPersistStreamInit);
}

// Writes the image without a CLSID, as the table already fixes the class. Using saveItem here
// would put 16 extra bytes before the data that loadInPlace expects.
void saveInPlace(StreamWriter& out, IUnknown* child, BOOL clearDirty)
{
    auto persist = comQuery<IPersistStreamInit>(child);
    requirePersistence(out.rules(), persist);
    throwIfFailed(persist->Save(out.stream(), clearDirty), persist.get(), IID_IPersistStreamInit);
}

void loadInPlace(StreamReader& in, IUnknown* child)
{
    auto persist = comQuery<IPersistStreamInit>(child);
    requirePersistence(in.rules(), persist);
    NestingGuard depth(in.rules());
    throwIfFailed(persist->Load(in.stream()), persist.get(), IID_IPersistStreamInit);
}

bool isDirty(IUnknown* object)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    if (!persist)
        return false;
    HRESULT hr = persist->IsDirty();
    throwIfFailed(hr, persist.get(), IID_IPersistStreamInit);
    // S_FALSE means unchanged yet is a success code, so testing with SUCCEEDED would report clean
    // objects as dirty.
    return hr == S_OK;
}

} // namespace persistence
