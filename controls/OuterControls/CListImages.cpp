/*
 * Keeps an image list's pictures in m_items and answers the host in positions from 1, while the
 * container counts from 0. Lookups for reading and removing go through find, which turns the
 * container's errors into the collection's own and lets fail attach their text. Add and Remove end
 * by renumbering, so that the stored images know their positions. Add also fills m_size, but only
 * while it is zero both ways.
 */
#include "controls/OuterControls/CListImages.h"

#include "platform/activex/OleObjects.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"

#include <utility>

namespace {

// Automation passes an omitted optional argument as VT_ERROR with DISP_E_PARAMNOTFOUND; a null
// pointer and VT_EMPTY count as omitted too.
bool given(const VARIANT* value)
{
    return value && value->vt != VT_EMPTY && !(value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
}

// The cast holds because Add is the one place that inserts, and it stores a CListImage through its
// IListImage pointer. No reference is added.
CListImage* imageOf(IDispatch* item) { return static_cast<CListImage*>(static_cast<IListImage*>(item)); }

ComPtr<IPictureDisp> pictureOf(const VARIANT* value)
{
    Variant picture;
    if (!given(value) || FAILED(VariantCopyInd(picture.get(), value)))
        return nullptr;
    IUnknown* object = picture.vt() == VT_DISPATCH ? picture.dispatchValue() : picture.unknownValue();
    return object ? comQuery<IPictureDisp>(object) : nullptr;
}

} // namespace

// A code outside the table goes back unchanged, without error text.
HRESULT CListImages::fail(HRESULT code) const
{
    static const std::pair<HRESULT, std::u16string_view> kTexts[] = {
        {kIndexOutOfBounds, u"Index out of bounds"}, {kElementNotFound, u"Element not found"},
        {kKeyNotUnique, u"Key is not unique in collection"}, {kInvalidKey, u"Invalid key"},
        {kInvalidPicture, u"Invalid picture"}};
    for (const auto& [known, text] : kTexts) {
        if (known == code)
            return RaiseError(code, u"ImageList", text);
    }
    return code;
}

// The collection's own errors in the common controls' numbers.
HRESULT CListImages::find(const VARIANT* index, size_t& position) const
{
    if (!index)
        return fail(kIndexOutOfBounds);
    const HRESULT hr = m_items.Find(*index, position);
    if (hr == ItemCollection::kSubscriptOutOfRange)
        return fail(kIndexOutOfBounds);
    if (FAILED(hr))
        return fail(kElementNotFound);
    return S_OK;
}

// An insert or a removal shifts the images behind it, so all positions are written again.
void CListImages::renumber()
{
    for (size_t i = 0; i < static_cast<size_t>(m_items.Count()); ++i)
        imageOf(m_items.At(i))->SetIndex(static_cast<SHORT>(i + 1));
}

HRESULT CListImages::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_items.Count();
    return S_OK;
}

HRESULT CListImages::get_Item(VARIANT* Index, IListImage** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    size_t position = 0;
    if (HRESULT hr = find(Index, position); FAILED(hr))
        return hr;
    return m_items.At(position)->QueryInterface(IID_IListImage, reinterpret_cast<void**>(pVal));
}

HRESULT CListImages::Add(VARIANT* Index, VARIANT* Key, VARIANT* Picture, IListImage** pVal)
{
    if (pVal)
        *pVal = nullptr;
    size_t before = static_cast<size_t>(m_items.Count());
    if (given(Index)) {
        Variant number;
        // One past the end is allowed: with three images 1 to 4 pass, and 4 becomes before = 3, an
        // append.
        if (FAILED(VariantCopyInd(number.get(), Index)) || FAILED(number.changeType(VT_I4)) ||
            number.int32Value() < 1 || number.int32Value() > m_items.Count() + 1)
            return fail(kIndexOutOfBounds);
        before = static_cast<size_t>(number.int32Value() - 1);
    }
    Variant key;
    // A key must arrive as a string: the number 5 is refused, not turned into text.
    if (given(Key) && (FAILED(VariantCopyInd(key.get(), Key)) || key.vt() != VT_BSTR))
        return fail(kInvalidKey);
    const std::u16string keyText = key.bstrValue() ? std::u16string(key.bstrValue(), SysStringLen(key.bstrValue())) : u"";
    ComPtr<IPictureDisp> picture = pictureOf(Picture);
    if (!picture)
        return fail(kInvalidPicture);
    auto image = ComObject<CListImage>::make(keyText, picture);
    if (HRESULT hr = m_items.Insert(before, static_cast<IListImage*>(image.get()), keyText); FAILED(hr))
        return fail(hr == ItemCollection::kDuplicateKey ? kKeyNotUnique : kIndexOutOfBounds);
    // Runs after the insert, so a refused picture leaves the size alone. A size set in one
    // direction only, such as 16 by 0, stays too.
    if (m_size.cx == 0 && m_size.cy == 0)
        m_size = PictureSizeInPixels(picture.get());
    renumber();
    if (!pVal)
        return S_OK;
    return image->QueryInterface(IID_IListImage, reinterpret_cast<void**>(pVal));
}

// A size already in m_size outlives the pictures, so the next one added does not replace it.
HRESULT CListImages::Clear()
{
    m_items.Clear();
    return S_OK;
}

HRESULT CListImages::Remove(VARIANT* Index)
{
    size_t position = 0;
    if (HRESULT hr = find(Index, position); FAILED(hr))
        return hr;
    m_items.RemoveAt(position);
    renumber();
    return S_OK;
}

HRESULT CListImages::get__NewEnum(IUnknown** pVal) { return m_items.NewEnum(pVal); }
