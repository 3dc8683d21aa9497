#pragma once
// "Color Setup": the colour code of the current cable and the form of its colour labels, and the
// codes of the colour-code list file: new and deleted codes, colours added, inserted, modified
// and deleted, codes imported from and exported to "*.clr" files. The list file is saved and the
// cable record updated whenever the dialog ends, whichever way the user closes it.

#include "app/Duve/results/CXGrid.h"
#include "app/SetupModel/CColorCodeList.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"

#include <functional>
#include <memory>

class CSerializableSetupCableInfo;

class CSetupColor : public CDialog {
public:
    using Question = std::function<int(const CString& text, const CString& caption, UINT style)>;
    // The exchange file to read or write, chosen from the folder; empty when the user gave none.
    using FileChoice = std::function<CString(const CString& folder)>;

    CSetupColor(CWnd* parent, CSerializableSetupCableInfo& cable, CString listPath);
    ~CSetupColor() override;

    void SetQuestion(Question question) { m_question = std::move(question); }
    void SetImportChoice(FileChoice choice) { m_importChoice = std::move(choice); }
    void SetExportChoice(FileChoice choice) { m_exportChoice = std::move(choice); }
    // Where the import and export browsers open: the list path without its last two parts.
    static CString FolderOf(const CString& listPath);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Escape and the close box end the dialog as Close does.
    void OnCancel() override { OnOK(); }

protected:
    void OnFullNames();
    void OnAbbreviations();
    void OnCodeChanged();
    void OnNewCode();
    void OnDeleteCode();
    void OnAddColor() { addColor(false); }
    void OnInsertColor() { addColor(true); }
    void OnModifyColor();
    void OnDeleteColor();
    void OnImport();
    void OnExport();

    DECLARE_MESSAGE_MAP()

private:
    void placeGrid();
    void fillCombo();
    void fillGrid();
    void setButtons();
    void enable(int id, bool on);
    bool codeSelected() const { return m_combo.GetCurSel() > 0; }
    CString comboText() const;
    // The code named exactly so (case counts); null when none.
    CColorCode* codeNamed(const CString& name);
    // The colour of the selected grid row; -1 without a selected row of the code's colours.
    int selectedColor();
    void addColor(bool insert);
    // The record's code name: the text when the list has a code of that name in any case.
    void nameRecordCode(const CString& text);
    int ask(const CString& text, const CString& caption, UINT style);
    void warn(const CString& text, const CString& caption = {});
    CString buttonText(int id) const;
    CFont* dialogFont();

    CSerializableSetupCableInfo& m_cable;
    CString m_listPath;
    CString m_folder;
    std::unique_ptr<CColorCodeList> m_pList;
    int m_labelForm = 0;
    CComboBox m_combo;
    CXGrid m_grid;
    CFont m_font;
    Question m_question;
    FileChoice m_importChoice;
    FileChoice m_exportChoice;
};
