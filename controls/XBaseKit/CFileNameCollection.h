#pragma once
// The selected files of the open and save dialog: full paths in order, from 1.

#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>
#include <vector>

class CFileNameCollection : public ObjectRoot, public DispatchImpl<_FileNameCollection>, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_FileNameCollection;
    using Interfaces = InterfaceList<_FileNameCollection, Entry<IDispatch, _FileNameCollection>>;

    HRESULT Add(BSTR sFileName) override;
    HRESULT get_Item(LONG lIndex, BSTR* pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(LONG lIndex) override;
    HRESULT get_NewEnum(IUnknown** pVal) override;

    void replace(std::vector<std::u16string> names) { m_names = std::move(names); }
    const std::vector<std::u16string>& names() const { return m_names; }

private:
    std::vector<std::u16string> m_names;
};
