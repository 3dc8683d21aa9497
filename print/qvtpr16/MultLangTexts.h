#pragma once
// The texts of build 14, from the host's multilanguage object: a group of keys looked up in one
// module and section, the host's own alias current again afterwards. Without an object, or for a
// module, section or key the object lacks, each text is its English default.

#include "platform/com/Types.h"
#include "platform/registry/Registry.h"

#include <initializer_list>
#include <string>
#include <vector>

class CMultLang;
class CWnd;

namespace qvtp {

struct TextKey {
    const char* m_key;
    const char* m_default;
    // "0" for a single text, "1", "2" … for further items under the key.
    const char* m_index = "0";
    int m_length = 0;
};

std::vector<std::string> LookupTexts(CMultLang* texts, const char* alias, const char* section, std::initializer_list<TextKey> keys);
// A text of the library by its string-table id: build 16's from the string table, in the loaded
// language; build 14's from the multilanguage object under the key that stands for it, its English
// default without one. Ids without a key come from the string table in both builds.
std::string LibraryText(CMultLang* texts, UINT id);
// A dialog control and the key of its text.
struct ControlText {
    int m_id;
    TextKey m_key;
};
// The texts of a window's controls, looked up as one group; id 0 is the window's own title.
void SetControlTexts(CWnd& window, CMultLang* texts, const char* alias, const char* section, std::initializer_list<ControlText> controls);
// Readies the host's common module for the cable colours, as the registry under the root names it
// (key "SOFTWARE\Rera\Qvt": "Path", "Language", "Language Index"); its files lie in the folder
// "\MultLang" of the path.
void PrepareCommonTexts(CMultLang& texts, HKEY root);
// Every call made on the object, in order ("SetCurrentAlias MLWLM", "GetDlgTexts NOTEPAD TEST",
// "GetCtlText SWEEP 0", "GetApplicationAlias", ...), while a log is set; null stops it.
void SetLookupLog(std::vector<std::string>* log);

} // namespace qvtp
