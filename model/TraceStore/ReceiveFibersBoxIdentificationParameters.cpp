/*
 * Creates the two children of an identification record and carries them through both persistent
 * forms. Loads and saves let DataObject handle its part first, then pass on the event list and
 * last the end-of-fibre description. The stream has the children by position and the bag has them
 * by name, so each load must mirror its save.
 */
#include "model/TraceStore/ReceiveFibersBoxIdentificationParameters.h"

#include "model/TraceStore/OwnedList.h"

namespace trace_store {

HRESULT ReceiveFibersBoxIdentificationParameters::finalConstruct()
{
    try {
        // Both children have to be in their slots before a stream load or save, which takes them
        // from there without a null check.
        fields().child(kEventList) =
            createOwnedList(CLSID_ReceiveFibersBoxEventCollection, IID_IReceiveFibersBoxEventCollection);
        fields().child(kEndOfFiberDescription) =
            createOwnedList(CLSID_ReceiveFibersBoxEndOfFiberDescription, IID_IReceiveFibersBoxEndOfFiberDescription);
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(IID_IClassFactory, error);
    }
}

void ReceiveFibersBoxIdentificationParameters::loadStream(StreamReader& in, DWORD version)
{
    DataObject::loadStream(in, version);
    // Reads into the children already held, in the order saveStream writes them; swapped, the
    // event list would be given the description's bytes.
    loadOwnedList(in, fields().child(kEventList).get());
    loadOwnedList(in, fields().child(kEndOfFiberDescription).get());
}

void ReceiveFibersBoxIdentificationParameters::saveStream(StreamWriter& out, BOOL clearDirty)
{
    DataObject::saveStream(out, clearDirty);
    saveOwnedList(out, fields().child(kEventList).get(), clearDirty);
    saveOwnedList(out, fields().child(kEndOfFiberDescription).get(), clearDirty);
}

void ReceiveFibersBoxIdentificationParameters::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    DataObject::loadBag(bag, log);
    // Passes the slot itself, not the pointer in it as loadStream does.
    loadOwnedListFromBag(bag, log, u"EventList", IID_IReceiveFibersBoxEventCollection, fields().child(kEventList));
    loadOwnedListFromBag(bag, log, u"EndOfFiberDescription", IID_IReceiveFibersBoxEndOfFiberDescription,
        fields().child(kEndOfFiberDescription));
}

void ReceiveFibersBoxIdentificationParameters::saveBag(IPropertyBag* bag)
{
    DataObject::saveBag(bag);
    saveOwnedListToBag(bag, u"EventList", fields().child(kEventList).get());
    saveOwnedListToBag(bag, u"EndOfFiberDescription", fields().child(kEndOfFiberDescription).get());
}

} // namespace trace_store
