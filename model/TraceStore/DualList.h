#pragma once
// The list form of the receive-fibres-box classes: one dual interface that is also the list's
// own (Item, _NewEnum, Count, Add, Clear; no RemoveAt), items written into a bag as VT_DISPATCH
// under "Item0", "Item1" ... The stream form is that of every list.
//
//   class ReceiveFibersBoxPortCollection
//       : public DualList<ReceiveFibersBoxPortCollection, IReceiveFibersBoxPortCollection, IReceiveFibersBoxPort> {
//   public:
//       static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxPortCollection;
//   };

#include "model/TraceStore/DataObject.h"
#include "platform/com/EnumVariant.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>
#include <vector>

namespace trace_store {

template <class Derived, class Dual, class Item>
class DualList : public DataObject<Derived>, public DispatchImpl<Dual> {
public:
    static constexpr FieldTable kFields{};
    static constexpr DWORD kStreamVersion = 1;
    using Interfaces = DataInterfaces<Dual, Entry<IDispatch, Dual>>;
    using ErrorInterfaces = InterfaceList<Dual>;

    HRESULT get_Item(LONG index, Item** out) override
    {
        return methodFrame(this, uuidof<Dual>(), [&] {
            if (!out)
                this->throwError(E_POINTER);
            *out = nullptr;
            if (index < 0 || static_cast<size_t>(index) >= m_items.size())
                this->throwError(E_INVALIDARG);
            m_items[static_cast<size_t>(index)]->QueryInterface(uuidof<Item>(), reinterpret_cast<void**>(out));
        });
    }
    // The enumerator walks a snapshot taken now: later changes of the list do not reach it.
    HRESULT get__NewEnum(IUnknown** out) override
    {
        return methodFrame(this, uuidof<Dual>(), [&] {
            if (!out)
                this->throwError(E_POINTER);
            *out = nullptr;
            std::vector<VARIANT> values(m_items.size());
            for (size_t i = 0; i < m_items.size(); ++i) {
                values[i].vt = VT_DISPATCH;
                m_items[i]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&values[i].pdispVal));
            }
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
        return methodFrame(this, uuidof<Dual>(), [&] {
            if (!out)
                this->throwError(E_POINTER);
            *out = static_cast<LONG>(m_items.size());
        });
    }
    HRESULT Add(Item* item) override
    {
        return methodFrame(this, uuidof<Dual>(), [&] {
            auto answer = comQuery<Item>(item);
            if (!answer)
                this->throwError(E_INVALIDARG);
            m_items.emplace_back(reinterpret_cast<IUnknown*>(answer.get()));
            this->changed();
        });
    }
    HRESULT Clear() override
    {
        return methodFrame(this, uuidof<Dual>(), [&] {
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
            auto item = loadObject(in, clsid, uuidof<Item>());
            // An object of another interface is not kept: no empty place may follow it.
            if (item)
                m_items.push_back(std::move(item));
        }
    }
    void saveStream(StreamWriter& out, BOOL clearDirty)
    {
        out.write(static_cast<DWORD>(m_items.size()));
        for (const auto& item : m_items)
            saveItem(out, item.get(), clearDirty);
    }
    // A missing item or one of another interface leaves no place behind.
    void loadBag(IPropertyBag* bag, IErrorLog* log)
    {
        Variant count = ReadBagProperty(bag, u"Count", log);
        if (count.vt() == VT_EMPTY)
            return;
        if (FAILED(count.changeType(VT_I4)) || count.int32Value() < 0 || count.int32Value() > kMaximumBagCount)
            this->throwError(E_INVALIDARG);
        m_items.clear();
        for (LONG i = 0; i < count.int32Value(); ++i) {
            Variant value = ReadBagProperty(bag, itemName(i).c_str(), log);
            if (auto item = objectOf(value, uuidof<Item>()))
                m_items.push_back(std::move(item));
        }
    }
    void saveBag(IPropertyBag* bag)
    {
        Variant count(static_cast<std::int32_t>(m_items.size()));
        WriteBagProperty(bag, u"Count", count);
        for (size_t i = 0; i < m_items.size(); ++i) {
            ComPtr<IDispatch> dispatch = comQuery<IDispatch>(m_items[i].get());
            Variant item(dispatch.get());
            WriteBagProperty(bag, itemName(static_cast<LONG>(i)).c_str(), item);
        }
    }
    bool childrenDirty()
    {
        for (const auto& item : m_items)
            if (isDirty(item.get()))
                return true;
        return false;
    }

private:
    static std::u16string itemName(LONG index)
    {
        const std::string digits = std::to_string(index);
        return u"Item" + std::u16string(digits.begin(), digits.end());
    }

    std::vector<ComPtr<IUnknown>> m_items;
};

} // namespace trace_store
