/*
 * Presents one folder of a registry file as a COM property bag, in the single-property and the
 * batch form. Both forms meet in readProperty and writeProperty, which pass plain values to the
 * file under m_path and hand objects to readObject and writeObject. An object becomes a subfolder
 * named after its property, holding its class identifier beside whatever the object saves through
 * a sub-bag on that folder, so objects can nest. A file must be set before stored properties can
 * be reached, or file() throws E_POINTER.
 */
#include "files/HiveFile/RegistryPropertyBag.h"

#include "files/HiveFile/HiveFileErrors.h"
#include "files/HiveFile/NestedObject.h"
#include "files/HiveFile/ValueText.h"
#include "platform/com/VariantValue.h"

#include <cstring>
#include <span>

namespace {

// Lies in the same folder as the nested object's own properties, so such an object must not save a
// property of this name.
constexpr char16_t kClassIdName[] = u"CLSID";

std::u16string_view nameView(LPCOLESTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// Looks at the type alone, so a null object pointer counts too; the file answers a folder in just
// that way.
bool holdsObject(const VARIANT& value) { return value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH; }

// The pointer is borrowed, without a reference of its own. Null means either no object type or an
// object type holding null.
IUnknown* objectOf(const VARIANT& value)
{
    if (value.vt == VT_DISPATCH)
        return value.pdispVal;
    return value.vt == VT_UNKNOWN ? value.punkVal : nullptr;
}

[[noreturn]] void raiseNoClassId(const Bstr& subPath)
{
    const auto text = u"The folder \"" + std::u16string(subPath.view()) + u"\" holds no class identifier \"CLSID\" of 16 bytes.";
    throw ComError(E_FAIL, makeErrorInfo(IID_IPropertyBag, kRegistryPropertyBagProgId, text));
}

} // namespace

const ErrorSource& CRegistryPropertyBag::errorSource()
{
    static const ErrorSource source { CLSID_RegistryPropertyBag, &hiveFileMessages() };
    return source;
}

HRESULT CRegistryPropertyBag::get_RegistryFile(IRegistryFile** pVal)
{
    return frame(IID_IRegistryPropertyBag, [&] {
        if (!pVal)
            throwError(E_POINTER);
        m_file.copyTo(pVal);
    });
}

HRESULT CRegistryPropertyBag::put_RegistryFile(IRegistryFile* newVal)
{
    return frame(IID_IRegistryPropertyBag, [&] {
        // The old file is released first, so passing null leaves the bag without one.
        m_file = nullptr;
        if (newVal)
            newVal->QueryInterface(m_file.put());
    });
}

HRESULT CRegistryPropertyBag::get_path(BSTR* pVal)
{
    return frame(IID_IRegistryPropertyBag, [&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = m_path.copy();
    });
}

HRESULT CRegistryPropertyBag::put_path(BSTR newVal)
{
    // A null string becomes the empty path, which names the root of the tree.
    return frame(IID_IRegistryPropertyBag, [&] { m_path = newVal ? Bstr(bstrView(newVal)) : Bstr(); });
}

HRESULT CRegistryPropertyBag::Read(LPCOLESTR propertyName, VARIANT* var, IErrorLog* errorLog)
{
    return frame(IID_IPropertyBag, [&] {
        if (!propertyName || !var)
            throwError(E_POINTER);
        // On entry var carries both the wanted type and the default value.
        readProperty(propertyName, *var, errorLog);
        // Still empty means that nothing was stored and the caller gave no default.
        if (var->vt == VT_EMPTY)
            throwError(E_INVALIDARG);
    });
}

HRESULT CRegistryPropertyBag::Write(LPCOLESTR propertyName, VARIANT* var)
{
    return frame(IID_IPropertyBag, [&] {
        if (!propertyName || !var)
            throwError(E_POINTER);
        writeProperty(propertyName, *var);
    });
}

HRESULT CRegistryPropertyBag::Read(ULONG count, PROPBAG2* properties, IErrorLog* errorLog, VARIANT* values, HRESULT* results)
{
    return frame(IID_IPropertyBag2, [&] {
        if (!properties || !values || !results)
            throwError(E_POINTER);
        for (ULONG i = 0; i < count; ++i) {
            if (!properties[i].pstrName)
                throwError(E_POINTER);
            // Only the name is taken from the record; the wanted type comes from values[i], not
            // from the record's vt. A missing property is noted in results and the loop goes on,
            // while a thrown error ends the batch.
            readProperty(properties[i].pstrName, values[i], errorLog);
            results[i] = values[i].vt == VT_EMPTY ? E_INVALIDARG : S_OK;
        }
    });
}

HRESULT CRegistryPropertyBag::Write(ULONG count, PROPBAG2* properties, VARIANT* values)
{
    return frame(IID_IPropertyBag2, [&]() -> HRESULT {
        if (!properties || !values)
            throwError(E_POINTER);
        bool failed = false;
        for (ULONG i = 0; i < count; ++i) {
            // Caught for each entry, so one property that cannot be written does not keep the
            // later ones from being stored; the caller learns of it only through the final E_FAIL.
            try {
                if (!properties[i].pstrName)
                    throwError(E_POINTER);
                writeProperty(properties[i].pstrName, values[i]);
            } catch (const ComError&) {
                failed = true;
            }
        }
        return failed ? E_FAIL : S_OK;
    });
}

HRESULT CRegistryPropertyBag::CountProperties(ULONG* count)
{
    return count ? E_NOTIMPL : E_POINTER;
}

HRESULT CRegistryPropertyBag::GetPropertyInfo(ULONG, ULONG, PROPBAG2* properties, ULONG* found)
{
    return properties && found ? E_NOTIMPL : E_POINTER;
}

HRESULT CRegistryPropertyBag::LoadObject(LPCOLESTR name, DWORD, IUnknown* object, IErrorLog* errorLog)
{
    return frame(IID_IPropertyBag2, [&] {
        if (!name || !object)
            throwError(E_INVALIDARG);
        // Carrying the caller's object in the value makes readObject load into it instead of
        // creating a new one.
        Variant value(object);
        readProperty(name, *value.get(), errorLog);
    });
}

IRegistryFile& CRegistryPropertyBag::file() const
{
    if (!m_file)
        throwError(E_POINTER);
    return *m_file;
}

Bstr CRegistryPropertyBag::subPath(LPCOLESTR name) const
{
    // Path "A\B" and name "C" give "A\B\C". An empty path gives "\C", whose empty first component
    // the tree skips.
    return Bstr(std::u16string(m_path.view()) + u"\\" + std::u16string(nameView(name)));
}

ComPtr<IPropertyBag> CRegistryPropertyBag::makeSubBag(LPCOLESTR name) const
{
    // The sub-bag shares the file but has its own copy of the path, so its writes reach the same
    // tree at once, and a later put_path on this bag does not move it.
    auto bag = ComObject<CRegistryPropertyBag>::make();
    bag->m_path = subPath(name);
    bag->m_file = m_file;
    return ComPtr<IPropertyBag>(bag.get());
}

void CRegistryPropertyBag::readProperty(LPCOLESTR name, VARIANT& value, IErrorLog* errorLog)
{
    Variant stored;
    // The incoming value serves as the default, so a missing property comes back as a copy of it
    // and takes the same steps as a stored one.
    throwIfFailed(file().ReadData(m_path, Bstr(name), value, stored.put()), m_file.get());
    if (holdsObject(*stored.get()))
        return readObject(name, value, errorLog);
    if (stored.vt() == VT_EMPTY)
        return;
    // An empty value asks for no particular type, so the stored one is handed over unconverted.
    if (value.vt == VT_EMPTY) {
        value = stored.detach();
        return;
    }
    Variant converted;
    // Converted into a local first, so the caller's value is still whole if this fails. A stored
    // number 7 asked for as VT_BSTR becomes "7".
    if (FAILED(VariantChangeType(converted.get(), stored.get(), 0, value.vt)))
        throwError(DISP_E_TYPEMISMATCH);
    VariantClear(&value);
    value = converted.detach();
}

void CRegistryPropertyBag::readObject(LPCOLESTR name, VARIANT& value, IErrorLog* errorLog)
{
    // Decides between loading into the object the caller brought and creating one from the stored
    // class identifier.
    const bool callers = objectOf(value) != nullptr;
    NestedObject nested;
    if (callers) {
        nested = persistenceOf(objectOf(value));
        if (!nested.persists())
            raiseNotPersistent(IID_IPropertyBag, kRegistryPropertyBagProgId, nameView(name));
    } else {
        const Bstr folder = subPath(name);
        Variant classId;
        // Read with an empty default, so a missing identifier shows up as VT_EMPTY and fails the
        // type check below. A longer array passes, and only its first 16 bytes are used.
        throwIfFailed(file().ReadData(folder, Bstr(kClassIdName), VARIANT {}, classId.put()), m_file.get());
        const auto bytes = arrayBytes(classId.arrayValue());
        if (classId.vt() != (VT_ARRAY | VT_UI1) || !bytes || bytes->size() < sizeof(CLSID))
            raiseNoClassId(folder);
        CLSID clsid;
        std::memcpy(&clsid, bytes->data(), sizeof clsid);
        nested = createNestedObject(clsid, IID_IPropertyBag, kRegistryPropertyBagProgId, nameView(name));
    }
    const auto subBag = makeSubBag(name);
    // The batch interface is preferred where the object has it.
    if (nested.persist2) {
        ComPtr<IPropertyBag2> subBag2;
        subBag->QueryInterface(subBag2.put());
        callKeepingError([&] { return nested.persist2->Load(subBag2.get(), errorLog); });
    } else {
        callKeepingError([&] { return nested.persist->Load(subBag.get(), errorLog); });
    }
    // The caller's object was loaded in place and already sits in value.
    if (callers)
        return;
    VariantClear(&value);
    value = Variant(nested.object.get()).detach();
}

void CRegistryPropertyBag::writeProperty(LPCOLESTR name, const VARIANT& value)
{
    if (holdsObject(value))
        return writeObject(name, objectOf(value));
    throwIfFailed(file().WriteData(m_path, Bstr(name), value), m_file.get());
}

void CRegistryPropertyBag::writeObject(LPCOLESTR name, IUnknown* object)
{
    // A null object writes nothing, and a folder already stored under the name stays.
    if (!object)
        return;
    const auto nested = persistenceOf(object);
    if (!nested.persists())
        raiseNotPersistent(IID_IPropertyBag, kRegistryPropertyBagProgId, nameView(name));
    CLSID clsid {};
    if (nested.persist2)
        callKeepingError([&] { return nested.persist2->GetClassID(&clsid); });
    else
        callKeepingError([&] { return nested.persist->GetClassID(&clsid); });
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&clsid);
    Variant classId(byteVector(std::span(raw, sizeof clsid)));
    // This entry is what readObject needs to create the object again, so even an object that saves
    // no properties can be read back.
    throwIfFailed(file().WriteData(subPath(name), Bstr(kClassIdName), *classId.get()), m_file.get());
    const auto subBag = makeSubBag(name);
    if (nested.persist2) {
        ComPtr<IPropertyBag2> subBag2;
        subBag->QueryInterface(subBag2.put());
        // The two flags ask the object to clear its dirty state and to save all its properties,
        // not just the changed ones.
        callKeepingError([&] { return nested.persist2->Save(subBag2.get(), TRUE, TRUE); });
        return;
    }
    callKeepingError([&] { return nested.persist->Save(subBag.get(), TRUE, TRUE); });
}
