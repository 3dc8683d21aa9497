/*
 * Keeps port events in a vector in the order they were added and gives them out by index, by count
 * or through an enumerator. Both forms of get_Item go through At, which holds the one range check.
 */
#include "analysis/EventSolver/PortEventCollection.h"

#include "analysis/EventSolver/DataObjects.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/VariantValue.h"

namespace event_solver {

ComPtr<IPortEvent> CPortEventCollection::At(LONG index) const
{
    // Indices start at zero: with three items 0 to 2 are valid, and -1 or 3 raises E_INVALIDARG.
    // The sign is tested first because the cast below would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<LONG>(m_Items.size()))
        RaiseError(E_INVALIDARG);
    return m_Items[static_cast<std::size_t>(index)];
}

HRESULT CPortEventCollection::get_Item(LONG index, IPortEvent** value)
{
    return methodFrame(this, IID_IPortEventCollection, [&] {
        CheckOut(value);
        At(index).copyTo(value);
    });
}

HRESULT CPortEventCollection::get_Item(LONG index, IDispatch** value)
{
    return methodFrame(this, IID_IPortEventCollection, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(At(index).get()).detach();
    });
}

HRESULT CPortEventCollection::get__NewEnum(IUnknown** value)
{
    return methodFrame(this, IID_IPortEventCollection, [&] {
        CheckOut(value);
        // Raw VARIANTs do not release what they hold, and detach has given each one its own
        // reference, so they must be cleared by hand.
        std::vector<VARIANT> items(m_Items.size());
        for (std::size_t i = 0; i < m_Items.size(); ++i)
            items[i] = Variant(Query<IDispatch>(m_Items[i].get()).get()).detach();
        IEnumVARIANT* enumerator = nullptr;
        const HRESULT hr = createEnumVariant(items, &enumerator);
        // Clearing comes before the result is examined, so the references are released whether or
        // not the enumerator was created.
        for (auto& item : items)
            VariantClear(&item);
        if (FAILED(hr))
            RaiseError(hr);
        *value = enumerator;
    });
}

HRESULT CPortEventCollection::get_Count(LONG* value)
{
    return methodFrame(this, IID_IPortEventCollection, [&] {
        CheckOut(value);
        *value = static_cast<LONG>(m_Items.size());
    });
}

// An item without IPortEvent is kept as an empty entry, as the collection always did.
HRESULT CPortEventCollection::Add(IPortEvent* item)
{
    return methodFrame(this, IID_IPortEventCollection, [&] {
        if (!item)
            RaiseError(E_INVALIDARG);
        m_Items.push_back(Query<IPortEvent>(item));
    });
}

HRESULT CPortEventCollection::Add(IDispatch* item)
{
    return methodFrame(this, IID_IPortEventCollection, [&] {
        // Only a null pointer is refused. An object lacking the interface still adds an entry, so
        // the count grows by one.
        if (!item)
            RaiseError(E_INVALIDARG);
        m_Items.push_back(Query<IPortEvent>(item));
    });
}

HRESULT CPortEventCollection::Clear()
{
    return methodFrame(this, IID_IPortEventCollection, [&] { m_Items.clear(); });
}

} // namespace event_solver
