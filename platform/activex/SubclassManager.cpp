/*
 * Lets sinks see chosen messages of a window by putting subclassProc in place of its window
 * procedure. A table maps each window to its original procedure and its sinks; the first
 * attachment swaps the procedure in, and the last detachment or the window's destruction puts the
 * original back. The table is per thread, so attaching and detaching belong on the thread that
 * owns the window, where its messages arrive.
 */
#include "platform/activex/SubclassManager.h"

#include "platform/com/Unknown.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Attachment {
    UINT message;
    // Held without a reference, so a sink must detach before it is destroyed.
    ISubclass* sink;
};

struct Subclassed {
    WNDPROC original = nullptr;
    std::vector<Attachment> attachments;
};

std::map<HWND, Subclassed>& windows()
{
    thread_local std::map<HWND, Subclassed> table;
    return table;
}

void restore(HWND hwnd)
{
    auto found = windows().find(hwnd);
    if (found == windows().end())
        return;
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    windows().erase(found);
}

// The sinks of the message, held for the call: a sink may detach itself while it runs.
std::vector<ComPtr<ISubclass>> sinksOf(const Subclassed& entry, UINT message)
{
    std::vector<ComPtr<ISubclass>> sinks;
    for (const Attachment& a : entry.attachments) {
        if (a.message == message)
            sinks.emplace_back(a.sink);
    }
    return sinks;
}

LRESULT subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = windows().find(hwnd);
    if (found == windows().end())
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // Copied out because restore, or a sink that detaches itself, may erase the table entry while
    // this call still needs the procedure.
    WNDPROC original = found->second.original;
    // The last message a window gets: the entry goes now, so that a later window with the same
    // handle starts afresh. Sinks are not called for it.
    if (message == WM_NCDESTROY) {
        restore(hwnd);
        return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    auto sinks = sinksOf(found->second, message);
    if (sinks.empty())
        return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
    LRESULT result = 0;
    bool consumed = false;
    bool windowFirst = false;
    for (auto& sink : sinks) {
        // Preprocessing stays in force if the sink doesn't set a response.
        EMsgResponse response = emrPreprocess;
        sink->get_MsgResponse(&response);
        // One consuming sink keeps the message from the window, even if another asks for
        // post-processing.
        consumed = consumed || response == emrConsume;
        windowFirst = windowFirst || response == emrPostProcess;
    }
    if (windowFirst && !consumed)
        result = ::CallWindowProcW(original, hwnd, message, wParam, lParam);
    for (auto& sink : sinks) {
        LRESULT answer = 0;
        sink->WindowProc(hwnd, message, wParam, lParam, &answer);
        // Answers count only when the message is consumed, and then the last sink's answer wins;
        // otherwise the window's own result is returned.
        if (consumed)
            result = answer;
    }
    if (!windowFirst && !consumed)
        result = ::CallWindowProcW(original, hwnd, message, wParam, lParam);
    return result;
}

} // namespace

namespace SubclassManager {

HRESULT AttachMessage(ISubclass* sink, HWND hwnd, UINT message)
{
    if (!sink || !::IsWindow(hwnd))
        return E_INVALIDARG;
    auto found = windows().find(hwnd);
    if (found == windows().end()) {
        Subclassed entry;
        entry.original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProc)));
        found = windows().emplace(hwnd, std::move(entry)).first;
    }
    auto& attachments = found->second.attachments;
    auto same = [&](const Attachment& a) { return a.sink == sink && a.message == message; };
    // Attaching the same pair twice stores it once, so a single detach removes it.
    if (!std::ranges::any_of(attachments, same))
        attachments.push_back({message, sink});
    return S_OK;
}

HRESULT DetachMessage(ISubclass* sink, HWND hwnd, UINT message)
{
    auto found = windows().find(hwnd);
    if (!sink || found == windows().end())
        return E_INVALIDARG;
    auto same = [&](const Attachment& a) { return a.sink == sink && a.message == message; };
    std::erase_if(found->second.attachments, same);
    // Other messages or sinks on the window keep it subclassed; only an empty list brings the
    // original procedure back.
    if (found->second.attachments.empty())
        restore(hwnd);
    return S_OK;
}

bool IsSubclassed(HWND hwnd) { return windows().contains(hwnd); }

} // namespace SubclassManager
