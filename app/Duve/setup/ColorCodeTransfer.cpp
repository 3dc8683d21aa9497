/*
 * Works on a temporary CColorCodeList bound to the exchange file's path, so the caller's list is
 * changed by Import alone. The checked flags run parallel to the codes by index, and where the two
 * lengths differ, the surplus of the longer one is ignored.
 */
#include "app/Duve/setup/ColorCodeTransfer.h"

#include <filesystem>
#include <system_error>

namespace color_code_transfer {

std::vector<CColorCode> ReadCodes(const CString& path)
{
    CColorCodeList file(path);
    if (!file.Load(""))
        return {};
    return file.Codes();
}

Imported Import(CColorCodeList& list, const std::vector<CColorCode>& codes, const std::vector<bool>& checked)
{
    Imported result;
    for (std::size_t i = 0; i < codes.size() && i < checked.size(); ++i) {
        if (!checked[i])
            continue;
        // The search covers codes added earlier in this loop: of two checked codes with the same
        // name, the first is added and the second reported as existing.
        if (list.Find(codes[i].m_name) >= 0) {
            result.existing.push_back(codes[i].m_name);
            continue;
        }
        list.Codes().push_back(codes[i]);
        result.added.push_back(codes[i].m_name);
    }
    return result;
}

CString JoinedNames(const std::vector<CString>& names)
{
    CString joined;
    for (const auto& name : names)
        joined += (joined.IsEmpty() ? "" : ", ") + name;
    return joined;
}

Exported Export(const CColorCodeList& list, const std::vector<bool>& checked, const CString& path,
    const std::function<bool()>& overwrite)
{
    try {
        CColorCodeList file(path);
        for (std::size_t i = 0; i < list.Codes().size() && i < checked.size(); ++i) {
            if (checked[i])
                file.Codes().push_back(list.Codes()[i]);
        }
        std::error_code ignored;
        // Asked before Save, so a refusal leaves the file as it was.
        if (std::filesystem::exists(path.GetString(), ignored) && !overwrite())
            return Exported::Kept;
        return file.Save("") ? Exported::Written : Exported::Failed;
    } catch (const std::exception&) {
        return Exported::Failed;
    }
}

} // namespace color_code_transfer
