#pragma once
// The record of a receive-fibres box's description that holds three numbers and nothing else:
// three doubles with a get and a put each, in both persistent forms under their own names. Its
// puts count no change, so it never reports itself dirty. A class names its three values and
// binds its interface's accessors to them:
//
//   class ReceiveFibersBoxEvent : public ReceiveFibersBoxReferenceRecord<ReceiveFibersBoxEvent, IReceiveFibersBoxEvent> {
//   public:
//       static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxEvent;
//       static constexpr auto kFields = threeValues(u"PositionFromEndOfFiber", u"Loss", u"Reflectance");
//       HRESULT get_Loss(double* value) override { return getValue(kSecond, value); }
//       HRESULT put_Loss(double value) override { return putValue(kSecond, value); }
//       ...
//   };

#include "model/TraceStore/DataObject.h"
#include "platform/dispatch/DispatchImpl.h"

#include <array>

namespace trace_store {

template <class Derived, class Interface>
class ReceiveFibersBoxReferenceRecord : public DataObject<Derived>, public DispatchImpl<Interface> {
public:
    static constexpr DWORD kStreamVersion = 1;
    enum Value : size_t { kFirst, kSecond, kThird };
    using Interfaces = DataInterfaces<Interface, Entry<IDispatch, Interface>>;
    using ErrorInterfaces = InterfaceList<Interface>;

    static constexpr std::array<FieldDesc, 3> threeValues(const char16_t* first, const char16_t* second,
        const char16_t* third)
    {
        return {{{.name = first, .kind = FieldKind::Double}, {.name = second, .kind = FieldKind::Double},
            {.name = third, .kind = FieldKind::Double}}};
    }

protected:
    HRESULT getValue(Value value, double* out) { return this->getDouble(uuidof<Interface>(), value, out); }
    HRESULT putValue(Value value, double number) { return this->putUncounted(value, number); }
};

} // namespace trace_store
