/*
 * Implements the accessors common to the two kinds of row by forwarding each to the field helpers
 * of DataObject, with the field index taken from the row class. The custom and the dispatch forms
 * of an event reference use the same field, so a value put through one interface is the one the
 * other reads. The mean position and length are stored as given; nothing here derives them from
 * the two events.
 */
#pragma once
// What both rows of a merged event table share: the members of IBidirectionalEvent, IEventState
// and the dispatch forms of the two event references, over the fields kEventAB, kEventBA,
// kMeanPosition, kMeanLength, kComment and kEventChanged of the row's table. A row that sets
// kIsPhysicalEvent answers IsPhysicalEvent, any other IsFiberSection.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

// Derived is the row class itself and has to define the field indexes and kIsPhysicalEvent; Custom
// and Dispatch are its two interfaces. A method that both declare with the same signature is
// overridden once for both. Only the event references need a second pair, because their pointer
// types differ. The helpers are called through this-> since their base depends on Derived and a
// plain name would not be looked up there.
template <class Derived, class Custom, class Dispatch>
class BidirectionalEventBase : public DataObject<Derived>,
                               public Custom,
                               public DispatchImpl<Dispatch>,
                               public IEventState {
public:
    // IBidirectionalEvent
    HRESULT get_EventAB(IEvent** value) override { return this->getChild(kCommon, Derived::kEventAB, value); }
    HRESULT put_EventAB(IEvent* value) override { return this->putChild(kCommon, Derived::kEventAB, value); }
    HRESULT get_EventBA(IEvent** value) override { return this->getChild(kCommon, Derived::kEventBA, value); }
    HRESULT put_EventBA(IEvent* value) override { return this->putChild(kCommon, Derived::kEventBA, value); }
    HRESULT get_MeanPosition(double* value) override { return this->getDouble(kCommon, Derived::kMeanPosition, value); }
    HRESULT put_MeanPosition(double value) override { return this->putDouble(Derived::kMeanPosition, value); }
    HRESULT get_MeanLength(double* value) override { return this->getDouble(kCommon, Derived::kMeanLength, value); }
    HRESULT put_MeanLength(double value) override { return this->putDouble(Derived::kMeanLength, value); }
    HRESULT get_Comment(BSTR* value) override { return this->getString(kCommon, Derived::kComment, value); }
    HRESULT put_Comment(BSTR value) override { return this->putString(kCommon, Derived::kComment, value); }

    // IEventState
    HRESULT get_EventChanged(VARIANT_BOOL* value) override
    {
        return this->getFlag(IID_IEventState, Derived::kEventChanged, value);
    }
    // Stores 0 or 1 whatever nonzero value comes in: VARIANT_TRUE is -1, and -1 != 0 is stored as
    // 1.
    HRESULT put_EventChanged(VARIANT_BOOL value) override { return this->putInt32(Derived::kEventChanged, value != 0); }

    // The dispatch interface
    HRESULT get_EventAB(IDispatch** value) override
    {
        // The dispatch getters name the row's own dispatch interface, not kCommon, so the IID
        // differs between the two row classes.
        return this->getChildDispatch(uuidof<Dispatch>(), Derived::kEventAB, GUID_NULL, value);
    }
    // Goes to the same field as the IEvent setter and so replaces what that one stored.
    HRESULT put_EventAB(IDispatch* value) override { return this->putChild(kCommon, Derived::kEventAB, value); }
    HRESULT get_EventBA(IDispatch** value) override
    {
        return this->getChildDispatch(uuidof<Dispatch>(), Derived::kEventBA, GUID_NULL, value);
    }
    HRESULT put_EventBA(IDispatch* value) override { return this->putChild(kCommon, Derived::kEventBA, value); }
    // This answer and the next come from one compile-time constant, so they are always opposite
    // and cannot change during a row's life.
    HRESULT get_IsPhysicalEvent(VARIANT_BOOL* value) override { return answer(value, Derived::kIsPhysicalEvent); }
    HRESULT get_IsFiberSection(VARIANT_BOOL* value) override { return answer(value, !Derived::kIsPhysicalEvent); }

private:
    // The interface named by the shared custom accessors, the same for both rows whatever Custom
    // is.
    static constexpr const IID& kCommon = IID_IBidirectionalEvent;

    // Static because the answer depends on the row's class and not on its fields. A null output
    // pointer is reported as E_POINTER under the dispatch interface, the one that asks these
    // questions.
    static HRESULT answer(VARIANT_BOOL* out, bool value)
    {
        if (!out)
            return Derived::reportError(uuidof<Dispatch>(), E_POINTER);
        *out = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
};

} // namespace trace_store
