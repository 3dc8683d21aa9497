#include "model/TraceStore/ReceiveFibersBoxData.h"

#include "model/TraceStore/OwnedList.h"

namespace trace_store {

namespace {

// The bag's property names, in the order of the fields.
constexpr const char16_t* kBagNames[] = {u"Information", u"PortIdentificationParameters", u"PortList"};

} // namespace

HRESULT ReceiveFibersBoxData::finalConstruct()
{
    try {
        fields().child(kPortList) =
            createOwnedList(CLSID_ReceiveFibersBoxPortCollection, IID_IReceiveFibersBoxPortCollection);
        fields().child(kPortIdentificationParameters) = createOwnedList(
            CLSID_ReceiveFibersBoxPortIdentificationParameters, IID_IReceiveFibersBoxPortIdentificationParameters);
        fields().child(kModelInformation) =
            createOwnedList(CLSID_ReceiveFibersBoxInformation, IID_IReceiveFibersBoxInformation);
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(IID_IClassFactory, error);
    }
}

// The children load themselves in place: a load never replaces one.
void ReceiveFibersBoxData::loadStream(StreamReader& in, DWORD)
{
    for (size_t field = kModelInformation; field <= kPortList; ++field)
        if (IUnknown* child = fields().child(field).get())
            loadOwnedList(in, child);
}

void ReceiveFibersBoxData::saveStream(StreamWriter& out, BOOL clearDirty)
{
    for (size_t field = kModelInformation; field <= kPortList; ++field)
        if (IUnknown* child = fields().child(field).get())
            saveOwnedList(out, child, clearDirty);
}

// A value that is not the field's kind of object keeps the child the root has, so that every
// image the root saves loads again.
void ReceiveFibersBoxData::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    for (size_t field = kModelInformation; field <= kPortList; ++field)
        loadOwnedListFromBag(bag, log, kBagNames[field], *kFields[field].childInterface, fields().child(field));
}

void ReceiveFibersBoxData::saveBag(IPropertyBag* bag)
{
    for (size_t field = kModelInformation; field <= kPortList; ++field)
        saveOwnedListToBag(bag, kBagNames[field], fields().child(field).get());
}

} // namespace trace_store
