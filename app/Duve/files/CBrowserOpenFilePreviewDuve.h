#pragma once
// The open dialog: a file (or, when allowed, several) picked in the folder tree under a file type,
// with the chosen trace file's format, kind, cable, subset, fibre, wavelengths and date, and its
// curves. It loads a file only to show it; the caller opens the chosen files or takes the document
// loaded for the preview.

#include "app/Duve/files/CBigQvtListCtrlDuve.h"
#include "app/Duve/files/CWndPreviewDuve.h"
#include "app/Duve/files/OpenFileTypes.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"

#include <vector>

class CBrowserOpenFilePreviewDuve : public CDialog {
public:
    CBrowserOpenFilePreviewDuve(CWnd* parent, UINT fileTypes, bool allowMultipleSelection, bool preview);
    ~CBrowserOpenFilePreviewDuve() override;

    void SetFolder(const CString& path) { m_strFolder = path; }
    void SetTitle(const CString& title) { m_strTitle = title; }

    // After OK: folder n followed by name n, in list order.
    CString GetSelectedPath(int n) const;
    CString GetSelectedFolder(int n) const;
    int GetSelectedCount() const { return static_cast<int>(m_folders.size()); }
    // The document loaded for the preview, with a reference of the caller's own; none without.
    ComPtr<ITraceStore> GetDocument() const { return m_document; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    CBigQvtListCtrlDuve& List() { return m_list; }
    CWndPreviewDuve& Preview() { return m_preview; }

    // The format the converter reported for the document loaded last.
    LONG m_nLoadedFormat = 0;
    bool m_bShowPreview = false;
    // The file-type flag of the row to start on, and after the dialog the row chosen last.
    UINT m_nFileTypeChoice = 0;
    bool m_bMultipleSelection = false;

protected:
    LRESULT OnRowTapped(WPARAM, LPARAM);
    LRESULT OnRowDoubleTapped(WPARAM, LPARAM);
    LRESULT OnRightButton(WPARAM, LPARAM);
    void OnUp();
    void OnNewFolder();
    void OnTypeChange();
    void OnShowPreview();
    void OnMultipleSelection();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void dropInformationGroup();
    void placePreview();
    void selectTypeRow(UINT flag);
    void applyFilter();
    void evaluateSelection();
    // The converter's failure when the file cannot be shown, S_OK when it was loaded.
    HRESULT load(const CString& path);
    void showUnreadable(const CString& path, HRESULT failure);
    void clearInformation();
    void showInformation();
    void showPreview();

    CBigQvtListCtrlDuve m_list;
    CComboBox m_types;
    CWndPreviewDuve m_preview;
    std::vector<OpenFileTypeRow> m_rows;
    ComPtr<ITraceStore> m_document;
    CString m_strDocumentPath;
    CString m_strSelected;
    CString m_strFolder;
    CString m_strTitle;
    std::vector<CString> m_folders;
    std::vector<CString> m_names;
    UINT m_nFileTypes;
    bool m_bAllowMultiple;
    bool m_bPreview;
    bool m_bLoaded = false;
};
