#include "files/MarkupStash/CMarkupStash.h"

#include "files/HiveFile/NestedObject.h"
#include "files/MarkupStash/MarkupText.h"
#include "platform/com/ErrorInfo.h"
#include "platform/dispatch/RecordType.h"
#include "platform/com/VariantValue.h"
#include "platform/server/ObjectCalls.h"
#include "platform/xml/XmlObjects.h"

#include <cmath>

namespace {

std::string utf8Of(LPCOLESTR text) { return text ? utf16ToUtf8(text) : std::string(); }

[[noreturn]] void raise(REFIID iid, HRESULT code, const std::string& text)
{
    throw ComError(code, makeErrorInfo(iid, kMarkupStashProgId, utf8ToUtf16(text)));
}

// Every refusal of the XML form is a bad argument of the caller or of the file.
void raiseIfFailed(REFIID iid, const MarkupResult& result)
{
    if (!result.ok())
        raise(iid, E_INVALIDARG, result.detail);
}

// The platform's object model answers a failed load with S_FALSE and the reason in the thread's
// error object.
ComPtr<IErrorInfo> takeErrorInfo()
{
    ComPtr<IErrorInfo> errorInfo;
    GetErrorInfo(0, errorInfo.put());
    return errorInfo;
}

void raiseIfNotLoaded(HRESULT hr, VARIANT_BOOL loaded)
{
    if (FAILED(hr))
        throw ComError(hr, takeErrorInfo());
    if (loaded == VARIANT_FALSE) {
        auto reason = takeErrorInfo();
        throw ComError(E_FAIL, reason ? reason : makeErrorInfo(IID_IMarkupStash, kMarkupStashProgId, u"The file cannot be loaded."));
    }
}

IUnknown* objectOf(const VARIANT& value)
{
    return value.vt == VT_DISPATCH ? value.pdispVal : value.punkVal;
}

// The field names of a record type, in its order.
std::vector<Bstr> fieldNamesOf(IRecordInfo& info)
{
    ULONG count = 0;
    throwIfFailed(info.GetFieldNames(&count, nullptr));
    std::vector<BSTR> names(count);
    throwIfFailed(info.GetFieldNames(&count, names.data()));
    std::vector<Bstr> owned;
    for (ULONG i = 0; i < count; ++i)
        owned.emplace_back(Bstr::attach(names[i]));
    return owned;
}

std::string scalarText(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BSTR:
        return toUtf8(value.bstrVal);
    case VT_R4:
        return formatMarkupReal(value.fltVal);
    case VT_R8:
        return formatMarkupReal(value.dblVal);
    case VT_DATE: {
        SYSTEMTIME time {};
        if (!VariantTimeToSystemTime(value.date, &time))
            raise(IID_IPropertyBag, DISP_E_TYPEMISMATCH, "The date cannot be written as text.");
        return formatMarkupDate({ time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond });
    }
    default:
        break;
    }
    Variant text;
    throwIfFailed(VariantChangeType(text.get(), &value, VARIANT_NOUSEROVERRIDE, VT_BSTR));
    return toUtf8(text.bstrValue());
}

Variant scalarValue(const MarkupItem& item)
{
    const auto text = item.text();
    switch (item.vt) {
    case VT_BSTR:
        return Variant(Bstr::fromUtf8(text));
    case VT_R4:
        return Variant::fromFloat(static_cast<float>(parseMarkupReal(text)));
    case VT_R8:
        return Variant(parseMarkupReal(text));
    case VT_DATE: {
        const auto date = parseMarkupDate(text);
        SYSTEMTIME time { static_cast<WORD>(date.year), static_cast<WORD>(date.month), 0, static_cast<WORD>(date.day),
            static_cast<WORD>(date.hour), static_cast<WORD>(date.minute), static_cast<WORD>(date.second), 0 };
        DATE value = 0;
        if (!SystemTimeToVariantTime(&time, &value))
            raise(IID_IPropertyBag, E_INVALIDARG, "\"" + text + "\" of the element \"" + item.element.name() + "\" is no date.");
        return Variant::fromDate(value);
    }
    default:
        break;
    }
    Variant value;
    Variant source(Bstr::fromUtf8(text));
    if (FAILED(VariantChangeType(value.get(), source.get(), VARIANT_NOUSEROVERRIDE, item.vt)))
        raise(IID_IPropertyBag, E_INVALIDARG,
            "\"" + text + "\" of the element \"" + item.element.name() + "\" cannot be read as its type " + std::to_string(item.vt) + ".");
    return value;
}

} // namespace

ServerModule& MarkupStashModule::serverModule()
{
    static ServerModule module;
    return module;
}

const ErrorSource& CMarkupStash::errorSource()
{
    static const ErrorSource source { CLSID_MarkupStash, nullptr };
    return source;
}

MarkupBag CMarkupStash::bag() const
{
    if (!m_document)
        throwError(E_POINTER);
    if (m_element && m_elementTree != m_document)
        raise(IID_IPropertyBag, E_INVALIDARG, "The bag's element is not an element of its document.");
    return MarkupBag(m_document->root(), m_element);
}

HRESULT CMarkupStash::get_Document(IXMLDOMDocument** pVal)
{
    return frame(IID_IMarkupStash, [&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = m_document ? xmlDocumentObject(m_document).detach() : nullptr;
    });
}

HRESULT CMarkupStash::put_Document(IXMLDOMDocument* newVal)
{
    return frame(IID_IMarkupStash, [&] {
        auto place = xmlPlaceOf(newVal);
        if (newVal && !place.tree)
            raise(IID_IMarkupStash, E_INVALIDARG, "The document is not one of the platform's XML object model.");
        m_document = std::move(place.tree);
    });
}

HRESULT CMarkupStash::get_Element(IXMLDOMElement** pVal)
{
    return frame(IID_IMarkupStash, [&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = m_element ? xmlElementObject(m_elementTree, m_element).detach() : nullptr;
    });
}

HRESULT CMarkupStash::put_Element(IXMLDOMElement* newVal)
{
    return frame(IID_IMarkupStash, [&] {
        auto place = xmlPlaceOf(newVal);
        if (newVal && !place.tree)
            raise(IID_IMarkupStash, E_INVALIDARG, "The element is not one of the platform's XML object model.");
        m_elementTree = std::move(place.tree);
        m_element = place.node;
    });
}

ComPtr<IPropertyBag> CMarkupStash::subBag(pugi::xml_node element) const
{
    auto bag = ComObject<CMarkupStash>::make(m_document, element);
    return ComPtr<IPropertyBag>(bag.get());
}

HRESULT CMarkupStash::SaveToFile(IDispatch* Object, BSTR FileName, BSTR RootName)
{
    return frame(IID_IMarkupStash, [&] {
        // A file without a document element could not be loaded again.
        if (!Object)
            throwError(E_POINTER);
        const auto document = object_calls::Create<IXMLDOMDocument>(CLSID_DOMDocument);
        auto writer = ComObject<CMarkupStash>::make(xmlPlaceOf(document).tree, pugi::xml_node());
        Variant value(Object);
        writer->writeProperty(RootName ? RootName : u"", *value.get());
        callKeepingError([&] { return document->save(*Variant(Bstr(FileName)).get()); });
    });
}

HRESULT CMarkupStash::LoadFromFile(BSTR FileName, IDispatch** Ret)
{
    return frame(IID_IMarkupStash, [&] {
        if (!Ret)
            throwError(E_POINTER);
        *Ret = nullptr;
        const auto document = object_calls::Create<IXMLDOMDocument>(CLSID_DOMDocument);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        SetErrorInfo(0, nullptr);
        const HRESULT hr = document->load(*Variant(Bstr(FileName)).get(), &loaded);
        raiseIfNotLoaded(hr, loaded);
        auto reader = ComObject<CMarkupStash>::make(xmlPlaceOf(document).tree, pugi::xml_node());
        Variant value;
        reader->readProperty(u"", *value.get(), nullptr);
        if (IUnknown* object = objectOf(*value.get()); object && (value.vt() == VT_DISPATCH || value.vt() == VT_UNKNOWN))
            object->QueryInterface(Ret);
    });
}

HRESULT CMarkupStash::Read(LPCOLESTR propertyName, VARIANT* var, IErrorLog* errorLog)
{
    return frame(IID_IPropertyBag, [&] {
        if (!var)
            throwError(E_POINTER);
        readProperty(propertyName, *var, errorLog);
    });
}

HRESULT CMarkupStash::Write(LPCOLESTR propertyName, VARIANT* var)
{
    return frame(IID_IPropertyBag, [&] {
        if (!var)
            throwError(E_POINTER);
        writeProperty(propertyName, *var);
    });
}

HRESULT CMarkupStash::Read(ULONG count, PROPBAG2* properties, IErrorLog* errorLog, VARIANT* values, HRESULT* results)
{
    if (count == 0)
        return S_OK;
    if (!properties || !values || !results)
        return E_POINTER;
    bool failed = false;
    for (ULONG i = 0; i < count; ++i) {
        results[i] = Read(properties[i].pstrName, &values[i], errorLog);
        failed = failed || FAILED(results[i]);
    }
    return failed ? E_FAIL : S_OK;
}

HRESULT CMarkupStash::Write(ULONG count, PROPBAG2* properties, VARIANT* values)
{
    if (count == 0)
        return S_OK;
    if (!properties || !values)
        return E_POINTER;
    bool failed = false;
    for (ULONG i = 0; i < count; ++i)
        failed = FAILED(Write(properties[i].pstrName, &values[i])) || failed;
    return failed ? E_FAIL : S_OK;
}

void CMarkupStash::readProperty(LPCOLESTR name, VARIANT& value, IErrorLog* errorLog)
{
    MarkupItem item;
    raiseIfFailed(IID_IPropertyBag, bag().find(utf8Of(name), item));
    if (item.vt == VT_RECORD)
        return readRecord(item, value, errorLog);
    if (item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH)
        return readObject(item, value, errorLog);
    Variant read = scalarValue(item);
    VariantClear(&value);
    value = read.detach();
}

void CMarkupStash::readObject(const MarkupItem& item, VARIANT& value, IErrorLog* errorLog)
{
    const auto text = item.clsid();
    const auto clsid = parseGuid(text);
    if (!clsid)
        raise(IID_IPropertyBag, CO_E_CLASSSTRING, "\"" + text + "\" of the element \"" + item.element.name() + "\" is no class identifier.");
    ComPtr<IUnknown> object;
    if (*clsid != GUID {}) {
        auto nested = createNestedObject(*clsid, IID_IPropertyBag, kMarkupStashProgId, utf8ToUtf16(item.element.name()));
        const auto inner = subBag(item.element);
        if (nested.persist2)
            callKeepingError([&] { return nested.persist2->Load(inner.as<IPropertyBag2>().get(), errorLog); });
        else
            callKeepingError([&] { return nested.persist->Load(inner.get(), errorLog); });
        object = nested.object;
    }
    VariantClear(&value);
    if (item.vt == VT_DISPATCH) {
        value = Variant(object ? object.as<IDispatch>().get() : nullptr).detach();
        return;
    }
    value = Variant(object.get()).detach();
}

void CMarkupStash::writeProperty(LPCOLESTR name, const VARIANT& value)
{
    if (value.vt & VT_BYREF)
        throwError(E_NOTIMPL);
    if (value.vt & VT_ARRAY)
        return;
    const auto elementName = utf8Of(name);
    if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH)
        return writeObject(elementName, value.vt, objectOf(value));
    if (value.vt == VT_RECORD)
        return writeRecord(elementName, value);
    raiseIfFailed(IID_IPropertyBag, bag().writeText(elementName, value.vt, scalarText(value)));
}

void CMarkupStash::writeObject(const std::string& name, VARTYPE vt, IUnknown* object)
{
    if (!object)
        return;
    auto writer = bag();
    const auto nested = persistenceOf(object);
    pugi::xml_node inner;
    if (!nested.persists()) {
        raiseIfFailed(IID_IPropertyBag, writer.writeObject(name, vt, nullptr, inner));
        return;
    }
    CLSID clsid {};
    if (nested.persist2)
        callKeepingError([&] { return nested.persist2->GetClassID(&clsid); });
    else
        callKeepingError([&] { return nested.persist->GetClassID(&clsid); });
    const auto clsidText = guidToString(clsid);
    raiseIfFailed(IID_IPropertyBag, writer.writeObject(name, vt, &clsidText, inner));
    try {
        const auto bagOfObject = subBag(inner);
        if (nested.persist2)
            callKeepingError([&] { return nested.persist2->Save(bagOfObject.as<IPropertyBag2>().get(), TRUE, TRUE); });
        else
            callKeepingError([&] { return nested.persist->Save(bagOfObject.get(), TRUE, TRUE); });
    } catch (...) {
        // Out of the document, not destroyed: objects handed out for it stay valid.
        m_document->removeChild(inner);
        throw;
    }
}

void CMarkupStash::writeRecord(const std::string& name, const VARIANT& value)
{
    IRecordInfo* info = RecordInfoOf(value.pvRecord);
    if (!info)
        raise(IID_IPropertyBag, E_INVALIDARG, "The value of \"" + name + "\" holds no record.");
    GUID uuid {};
    throwIfFailed(info->GetGuid(&uuid));
    ComPtr<IRecordTypeLib> library;
    throwIfFailed(info->QueryInterface(IID_IRecordTypeLib, library.putVoid()));
    GUID libid {};
    WORD major = 0;
    WORD minor = 0;
    LCID lcid = 0;
    throwIfFailed(library->GetLibAttr(&libid, &major, &minor, &lcid));
    const auto names = fieldNamesOf(*info);

    auto writer = bag();
    pugi::xml_node inner;
    raiseIfFailed(IID_IPropertyBag, writer.writeRecord(name, { guidToString(uuid), guidToString(libid), major, minor, lcid }, inner));
    try {
        const auto fields = subBag(inner);
        for (const auto& field : names) {
            Variant fieldValue;
            throwIfFailed(info->GetField(value.pvRecord, field.get(), fieldValue.put()));
            callKeepingError([&] { return fields->Write(field.get(), fieldValue.get()); });
        }
    } catch (...) {
        m_document->removeChild(inner);
        throw;
    }
}

void CMarkupStash::readRecord(const MarkupItem& item, VARIANT& value, IErrorLog* errorLog)
{
    const auto type = item.recordType();
    const auto uuid = parseGuid(type.uuid);
    const auto libid = parseGuid(type.libid);
    if (!uuid || !libid)
        raise(IID_IPropertyBag, E_INVALIDARG, "The record of the element \"" + std::string(item.element.name()) + "\" names no valid type.");
    IRecordInfo* info = nullptr;
    if (const HRESULT hr = GetRecordInfoFromGuids(*libid, type.major, type.minor, type.lcid, *uuid, &info); FAILED(hr))
        raise(IID_IPropertyBag, hr, "The record type " + type.uuid + " of the library " + type.libid + " is not known.");
    Variant record = Variant::newRecord(info);
    if (!record.recordValue())
        throwError(E_OUTOFMEMORY);
    const auto fields = subBag(item.element);
    for (const auto& field : fieldNamesOf(*info)) {
        Variant fieldValue;
        callKeepingError([&] { return fields->Read(field.get(), fieldValue.put(), errorLog); });
        if (const HRESULT hr = info->PutField(INVOKE_PROPERTYPUT, record.get()->pvRecord, field.get(), fieldValue.get()); FAILED(hr))
            raise(IID_IPropertyBag, hr, "The field \"" + toUtf8(field.get()) + "\" of the element \"" + item.element.name() + "\" does not fit its record.");
    }
    VariantClear(&value);
    value = record.detach();
}
