#pragma once
// The state of a batch print, read from "Davaride\MegaFileState2.tmp" in the settings folder
// (written outside the library): a scale, four option words, the batch's file names and a value
// per file.

#include "platform/framework/CString.h"

#include <vector>

namespace qvtp {

class CBatchPrintState {
public:
    // The state file of a settings folder.
    static CString PathIn(const CString& settingsFolder);

    // A file that cannot be opened, or whose counts do not match what it holds, leaves the
    // defaults: the original read as many names and values as the counts said, past the end.
    void Load(const CString& path);
    // 0 beyond the values.
    int GetFileValue(int i) const;
    // The light report's title: the first name up to its first "(", empty without a "(" or a name.
    CString GetLightTitle() const;

    float m_scale = 1.0f;
    int m_options[4] { 1, 0, 0, 1 };
    int m_nameCount = 0;
    int m_valueCount = 0;
    CString m_text;
    std::vector<CString> m_names;
    std::vector<int> m_values;
    CString m_path;

private:
    void SetDefaults();
};

} // namespace qvtp
