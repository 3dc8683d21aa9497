/*
 * Creates the list of fibre values per wavelength and stores it along with the box-wide
 * conditions. In both persistent forms the conditions come first, through DataObject, and the list
 * follows through the OwnedList helpers. A change to one direction needs the same change in the
 * other, or images that were saved no longer load.
 */
#include "model/TraceStore/ReceiveFibersBoxPortIdentificationParameters.h"

#include "model/TraceStore/OwnedList.h"

namespace trace_store {

HRESULT ReceiveFibersBoxPortIdentificationParameters::finalConstruct()
{
    try {
        // Must succeed before the object is used: loadStream and saveStream take the list from
        // this slot without testing it for null.
        fields().child(kWavelengthInfoList) =
            createOwnedList(CLSID_ReceiveFibersBoxWavelengthInfoCollection, IID_IReceiveFibersBoxWavelengthInfoCollection);
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(IID_IClassFactory, error);
    }
}

HRESULT ReceiveFibersBoxPortIdentificationParameters::putUncounted(size_t field, double value)
{
    ObjectLock::Guard guard(objectLock());
    fields().number(field) = value;
    return S_OK;
}

HRESULT ReceiveFibersBoxPortIdentificationParameters::put_MinDuration(LONG value)
{
    ObjectLock::Guard guard(objectLock());
    fields().int32(kMinDuration) = value;
    return S_OK;
}

void ReceiveFibersBoxPortIdentificationParameters::loadStream(StreamReader& in, DWORD version)
{
    DataObject::loadStream(in, version);
    // Starts where DataObject stopped reading, so the base call has to come first.
    loadOwnedList(in, fields().child(kWavelengthInfoList).get());
}

void ReceiveFibersBoxPortIdentificationParameters::saveStream(StreamWriter& out, BOOL clearDirty)
{
    DataObject::saveStream(out, clearDirty);
    saveOwnedList(out, fields().child(kWavelengthInfoList).get(), clearDirty);
}

void ReceiveFibersBoxPortIdentificationParameters::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    DataObject::loadBag(bag, log);
    loadOwnedListFromBag(bag, log, u"WavelengthInfoList", IID_IReceiveFibersBoxWavelengthInfoCollection,
        fields().child(kWavelengthInfoList));
}

void ReceiveFibersBoxPortIdentificationParameters::saveBag(IPropertyBag* bag)
{
    DataObject::saveBag(bag);
    // Takes the plain pointer, as a save only reads the slot, while loadBag passes the slot
    // itself.
    saveOwnedListToBag(bag, u"WavelengthInfoList", fields().child(kWavelengthInfoList).get());
}

} // namespace trace_store
