#pragma once
// How the operator's station is set up, for the shell's programs: which shell runs, the OEM
// identity, the language and the folders (read from the registry once, when the object is made),
// and the on-screen keyboard and colour theme (read from the shell's XML configuration file at
// every query, so that a change shows at once).

#include "controls/XOperatorKit/XOperatorKit.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchImpl.h"

#include <optional>
#include <string>

class CHmiInfo : public ObjectRoot, public DispatchImpl<_CHmiInfo> {
public:
    static constexpr const CLSID& kClassId = CLSID_CHmiInfo;
    using Interfaces = InterfaceList<_CHmiInfo, Entry<IDispatch, _CHmiInfo>>;
    static ServerModule& serverModule();

    CHmiInfo();

    HRESULT IsVistualKbdRequired(VARIANT_BOOL* pVal) override;
    HRESULT GetVirtualKbdLayout(XHMI_KBDLAYOUT* pVal) override;
    HRESULT GetColorTheme(LONG* pVal) override;
    HRESULT GetConfigFileName(BSTR* pVal) override;
    HRESULT GetConfigPath(BSTR* pVal) override;
    HRESULT GetHelpPath(BSTR* pVal) override;
    HRESULT GetDataPath(BSTR* pVal) override;
    HRESULT GetLanguageID(LONG* pVal) override;
    HRESULT GetDictionaryPath(BSTR* pVal) override;
    HRESULT GetOemId(LONG* pVal) override;

    // The mutexes by which the two shells make themselves known.
    static constexpr const char16_t* kManagerMutex = u"ReraYQSManager";
    static constexpr const char16_t* kShellMutex = u"ReraCrate";
    LONG shellKind() const { return m_shellKind; }

private:
    void loadRegistrySettings();
    // E_FAIL when the file is there but does not load; DISP_E_TYPEMISMATCH for a number that is
    // not one.
    HRESULT readKeyboardSettings();
    HRESULT readColorTheme();

    LONG m_shellKind = 0;
    LONG m_oemId = 0;
    LONG m_languageId = 1033;
    std::u16string m_configPath;
    std::u16string m_dataPath;
    std::u16string m_dictionaryPath;
    std::u16string m_helpPath;
    std::u16string m_configFileName;
    bool m_keyboardRequired = false;
    LONG m_keyboardLayout = 0;
    LONG m_colorTheme = 0;
};

// The language identifier of a hexadecimal text ("00000409" is 1033); 0 for one that is not.
LONG LanguageFromHex(std::u16string_view text);
