/*
 * Binds the properties of a COM object to the rows of a field table: each accessor hands a Field
 * constant to a DataObject helper, which works on that field. The five numbers can be read and
 * written, while the two children can only be fetched and are changed through the interfaces a
 * client gets. finalConstruct has to fill the child slots before a load or save uses them.
 */
#pragma once
// What identifies one port of a receive-fibres box at one wavelength: the wavelength, four
// tolerances, the reference events before the end of the fibre and the end of the fibre itself.
// Registered as ReceiveFibersBoxEventIdentificationParameters, the name its clients create it by.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxIdentificationParameters
    : public DataObject<ReceiveFibersBoxIdentificationParameters>,
      public DispatchImpl<IReceiveFibersBoxIdentificationParameters> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxIdentificationParameters;
    static constexpr DWORD kStreamVersion = 1;
    // The constants are the positions of the rows in kFields, so a new field needs its constant
    // and its row at the same place: kWavelength is 0 and stands for the first row, kEventList is
    // 5 and stands for the sixth.
    enum Field : size_t {
        kWavelength, kReflectanceTolerance, kReflectanceDistanceTolerance, kLossTolerance, kLossDistanceTolerance,
        kEventList, kEndOfFiberDescription,
    };
    // The wavelength in metres. The two children are the object's own, created with it.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Wavelength", .kind = FieldKind::Double},
        {.name = u"ReflectanceTolerance", .kind = FieldKind::Double},
        {.name = u"ReflectanceDistanceTolerance", .kind = FieldKind::Double},
        {.name = u"LossTolerance", .kind = FieldKind::Double},
        {.name = u"LossDistanceTolerance", .kind = FieldKind::Double},
        {.name = u"EventList", .kind = FieldKind::FixedChild, .childInterface = &IID_IReceiveFibersBoxEventCollection,
            .childClass = &CLSID_ReceiveFibersBoxEventCollection},
        {.name = u"EndOfFiberDescription", .kind = FieldKind::FixedChild,
            .childInterface = &IID_IReceiveFibersBoxEndOfFiberDescription,
            .childClass = &CLSID_ReceiveFibersBoxEndOfFiberDescription},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxIdentificationParameters,
        Entry<IDispatch, IReceiveFibersBoxIdentificationParameters>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxIdentificationParameters>;

    // A wavelength of 1550 nm is held as 1.55e-6. FindIdentificationParameters on the collection
    // compares this value with the one it is given, so both have to be in metres for an entry to
    // be found.
    HRESULT get_Wavelength(double* value) override { return getDouble(kInterface, kWavelength, value); }
    // The puts of this class go through putDouble, unlike those of the port, which use
    // putUncounted so as not to count as changes.
    HRESULT put_Wavelength(double value) override { return putDouble(kWavelength, value); }
    HRESULT get_ReflectanceTolerance(double* value) override { return getDouble(kInterface, kReflectanceTolerance, value); }
    HRESULT put_ReflectanceTolerance(double value) override { return putDouble(kReflectanceTolerance, value); }
    HRESULT get_ReflectanceDistanceTolerance(double* value) override
    {
        return getDouble(kInterface, kReflectanceDistanceTolerance, value);
    }
    HRESULT put_ReflectanceDistanceTolerance(double value) override
    {
        return putDouble(kReflectanceDistanceTolerance, value);
    }
    HRESULT get_LossTolerance(double* value) override { return getDouble(kInterface, kLossTolerance, value); }
    HRESULT put_LossTolerance(double value) override { return putDouble(kLossTolerance, value); }
    HRESULT get_LossDistanceTolerance(double* value) override
    {
        return getDouble(kInterface, kLossDistanceTolerance, value);
    }
    HRESULT put_LossDistanceTolerance(double value) override { return putDouble(kLossDistanceTolerance, value); }
    // There is no matching put: a client adds or removes events on the list it gets here and
    // cannot put another list in its place.
    HRESULT get_EventList(IReceiveFibersBoxEventCollection** value) override
    {
        return getChild(kInterface, kEventList, value);
    }
    HRESULT get_EndOfFiberDescription(IReceiveFibersBoxEndOfFiberDescription** value) override
    {
        return getChild(kInterface, kEndOfFiberDescription, value);
    }

private:
    // May stand after the getters that use it, because member function bodies are compiled with
    // the whole class in view.
    static constexpr const IID& kInterface = IID_IReceiveFibersBoxIdentificationParameters;
};

} // namespace trace_store
