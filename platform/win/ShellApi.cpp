// Dropped files and the shell's opener.

#include "platform/win/ShellApi.h"

#include "platform/win/WinApi.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct DropFiles {
    std::vector<std::u16string> m_files;
    POINT m_point;
    bool m_inClient = true;
};

std::mutex g_dropMutex;
std::set<DropFiles*>& liveDrops()
{
    static auto* drops = new std::set<DropFiles*>;
    return *drops;
}

DropFiles* dropOf(HDROP drop)
{
    auto* files = reinterpret_cast<DropFiles*>(drop);
    std::lock_guard lock(g_dropMutex);
    return liveDrops().count(files) ? files : nullptr;
}

std::atomic<ShellOpenHook> g_hook{nullptr};

std::string opener()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        auto end = folders.find(':', start);
        auto folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto candidate = (folder.empty() ? std::string(".") : folder) + "/xdg-open";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

// The desktop's opener with the target as its one argument; reaped when it ends.
bool openWithDesktop(const ShellRequest& request)
{
    auto program = opener();
    if (program.empty() || request.m_target.empty())
        return false;
    auto target = request.m_target;
    char* argv[] = {program.data(), target.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

bool carryOut(const ShellRequest& request)
{
    if (auto hook = g_hook.load())
        return hook(request);
    return openWithDesktop(request);
}

std::string utf8(LPCWSTR text)
{
    return text ? QString::fromUtf16(text).toStdString() : std::string();
}

bool isUrl(const std::string& text)
{
    auto colon = text.find("://");
    return colon != std::string::npos && colon > 1;
}

HINSTANCE shellResult(LONG code)
{
    return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(code));
}

} // namespace

namespace win {

// Made by the Qt window that files were dropped on; the receiver frees it with DragFinish.
HDROP makeDrop(const std::vector<std::u16string>& files, POINT point)
{
    auto* drop = new DropFiles{files, point, true};
    std::lock_guard lock(g_dropMutex);
    liveDrops().insert(drop);
    return reinterpret_cast<HDROP>(drop);
}

} // namespace win

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    exStyle = accept ? (exStyle | WS_EX_ACCEPTFILES) : (exStyle & ~WS_EX_ACCEPTFILES);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT bufferChars)
{
    auto* files = dropOf(drop);
    if (!files)
        return 0;
    if (index == 0xFFFFFFFF)
        return static_cast<UINT>(files->m_files.size());
    if (index >= files->m_files.size())
        return 0;
    const auto& name = files->m_files[index];
    if (!buffer)
        return static_cast<UINT>(name.size());
    if (bufferChars == 0)
        return 0;
    auto count = std::min<std::size_t>(name.size(), bufferChars - 1);
    std::copy_n(name.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<UINT>(count);
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    auto* files = dropOf(drop);
    if (!files || !point)
        return FALSE;
    *point = files->m_point;
    return files->m_inClient;
}

void DragFinish(HDROP drop)
{
    auto* files = reinterpret_cast<DropFiles*>(drop);
    {
        std::lock_guard lock(g_dropMutex);
        if (!liveDrops().erase(files))
            return;
    }
    delete files;
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook)
{
    return g_hook.exchange(hook);
}

// Only "open" (or no verb) is carried out. The parameters are not passed on: the opener takes a
// document or a URL, and programs are not started through here.
HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR directory, int)
{
    auto verbText = verb ? std::u16string(verb) : std::u16string(u"open");
    if (verbText != u"open")
        return shellResult(SE_ERR_NOASSOC);
    auto path = utf8(file);
    if (path.empty())
        return shellResult(SE_ERR_FNF);
    if (!isUrl(path)) {
        std::filesystem::path resolved(path);
        if (resolved.is_relative() && directory && *directory)
            resolved = std::filesystem::path(utf8(directory)) / resolved;
        std::error_code error;
        if (!std::filesystem::exists(resolved, error))
            return shellResult(SE_ERR_FNF);
        path = std::filesystem::absolute(resolved, error).string();
    }
    ShellRequest request{verbText, file, 0, 0, path};
    return shellResult(carryOut(request) ? 42 : SE_ERR_NOASSOC);
}

BOOL WinHelpW(HWND, LPCWSTR helpFile, UINT command, ULONG_PTR data)
{
    ShellRequest request{u"help", helpFile ? helpFile : u"", command, data, {}};
    auto path = utf8(helpFile);
    bool topic = command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP;
    QFileInfo info(QString::fromStdString(path));
    if (topic && (info.suffix().compare(u"html", Qt::CaseInsensitive) == 0 ||
                  info.suffix().compare(u"htm", Qt::CaseInsensitive) == 0)) {
        auto url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setFragment(QString::number(data));
        request.m_target = url.toString().toStdString();
    } else if (command != HELP_QUIT && !path.empty()) {
        request.m_target = info.absoluteFilePath().toStdString();
    }
    // Closing the help viewer asks nothing of the desktop.
    if (command == HELP_QUIT) {
        if (auto hook = g_hook.load())
            hook(request);
        return TRUE;
    }
    return carryOut(request) ? TRUE : FALSE;
}
