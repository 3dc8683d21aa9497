#pragma once
// The file list: the files of Path matching FileFilter (one wildcard pattern) in a list view, each
// with the icon the shell gives it; files of one extension share the icon of the first, programs
// and libraries keep their own. A click reports the file's name.

#include "controls/XDocList/XDocList.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/com/ServerModule.h"
#include "platform/activex/StoredProperty.h"

#include <map>
#include <string>

namespace xdoclist {

class CXDocList : public StockProperties<COleControl<CXDocList, _XDocList, __XDocList>> {
public:
    static constexpr const CLSID& kClassId = CLSID_XDocList;
    static ServerModule& serverModule();

    CXDocList();
    ~CXDocList();

    DUVE_STORED_PROPERTY(_XDocList, Path, m_Path, RefreshFileList())
    DUVE_STORED_PROPERTY(_XDocList, FileFilter, m_FileFilter, RefreshFileList())
    HRESULT RefreshFileList() override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    HWND ListWindow() const { return m_list; }
    // The image of each key of the last listing, as positions of the list's image list.
    const std::map<std::u16string, int>& ImageKeys() const { return m_imageKeys; }

    // The folder of this library: a new list's Path.
    static std::u16string LibraryFolder();

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    void ShowEnabledState();
    void itemClick(int item);
    std::u16string itemText(int item) const;
    // The image under the key, added from the icon when the key is new; -1 when none is added.
    int imageFor(const std::u16string& key, HICON icon);

    HWND m_list = nullptr;
    HIMAGELIST m_images = nullptr;
    std::map<std::u16string, int> m_imageKeys;
    std::u16string m_Path;
    std::u16string m_FileFilter = u"*.*";
    std::u16string m_SelectedFile;
};

} // namespace xdoclist
