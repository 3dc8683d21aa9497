/*
 * Settings are looked up in the registry under two keys: one ends in the product name, the other
 * is the maker's and is shared. Reading is not free of side effects, since a missing value is
 * stored with its default on the first read. At creation the base layers come first, then the
 * keyboard layout is loaded if the frame asks for it. The keyboard-type message goes through the
 * same lookup.
 */
#include "app/Duve/frame/CBasicConfigWnd.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/win/KeyboardLayoutApi.h"
#include "ruro/Ruro/KeyboardType.h"
#include "platform/resources/ResourceApi.h"
#include "platform/com/Bstr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

constexpr UINT kKeyboardTypeMessage = 1521;

} // namespace

BEGIN_MESSAGE_MAP(CBasicConfigWnd, CBasicInterfaceWnd)
    ON_WM_CREATE()
    ON_MESSAGE(kKeyboardTypeMessage, OnKeyboardTypeQuery)
END_MESSAGE_MAP()

CString ReadRegistryWithDefault(HKEY root, const CString& key, const char* value, const CString& defaultText)
{
    if (auto text = registry::readString(root, key.GetString(), value))
        return text->c_str();
    // From here on the default counts as a setting: a later call finds it and ignores a different
    // default.
    registry::writeString(root, key.GetString(), value, defaultText.GetString());
    return defaultText;
}

CString ProgramParentFolder()
{
    char16_t buffer[4096] = {};
    GetModuleFileNameW(nullptr, buffer, 4096);
    const std::filesystem::path program(utf16ToUtf8(buffer));
    return program.parent_path().parent_path().string().c_str();
}

CString CBasicConfigWnd::GetInstallPath(HKEY root)
{
    return ReadRegistryWithDefault(root, GetProductKey(), "Path", ProgramParentFolder());
}

CString CBasicConfigWnd::GetLanguage(HKEY root)
{
    return ReadRegistryWithDefault(root, GetProductKey(), "Language", "00000409");
}

CString CBasicConfigWnd::GetButtonBarSide(HKEY root)
{
    return ReadRegistryWithDefault(root, GetProductKey(), "ButtonBar", "Right");
}

CString CBasicConfigWnd::GetKeyboardType(HKEY root)
{
    // This platform has no keyboard of its own for a touch screen: without a setting the fields
    // open the on-screen QWERTY keyboard; "NONE" is still there for a physical keyboard.
    return ReadRegistryWithDefault(root, GetMakerKey(), "Keyboard", "QWERTY");
}

CString CBasicConfigWnd::GetDefaultKeyboard(HKEY root)
{
    // The name is a layout identifier such as "00000409". The layout active at the first read is
    // stored, so later reads return it even after the user has switched to another.
    char16_t active[KL_NAMELENGTH] = {};
    GetKeyboardLayoutNameW(active);
    return ReadRegistryWithDefault(root, GetMakerKey(), "Default keyboard", utf16ToUtf8(active).c_str());
}

int CBasicConfigWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CBasicInterfaceWnd::OnCreate(cs) == -1)
        return -1;
    SetHWnd(m_hWnd);
    // A name that does not load leaves the layout as it is.
    if (m_bLoadKeyboard)
        LoadKeyboardLayoutW(GetDefaultKeyboard(m_hRegistryRoot).toUtf16().c_str(), KLF_ACTIVATE);
    return 0;
}

void CBasicConfigWnd::SetProductName(const CString& name)
{
    // An empty name keeps the one set before. The name is the tail of the product key, so set it
    // before reading the install path, language or button bar side.
    if (!name.IsEmpty())
        m_strProductName = name;
}

int CBasicConfigWnd::KeyboardTypeCode(const std::string& name)
{
    // Case does not matter: "Azerty" becomes "AZERTY" and gives 3, while "NONE" gives 0. The
    // lambda takes an unsigned char because toupper is undefined for negative values.
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "QWERTY")
        return 1;
    if (upper == "AZERTY")
        return 3;
    if (upper == "ABCDEF")
        return 2;
    return 0;
}

LRESULT CBasicConfigWnd::OnKeyboardTypeQuery(WPARAM, LPARAM)
{
    return KeyboardTypeCode(GetKeyboardType(m_hRegistryRoot).GetString());
}
