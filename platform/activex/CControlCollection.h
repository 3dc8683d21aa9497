#pragma once
// The hosted controls of one container window by name and, for control arrays, by index. Controls
// are added at run time by class id or ProgID and removed again; a control array grows by loading
// a new element, which starts as a copy of the array's lowest element (its properties, class and
// place) and hidden, and shrinks by unloading one. The collection destroys what it still holds
// when it goes.

#include "platform/activex/CControlSite.h"

#include <vector>

class CControlCollection {
public:
    explicit CControlCollection(HWND container) : m_container(container) { }
    ~CControlCollection();
    CControlCollection(const CControlCollection&) = delete;
    CControlCollection& operator=(const CControlCollection&) = delete;

    // A new control named name (index -1) or element index of the control array name. Fails with
    // CTL_E_NAMEINUSE when the name is taken by a control outside an array (or by an array, for
    // index -1), CTL_E_ALREADYLOADED when the element exists, CO_E_CLASSSTRING for an unknown
    // ProgID, or the control's own failure.
    HRESULT Add(LPCTSTR classIdOrProgId, LPCTSTR name, const RECT& rect, bool visible, CControlSite** site = nullptr,
        SHORT index = -1, IPropertyBag* bag = nullptr);
    // A new element of an existing control array: CTL_E_CONTROLNOTFOUND without the array,
    // CTL_E_NOTANARRAY for a single control, CTL_E_ALREADYLOADED for an index in use.
    HRESULT Load(LPCTSTR name, SHORT index, CControlSite** site = nullptr);
    // Destroys the control (index -1) or the array element: CTL_E_CONTROLNOTFOUND or
    // CTL_E_ELEMENTNOTFOUND when there is none.
    HRESULT Remove(LPCTSTR name, SHORT index = -1);

    // Null when there is no such control or element.
    CControlSite* Item(LPCTSTR name, SHORT index = -1) const;
    // Every control in the order it was added.
    std::vector<CControlSite*> Items() const;
    // The indexes of a control array's elements, ascending (empty for none).
    std::vector<SHORT> Indexes(LPCTSTR name) const;
    size_t Count() const { return m_sites.size(); }

private:
    std::vector<ComPtr<CControlSite>>::const_iterator find(const CString& name, SHORT index) const;
    bool nameUsed(const CString& name, bool asArray) const;
    HRESULT create(REFCLSID clsid, const CString& name, SHORT index, const RECT& rect, bool visible,
        IPropertyBag* bag, IStream* stream, CControlSite** site);

    HWND m_container;
    std::vector<ComPtr<CControlSite>> m_sites;
};
