#pragma once
// Cuts the fields out of a fixed-width (50-character) application identification string: name at
// 9 (20 characters), version at 29 (11), whose last 9 are the number and a release letter, serial
// number at 40 (9). Nothing is validated.

#include "platform/framework/CObject.h"

#include <cstddef>

class CSerialNo : public CObject {
public:
    static constexpr std::size_t kLength = 50;

    BOOL GetAppName(LPCSTR identification, char* out) const;
    BOOL GetAppSerialNumber(LPCSTR identification, char* out) const;
    BOOL GetVersion(LPCSTR identification, char* out) const;
    // 0.0 when the nine characters hold no number.
    float GetVersionNumber(LPCSTR identification) const;
    // The character 0 when no letter follows the number.
    char GetReleaseStatus(LPCSTR identification) const;
};
