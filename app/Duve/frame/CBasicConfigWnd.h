#pragma once
// The installation's folders and the user's keyboard settings, read from the registry (a missing
// value is written with its default and returned).

#include "app/Duve/frame/CBasicInterfaceWnd.h"

#include <string>

class CBasicConfigWnd : public CBasicInterfaceWnd {
public:
    virtual CString GetInstallPath(HKEY root);
    virtual CString GetBinPath(HKEY root) { return GetInstallPath(root) + "\\Bin"; }
    virtual CString GetConfigurationPath(HKEY root) { return GetInstallPath(root) + "\\Configuration Files"; }
    virtual CString GetUserFilesPath(HKEY root) { return GetInstallPath(root) + "\\User Files"; }
    virtual CString GetHelpPath(HKEY root) { return GetInstallPath(root) + "\\Help"; }

    CString GetLanguage(HKEY root);
    CString GetButtonBarSide(HKEY root);
    CString GetKeyboardType(HKEY root);
    // The keyboard layout to load at creation; the active layout's name when none is set.
    CString GetDefaultKeyboard(HKEY root);
    CString GetProductKey() const { return CString("SOFTWARE\\Rera\\") + m_strProductName; }
    static CString GetMakerKey() { return "SOFTWARE\\Rera\\"; }
    void SetProductName(const CString& name);

    // The keyboard type as the edit controls ask it: 1 QWERTY, 3 AZERTY, 2 ABCDEF, 0 any other.
    static int KeyboardTypeCode(const std::string& name);

protected:
    // Answers the edit controls' keyboard-type question, and loads the default keyboard layout
    // when the frame asks for it.
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnKeyboardTypeQuery(WPARAM, LPARAM);

    CString m_strProductName;
    BOOL m_bLoadKeyboard = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The value under the key, or the default written there and returned.
CString ReadRegistryWithDefault(HKEY root, const CString& key, const char* value, const CString& defaultText);
// The folder that holds the running program's folder ("C:\A\Bin\Duve" gives "C:\A").
CString ProgramParentFolder();
