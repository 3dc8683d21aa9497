#include "controls/XOperatorKit/CHmiInfo.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/drives/DriveTable.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/win/WinApi.h"
#include "platform/xml/CXmlDocument.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char kRera[] = "Software\\Rera";
constexpr const char kShellKey[] = "Software\\Rera\\Shell\\1.0";

HRESULT stringOut(const std::u16string& text, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}

bool mutexExists(const char16_t* name)
{
    const HANDLE mutex = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name);
    if (!mutex)
        return false;
    ::CloseHandle(mutex);
    return true;
}

// The file system's view of a configured path (a drive path or a path of the file system).
std::filesystem::path native(const std::u16string& path)
{
    auto mapped = drives::NativePath(path);
    return mapped ? std::filesystem::path(*mapped) : std::filesystem::path();
}

bool fileExists(const std::u16string& path)
{
    std::error_code error;
    const auto mapped = native(path);
    return !mapped.empty() && std::filesystem::is_regular_file(mapped, error);
}

// The folder and the relative name with one separator between them.
std::u16string joined(const std::u16string& folder, std::u16string_view name)
{
    std::u16string path = folder;
    while (!path.empty() && (path.back() == u'\\' || path.back() == u'/'))
        path.pop_back();
    while (!name.empty() && (name.front() == u'\\' || name.front() == u'/'))
        name.remove_prefix(1);
    return path + u"\\" + std::u16string(name);
}

std::u16string withoutTrailingBackslash(std::u16string path)
{
    if (!path.empty() && path.back() == u'\\')
        path.pop_back();
    return path;
}

std::optional<LONG> wholeNumber(const std::u16string& text)
{
    const std::string narrow = utf16ToUtf8(text);
    std::size_t start = narrow.find_first_not_of(' ');
    const std::size_t end = narrow.find_last_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    if (narrow[start] == '+')
        ++start;
    LONG value = 0;
    const auto [rest, error] = std::from_chars(narrow.data() + start, narrow.data() + end + 1, value);
    if (error != std::errc() || rest != narrow.data() + end + 1)
        return std::nullopt;
    return value;
}

// The document of the file, null when it does not load or has no root element.
ComPtr<IXMLDOMDocument> loadDocument(const std::u16string& file)
{
    auto document = ComObject<CXmlDocument>::make();
    const Variant source(Bstr::fromUtf8(native(file).string()));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->load(*source.get(), &loaded);
    ComPtr<IXMLDOMElement> root;
    if (loaded == VARIANT_FALSE || FAILED(document->get_documentElement(root.put())) || !root)
        return nullptr;
    return ComPtr<IXMLDOMDocument>(static_cast<IXMLDOMDocument*>(document.get()));
}

// The text of the first node the query selects; nothing when none matches.
std::optional<std::u16string> firstText(IXMLDOMDocument* document, const char16_t* query)
{
    Bstr expression(query);
    ComPtr<IXMLDOMNode> node;
    if (document->selectSingleNode(expression.get(), node.put()) != S_OK || !node)
        return std::nullopt;
    BSTR text = nullptr;
    node->get_text(&text);
    std::u16string out = text ? text : u"";
    SysFreeString(text);
    return out;
}

} // namespace

LONG LanguageFromHex(std::u16string_view text)
{
    const std::string narrow = utf16ToUtf8(text);
    unsigned long value = 0;
    const auto [rest, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, 16);
    if (error != std::errc() || rest != narrow.data() + narrow.size())
        return 0;
    return static_cast<LONG>(value);
}

ServerModule& CHmiInfo::serverModule()
{
    static ServerModule module;
    return module;
}

CHmiInfo::CHmiInfo()
{
    // Both shells running: the platform manager wins.
    m_shellKind = !mutexExists(kManagerMutex) && mutexExists(kShellMutex) ? 1 : 0;
    loadRegistrySettings();
}

void CHmiInfo::loadRegistrySettings()
{
    const std::u16string relative = m_shellKind == 1 ? u"\\ShellModel\\ShellModel.xml" : u"\\ShellModel\\ShellYq.xml";
    if (auto oem = registry::readDword(HKEY_LOCAL_MACHINE, kRera, "OemId"))
        m_oemId = static_cast<LONG>(*oem);
    if (auto language = registry::readString(HKEY_CURRENT_USER, kShellKey, "Language"); language && !language->empty())
        m_languageId = LanguageFromHex(utf8ToUtf16(*language));
    const auto text = [](const char* name) {
        auto value = registry::readString(HKEY_LOCAL_MACHINE, kShellKey, name);
        return value ? utf8ToUtf16(*value) : std::u16string();
    };
    const std::u16string configured = text("ConfigPath");
    m_configPath = withoutTrailingBackslash(configured);
    m_dataPath = withoutTrailingBackslash(text("DataPath"));
    m_dictionaryPath = withoutTrailingBackslash(text("DictionaryPath"));
    m_helpPath = withoutTrailingBackslash(text("HelpPath"));
    m_configFileName = m_configPath.empty() ? relative : joined(m_configPath, relative);
    if (!fileExists(m_configFileName) && !m_configPath.empty())
        m_configFileName = joined(configured, u"\\Config\\ShellYq.xml");
}

HRESULT CHmiInfo::readKeyboardSettings()
{
    if (!fileExists(m_configFileName)) {
        m_keyboardRequired = false;
        m_keyboardLayout = 0;
        return S_OK;
    }
    auto document = loadDocument(m_configFileName);
    if (!document)
        return S_OK;
    const auto required = firstText(document.get(), u"//VirtualKeyboard//Value");
    m_keyboardRequired = !required || *required != u"0";
    const auto layout = firstText(document.get(), u"//KeyboardConfiguration//Value");
    if (!layout) {
        m_keyboardLayout = 0;
        return S_OK;
    }
    const auto number = wholeNumber(*layout);
    if (!number)
        return DISP_E_TYPEMISMATCH;
    m_keyboardLayout = *number;
    return S_OK;
}

HRESULT CHmiInfo::readColorTheme()
{
    if (!fileExists(m_configFileName)) {
        m_colorTheme = 0;
        return S_OK;
    }
    auto document = loadDocument(m_configFileName);
    if (!document)
        return S_OK;
    const auto theme = firstText(document.get(), u"//Color//Value");
    if (!theme)
        return S_OK;
    const auto number = wholeNumber(*theme);
    if (!number)
        return DISP_E_TYPEMISMATCH;
    m_colorTheme = *number;
    return S_OK;
}

HRESULT CHmiInfo::IsVistualKbdRequired(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = VARIANT_FALSE;
    if (HRESULT hr = readKeyboardSettings(); FAILED(hr))
        return hr;
    *pVal = m_keyboardRequired ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CHmiInfo::GetVirtualKbdLayout(XHMI_KBDLAYOUT* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = KBD_QWERTY;
    if (HRESULT hr = readKeyboardSettings(); FAILED(hr))
        return hr;
    *pVal = static_cast<XHMI_KBDLAYOUT>(m_keyboardLayout);
    return S_OK;
}

HRESULT CHmiInfo::GetColorTheme(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = 0;
    if (HRESULT hr = readColorTheme(); FAILED(hr))
        return hr;
    *pVal = m_colorTheme;
    return S_OK;
}

HRESULT CHmiInfo::GetConfigFileName(BSTR* pVal) { return stringOut(m_configFileName, pVal); }
HRESULT CHmiInfo::GetConfigPath(BSTR* pVal) { return stringOut(m_configPath, pVal); }
HRESULT CHmiInfo::GetHelpPath(BSTR* pVal) { return stringOut(m_helpPath, pVal); }
HRESULT CHmiInfo::GetDataPath(BSTR* pVal) { return stringOut(m_dataPath, pVal); }
HRESULT CHmiInfo::GetDictionaryPath(BSTR* pVal) { return stringOut(m_dictionaryPath, pVal); }

HRESULT CHmiInfo::GetLanguageID(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_languageId;
    return S_OK;
}

HRESULT CHmiInfo::GetOemId(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_oemId;
    return S_OK;
}
