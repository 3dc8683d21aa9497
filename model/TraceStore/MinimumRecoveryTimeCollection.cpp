/*
 * Keeps a list of recovery-time points in m_items and offers it by index, by enumerator, as a
 * binary stream and as a property bag. The interface methods run inside methodFrame and signal bad
 * arguments by throwing; those that alter the list call changed() once the alteration is done. Add
 * refuses what is not a recovery-time point, but a bag can still bring in empty slots, so the
 * reading methods have to cope with null items. Both storage forms write the count first because
 * loading sizes the list from it.
 */
#include "model/TraceStore/MinimumRecoveryTimeCollection.h"

#include "platform/com/EnumVariant.h"

#include <string>

namespace trace_store {
namespace {

// Index 3 gives "MinimumRecoveryTime3". The digits are plain ASCII, so widening them one by one is
// correct.
std::u16string itemName(size_t index)
{
    const std::string digits = std::to_string(index);
    return u"MinimumRecoveryTime" + std::u16string(digits.begin(), digits.end());
}

// An empty slot is handed out as a null VT_DISPATCH.
VARIANT enumeratedValue(IUnknown* item)
{
    // Starting from zero leaves pdispVal null when there is no item. A pointer that is filled in
    // carries its own reference, which the receiver must release with VariantClear.
    VARIANT value{};
    value.vt = VT_DISPATCH;
    if (item)
        item->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&value.pdispVal));
    return value;
}

} // namespace

// Indexes count from 0: with three items 0 to 2 pass, while -1 and 3 throw. An empty list has no
// valid index.
void MinimumRecoveryTimeCollection::checkIndex(LONG index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        throwError(E_INVALIDARG);
}

HRESULT MinimumRecoveryTimeCollection::get_Item(LONG index, IMinimumRecoveryTime** value)
{
    return methodFrame(this, kInterface, [&] {
        if (!value)
            throwError(E_POINTER);
        *value = nullptr;
        // The result is nulled before this check, so a refused index leaves the caller with null
        // and not with a stray pointer.
        checkIndex(index);
        // An empty slot within range is no error: the call succeeds and the result stays null.
        if (IUnknown* item = m_items[static_cast<size_t>(index)].get())
            item->QueryInterface(IID_IMinimumRecoveryTime, reinterpret_cast<void**>(value));
    });
}

// The enumerator walks a snapshot taken now: later changes of the list do not reach it.
HRESULT MinimumRecoveryTimeCollection::get__NewEnum(IUnknown** value)
{
    return methodFrame(this, kInterface, [&] {
        if (!value)
            throwError(E_POINTER);
        *value = nullptr;
        std::vector<VARIANT> values;
        values.reserve(m_items.size());
        for (const auto& item : m_items)
            values.push_back(enumeratedValue(item.get()));
        ComPtr<IEnumVARIANT> enumerator;
        // The failure code is held until the VARIANTs are cleared; throwing at once would leak the
        // reference each of them holds.
        HRESULT hr = createEnumVariant(values, enumerator.put());
        for (auto& entry : values)
            VariantClear(&entry);
        ThrowIfFailed(hr);
        *value = enumerator.detach();
    });
}

HRESULT MinimumRecoveryTimeCollection::get_Count(LONG* value)
{
    return methodFrame(this, kInterface, [&] {
        if (!value)
            throwError(E_POINTER);
        *value = static_cast<LONG>(m_items.size());
    });
}

// An object that does not answer IMinimumRecoveryTime is refused: an empty slot would make
// every later Save of the list fail.
HRESULT MinimumRecoveryTimeCollection::Add(IMinimumRecoveryTime* item)
{
    return methodFrame(this, kInterface, [&] {
        // A null argument gives no answer either and is refused in the same way.
        auto answer = comQuery<IMinimumRecoveryTime>(item);
        if (!answer)
            throwError(E_INVALIDARG);
        // There is no test for duplicates: an object added twice takes two slots.
        m_items.emplace_back(answer.get());
        changed();
    });
}

HRESULT MinimumRecoveryTimeCollection::RemoveAt(LONG index)
{
    return methodFrame(this, kInterface, [&] {
        checkIndex(index);
        // The check above makes this iterator valid; later items move down by one, so indexes held
        // by a caller may now mean other items.
        m_items.erase(m_items.begin() + index);
        changed();
    });
}

HRESULT MinimumRecoveryTimeCollection::Clear()
{
    return methodFrame(this, kInterface, [&] {
        m_items.clear();
        changed();
    });
}

void MinimumRecoveryTimeCollection::loadStream(StreamReader& in, DWORD)
{
    // The old items go before anything is read, so a load that fails part way does not bring them
    // back.
    m_items.clear();
    const auto count = in.read<DWORD>();
    // Every item takes at least its announcement and its own CLSID.
    in.requireAvailable(ULONGLONG{count} * 2 * sizeof(GUID));
    // Sized only after the length check, so a false count fails before memory is taken: a count of
    // 1000 needs at least 32000 bytes still to come.
    m_items.resize(count);
    for (auto& slot : m_items) {
        const auto clsid = in.read<GUID>();
        slot = loadObject(in, clsid, IID_IMinimumRecoveryTime);
    }
}

void MinimumRecoveryTimeCollection::saveStream(StreamWriter& out, BOOL clearDirty)
{
    // loadStream depends on this order: a DWORD count, then the items from first to last.
    out.write(static_cast<DWORD>(m_items.size()));
    for (const auto& item : m_items)
        saveItem(out, item.get(), clearDirty);
}

void MinimumRecoveryTimeCollection::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    Variant count = ReadBagProperty(bag, u"Count", log);
    // Without a count the list is left as it was, not emptied.
    if (count.vt() == VT_EMPTY)
        return;
    // Checked before the list is cleared, so a refused count costs no items. The upper limit
    // bounds the resize below.
    if (FAILED(count.changeType(VT_I4)) || count.int32Value() < 0 || count.int32Value() > kMaximumBagCount)
        throwError(E_INVALIDARG);
    m_items.clear();
    m_items.resize(static_cast<size_t>(count.int32Value()));
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Items are found by their numbered names, so their order in the bag does not matter.
        Variant value = ReadBagProperty(bag, itemName(i).c_str(), log);
        m_items[i] = objectOf(value, IID_IMinimumRecoveryTime);
    }
}

// An empty slot is left out: it loads back as an empty slot.
void MinimumRecoveryTimeCollection::saveBag(IPropertyBag* bag)
{
    // The count includes empty slots, so the others keep their places: with slots 0 and 2 filled,
    // it is 3 and the names end in 0 and 2.
    Variant count(static_cast<std::int32_t>(m_items.size()));
    WriteBagProperty(bag, u"Count", count);
    for (size_t i = 0; i < m_items.size(); ++i) {
        auto dispatch = comQuery<IDispatch>(m_items[i].get());
        if (!dispatch)
            continue;
        Variant item(dispatch.get());
        WriteBagProperty(bag, itemName(i).c_str(), item);
    }
}

// Asks the items only and stops at the first dirty one; changes to the list itself are reported
// through changed().
bool MinimumRecoveryTimeCollection::childrenDirty()
{
    for (const auto& item : m_items)
        if (isDirty(item.get()))
            return true;
    return false;
}

} // namespace trace_store
