#pragma once
// What both module families share: the members of IModuleInformation, over the first five
// fields of each family's table (kModelName, kModelType, kSerialNumber, kManufacturingDate,
// kFiberCode). One member serves the custom and the dispatch interface alike.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

template <class Derived, class Custom, class Dispatch>
class ModuleInformationBase : public DataObject<Derived>, public Custom, public DispatchImpl<Dispatch> {
public:
    HRESULT get_ModelName(BSTR* value) override { return this->getString(kIid, Derived::kModelName, value); }
    HRESULT put_ModelName(BSTR value) override { return this->putString(kIid, Derived::kModelName, value); }
    HRESULT get_ModelType(BSTR* value) override { return this->getString(kIid, Derived::kModelType, value); }
    HRESULT put_ModelType(BSTR value) override { return this->putString(kIid, Derived::kModelType, value); }
    HRESULT get_SerialNumber(BSTR* value) override { return this->getString(kIid, Derived::kSerialNumber, value); }
    HRESULT put_SerialNumber(BSTR value) override { return this->putString(kIid, Derived::kSerialNumber, value); }
    HRESULT get_ManufacturingDate(DATE* value) override
    {
        return this->getDouble(kIid, Derived::kManufacturingDate, value);
    }
    HRESULT put_ManufacturingDate(DATE value) override { return this->putDouble(Derived::kManufacturingDate, value); }
    HRESULT get_FiberCode(EFiberCode* value) override { return this->getInt32(kIid, Derived::kFiberCode, value); }
    HRESULT put_FiberCode(EFiberCode value) override
    {
        if (value < FiberB || value > FiberA)
            return this->reportError(kIid, E_INVALIDARG);
        return this->putInt32(Derived::kFiberCode, value);
    }

private:
    static constexpr const IID& kIid = IID_IModuleInformation;
};

} // namespace trace_store
