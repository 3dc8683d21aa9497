#pragma once
// The engine's failures: COM errors raised with the server's message texts, their completion when
// a worker thread catches them, and their delivery as module events. Every engine thread runs its
// body inside RunWorkerThread, so that no failure leaves a thread.

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "platform/com/ErrorInfo.h"

#include <functional>
#include <string>
#include <utility>

namespace module_orcad {

class CEventQueue;

// The engine's own status codes (the server's message table holds their texts).
namespace engine_error {
inline constexpr HRESULT kDeviceError = hresultOf(0xC0047000);
inline constexpr HRESULT kWavelengthNotFound = hresultOf(0xC0047001);
inline constexpr HRESULT kPulseNotFound = hresultOf(0xC0047002);
inline constexpr HRESULT kGainModeNotFound = hresultOf(0xC0047003);
inline constexpr HRESULT kTzNotFound = hresultOf(0xC0047004);
inline constexpr HRESULT kVampNotFound = hresultOf(0xC0047005);
inline constexpr HRESULT kFresnelNotFound = hresultOf(0xC0047006);
inline constexpr HRESULT kApdNotFound = hresultOf(0xC0047007);
inline constexpr HRESULT kAcquisitionDataNotFound = hresultOf(0xC0047008);
inline constexpr HRESULT kRangeTooLong = hresultOf(0xC0047009);
inline constexpr HRESULT kInitializing = hresultOf(0xC004700A);
inline constexpr HRESULT kDefective = hresultOf(0xC004700B);
inline constexpr HRESULT kNotInitialized = hresultOf(0xC004700C);
inline constexpr HRESULT kDisconnected = hresultOf(0xC004700D);
inline constexpr HRESULT kBusy = hresultOf(0xC004700E);
inline constexpr HRESULT kAlreadyInitialized = hresultOf(0xC004700F);
inline constexpr HRESULT kDataReadyTimeout = hresultOf(0xC0047010);
inline constexpr HRESULT kRangeTooShort = hresultOf(0xC0047011);
inline constexpr HRESULT kApdGainNotFound = hresultOf(0xC0047012);
inline constexpr HRESULT kNoTemperatureCalibration = hresultOf(0xC0047013);
inline constexpr HRESULT kChainOffsetLiveFiber = hresultOf(0xC0047014);
inline constexpr HRESULT kDetectorOffsetLiveFiber = hresultOf(0xC0047015);
inline constexpr HRESULT kLiveFiber = hresultOf(0xC0047016);
inline constexpr HRESULT kDutyCycleTooHigh = hresultOf(0xC0047017);
inline constexpr HRESULT kThreadQuitTimeout = hresultOf(0xC0047018);
inline constexpr HRESULT kInvalidPulsorPosition = hresultOf(0xC0047019);
inline constexpr HRESULT kNoVfl = hresultOf(0xC004701A);
inline constexpr HRESULT kApdTemperatureTimeout = hresultOf(0xC004701B);
inline constexpr HRESULT kIdenticalOffsets = hresultOf(0xC004701C);
inline constexpr HRESULT kPulseTooWide = hresultOf(0xC004701D);
inline constexpr HRESULT kCalibrationCorrupt = hresultOf(0xC004701E);
inline constexpr HRESULT kInvalidModule = hresultOf(0xC004701F);
inline constexpr HRESULT kApdTemperatureOutOfRange = hresultOf(0xC0047020);
inline constexpr HRESULT kFifoTimeout = hresultOf(0xC0047021);
inline constexpr HRESULT kEepromFull = hresultOf(0xC0047022);
inline constexpr HRESULT kCommunicationTest = hresultOf(0xC0047023);
inline constexpr HRESULT kApdGainTooHigh = hresultOf(0xC0047024);
inline constexpr HRESULT kTooFewOffsetSamples = hresultOf(0xC0047025);
inline constexpr HRESULT kTraceMemoryTooSmall = hresultOf(0xC0047026);
inline constexpr HRESULT kUnreadableVersion = hresultOf(0xC0047027);
inline constexpr HRESULT kMemoryTest = hresultOf(0xC0047028);
inline constexpr HRESULT kApdTemperatureRequestNotSet = hresultOf(0xC0047029);
inline constexpr HRESULT kDitherDacOutOfRange = hresultOf(0xC004702A);
inline constexpr HRESULT kLaserDitherOutOfRange = hresultOf(0xC004702B);
inline constexpr HRESULT kPulsorNotFound = hresultOf(0xC004702C);
inline constexpr HRESULT kApdTemperatureSlew = hresultOf(0xC004702D);
inline constexpr HRESULT kRegisterTest = hresultOf(0xC004702E);
inline constexpr HRESULT kUnwritableVersion = hresultOf(0xC004702F);
inline constexpr HRESULT kUnwritableTable = hresultOf(0xC0047030);
inline constexpr HRESULT kNotEnoughPower = hresultOf(0xC0047033);
inline constexpr HRESULT kNotConnected = hresultOf(0xC0047035);
inline constexpr HRESULT kDitherDacTriState = hresultOf(0xC0047036);
} // namespace engine_error

// Raises HRESULT_FROM_WIN32 of the error with the inserts (the failing call's text); 0 returns.
template <class... Inserts>
void ThrowLastError(DWORD win32Error, Inserts&&... inserts)
{
    if (win32Error == 0)
        return;
    ThrowError(static_cast<HRESULT>(0x80070000u | (win32Error & 0xFFFFu)), std::forward<Inserts>(inserts)...);
}

// A failure of the standard library's thread or synchronisation calls, raised as ThrowLastError
// with the call's text.
[[noreturn]] void ThrowSystemFailure(const std::string& call);

// The same error as ThrowError without raising it, with a source and interface when given.
ComError MakeComError(const std::u16string& source, REFIID iid, HRESULT code, MessageInserts inserts = {});

// A copy of a caught error whose error object is completed: source (the class's ProgID, or its
// identity as text), interface and description.
ComError MakeComErrorInfo(const ComError& caught, REFCLSID clsid, REFIID iid);

// Posts a worker thread's error: a live-fibre error without a source as LiveFiberDetected, any
// other as an Error event named after the thread.
void PostError(CEventQueue& queue, const std::string& name, const ComError& error);

// The frame of every engine thread named "ModuleOrcaD: " + name: the body's failures become
// events. Returns the thread's exit code: 0, or the failure's HRESULT.
HRESULT RunWorkerThread(CEventQueue& queue, const std::string& name, const std::function<void()>& body);

// "%G" of a double, as the message inserts of measured values carry it.
std::string FormatG(double value);

} // namespace module_orcad
