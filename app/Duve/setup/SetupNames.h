#pragma once
// Names the setup dialogs build or check: saved-setup names and the module's own acquisition
// file, kept apart from the shared one.

#include "platform/framework/CString.h"

#include <cmath>

namespace setup_names {

// 1 to 80 characters and none of \ / : * = ? " < > |.
bool IsValidSetupName(const CString& name);

// The module text as part of a file name; "." for one that is empty or cannot be part of one.
CString ModuleFilePart(const CString& moduleText);
// The module's acquisition record file in the configuration folder. A module text that is empty
// or cannot be part of a file name gives a name no module text can give, never the shared file's.
CString ModuleAcquisitionPath(const CString& configFolder, const CString& moduleText);
// The module's light-source settings file: "<folder><module>_SourceSettings.cfg", with the same
// refusal of a module text that cannot be part of a file name.
CString ModuleSourceSettingsPath(const CString& configFolder, const CString& moduleText);

// `value` rounded to `decimals` places, halves away from zero.
double RoundedTo(double value, int decimals);

// What a field edited at `decimals` places stores: the stored value unchanged when the text
// still shows it, so that precision the field does not show is kept; else the typed value.
inline double KeptValue(double stored, double typed, int decimals)
{
    return RoundedTo(stored, decimals) == RoundedTo(typed, decimals) ? stored : typed;
}

} // namespace setup_names
