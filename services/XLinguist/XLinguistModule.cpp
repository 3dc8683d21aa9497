/*
 * Holds the object counter and the message table that the whole server shares. Both are local
 * statics, built once on the first call even when threads race, so neither depends on the order in
 * which source files are initialised.
 */
#include "services/XLinguist/XLinguistModule.h"

namespace xlinguist {

ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

// The codes are signed HRESULTs, hence the casts to the table's unsigned key. In the message
// syntax %1!s! takes the first insert as a string, and %0 ends the text without a line break.
const MessageTable& messageTable()
{
    // The texts as the server has always shipped them, spelling included: clients show them.
    static const MessageTable table{
        {static_cast<DWORD>(E_XLINGUIST_UNEXPECTED), "Unexpected error occured into XLinguist module.%0"},
        {static_cast<DWORD>(E_XLINGUIST_ERROR), "XLinguist error: %1!s!.%0"},
        {static_cast<DWORD>(E_NOT_INITIALIZED), "Illegal method call. The translator object hasn't been initialized.%0"},
        {static_cast<DWORD>(E_DATA_FILE_NOT_FOUND), "Imput data file <%1!s!> not found.%0"},
        {static_cast<DWORD>(E_CANNOT_OPEN_FILE), "Unable to open <%1!s!> file.%0"},
        {static_cast<DWORD>(E_INVALID_FILE_FORMAT), "Invalid file format for <%1!s!> file.%0"},
        {static_cast<DWORD>(E_INVALID_LANGUAGE_FILE), "Invalid language file format for <%1!s!>.%0"},
    };
    return table;
}

} // namespace xlinguist
