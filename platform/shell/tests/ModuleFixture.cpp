// A module program for the shell's tests, meeting the shell as module programs do: it finds the
// shell (the registered class and title, else every top-level window asked), announces itself,
// reports its status, registers under "/RUNAPPID:" with the shell's application registry, and
// answers the shell's questions and close requests. What it hears it writes as "module ..." lines.
//   shell-module-fixture SLOT:n [/DUVE:n/] [/RUNAPPID:n]

#include "platform/shell/LaunchTicket.h"
#include "platform/shell/LaunchTicketDispids.h"
#include "platform/shell/ShellProtocol.h"

#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// The window procedure gets no context of its own, so it shares the frame, the shell and the slot
// with main through these. g_shell stays null until a shell is found.
HWND g_frame = nullptr;
HWND g_shell = nullptr;
WPARAM g_slot = 0;

void say(const std::string& line)
{
    // std::endl flushes every line, so a reader on the other end of a pipe sees it while the
    // program still runs.
    std::cout << "module " << line << std::endl;
}

// The number after an option such as "SLOT:" in the arguments, or 0.
long optionValue(int argc, char** argv, const std::string& option)
{
    // The first match wins, and strtol stops at the first non-digit, so "/DUVE:7/" gives 7.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with(option))
            return std::strtol(argument.c_str() + option.size(), nullptr, 10);
    }
    return 0;
}

// The reverse of the shell's discovery: a non-zero answer is taken as the shell's handle. The
// enumeration goes on, so the last window to answer wins.
BOOL askForShell(HWND candidate, LPARAM)
{
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(candidate, shell::RegisteredMessages().checkForShell, 0, reinterpret_cast<LPARAM>(g_frame),
            SMTO_ABORTIFHUNG, 5000, &answer)
        && answer)
        g_shell = reinterpret_cast<HWND>(answer);
    return TRUE;
}

void findShell()
{
    const auto& messages = shell::RegisteredMessages();
    if (HWND registered = shell::FindRegisteredShellWindow()) {
        g_shell = registered;
        DWORD_PTR ignored = 0;
        // The shell is already known, so the reply is ignored. The message is still needed, as it
        // carries the frame's handle and puts this program on the shell's list.
        SendMessageTimeoutW(g_shell, messages.checkForShell, 0, reinterpret_cast<LPARAM>(g_frame), SMTO_ABORTIFHUNG,
            5000, &ignored);
        return;
    }
    EnumWindows(&askForShell, 0);
}

LRESULT frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto& messages = shell::RegisteredMessages();
    // The asker passes its own window in lParam, and only the asked window's own handle counts as
    // a yes.
    if (message == messages.checkForApplication) {
        g_shell = reinterpret_cast<HWND>(lParam);
        return reinterpret_cast<LRESULT>(window);
    }
    // askForShell also reaches this program's own frame. Answering 0 keeps it from taking itself
    // for the shell.
    if (message == messages.checkForShell)
        return 0;
    if (message == messages.generalCommunicationNotify) {
        if (wParam == shell::kNotifyClose)
            PostMessageW(window, WM_CLOSE, 0, 0);
        return 1;
    }
    switch (message) {
    case shell::kSlotQueryMessage:
        // The reply reuses the question's number, with the slot in wParam.
        PostMessageW(g_shell, shell::kSlotQueryMessage, g_slot, 0);
        return 1;
    case shell::kCloseMessage:
    case shell::kCloseRequestMessage:
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 1;
    case shell::kLockoutMessage:
        say("lockout " + std::to_string(wParam));
        return 0;
    case WM_CLOSE:
        // Posted before DestroyWindow, while the slot and the shell are at hand; WM_DESTROY then
        // follows from within that call.
        PostMessageW(g_shell, shell::kLeavingMessage, g_slot, 1);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // Sent, not posted, so the shell has handled the notice before the loop is told to quit.
        SendMessageW(g_shell, messages.generalCommunicationNotify, shell::kNotifyLeaving, reinterpret_cast<LPARAM>(window));
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    g_slot = static_cast<WPARAM>(optionValue(argc, argv, "SLOT:"));
    const long duve = optionValue(argc, argv, "/DUVE:");
    const long appId = optionValue(argc, argv, "/RUNAPPID:");
    shell::RegisteredMessages();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &frameProc;
    windowClass.lpszClassName = u"DuveModuleFixture";
    RegisterClassW(&windowClass);
    // The frame must exist before findShell, which hands its handle to the shell as the program's
    // address.
    g_frame = CreateWindowExW(0, u"DuveModuleFixture", u"Module", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
        nullptr, nullptr);
    findShell();
    if (!g_shell) {
        say("no shell");
        return 1;
    }
    say("found the shell");
    // The descriptor below only points at this record, so it must stay alive until SendMessageW
    // returns.
    auto record = shell::BuildStatusRecord("Application ready.", static_cast<std::int32_t>(duve));
    COPYDATASTRUCT data{shell::kStatusDataCode, static_cast<DWORD>(record.size()), record.data()};
    say("status answered " + std::to_string(SendMessageW(g_shell, WM_COPYDATA, reinterpret_cast<WPARAM>(g_frame),
                                 reinterpret_cast<LPARAM>(&data))));

    // Declared outside the block so that the registry, the sink and their connection last through
    // the message loop.
    ComPtr<IShellAppRegistry> registry;
    ComPtr<DispatchSink<_ILaunchTicketEvents>> sink;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    // A missing option and "/RUNAPPID:0" both give 0, and the program then runs without
    // registering.
    if (appId != 0) {
        ComPtr<IConnectionPointContainer> container;
        HRESULT hr = CoCreateInstance(CLSID_ShellAppRegistry, nullptr, CLSCTX_ALL, IShellAppRegistry::iid,
            registry.putVoid());
        // Each later step runs only if hr still holds success, so a failure anywhere skips the
        // rest and ends in "registration failed".
        if (SUCCEEDED(hr)) {
            sink = DispatchSink<_ILaunchTicketEvents>::create();
            sink->on(dispid::_ILaunchTicketEvents::LockoutMode,
                [](const EventArgs& args) { say("lockout-mode " + std::to_string(args.toLong(0))); });
            sink->on(dispid::_ILaunchTicketEvents::QueryEndSession, [](const EventArgs& args) {
                ComPtr<IScaleShifter> answer;
                if (args[0].vt == VT_DISPATCH && args[0].pdispVal
                    && SUCCEEDED(args[0].pdispVal->QueryInterface(IScaleShifter::iid, answer.putVoid())))
                    answer->SetAnswer(VARIANT_TRUE);
                say("agreed to end the session");
            });
            hr = registry->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
        }
        if (SUCCEEDED(hr))
            hr = container->FindConnectionPoint(_ILaunchTicketEvents::iid, point.put());
        // The sink is connected before registering, because the shell may queue its starting
        // lockout mode during the registration itself.
        if (SUCCEEDED(hr))
            hr = point->Advise(static_cast<IDispatch*>(sink.get()), &cookie);
        // The ticket record has 32 bits for the window, so the handle is narrowed to fit.
        if (SUCCEEDED(hr))
            hr = registry->RegisterApplication(appId, static_cast<LONG>(reinterpret_cast<ULONG_PTR>(g_frame)));
        say(SUCCEEDED(hr) ? "registered" : "registration failed");
    }

    MSG message{};
    // Ends on 0, which PostQuitMessage causes, and also on -1, the error result.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    // Null when no identifier was given or the connection point was not reached.
    if (point)
        point->Unadvise(cookie);
    say("ended");
    return 0;
}
