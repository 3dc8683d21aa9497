/*
 * Reads fields at fixed offsets from an identification string, either copying them to a caller's
 * buffer or parsing the version's number and letter. Each getter first requires a non-null string
 * of exactly kLength characters.
 */
#include "ruro/Ruro/CSerialNo.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool wellFormed(LPCSTR identification) { return identification && std::strlen(identification) == CSerialNo::kLength; }

// Adds a terminating zero, so out needs one more character than the field: 21 for the name, 10 for
// the serial number, 12 for the version. On failure out is not written.
BOOL copyField(LPCSTR identification, char* out, std::size_t offset, std::size_t length)
{
    if (!wellFormed(identification) || !out)
        return FALSE;
    std::memcpy(out, identification + offset, length);
    out[length] = '\0';
    return TRUE;
}

// Callers check the length first; positions 31 to 39 then surely exist.
std::string versionField(LPCSTR identification) { return std::string(identification + 31, 9); }

} // namespace

BOOL CSerialNo::GetAppName(LPCSTR identification, char* out) const { return copyField(identification, out, 9, 20); }

BOOL CSerialNo::GetAppSerialNumber(LPCSTR identification, char* out) const
{
    return copyField(identification, out, 40, 9);
}

BOOL CSerialNo::GetVersion(LPCSTR identification, char* out) const { return copyField(identification, out, 29, 11); }

float CSerialNo::GetVersionNumber(LPCSTR identification) const
{
    if (!wellFormed(identification))
        return 0.0F;
    float number = 0.0F;
    if (std::sscanf(versionField(identification).c_str(), "%f", &number) != 1)
        return 0.0F;
    return number;
}

char CSerialNo::GetReleaseStatus(LPCSTR identification) const
{
    if (!wellFormed(identification))
        return 0;
    float number = 0.0F;
    char status = 0;
    // Both values must be read for a status to count. The blank in the format skips any spaces, so
    // "1.25   b" gives 'b', while "1.25" alone gives 0.
    if (std::sscanf(versionField(identification).c_str(), "%f %c", &number, &status) != 2)
        return 0;
    return status;
}
