/*
 * Translates CSIDL folder numbers into paths taken from environment variables and copies the
 * result out as UTF-16. Nothing is looked up or created on disk.
 */
#include "platform/moniker/ShellFolders.h"

#include "platform/com/Bstr.h"

#include <cstdlib>
#include <string>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// An XDG variable, else the home folder and the conventional place below it.
std::string xdgFolder(const char* variable, const char* belowHome)
{
    std::string folder = environment(variable);
    // A relative value is ignored as if unset. With XDG_CONFIG_HOME unset and HOME as /home/u, the
    // settings folder is /home/u/.config.
    if (!folder.empty() && folder.front() == '/')
        return folder;
    const std::string home = environment("HOME");
    return home.empty() ? std::string() : home + "/" + belowHome;
}

std::string folderOf(int csidl)
{
    switch (csidl) {
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS: return xdgFolder("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_APPDATA: return xdgFolder("XDG_CONFIG_HOME", ".config");
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA: return xdgFolder("XDG_DATA_HOME", ".local/share");
    default: return {};
    }
}

} // namespace

HRESULT SHGetFolderPathW(void*, int csidl, void*, DWORD, char16_t* path)
{
    if (!path)
        return E_POINTER;
    // The low byte is the folder; higher bits carry option flags on Windows and are dropped, so
    // 0x801A is read as 0x1A.
    const int folder = csidl & 0xFF;
    if (folder != CSIDL_PERSONAL && folder != CSIDL_APPDATA && folder != CSIDL_LOCAL_APPDATA
        && folder != CSIDL_COMMON_APPDATA && folder != CSIDL_COMMON_DOCUMENTS)
        return E_INVALIDARG;
    const std::u16string text = utf8ToUtf16(folderOf(folder));
    // At most 259 characters pass, leaving room for the terminator that copy does not write.
    if (text.empty() || text.size() >= MAX_PATH)
        return E_FAIL;
    text.copy(path, text.size());
    path[text.size()] = u'\0';
    return S_OK;
}
