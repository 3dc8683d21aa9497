/*
 * Registers an application with the running shell and turns the shell's later messages into
 * events. RegisterApplication creates a hidden message window and sends its handle with the
 * ticket; the shell then addresses that window, and ticketProc finds the object through the
 * window's user data. Window and object are therefore tied together: the pointer is set once the
 * window exists and cleared before it is destroyed.
 */
#include "platform/shell/CShellAppRegistry.h"

#include "platform/com/ComObject.h"
#include "platform/shell/CLaunchTicketAnswer.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/win/WinApi.h"

namespace {

constexpr const char16_t* kTicketClass = u"ReraLaunchTicket";

const MessageTable& messageTable()
{
    static const MessageTable table{
        {static_cast<DWORD>(LAUNCHTICKET_E_NOSHELL), "No shell runs to register the application with."},
        {static_cast<DWORD>(LAUNCHTICKET_E_REFUSED), "The shell did not accept the application's registration."},
    };
    return table;
}

} // namespace

ServerModule& CShellAppRegistry::serverModule()
{
    static ServerModule module;
    return module;
}

const ErrorSource& CShellAppRegistry::errorSource()
{
    static const ErrorSource source{CLSID_ShellAppRegistry, &messageTable()};
    return source;
}

// Clears the pointer first, because DestroyWindow sends messages to ticketProc, which must not
// reach an object that is going away.
void CShellAppRegistry::finalRelease()
{
    if (m_ticket && IsWindow(m_ticket)) {
        SetWindowLongPtrW(m_ticket, GWLP_USERDATA, 0);
        DestroyWindow(m_ticket);
    }
    m_ticket = nullptr;
}

// Errors thrown inside the frame come back as the method's HRESULT. The window has to exist before
// the send, since its handle travels as the sender in wParam.
HRESULT CShellAppRegistry::RegisterApplication(LONG AppId, LONG WindowHandle)
{
    return methodFrame(this, IShellAppRegistry::iid, [&] {
        const HWND shellWindow = shell::FindRegisteredShellWindow();
        if (!shellWindow)
            throwError(LAUNCHTICKET_E_NOSHELL);
        ensureTicketWindow();
        const shell::Ticket ticket{AppId, static_cast<std::uint32_t>(WindowHandle)};
        auto record = shell::BuildTicketRecord(ticket);
        COPYDATASTRUCT data{shell::kTicketDataCode, static_cast<DWORD>(record.size()), record.data()};
        DWORD_PTR answer = 0;
        // Waits at most 5000 milliseconds, and gives up early on a hung shell, so the calling
        // program is not blocked for good. The record is a local that need only live until the
        // send returns.
        const bool sent = SendMessageTimeoutW(shellWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(m_ticket),
                              reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &answer)
            != 0;
        // Only an answer of exactly 1 counts as accepted; a timeout is reported as a refusal too.
        if (!sent || answer != 1)
            throwError(LAUNCHTICKET_E_REFUSED);
    });
}

void CShellAppRegistry::ensureTicketWindow()
{
    if (m_ticket)
        return;
    // The window class is registered once per process, on first use, and the outcome is kept for
    // later objects.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &CShellAppRegistry::ticketProc;
        windowClass.lpszClassName = kTicketClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (registered)
        m_ticket = CreateWindowExW(0, kTicketClass, u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!m_ticket)
        throwError(E_OUTOFMEMORY);
    shell::RegisteredTicketMessages();
    // Messages sent while the window was being created found no pointer and got default handling.
    SetWindowLongPtrW(m_ticket, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CShellAppRegistry::ticketProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null before ensureTicketWindow has finished and after finalRelease has begun.
    auto* self = reinterpret_cast<CShellAppRegistry*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto& messages = shell::RegisteredTicketMessages();
    if (!self || (message != messages.queryEndSession && message != messages.lockoutMode))
        return DefWindowProcW(window, message, wParam, lParam);
    // A sink may drop the program's last reference while it handles the event.
    ComPtr<IShellAppRegistry> keep(static_cast<IShellAppRegistry*>(self));
    if (message == messages.lockoutMode) {
        // The mode travels in wParam; the 1 returned below tells the shell the message was
        // handled.
        self->Fire_LockoutMode(static_cast<LONG>(wParam));
        return 1;
    }
    return self->askEndSession();
}

// Sinks run before Fire_QueryEndSession returns, so the answer can be read right after it. With no
// sink, or none that calls SetAnswer, the result is 0; if several call it, the last one decides.
LRESULT CShellAppRegistry::askEndSession()
{
    auto answer = ComObject<CLaunchTicketAnswer>::make();
    Fire_QueryEndSession(static_cast<IDispatch*>(static_cast<IScaleShifter*>(answer.get())));
    return answer->agreed() ? 1 : 0;
}
