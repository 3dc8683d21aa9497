#pragma once
// The save dialog: a folder picked in the tree, a name typed, a format chosen and, for a
// bidirectional document, which of its files is saved. It writes nothing; the caller reads the
// folder, name, full path, format, part and always-show choice after OK.

#include "app/Duve/core/CQvtAlphaNumEdit.h"
#include "app/Duve/files/CBigQvtListCtrlDuve.h"
#include "app/Duve/files/SaveFormatRows.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"

#include <vector>

class CBrowserSaveFileDuve : public CDialog {
public:
    enum BidirPart { BidirFile = 0, TraceAB = 1, TraceBA = 2 };

    CBrowserSaveFileDuve(CWnd* parent, bool fixedFormat, bool bidirGroup, ESaveFormat defaultFormat,
        bool restrictedList, bool bidirFile);

    void SetTitle(const CString& title) { m_strTitle = title; }
    // A label in place of the format rows: the format cannot be changed.
    void SetFormatLabel(const CString& label) { m_strFormatLabel = label; }
    // A filter other than "*.*" (or none) adds its extension to the name.
    void SetNameAndFilter(const CString& name, const CString& filter);
    // The tree opens at the folder followed by the name, so that a file of that name is selected.
    void SetFolder(const CString& folder);

    CString GetFolder() const { return m_strFolder; }
    CString GetFileName() const;
    CString GetFullPath() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CBigQvtListCtrlDuve& List() { return m_list; }

    ESaveFormat m_nFormat;
    int m_nBidirPart = BidirFile;
    bool m_bAlwaysShow = false;
    bool m_bShowAlwaysShowBox = false;

protected:
    LRESULT OnRowTapped(WPARAM, LPARAM);
    LRESULT OnRowDoubleTapped(WPARAM, LPARAM);
    void OnUp();
    void OnNewFolder();
    void OnNameChange();
    void OnFormatChange();
    void OnBidirFile() { choosePart(BidirFile, ".bdr"); }
    void OnTraceAB() { choosePart(TraceAB, ".trc"); }
    void OnTraceBA() { choosePart(TraceBA, ".trc"); }

    DECLARE_MESSAGE_MAP()

private:
    void dropBidirGroup();
    void fillFormats();
    void selectFormatRow(ESaveFormat format);
    void applyExtension(const CString& extension);
    void choosePart(int part, const char* extension);
    void update();
    bool nameAccepted() const;
    CString extension() const;

    CBigQvtListCtrlDuve m_list;
    CQvtAlphaNumEdit m_name;
    CComboBox m_formats;
    std::vector<SaveFormatRow> m_rows;
    CString m_strTitle;
    CString m_strFormatLabel;
    CString m_strName;
    CString m_strFilter;
    CString m_strFolder;
    bool m_bFixedFormat;
    bool m_bBidirGroup;
    bool m_bRestricted;
    bool m_bBidirFile;
};
