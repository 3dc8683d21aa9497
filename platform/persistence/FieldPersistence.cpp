#include "model/TraceStore/FieldPersistence.h"

#include "model/TraceStore/ErrorHelpers.h"
#include "platform/server/ComApi.h"

namespace trace_store {
namespace {

void loadField(StreamReader& in, const FieldDesc& field, FieldValues& values, size_t index)
{
    switch (field.kind) {
    case FieldKind::Int32:
        values.int32(index) = field.byteFlag ? (in.read<BYTE>() != 0) : in.read<LONG>();
        return;
    case FieldKind::Double:
    case FieldKind::Date:
        values.number(index) = in.read<double>();
        return;
    case FieldKind::String:
        // A failing read leaves the field null, not half-loaded.
        values.string(index) = nullptr;
        values.string(index) = in.readString();
        return;
    case FieldKind::Child:
        values.child(index) = loadChild(in, *field.childInterface);
        return;
    case FieldKind::ByteBlock: {
        const auto count = in.read<DWORD>();
        if (count == 0 || (count & 0x80000000u)) {
            values.block(index).clear();
            return;
        }
        ThrowIfFailed(values.block(index).assign(in.readBytes(count)));
        return;
    }
    }
}

void saveField(StreamWriter& out, BOOL clearDirty, const FieldDesc& field, FieldValues& values, size_t index)
{
    switch (field.kind) {
    case FieldKind::Int32:
        if (field.byteFlag)
            out.write(static_cast<BYTE>(values.int32(index) != 0));
        else
            out.write(values.int32(index));
        return;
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
    case FieldKind::ByteBlock: {
        const auto bytes = values.block(index).values();
        out.write(static_cast<DWORD>(bytes.size()));
        if (!bytes.empty())
            out.write(bytes.data(), static_cast<ULONG>(bytes.size()));
        return;
    }
    }
}

VARTYPE bagType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int32:
        return VT_I4;
    case FieldKind::Double:
        return VT_R8;
    case FieldKind::Date:
        return VT_DATE;
    case FieldKind::String:
        return VT_BSTR;
    case FieldKind::Child:
    case FieldKind::ByteBlock:
        break;
    }
    return VT_EMPTY;
}

Variant currentValue(const FieldDesc& field, FieldValues& values, size_t index)
{
    Variant value;
    VARIANT* v = value.get();
    switch (field.kind) {
    case FieldKind::Int32:
        v->vt = VT_I4;
        v->lVal = values.int32(index);
        break;
    case FieldKind::Double:
    case FieldKind::Date:
        v->vt = bagType(field.kind);
        v->dblVal = values.number(index);
        break;
    case FieldKind::String:
        v->vt = VT_BSTR;
        v->bstrVal = values.string(index).copy();
        break;
    case FieldKind::Child: {
        IUnknown* child = values.child(index).get();
        if (field.bagAsDispatch) {
            v->vt = VT_DISPATCH;
            if (child)
                child->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&v->pdispVal));
        } else {
            v->vt = VT_UNKNOWN;
            v->punkVal = child;
            if (child)
                child->AddRef();
        }
        break;
    }
    case FieldKind::ByteBlock: {
        v->vt = VT_ARRAY | VT_UI1;
        ThrowIfFailed(values.block(index).copy(&v->parray));
        break;
    }
    }
    return value;
}

Variant readBagValue(IPropertyBag* bag, IErrorLog* log, const FieldDesc& field, FieldValues& values, size_t index)
{
    Variant value = field.bagWithDefault ? ReadBagPropertyWithDefault(bag, field.name, currentValue(field, values, index), log)
                                         : ReadBagProperty(bag, field.name, log);
    if (value.vt() == VT_EMPTY && field.oldName)
        value = ReadBagProperty(bag, field.oldName, log);
    return value;
}

void takeBlock(BinaryBlock& block, Variant& value)
{
    if (value.vt() == (VT_BYREF | VT_VARIANT)) {
        const VARIANT* target = value.get()->pvarVal;
        if (!target)
            ThrowError(E_POINTER);
        Variant copy;
        ThrowIfFailed(VariantCopy(copy.put(), target));
        value = std::move(copy);
    }
    ThrowIfFailed(block.takeFrom(*value.get()));
}

// Scalars of another type than Save writes are converted; a value that does not convert
// leaves the field as it was.
void takeBagValue(const FieldDesc& field, FieldValues& values, size_t index, Variant& value)
{
    if (value.vt() == VT_EMPTY)
        return;
    if (field.kind == FieldKind::Child) {
        if (value.vt() == VT_UNKNOWN || value.vt() == VT_DISPATCH)
            values.child(index) = objectOf(value, *field.childInterface);
        return;
    }
    if (field.kind == FieldKind::ByteBlock) {
        takeBlock(values.block(index), value);
        return;
    }
    const VARTYPE wanted = bagType(field.kind);
    if (value.vt() != wanted && FAILED(value.changeType(wanted)))
        return;
    switch (field.kind) {
    case FieldKind::Int32:
        values.int32(index) = field.byteFlag ? (value.get()->lVal != 0) : value.get()->lVal;
        return;
    case FieldKind::Double:
    case FieldKind::Date:
        values.number(index) = value.get()->dblVal;
        return;
    case FieldKind::String:
        // Tree-file bags hand texts back with their stored terminator: keep what a put would keep.
        values.string(index) = copyUpToNul(value.get()->bstrVal);
        return;
    default:
        return;
    }
}

} // namespace

void loadFields(StreamReader& in, DWORD version, FieldTable table, FieldValues& values)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].inVersion(version))
            loadField(in, table[i], values, i);
}

void saveFields(StreamWriter& out, DWORD version, BOOL clearDirty, FieldTable table, FieldValues& values)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].inVersion(version))
            saveField(out, clearDirty, table[i], values, i);
}

void loadBagFields(IPropertyBag* bag, IErrorLog* log, FieldTable table, FieldValues& values)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name)
            loadBagTableField(bag, log, table, values, i);
}

void saveBagFields(IPropertyBag* bag, FieldTable table, FieldValues& values)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name)
            saveBagTableField(bag, table, values, i);
}

void loadTableField(StreamReader& in, FieldTable table, FieldValues& values, size_t index)
{
    loadField(in, table[index], values, index);
}

void saveTableField(StreamWriter& out, BOOL clearDirty, FieldTable table, FieldValues& values, size_t index)
{
    saveField(out, clearDirty, table[index], values, index);
}

void loadBagTableField(IPropertyBag* bag, IErrorLog* log, FieldTable table, FieldValues& values, size_t index)
{
    Variant value = readBagValue(bag, log, table[index], values, index);
    takeBagValue(table[index], values, index, value);
}

void saveBagTableField(IPropertyBag* bag, FieldTable table, FieldValues& values, size_t index)
{
    const FieldDesc& field = table[index];
    if (field.kind == FieldKind::Child && !values.child(index) && !field.bagWhenEmpty)
        return;
    Variant value = currentValue(field, values, index);
    WriteBagProperty(bag, field.name, value);
}

bool childrenDirty(FieldTable table, FieldValues& values)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == FieldKind::Child && table[i].takesPartInIsDirty && isDirty(values.child(i)))
            return true;
    return false;
}

ComPtr<IUnknown> loadObject(StreamReader& in, REFCLSID clsid, REFIID iid)
{
    NestingGuard depth;
    auto object = CreateInstanceOrThrow(clsid, nullptr, CLSCTX_ALL, IID_IPersistStreamInit);
    auto* persist = reinterpret_cast<IPersistStreamInit*>(object.get());
    ThrowIfFailed(persist->Load(in.stream()), persist, IID_IPersistStreamInit);
    ComPtr<IUnknown> answer;
    persist->QueryInterface(iid, answer.putVoid());
    return answer;
}

ComPtr<IUnknown> loadChild(StreamReader& in, REFIID iid)
{
    const auto clsid = in.read<GUID>();
    if (clsid == GUID_NULL)
        return nullptr;
    return loadObject(in, clsid, iid);
}

void saveChild(StreamWriter& out, IUnknown* child, BOOL clearDirty)
{
    auto persist = comQuery<IPersistStreamInit>(child);
    if (!persist) {
        out.write(GUID_NULL);
        return;
    }
    saveItem(out, persist.get(), clearDirty);
}

void saveItem(StreamWriter& out, IUnknown* item, BOOL clearDirty)
{
    auto persist = comQuery<IPersistStreamInit>(item);
    if (!persist)
        ThrowError(E_POINTER);
    CLSID clsid{};
    ThrowIfFailed(persist->GetClassID(&clsid), persist.get(), IID_IPersist);
    out.write(clsid);
    ThrowIfFailed(persist->Save(out.stream(), clearDirty), persist.get(), IID_IPersistStreamInit);
}

bool isDirty(IUnknown* object)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    if (!persist)
        return false;
    HRESULT hr = persist->IsDirty();
    ThrowIfFailed(hr, persist.get(), IID_IPersistStreamInit);
    return hr == S_OK;
}

} // namespace trace_store
