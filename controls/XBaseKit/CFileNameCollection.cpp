#include "controls/XBaseKit/CFileNameCollection.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/VariantValue.h"
#include "platform/vbrt/Collection.h"

HRESULT CFileNameCollection::Add(BSTR sFileName)
{
    m_names.push_back(xbasekit::TextOf(sFileName));
    return S_OK;
}

HRESULT CFileNameCollection::get_Item(LONG lIndex, BSTR* pVal)
{
    if (lIndex < 1 || static_cast<std::size_t>(lIndex) > m_names.size())
        return vb::Collection::kSubscriptOutOfRange;
    return xbasekit::TextOut(m_names[static_cast<std::size_t>(lIndex - 1)], pVal);
}

HRESULT CFileNameCollection::get_Count(LONG* pVal) { return valueOut(static_cast<LONG>(m_names.size()), pVal); }

HRESULT CFileNameCollection::Remove(LONG lIndex)
{
    if (lIndex < 1 || static_cast<std::size_t>(lIndex) > m_names.size())
        return vb::Collection::kSubscriptOutOfRange;
    m_names.erase(m_names.begin() + (lIndex - 1));
    return S_OK;
}

HRESULT CFileNameCollection::get_NewEnum(IUnknown** pVal)
{
    vb::Collection snapshot;
    for (const auto& name : m_names) {
        snapshot.Add(*Variant(Bstr(name)).get());
    }
    return snapshot.NewEnum(pVal);
}
