#pragma once
// A named, ordered list of fibre colours; fibre 1 is the first colour.

#include "platform/framework/CString.h"

#include <vector>

class CColorCode {
public:
    class CColor {
    public:
        CColor(CString fullName, CString abbreviation)
            : m_fullName(std::move(fullName)), m_abbreviation(std::move(abbreviation))
        {
        }
        friend bool operator==(const CColor&, const CColor&) = default;

        CString m_fullName;
        CString m_abbreviation;
    };

    CColorCode() = default;
    explicit CColorCode(CString name) : m_name(std::move(name)) { }

    void AddColor(const CString& fullName, const CString& abbreviation) { m_colors.emplace_back(fullName, abbreviation); }
    friend bool operator==(const CColorCode&, const CColorCode&) = default;

    // The code the colour setup offers when there is none: twelve colours, "Ba" for black.
    static CColorCode Default();

    CString m_name;
    std::vector<CColor> m_colors;
};
