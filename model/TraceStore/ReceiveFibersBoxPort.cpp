/*
 * Gives a port its list of identification parameters and keeps the two together in the stream and
 * in the bag. The port's own fields go through DataObject and the list through the OwnedList
 * helpers, in that order for loads and saves alike. The list is created once in finalConstruct,
 * and a stream load then fills that same object.
 */
#include "model/TraceStore/ReceiveFibersBoxPort.h"

#include "model/TraceStore/OwnedList.h"

namespace trace_store {

HRESULT ReceiveFibersBoxPort::finalConstruct()
{
    try {
        fields().child(kIdentificationParametersList) = createOwnedList(
            CLSID_ReceiveFibersBoxIdentificationParametersCollection, IID_IReceiveFibersBoxIdentificationParametersCollection);
        return S_OK;
    } catch (const ComError& error) {
        // Turns a failed creation into an HRESULT, so that the ComError does not leave as an
        // exception.
        return reportComError(IID_IClassFactory, error);
    }
}

HRESULT ReceiveFibersBoxPort::put_Identifier(LONG value)
{
    ObjectLock::Guard guard(objectLock());
    fields().int32(kIdentifier) = value;
    return S_OK;
}

HRESULT ReceiveFibersBoxPort::putUncounted(size_t field, double value)
{
    ObjectLock::Guard guard(objectLock());
    fields().number(field) = value;
    return S_OK;
}

void ReceiveFibersBoxPort::loadStream(StreamReader& in, DWORD version)
{
    DataObject::loadStream(in, version);
    loadOwnedList(in, fields().child(kIdentificationParametersList).get());
}

void ReceiveFibersBoxPort::saveStream(StreamWriter& out, BOOL clearDirty)
{
    DataObject::saveStream(out, clearDirty);
    // clearDirty has to reach the list, because the port is dirty when its list is.
    saveOwnedList(out, fields().child(kIdentificationParametersList).get(), clearDirty);
}

void ReceiveFibersBoxPort::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    DataObject::loadBag(bag, log);
    // The name has to be the one saveBag writes, or the saved list would not be found again.
    loadOwnedListFromBag(bag, log, u"IdentificationParametersList", IID_IReceiveFibersBoxIdentificationParametersCollection,
        fields().child(kIdentificationParametersList));
}

void ReceiveFibersBoxPort::saveBag(IPropertyBag* bag)
{
    DataObject::saveBag(bag);
    saveOwnedListToBag(bag, u"IdentificationParametersList", fields().child(kIdentificationParametersList).get());
}

} // namespace trace_store
