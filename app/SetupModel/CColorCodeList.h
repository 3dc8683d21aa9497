#pragma once
// The colour codes of one tree document: the colour-code list file or a "*.clr" exchange file.
// Layout: "COLOR SETUP" holds "NB COLOR CODE"; "COLOR SETUP\i" holds "COLOR CODE NAME" and
// "NB COLOR"; "COLOR SETUP\i\j" holds "COLOR NAME" and "COLOR ABBREVIATION".

#include "app/SetupModel/CColorCode.h"

#include <optional>
#include <string>
#include <vector>

class CColorCodeList {
public:
    // Far above any real list; exchange files travel between users and a larger count is refused.
    static constexpr LONG kMostCodes = 1000;
    static constexpr LONG kMostColors = 1000;

    explicit CColorCodeList(CString path) : m_path(std::move(path)) { }
    CColorCodeList(CString path, const CColorCode& defaultCode);

    // Replaces the codes by the file's. On a failure the list holds the default code when it has
    // one, else the codes completely read before it; LastError says what failed.
    bool Load(const CString& prefix);
    bool Save(const CString& prefix);
    void ResetToDefault();
    void Clear() { m_codes.clear(); }
    // The first code whose name equals the text without regard to case; -1 when none.
    int Find(const CString& name) const;

    std::vector<CColorCode>& Codes() { return m_codes; }
    const std::vector<CColorCode>& Codes() const { return m_codes; }
    const CString& GetPath() const { return m_path; }
    const std::string& LastError() const { return m_lastError; }

private:
    CString m_path;
    std::vector<CColorCode> m_codes;
    std::optional<CColorCode> m_defaultCode;
    std::string m_lastError;
};
