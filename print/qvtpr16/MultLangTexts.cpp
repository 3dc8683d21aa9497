#include "print/qvtpr16/MultLangTexts.h"

#include "ruro/Ruro/CMultLang.h"

#include <atomic>

namespace qvtp {
namespace {

std::atomic<std::vector<std::string>*> lookupLog { nullptr };

void Log(const std::string& call)
{
    if (auto* log = lookupLog.load())
        log->push_back(call);
}

} // namespace

void SetLookupLog(std::vector<std::string>* log) { lookupLog = log; }

std::vector<std::string> LookupTexts(CMultLang* texts, const char* alias, const char* section, std::initializer_list<TextKey> keys)
{
    std::vector<std::string> found;
    if (!texts) {
        for (const auto& key : keys)
            found.push_back(key.m_default);
        return found;
    }
    Log(std::string("SetCurrentAlias ") + alias);
    texts->SetCurrentAlias(alias);
    Log(std::string("GetDlgTexts ") + section);
    texts->GetDlgTexts(section);
    for (const auto& key : keys) {
        Log(std::string("GetCtlText ") + key.m_key + " " + key.m_index);
        found.push_back(texts->GetCtlText(key.m_key, key.m_index, key.m_default, key.m_length).GetString());
    }
    Log("GetApplicationAlias");
    const CString own = texts->GetApplicationAlias();
    Log(std::string("SetCurrentAlias ") + own.GetString());
    texts->SetCurrentAlias(own.GetString());
    return found;
}

} // namespace qvtp
