#pragma once
// A receive-fibres-box class whose last fields are children it owns from its creation: each is
// created by its CLSID with the object, follows the values in both forms, written by the class
// itself, and is never left empty by a load (OwnedList.h).
//
//   class ReceiveFibersBoxPortIdentificationParameters
//       : public OwnedChildren<ReceiveFibersBoxPortIdentificationParameters>, ... {
//   public:
//       ...
//       static constexpr OwnedChild kOwnedChildren[] = {
//           {kWavelengthInfoList, u"WavelengthInfoList", &CLSID_ReceiveFibersBoxWavelengthInfoCollection},
//       };
//   };

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/OwnedList.h"

namespace trace_store {

struct OwnedChild {
    size_t field;
    const char16_t* bagName;
    const CLSID* clsid;
};

template <class Derived>
class OwnedChildren : public DataObject<Derived> {
public:
    HRESULT finalConstruct()
    {
        try {
            for (const OwnedChild& owned : Derived::kOwnedChildren)
                this->fields().child(owned.field) = createOwnedList(*owned.clsid, interfaceOf(owned));
            return S_OK;
        } catch (const ComError& error) {
            return this->reportComError(IID_IClassFactory, error);
        }
    }

    void loadStream(StreamReader& in, DWORD version)
    {
        DataObject<Derived>::loadStream(in, version);
        for (const OwnedChild& owned : Derived::kOwnedChildren)
            loadOwnedList(in, this->fields().child(owned.field).get());
    }
    void saveStream(StreamWriter& out, BOOL clearDirty)
    {
        DataObject<Derived>::saveStream(out, clearDirty);
        for (const OwnedChild& owned : Derived::kOwnedChildren)
            saveOwnedList(out, this->fields().child(owned.field).get(), clearDirty);
    }
    void loadBag(IPropertyBag* bag, IErrorLog* log)
    {
        DataObject<Derived>::loadBag(bag, log);
        for (const OwnedChild& owned : Derived::kOwnedChildren)
            loadOwnedListFromBag(bag, log, owned.bagName, interfaceOf(owned), this->fields().child(owned.field));
    }
    void saveBag(IPropertyBag* bag)
    {
        DataObject<Derived>::saveBag(bag);
        for (const OwnedChild& owned : Derived::kOwnedChildren)
            saveOwnedListToBag(bag, owned.bagName, this->fields().child(owned.field).get());
    }

protected:
    // Puts that do not count as changes, as some of these classes have them.
    HRESULT putUncounted(size_t field, double value)
    {
        ObjectLock::Guard guard(this->objectLock());
        this->fields().number(field) = value;
        return S_OK;
    }
    HRESULT putUncounted(size_t field, LONG value)
    {
        ObjectLock::Guard guard(this->objectLock());
        this->fields().int32(field) = value;
        return S_OK;
    }

private:
    static REFIID interfaceOf(const OwnedChild& owned)
    {
        return *Derived::kFields[owned.field].childInterface;
    }
};

} // namespace trace_store
