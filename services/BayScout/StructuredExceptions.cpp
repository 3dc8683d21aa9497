#include "services/BayScout/StructuredExceptions.h"

#include "services/BayScout/CSEH_Exception.h"
#include "services/BayScout/ExceptionLog.h"

#include <array>
#include <atomic>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace ReraError {
namespace {

constexpr std::array<int, 4> kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// A report that cannot finish (a viewer that stops answering, a lock the fault left held) must
// not keep a broken process alive.
constexpr unsigned kReportSeconds = 30;

struct Translator {
    pthread_t thread{};
    std::array<struct sigaction, kFaultSignals.size()> previous{};
    bool installed = false;
};

Translator g_translator;
std::atomic<bool> g_reporting{false};

std::size_t slotOf(int signal)
{
    for (std::size_t i = 0; i < kFaultSignals.size(); ++i)
        if (kFaultSignals[i] == signal)
            return i;
    return 0;
}

[[noreturn]] void endWith(int signal)
{
    ::signal(signal, SIG_DFL);
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, signal);
    ::raise(signal);
    ::pthread_sigmask(SIG_UNBLOCK, &pending, nullptr);
    ::_exit(128 + signal);
}

void passOn(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& before = g_translator.previous[slotOf(signal)];
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(signal, info, context);
        return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
        return;
    }
    // Ignoring a fault would run the faulting instruction forever.
    endWith(signal);
}

void onFault(int signal, siginfo_t* info, void* context)
{
    if (!::pthread_equal(::pthread_self(), g_translator.thread)) {
        passOn(signal, info, context);
        return;
    }
    if (g_reporting.exchange(true))
        endWith(signal);
    ::alarm(kReportSeconds);
    try {
        TranslateStructuredException(structuredExceptionCode(signal, info ? info->si_code : 0));
    } catch (...) {
        try {
            OnUnexpected();
        } catch (...) {
        }
    }
    endWith(signal);
}

} // namespace

void TranslateStructuredException(DWORD code)
{
    throw CSEH_Exception(code);
}

DWORD structuredExceptionCode(int signal, int signalCode)
{
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005;
    case SIGBUS:
        return signalCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (signalCode) {
        case FPE_INTDIV:
            return 0xC0000094;
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        case FPE_FLTSUB:
            return 0xC000008C;
        default:
            return 0xC0000090;
        }
    default:
        return 0;
    }
}

bool installFaultTranslator()
{
    g_translator.thread = ::pthread_self();
    struct sigaction action {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFaultSignals.size(); ++i)
        if (::sigaction(kFaultSignals[i], &action, &g_translator.previous[i]) != 0)
            return false;
    g_translator.installed = true;
    return true;
}

void removeFaultTranslator()
{
    if (!g_translator.installed)
        return;
    for (std::size_t i = 0; i < kFaultSignals.size(); ++i) {
        struct sigaction current {};
        if (::sigaction(kFaultSignals[i], nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO)
            && current.sa_sigaction == onFault)
            ::sigaction(kFaultSignals[i], &g_translator.previous[i], nullptr);
    }
    g_translator.installed = false;
}

} // namespace ReraError
