#pragma once
// The texts of build 14, from the host's multilanguage object: a group of keys looked up in one
// module and section, the host's own alias current again afterwards. Without an object, or for a
// module, section or key the object lacks, each text is its English default.

#include <initializer_list>
#include <string>
#include <vector>

class CMultLang;

namespace qvtp {

struct TextKey {
    const char* m_key;
    const char* m_default;
    // "0" for a single text, "1", "2" … for further items under the key.
    const char* m_index = "0";
    int m_length = 0;
};

std::vector<std::string> LookupTexts(CMultLang* texts, const char* alias, const char* section, std::initializer_list<TextKey> keys);
// Every call made on the object, in order ("SetCurrentAlias MLWLM", "GetDlgTexts NOTEPAD TEST",
// "GetCtlText SWEEP 0", "GetApplicationAlias", ...), while a log is set; null stops it.
void SetLookupLog(std::vector<std::string>* log);

} // namespace qvtp
