#pragma once
// The main program's "About" dialog: the module's name, the maker's address and support contacts
// (from the registry, with built-in defaults), the program's version, the module's
// identification, serial number and firmware, and "User Guide", which opens the help file.

#include "app/Duve/controls/CXHyperLink.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "ruro/Ruro/CCustomStatic.h"

#include <array>

class CDialogHelpDuve : public CDialog {
public:
    explicit CDialogHelpDuve(CWnd* parent);

    void SetInfoText1(const CString& serialNumber) { m_strSerialNumber = serialNumber; }
    void SetInfoText2(const CString& firmwareVersion) { m_strFirmwareVersion = firmwareVersion; }
    void SetInfoText3(const CString& moduleIdentification) { m_strModuleIdentification = moduleIdentification; }
    void SetInfoText4(const CString& title) { m_strTitle = title; }

    const CString& GetHelpFile() const { return m_strHelpFile; }
    // The help file named by a "Helppath" folder: the folder, one backslash, the file's name.
    static CString HelpFileIn(const CString& folder, const CString& name);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnUserGuide();

    DECLARE_MESSAGE_MAP()

private:
    void MakeFonts();
    void ReadContacts();

    CXHyperLink m_mailLink;
    CXHyperLink m_webLink;
    std::array<CCustomStatic, 6> m_texts;
    CString m_strSerialNumber;
    CString m_strFirmwareVersion;
    CString m_strModuleIdentification;
    CString m_strTitle;
    CString m_strHelpFile;
    CFont m_titleFont;
    CFont m_smallFont;
    CFont m_boldFont;
    CFont m_underlineFont;
};
