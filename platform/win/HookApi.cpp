// Hook chains: one per kind for each thread, and one per kind for the process (thread 0). A call
// runs over a copy of the chain taken when it starts, so that a hook may unhook itself, or add
// another, while it runs; a removed hook is skipped from then on.

#include "platform/win/HookApi.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct InstalledHook {
    HHOOK m_handle = nullptr;
    int m_kind = 0;
    DWORD m_thread = 0;
    HOOKPROC m_proc = nullptr;
    bool m_removed = false;
};
using InstalledHooks = std::vector<std::shared_ptr<InstalledHook>>;

struct HookChains {
    std::mutex m_mutex;
    // By thread (0: the process), newest first.
    std::map<DWORD, InstalledHooks> m_chains;
    std::uintptr_t m_next = 1;
};

HookChains& hookChains()
{
    static HookChains chains;
    return chains;
}

// One running chain on this thread: where its copy has got to.
struct RunningChain {
    int m_kind = 0;
    InstalledHooks m_hooks;
    std::size_t m_next = 0;
};
thread_local std::vector<RunningChain*> t_calls;

constexpr int kHookKinds[] = {WH_MSGFILTER, WH_KEYBOARD, WH_GETMESSAGE, WH_CALLWNDPROC,
                          WH_CBT,       WH_MOUSE,    WH_CALLWNDPROCRET, WH_FOREGROUNDIDLE};

InstalledHooks hooksOf(int kind)
{
    InstalledHooks hooks;
    auto& hookTable = hookChains();
    std::lock_guard lock(hookTable.m_mutex);
    for (DWORD thread : {GetCurrentThreadId(), DWORD{0}}) {
        auto chain = hookTable.m_chains.find(thread);
        if (chain == hookTable.m_chains.end())
            continue;
        for (const auto& hook : chain->second) {
            if (hook->m_kind == kind)
                hooks.push_back(hook);
        }
    }
    return hooks;
}

bool isUnhooked(const InstalledHook& hook)
{
    std::lock_guard lock(hookChains().m_mutex);
    return hook.m_removed;
}

LRESULT callNextOf(RunningChain& call, int code, WPARAM wParam, LPARAM lParam)
{
    while (call.m_next < call.m_hooks.size()) {
        auto hook = call.m_hooks[call.m_next++];
        if (!isUnhooked(*hook))
            return hook->m_proc(code, wParam, lParam);
    }
    return 0;
}

} // namespace

namespace win {

bool hasHooks(int kind)
{
    return !hooksOf(kind).empty();
}

// A hook that causes what it watches (a CBT hook creating a window) is not called again for it.
LRESULT callHooks(int kind, int code, WPARAM wParam, LPARAM lParam)
{
    bool running = std::any_of(t_calls.begin(), t_calls.end(), [&](const RunningChain* call) { return call->m_kind == kind; });
    if (running)
        return 0;
    RunningChain call{kind, hooksOf(kind), 0};
    if (call.m_hooks.empty())
        return 0;
    t_calls.push_back(&call);
    auto result = callNextOf(call, code, wParam, lParam);
    t_calls.pop_back();
    return result;
}

} // namespace win

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (std::find(std::begin(kHookKinds), std::end(kHookKinds), kind) == std::end(kHookKinds)) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    auto& hookTable = hookChains();
    std::lock_guard lock(hookTable.m_mutex);
    auto hook = std::make_shared<InstalledHook>();
    hook->m_handle = reinterpret_cast<HHOOK>(hookTable.m_next++);
    hook->m_kind = kind;
    hook->m_thread = threadId;
    hook->m_proc = proc;
    auto& chain = hookTable.m_chains[threadId];
    chain.insert(chain.begin(), hook);
    return hook->m_handle;
}

HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId)
{
    return SetWindowsHookExW(kind, proc, module, threadId);
}

BOOL UnhookWindowsHookEx(HHOOK handle)
{
    auto& hookTable = hookChains();
    std::lock_guard lock(hookTable.m_mutex);
    for (auto& [thread, chain] : hookTable.m_chains) {
        auto found = std::find_if(chain.begin(), chain.end(), [&](const auto& hook) { return hook->m_handle == handle; });
        if (found == chain.end())
            continue;
        (*found)->m_removed = true;
        chain.erase(found);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam)
{
    if (t_calls.empty())
        return 0;
    return callNextOf(*t_calls.back(), code, wParam, lParam);
}

BOOL CallMsgFilterW(MSG* msg, int code)
{
    if (!msg)
        return FALSE;
    return win::callHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
