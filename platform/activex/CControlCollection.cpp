/*
 * Keeps the sites of the added controls in one list, in the order of adding, and finds them by
 * name and index together. Add and Load check the name and index first and then share create(),
 * which appends a site only once its control exists. A single control carries a negative index and
 * array elements carry 0 or more. Callers get plain pointers, while the list holds the references.
 */
#include "platform/activex/CControlCollection.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/ControlErrors.h"
#include "platform/com/MemoryStream.h"

#include <algorithm>

CControlCollection::~CControlCollection()
{
    for (auto& site : m_sites) {
        if (HWND window = site->GetControlHwnd())
            ::DestroyWindow(window);
    }
}

// An existing element is tested before the name. With element 2 of an array present, adding index
// 2 gives CTL_E_ALREADYLOADED, index 3 goes through, and index -1 gives CTL_E_NAMEINUSE.
HRESULT CControlCollection::Add(LPCTSTR classIdOrProgId, LPCTSTR name, const RECT& rect, bool visible,
    CControlSite** site, SHORT index, IPropertyBag* bag)
{
    CLSID clsid;
    HRESULT hr = CControlHost::ClassIdOf(classIdOrProgId, clsid);
    if (FAILED(hr))
        return hr;
    CString key(name);
    if (index >= 0 && find(key, index) != m_sites.end())
        return CTL_E_ALREADYLOADED;
    if (nameUsed(key, index >= 0))
        return CTL_E_NAMEINUSE;
    return create(clsid, key, index, rect, visible, bag, nullptr, site);
}

HRESULT CControlCollection::Load(LPCTSTR name, SHORT index, CControlSite** site)
{
    CString key(name);
    std::vector<SHORT> indexes = Indexes(name);
    if (indexes.empty())
        return nameUsed(key, true) ? CTL_E_NOTANARRAY : CTL_E_CONTROLNOTFOUND;
    if (index < 0)
        return CTL_E_ELEMENTNOTFOUND;
    if (std::ranges::find(indexes, index) != indexes.end())
        return CTL_E_ALREADYLOADED;
    // Indexes() is sorted, so its front is the lowest element, and find() cannot miss an index
    // just taken from the same list.
    CControlSite& model = **find(key, indexes.front());
    auto persist = comQuery<IPersistStreamInit>(model.GetControlUnknown());
    RECT rect{};
    if (!persist || !model.GetPlacement(rect))
        return E_UNEXPECTED;
    CLSID clsid;
    ComPtr<IStream> properties = createMemoryStream();
    HRESULT hr = persist->GetClassID(&clsid);
    // FALSE leaves the model's own changed state as it was, since this copy does not count as
    // saving it.
    if (SUCCEEDED(hr))
        hr = persist->Save(properties, FALSE);
    if (FAILED(hr))
        return hr;
    // Saving leaves the stream position behind the written data; without going back to the start
    // the new control would read nothing.
    LARGE_INTEGER start{};
    properties->Seek(start, STREAM_SEEK_SET, nullptr);
    return create(clsid, key, index, rect, false, nullptr, properties, site);
}

HRESULT CControlCollection::Remove(LPCTSTR name, SHORT index)
{
    CString key(name);
    auto found = find(key, index);
    if (found == m_sites.end())
        return index >= 0 && !Indexes(name).empty() ? CTL_E_ELEMENTNOTFOUND : CTL_E_CONTROLNOTFOUND;
    // The local reference keeps the site alive after the list has dropped it, while its window is
    // being destroyed.
    ComPtr<CControlSite> site = *found;
    m_sites.erase(found);
    if (HWND window = site->GetControlHwnd())
        ::DestroyWindow(window);
    return S_OK;
}

CControlSite* CControlCollection::Item(LPCTSTR name, SHORT index) const
{
    auto found = find(CString(name), index);
    return found == m_sites.end() ? nullptr : found->get();
}

std::vector<CControlSite*> CControlCollection::Items() const
{
    std::vector<CControlSite*> items;
    for (const auto& site : m_sites)
        items.push_back(site.get());
    return items;
}

std::vector<SHORT> CControlCollection::Indexes(LPCTSTR name) const
{
    CString key(name);
    std::vector<SHORT> indexes;
    for (const auto& site : m_sites) {
        if (site->GetExtenderIndex() >= 0 && site->GetExtenderName() == key)
            indexes.push_back(site->GetExtenderIndex());
    }
    // The list is in order of adding, so elements added as 5, 2, 9 come out as 2, 5, 9. Load()
    // relies on this to pick its model.
    std::ranges::sort(indexes);
    return indexes;
}

std::vector<ComPtr<CControlSite>>::const_iterator CControlCollection::find(const CString& name, SHORT index) const
{
    return std::ranges::find_if(m_sites, [&](const ComPtr<CControlSite>& site) {
        return site->GetExtenderIndex() == index && site->GetExtenderName() == name;
    });
}

// A name belongs either to one control or to one control array.
bool CControlCollection::nameUsed(const CString& name, bool asArray) const
{
    return std::ranges::any_of(m_sites, [&](const ComPtr<CControlSite>& site) {
        return site->GetExtenderName() == name && (!asArray || site->GetExtenderIndex() < 0);
    }) || (!asArray && !Indexes(name).empty());
}

HRESULT CControlCollection::create(REFCLSID clsid, const CString& name, SHORT index, const RECT& rect, bool visible,
    IPropertyBag* bag, IStream* stream, CControlSite** site)
{
    auto made = ComObject<CControlSite>::make();
    if (!made)
        return E_OUTOFMEMORY;
    // The name is set before the control is created, so the control can already ask for its
    // display name while it loads.
    made->SetExtenderName(name, index);
    HRESULT hr = made->CreateControl(clsid, m_container, rect, 0, visible, bag, stream);
    if (FAILED(hr))
        return hr;
    m_sites.push_back(made);
    if (site)
        *site = made.get();
    return S_OK;
}
