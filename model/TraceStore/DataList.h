#pragma once
// The list family: an ordered list of references to an item interface, 0-based, persisted as a
// count and each item's CLSID and image, and in a bag as "Count" and one property per item named
// by the class's prefix and the index ("Fiber0", "Fiber1" ...).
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
// RemoveAt is declared by the class because not every list has it.

#include "model/TraceStore/DataObject.h"
#include "platform/com/EnumVariant.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>
#include <vector>

namespace trace_store {

template <class Derived, class Custom, class Dispatch, class Item>
class DataList : public DataObject<Derived>, public Custom, public DispatchImpl<Dispatch> {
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
    HRESULT get_Item(LONG index, IDispatch** out) override
    {
        if (!out)
            return this->reportError(uuidof<Dispatch>(), E_POINTER);
        *out = nullptr;
        ComPtr<Item> item;
        if (HRESULT hr = get_Item(index, item.put()); FAILED(hr))
            return hr;
        if (item)
            item->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
        return S_OK;
    }
    // The enumerator walks a snapshot taken now: later changes of the list do not reach it.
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
            ThrowIfFailed(hr);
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
    HRESULT Add(IDispatch* item) override { return Add(comQuery<Item>(item).get()); }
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
        const auto count = in.read<DWORD>();
        // Every item takes at least its announcement and its own CLSID.
        in.requireAvailable(ULONGLONG{count} * 2 * sizeof(GUID));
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
        if (FAILED(count.changeType(VT_I4)) || count.int32Value() < 0 || count.int32Value() > kMaximumBagCount)
            this->throwError(E_INVALIDARG);
        m_items.clear();
        m_items.resize(static_cast<size_t>(count.int32Value()));
        for (size_t i = 0; i < m_items.size(); ++i) {
            Variant value = ReadBagProperty(bag, itemName(i).c_str(), log);
            if (value.vt() != VT_EMPTY)
                m_items[i] = objectOf(value, uuidof<Item>());
        }
    }
    // An empty slot is left out: it loads back as an empty slot.
    void saveBag(IPropertyBag* bag)
    {
        Variant count(static_cast<std::int32_t>(m_items.size()));
        WriteBagProperty(bag, u"Count", count);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (!m_items[i])
                continue;
            Variant item(m_items[i].get());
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
    static std::u16string itemName(size_t index)
    {
        const std::string digits = std::to_string(index);
        return std::u16string(Derived::kItemPrefix) + std::u16string(digits.begin(), digits.end());
    }
    static VARIANT enumeratedValue(IUnknown* item)
    {
        VARIANT value{};
        value.vt = VT_DISPATCH;
        if (!item)
            return value;
        if (SUCCEEDED(item->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&value.pdispVal))))
            return value;
        value.vt = VT_UNKNOWN;
        value.punkVal = item;
        item->AddRef();
        return value;
    }
};

} // namespace trace_store
