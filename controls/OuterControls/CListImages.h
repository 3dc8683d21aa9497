#pragma once
// The pictures of an image list: positions from 1, optional keys without regard to case, and the
// common controls' errors (35600 index out of bounds, 35601 element not found, 35602 key not
// unique, 35603 invalid key, 481 invalid picture). The first picture added sets the image size
// when none was set.

#include "controls/OuterControls/CListImage.h"
#include "platform/activex/ItemCollection.h"

class CListImages : public ObjectRoot, public DispatchImpl<IListImages>, public OuterObject {
public:
    using Interfaces = InterfaceList<IListImages, Entry<IDispatch, IListImages>>;

    static constexpr HRESULT kIndexOutOfBounds = hresultOf(0x800A8B10);
    static constexpr HRESULT kElementNotFound = hresultOf(0x800A8B11);
    static constexpr HRESULT kKeyNotUnique = hresultOf(0x800A8B12);
    static constexpr HRESULT kInvalidKey = hresultOf(0x800A8B13);
    static constexpr HRESULT kInvalidPicture = hresultOf(0x800A01E1);

    HRESULT get_Count(LONG* pVal) override;
    HRESULT get_Item(VARIANT* Index, IListImage** pVal) override;
    HRESULT Add(VARIANT* Index, VARIANT* Key, VARIANT* Picture, IListImage** pVal) override;
    HRESULT Clear() override;
    HRESULT Remove(VARIANT* Index) override;
    HRESULT get__NewEnum(IUnknown** pVal) override;

    SIZE ImageSize() const { return m_size; }
    void SetImageSize(SIZE size) { m_size = size; }

private:
    HRESULT fail(HRESULT code) const;
    HRESULT find(const VARIANT* index, size_t& position) const;
    void renumber();

    ItemCollection m_items;
    SIZE m_size{};
};
