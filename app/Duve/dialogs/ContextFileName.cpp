/*
 * Builds the context file's path from a cleaned module identification and a fixed name, leaving
 * the identification out when it is empty.
 */
#include "app/Duve/dialogs/ContextFileName.h"

#include <cctype>
#include <string>

CString ContextFilePath(const CString& configFolder, const CString& moduleId)
{
    std::string name;
    if (!moduleId.IsEmpty()) {
        for (const char c : moduleId.str()) {
            const bool safe = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
            // "AB/12" becomes "AB_12", giving "AB_12_DuveContextual.cfg".
            name += safe ? c : '_';
        }
        // Only dots would name the folder itself or its parent.
        if (name.find_first_not_of('.') == std::string::npos)
            name.assign(name.size(), '_');
        name += '_';
    }
    name += "DuveContextual.cfg";
    std::string folder = configFolder.str();
    // An empty folder gets no separator, which would turn the bare file name into a path from the
    // root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '\\';
    return CString(folder + name);
}
