#include "ruro/Ruro/CMultLang.h"

#include "ruro/Ruro/LanguageCacheFile.h"

#include "platform/com/Bstr.h"

#include <filesystem>
#include <strings.h>

namespace {

constexpr std::size_t kTextRecordWindow = 500;
constexpr std::size_t kMessageRecordWindow = 5000;
constexpr std::size_t kLongestText = 255;
constexpr std::size_t kLongestMessage = 5000;

std::string text(LPCSTR value) { return value ? value : ""; }

std::string narrowed(const std::u16string& wide, std::size_t longest)
{
    auto bytes = CString(std::u16string_view(wide)).str();
    return bytes.substr(0, longest);
}

} // namespace

CMultLang::CMultLang() { CommonConstruct(); }

void CMultLang::CommonConstruct()
{
    m_loaded = false;
    m_lookupsEnabled = false;
    m_textCollectionOff = true;
    m_slots = {};
    m_currentTextIndex = -1;
    m_currentSlot = 0;
    m_currentDialog.clear();
    m_currentAlias.clear();
    m_applicationAlias.clear();
    m_commonAlias.clear();
    m_cacheFolder = "C:";
    m_noTranslation = FALSE;
    m_addNewText = FALSE;
}

std::string CMultLang::cacheFile(const std::string& name, const char* extension) const
{
    return (std::filesystem::path(m_cacheFolder.str()) / (name + extension)).string();
}

int CMultLang::findSlot(const std::string& alias) const
{
    for (int i = 0; i < kSlots; ++i) {
        const auto& candidate = m_slots[static_cast<std::size_t>(i)].alias;
        if (candidate.empty() || candidate == alias)
            return i;
    }
    return -1;
}

int CMultLang::Initialize(LPCSTR alias, LPCSTR language, LPCSTR, int enable, int type, LPCSTR variant)
{
    if (type == 1)
        m_applicationAlias = text(alias);
    else if (type == 2)
        m_commonAlias = text(alias);
    if (!m_lookupsEnabled)
        m_lookupsEnabled = enable != 0;
    if (m_noTranslation) {
        m_loaded = false;
        return 0;
    }
    if (!m_lookupsEnabled || !m_textCollectionOff)
        return 1;
    int index = findSlot(text(alias));
    if (index < 0)
        return 1;
    slot(index).alias = text(alias);
    if (LoadTextsFromCache(alias, language, index, variant) && LoadMessagesFromCache(alias, language, index, variant))
        m_loaded = true;
    return 1;
}

int CMultLang::SetCurrentAlias(LPCSTR alias)
{
    m_currentAlias = text(alias);
    m_currentDialog = "---";
    m_currentSlot = 0;
    m_currentTextIndex = 0;
    return 0;
}

int CMultLang::SetCurrentAlias(int which)
{
    const auto& alias = which == 1 ? m_applicationAlias : which == 2 ? m_commonAlias : std::string();
    if (!alias.empty())
        SetCurrentAlias(alias.c_str());
    return 0;
}

BOOL CMultLang::GetDlgTexts(LPCSTR dialogName)
{
    auto dialog = text(dialogName);
    if (!m_loaded || dialog == m_currentDialog || m_noTranslation)
        return TRUE;
    int index = findSlot(m_currentAlias);
    if (index >= 0)
        m_currentSlot = index;
    if (index < 0 || slot(index).alias != m_currentAlias) {
        m_currentDialog = dialog;
        return FALSE;
    }
    m_currentDialog = dialog;
    if (!m_textCollectionOff)
        return TRUE;
    const auto& texts = slot(index).texts;
    m_currentTextIndex = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].dialog == dialog) {
            m_currentTextIndex = static_cast<int>(i);
            break;
        }
    }
    return m_currentTextIndex >= 0 ? TRUE : FALSE;
}

CString CMultLang::GetCtlText(LPCSTR control1, LPCSTR control2, LPCSTR defaultText, int lengthHint)
{
    if (!m_loaded || m_noTranslation)
        return CString(defaultText);
    if (m_addNewText && lengthHint != 0) {
        AddDynamicText(m_currentDialog.c_str(), control1, control2, defaultText, lengthHint);
        if (m_lookupsEnabled)
            GetAllMessages();
        auto dialog = m_currentDialog;
        m_currentDialog.clear();
        GetDlgTexts(dialog.c_str());
    }
    const auto& current = slot(m_currentSlot);
    if (current.alias != m_currentAlias)
        return CString(defaultText);
    if (!m_textCollectionOff)
        return CString();
    if (m_currentTextIndex < 0)
        return CString(defaultText);
    for (auto i = static_cast<std::size_t>(m_currentTextIndex); i < current.texts.size(); ++i) {
        const auto& entry = current.texts[i];
        if (entry.control1 == text(control1) && entry.control2 == text(control2) && entry.dialog == m_currentDialog)
            return CString(entry.text);
    }
    return CString(defaultText);
}

CString CMultLang::GetCtlText(LPCSTR dialog, LPCSTR control1, LPCSTR control2, LPCSTR defaultText, int lengthHint)
{
    GetDlgTexts(dialog);
    if (m_noTranslation)
        return CString(defaultText);
    return GetCtlText(control1, control2, defaultText, lengthHint);
}

CString CMultLang::GetMessageByID(LPCSTR messageId, LPCSTR defaultText, int lengthHint)
{
    if (!m_loaded || m_noTranslation)
        return CString(defaultText);
    if (m_addNewText) {
        AddDynamicMessage(messageId, defaultText, text(defaultText).substr(0, 99).c_str(), lengthHint);
        if (m_lookupsEnabled)
            GetAllMessages();
    }
    int index = findSlot(m_currentAlias);
    if (index >= 0)
        m_currentSlot = index;
    if (index < 0 || slot(index).alias != m_currentAlias)
        return CString(defaultText);
    if (!m_textCollectionOff)
        return CString();
    for (const auto& entry : slot(index).messages) {
        if (entry.id == text(messageId))
            return CString(entry.text);
    }
    return CString(defaultText);
}

CString CMultLang::GetLocales(LPCSTR name, int index)
{
    auto body = ruro::readCacheBody(cacheFile(text(name), ".MLL"), ruro::kLocalesIdentification);
    if (!body || index < 0)
        return CString();
    auto records = ruro::splitRecords(*body, 3, body->size(), false);
    if (static_cast<std::size_t>(index) >= records.size())
        return CString();
    const auto& record = records[static_cast<std::size_t>(index)];
    return CString(record[0] + " " + record[1] + " " + record[2]);
}

CString CMultLang::GetFont(LPCSTR name, LPCSTR key, int)
{
    auto path = cacheFile(text(name), ".MLF");
    if (!std::filesystem::exists(path))
        return CString("ARIAL");
    auto body = ruro::readCacheBody(path, ruro::kFontsIdentification);
    if (!body)
        return CString();
    for (const auto& record : ruro::splitRecords(*body, 4, body->size())) {
        if (::strcasecmp(record[0].c_str(), text(key).c_str()) == 0)
            return CString(record[3]);
    }
    return CString("ARIAL");
}

void CMultLang::SetAddNewTextSwitch(BOOL on)
{
    m_addNewText = on;
    if (on)
        m_textCollectionOff = false;
}

int CMultLang::AddDynamicText(LPCSTR, LPCSTR, LPCSTR, LPCSTR, int) { return 0; }
int CMultLang::AddDynamicMessage(LPCSTR, LPCSTR, LPCSTR, int) { return 0; }

BOOL CMultLang::StrCmpWC(LPCSTR narrow, const char16_t* wide)
{
    std::string_view a = narrow ? narrow : "";
    std::u16string_view b = wide ? wide : u"";
    if (a.size() != b.size())
        return FALSE;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (static_cast<char16_t>(static_cast<signed char>(a[i])) != b[i] || static_cast<signed char>(a[i]) < 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CMultLang::LoadTextsFromCache(LPCSTR alias, LPCSTR language, int index, LPCSTR variant)
{
    auto name = text(alias) + text(language) + "-" + text(variant);
    auto body = ruro::readCacheBody(cacheFile(name, ".MLT"), ruro::kTextsIdentification);
    if (!body)
        return FALSE;
    auto& texts = slot(index).texts;
    texts.clear();
    for (auto& record : ruro::splitRecords(*body, 4, kTextRecordWindow))
        texts.push_back({std::move(record[0]), std::move(record[1]), std::move(record[2]), std::move(record[3])});
    return TRUE;
}

BOOL CMultLang::LoadMessagesFromCache(LPCSTR alias, LPCSTR language, int index, LPCSTR variant)
{
    auto name = text(alias) + text(language) + "-" + text(variant);
    auto body = ruro::readCacheBody(cacheFile(name, ".MLM"), ruro::kMessagesIdentification);
    if (!body)
        return FALSE;
    auto& messages = slot(index).messages;
    messages.clear();
    for (auto& record : ruro::splitRecords(*body, 2, kMessageRecordWindow))
        messages.push_back({std::move(record[0]), std::move(record[1])});
    return TRUE;
}

BOOL CMultLang::SaveTextsToCache(LPCSTR baseName, LPCSTR source, int index, LPCSTR)
{
    auto& target = slot(index);
    std::vector<std::vector<std::string>> records;
    for (const auto& row : target.pendingTexts) {
        records.push_back({narrowed(row[0], kLongestText), narrowed(row[1], kLongestText),
            narrowed(row[2], kLongestText), narrowed(row[3], kLongestText)});
    }
    if (!ruro::writeCacheFile(cacheFile(text(baseName), ".MLT"), ruro::kTextsIdentification, text(source), records)
        || records.empty())
        return FALSE;
    target.texts.clear();
    for (auto& record : records)
        target.texts.push_back({record[0], record[1], record[2], record[3]});
    return TRUE;
}

BOOL CMultLang::SaveMessagesToCache(LPCSTR baseName, LPCSTR source, int index, LPCSTR)
{
    auto& target = slot(index);
    std::vector<std::vector<std::string>> records;
    for (const auto& row : target.pendingMessages)
        records.push_back({narrowed(row[0], kLongestText), narrowed(row[2], kLongestMessage)});
    if (!ruro::writeCacheFile(cacheFile(text(baseName), ".MLM"), ruro::kMessagesIdentification, text(source), records)
        || records.empty())
        return FALSE;
    target.messages.clear();
    for (auto& record : records)
        target.messages.push_back({record[0], record[1]});
    return TRUE;
}
