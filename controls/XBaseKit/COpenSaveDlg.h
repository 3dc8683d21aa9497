#pragma once
// The open and save dialogs of the platform, adapted to the touch screen: translatable texts, a
// minimum size, a client's preview window at the right, several files picked by taps, and events
// that follow the user's browsing. While the dialog runs, the class sees it through its hook
// procedure, a subclass of the dialog, of its file list and of its file-name box, and a thread
// hook that catches a file list made anew.

#include "controls/XBaseKit/CFileNameCollection.h"
#include "controls/XBaseKit/CHook.h"
#include "controls/XBaseKit/CSubclass.h"
#include "controls/XBaseKit/TranslationItems.h"
#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/controls/ControlTypes.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/win/ProcedureSlots.h"
#include "platform/activex/StoredProperty.h"

#include <string>

class COpenSaveDlg : public ObjectRoot,
                     public DispatchImpl<_OpenSaveDlg>,
                     public ConnectionPointContainerImpl<__OpenSaveDlg>,
                     public WeakReferenceSource,
                     public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_OpenSaveDlg;
    using Interfaces = InterfaceList<_OpenSaveDlg, Entry<IDispatch, _OpenSaveDlg>, IConnectionPointContainer,
        IWeakReferenceSource>;

    COpenSaveDlg();
    ~COpenSaveDlg();

    HRESULT get_ShowMode(EOpenSaveDlgMode* pVal) override;
    HRESULT get_Canceled(VARIANT_BOOL* pVal) override;
    DUVE_STORED_PROPERTY(_OpenSaveDlg, DisableSmallIcons, m_enableSmallIcons)
    HRESULT get_DialogTitleOpen(BSTR* pVal) override { return itemText(u"DialogTitleOpen", pVal); }
    HRESULT put_DialogTitleOpen(BSTR newVal) override { return setItemText(u"DialogTitleOpen", newVal); }
    HRESULT get_DialogTitleSave(BSTR* pVal) override { return itemText(u"DialogTitleSave", pVal); }
    HRESULT put_DialogTitleSave(BSTR newVal) override { return setItemText(u"DialogTitleSave", newVal); }
    HRESULT get_LabelLookIn(BSTR* pVal) override { return itemText(u"LabelLookIn", pVal); }
    HRESULT put_LabelLookIn(BSTR newVal) override { return setItemText(u"LabelLookIn", newVal); }
    HRESULT get_LabelFileName(BSTR* pVal) override { return itemText(u"LabelFileName", pVal); }
    HRESULT put_LabelFileName(BSTR newVal) override { return setItemText(u"LabelFileName", newVal); }
    HRESULT get_LabelFileType(BSTR* pVal) override { return itemText(u"LabelFileType", pVal); }
    HRESULT put_LabelFileType(BSTR newVal) override { return setItemText(u"LabelFileType", newVal); }
    HRESULT get_LabeMultiSelect(BSTR* pVal) override { return itemText(u"LabeMultiSelect", pVal); }
    HRESULT put_LabeMultiSelect(BSTR newVal) override { return setItemText(u"LabeMultiSelect", newVal); }
    HRESULT get_ButtonOpen(BSTR* pVal) override { return itemText(u"ButtonOpen", pVal); }
    HRESULT put_ButtonOpen(BSTR newVal) override { return setItemText(u"ButtonOpen", newVal); }
    HRESULT get_ButtonSave(BSTR* pVal) override { return itemText(u"ButtonSave", pVal); }
    HRESULT put_ButtonSave(BSTR newVal) override { return setItemText(u"ButtonSave", newVal); }
    HRESULT get_ButtonCancel(BSTR* pVal) override { return itemText(u"ButtonCancel", pVal); }
    HRESULT put_ButtonCancel(BSTR newVal) override { return setItemText(u"ButtonCancel", newVal); }
    HRESULT get_LabelSaveIn(BSTR* pVal) override { return itemText(u"LabelSaveIn", pVal); }
    HRESULT put_LabelSaveIn(BSTR newVal) override { return setItemText(u"LabelSaveIn", newVal); }
    HRESULT get_XControls(_XTranslationCollection** pVal) override;
    DUVE_STORED_PROPERTY(_OpenSaveDlg, DefExt, m_defExt)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, Filter, m_filter)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, FilterIndex, m_filterIndex)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, FileName, m_fileName)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, OverwritePrompt, m_overwritePrompt)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, AllowReadOnly, m_allowReadOnly)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, FileNameClick, m_fileNameClick)
    HRESULT get_FolderName(BSTR* pVal) override;
    HRESULT put_FolderName(BSTR newVal) override;
    HRESULT get_MultiSelect(VARIANT_BOOL* pVal) override;
    HRESULT put_MultiSelect(VARIANT_BOOL newVal) override;
    HRESULT get_MinPreviewHeight(LONG* pVal) override;
    HRESULT put_MinPreviewHeight(LONG newVal) override;
    HRESULT get_PreviewWidth(LONG* pVal) override;
    HRESULT put_PreviewWidth(LONG newVal) override;
    HRESULT get_SelectedFiles(_FileNameCollection** pVal) override;
    HRESULT get_FileNameText(BSTR* pVal) override;
    HRESULT put_FileNameText(BSTR newVal) override;
    HRESULT GetDlgOffsetY(LONG* pVal) override;
    HRESULT ShowOpenDlg(VARIANT* hWndOwner, VARIANT* hWndPreview, VARIANT_BOOL* pVal) override;
    HRESULT ShowSaveDlg(VARIANT* hWndOwner, VARIANT_BOOL* pVal) override;
    HRESULT get_MinDialogHeight(LONG* pVal) override;
    HRESULT put_MinDialogHeight(LONG newVal) override;
    HRESULT get_MinDialogWidth(LONG* pVal) override;
    HRESULT put_MinDialogWidth(LONG newVal) override;
    DUVE_STORED_PROPERTY(_OpenSaveDlg, CreatePrompt, m_createPrompt)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, EnableSmallIcons, m_enableSmallIcons)
    DUVE_STORED_PROPERTY(_OpenSaveDlg, FileMustExist, m_fileMustExist)
    HRESULT get_hWnd(LONG* pVal) override;

    // While a dialog runs: the top of the file list and the margin it measured.
    LONG listTop() const { return m_listTop; }
    LONG margin() const { return m_margin; }

private:
    HRESULT itemText(const char16_t* key, BSTR* pVal);
    HRESULT setItemText(const char16_t* key, BSTR newVal);
    ComPtr<CTranslationItem> item(const std::u16string& key) const;
    bool shaping() const { return m_showMode != osdmUndefined; }
    bool show(bool open, HWND owner);
    void takeResult(const std::u16string& buffer);
    std::u16string fileNameText() const;

    UINT_PTR hookProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void onInitDialog(HWND hookWindow);
    void onNotify(const NMHDR& header, LPARAM lParam);
    void onInitDone();
    void onFolderChange();
    void subclassList(HWND list);
    bool dialogBefore(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void dialogAfter(UINT message, WPARAM wParam, LPARAM lParam);
    bool listBefore(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result);
    void addDeleteButton();
    void updateDeleteButton();
    void applyTexts();
    void attachPreview();
    void placePreview();
    void checkFileSelected();

    ComPtr<ComObject<CITranslationItem>> m_textOwner;
    ComPtr<ComObject<CXTranslationCollection>> m_controls;
    ComPtr<ComObject<CFileNameCollection>> m_selectedFiles;
    ComPtr<ComObject<CSubclass>> m_dialogSubclass;
    ComPtr<ComObject<CSubclass>> m_listSubclass;
    ComPtr<ComObject<CSubclass>> m_fileNameSubclass;
    ComPtr<ComObject<CHook>> m_cbtHook;
    procedureslots::DialogHookSlot m_hookSlot;

    EOpenSaveDlgMode m_showMode = osdmUndefined;
    bool m_canceled = false;
    bool m_enableSmallIcons = false;
    std::u16string m_defExt;
    std::u16string m_filter;
    LONG m_filterIndex = 0;
    std::u16string m_folderName;
    std::u16string m_fileName;
    bool m_multiSelect = true;
    bool m_overwritePrompt = false;
    bool m_createPrompt = false;
    bool m_allowReadOnly = false;
    bool m_fileMustExist = false;
    bool m_fileNameClick = true;
    LONG m_previewWidth = 0;
    LONG m_minPreviewHeight = 0;
    LONG m_minDialogWidth = 0;
    LONG m_minDialogHeight = 0;

    HWND m_dialog = nullptr;
    HWND m_toolbar = nullptr;
    // The tool bar's image list when the dialog's tool bar came without one.
    HIMAGELIST m_toolImages = nullptr;
    HWND m_preview = nullptr;
    HWND m_previewParent = nullptr;
    HWND m_owner = nullptr;
    bool m_multiClick = false;
    LONG m_listTop = 33;
    LONG m_margin = 6;
    bool m_shown = false;
    bool m_openMode = true;
    bool m_previewAttached = false;
    LONG m_clickedItem = -1;
};
