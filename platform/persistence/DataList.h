#pragma once
// The list family: an ordered list of references to an item interface, 0-based, persisted as a
// count and each item's CLSID and image, and in a bag as "Count" and one property per item named
// by the class's prefix and the index ("Fiber0", "Fiber1" ...).
//
//   template <class D, class Custom, class Dispatch, class Item>
//   using DataList = persistence::DataList<D, DocumentServer, Custom, Dispatch, Item>;
//
//   class FiberCollection : public DataList<FiberCollection, IFiberCollection, _IFiberCollection, IFiber> {
//   public:
//       static constexpr CLSID kClsid = CLSID_FiberCollection;
//       static constexpr const char16_t* kItemPrefix = u"Fiber";
//       using Interfaces = DataInterfaces<IFiberCollection, _IFiberCollection, Entry<IDispatch, _IFiberCollection>>;
//       using ErrorInterfaces = InterfaceList<_IFiberCollection, IFiberCollection>;
//       HRESULT RemoveAt(LONG index) override { return removeAt(index); }
//   };
//
// RemoveAt is declared by the class because not every list has it. A list whose one dual
// interface is also its custom one names it twice (DataList<C, IList, IList, IItem>); its items
// go into a bag as VT_DISPATCH instead of VT_UNKNOWN. An entry keeps its index: an item that is
// missing or of another interface on load leaves an empty entry in its place.

#include "platform/com/EnumVariant.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/persistence/DataObject.h"

#include <string>
#include <type_traits>
#include <vector>

namespace persistence {

// The interfaces of a list besides the persistence ones: a custom interface and a dual one
// whose Item and Add take IDispatch, forwarded to the custom members.
template <class Derived, class Custom, class Dispatch, class Item>
class ListInterfaces : public Custom, public DispatchImpl<Dispatch> {
public:
    HRESULT get_Item(LONG index, IDispatch** out) override
    {
        if (!out)
            return list().reportError(uuidof<Dispatch>(), E_POINTER);
        *out = nullptr;
        ComPtr<Item> item;
        if (HRESULT hr = list().get_Item(index, item.put()); FAILED(hr))
            return hr;
        if (item)
            item->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
        return S_OK;
    }
    HRESULT Add(IDispatch* item) override { return list().Add(comQuery<Item>(item).get()); }

private:
    Derived& list() { return static_cast<Derived&>(*this); }
};

// One dual interface that is both.
template <class Derived, class Dual, class Item>
class ListInterfaces<Derived, Dual, Dual, Item> : public DispatchImpl<Dual> { };

template <class Derived, class Server, class Custom, class Dispatch, class Item>
class DataList : public DataObject<Derived, Server>, public ListInterfaces<Derived, Custom, Dispatch, Item> {
public:
    static constexpr FieldTable kFields{};
    static constexpr DWORD kStreamVersion = 1;

    HRESULT get_Item(LONG index, Item** out) override
    {
        return methodFrame(this, uuidof<Custom>(), [&] {
            if (!out)
                this->throwError(E_POINTER);
            *out = nullptr;
            if (IUnknown* item = slot(index).get())
                item->QueryInterface(uuidof<Item>(), reinterpret_cast<void**>(out));
        });
    }
    // The enumerator walks a snapshot taken now: later changes of the list, from this thread or
    // another, do not reach it.
    HRESULT get__NewEnum(IUnknown** out) override
    {
        return methodFrame(this, uuidof<Custom>(), [&] {
            if (!out)
                this->throwError(E_POINTER);
            *out = nullptr;
            std::vector<VARIANT> values(m_items.size());
            for (size_t i = 0; i < m_items.size(); ++i)
                values[i] = enumeratedValue(m_items[i].get());
            ComPtr<IEnumVARIANT> enumerator;
            HRESULT hr = createEnumVariant(values, enumerator.put());
            for (auto& value : values)
                VariantClear(&value);
            raiseIfFailed(this->rules(), hr);
            *out = enumerator.detach();
        });
    }
    HRESULT get_Count(LONG* out) override
    {
        return methodFrame(this, uuidof<Custom>(), [&] {
            if (!out)
                this->throwError(E_POINTER);
            *out = static_cast<LONG>(m_items.size());
        });
    }
    // An object that does not answer the item interface is refused: an empty slot would make
    // every later Save of the list fail.
    HRESULT Add(Item* item) override
    {
        return methodFrame(this, uuidof<Custom>(), [&] {
            auto answer = comQuery<Item>(item);
            if (!answer)
                this->throwError(E_INVALIDARG);
            m_items.emplace_back(answer.get());
            this->changed();
        });
    }
    HRESULT Clear() override
    {
        return methodFrame(this, uuidof<Custom>(), [&] {
            m_items.clear();
            this->changed();
        });
    }

    void loadStream(StreamReader& in, DWORD)
    {
        m_items.clear();
        // Every item takes at least its announcement and its own CLSID.
        const DWORD count = in.readCount(2 * sizeof(GUID));
        m_items.reserve(count);
        for (DWORD i = 0; i < count; ++i) {
            const auto clsid = in.read<GUID>();
            m_items.push_back(loadObject(in, clsid, uuidof<Item>()));
        }
    }
    void saveStream(StreamWriter& out, BOOL clearDirty)
    {
        out.write(static_cast<DWORD>(m_items.size()));
        for (const auto& item : m_items)
            saveItem(out, item.get(), clearDirty);
    }
    void loadBag(IPropertyBag* bag, IErrorLog* log)
    {
        Variant count = ReadBagProperty(bag, u"Count", log);
        if (count.vt() == VT_EMPTY)
            return;
        if (FAILED(count.changeType(VT_I4)) || count.int32Value() < 0 ||
            static_cast<ULONG>(count.int32Value()) > this->rules().maximumListCount)
            this->throwError(E_INVALIDARG);
        m_items.clear();
        for (size_t i = 0; i < static_cast<size_t>(count.int32Value()); ++i) {
            Variant value = ReadBagProperty(bag, itemName(i).c_str(), log);
            m_items.push_back(value.vt() == VT_EMPTY ? nullptr : objectOf(value, uuidof<Item>()));
        }
    }
    // An empty slot is left out, so that it loads back as an empty slot, or refused, as the
    // server's rules say.
    void saveBag(IPropertyBag* bag)
    {
        Variant count(static_cast<std::int32_t>(m_items.size()));
        WriteBagProperty(bag, u"Count", count);
        for (size_t i = 0; i < m_items.size(); ++i) {
            Variant item = bagValue(m_items[i].get());
            if (item.vt() == VT_EMPTY && this->rules().bagSkipsEmptyEntries)
                continue;
            if (item.vt() == VT_EMPTY)
                this->throwError(E_POINTER);
            WriteBagProperty(bag, itemName(i).c_str(), item);
        }
    }
    bool childrenDirty()
    {
        for (const auto& item : m_items)
            if (isDirty(item.get()))
                return true;
        return false;
    }

protected:
    HRESULT removeAt(LONG index)
    {
        return methodFrame(this, uuidof<Custom>(), [&] {
            slot(index);
            m_items.erase(m_items.begin() + index);
            this->changed();
        });
    }
    // The slot at index; E_INVALIDARG outside the list.
    ComPtr<IUnknown>& slot(LONG index)
    {
        if (index < 0 || static_cast<size_t>(index) >= m_items.size())
            this->throwError(E_INVALIDARG);
        return m_items[static_cast<size_t>(index)];
    }

    // Each slot holds the item interface pointer, or nothing.
    std::vector<ComPtr<IUnknown>> m_items;

private:
    static constexpr bool kDual = std::is_same_v<Custom, Dispatch>;

    // VT_EMPTY for an empty slot.
    static Variant bagValue(IUnknown* item)
    {
        if constexpr (kDual) {
            auto dispatch = comQuery<IDispatch>(item);
            return dispatch ? Variant(dispatch.get()) : Variant();
        } else {
            return item ? Variant(item) : Variant();
        }
    }
    static std::u16string itemName(size_t index)
    {
        const std::string digits = std::to_string(index);
        return std::u16string(Derived::kItemPrefix) + std::u16string(digits.begin(), digits.end());
    }
    static VARIANT enumeratedValue(IUnknown* item)
    {
        ComPtr<IDispatch> dispatch;
        if (!item || SUCCEEDED(item->QueryInterface(IID_IDispatch, dispatch.putVoid())))
            return Variant(dispatch.get()).detach();
        return Variant(item).detach();
    }
};

} // namespace persistence
