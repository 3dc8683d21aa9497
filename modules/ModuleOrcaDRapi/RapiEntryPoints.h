#pragma once
// The "Rapi_" entry points of the device agent, as the remote module class uses them: one row per
// member and entry point (RapiOperations.def), with the request and reply layouts, how the reply
// becomes the member's result and which server versions use it. The class encodes requests and
// decodes replies through these rows; the agent decodes requests and encodes replies through the
// same rows. No COM class and no window code here, so that the agent links it alone.

#include "modules/ModuleOrcaDRapi/RapiLayouts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace module_orcad::rapi {

// The library every entry point lives in.
inline constexpr char16_t kServerName[] = u"DeviceAgent";

// How a reply becomes the member's result.
enum class Conversion : std::uint8_t {
    None,      // the reply is not read (a reply buffer that comes anyway is released)
    OnSOk,     // converted only when the invocation returned exactly S_OK
    OnSuccess, // converted on any success code
    Straight,  // copied into the caller's result, at most its width, before the result is looked at
    Always,    // written whatever the invocation returned (false or 0 without a reply)
};

enum Quirk : std::uint8_t {
    NoQuirk = 0,
    NoLock = 1,          // invoked without the object lock
    Refreshes = 2,       // a successful invocation is followed by the refresh of the acquisition values
    SetsRefreshFlag = 4, // sets the module-data refresh flag whatever the invocation returned
    NoErrorObject = 8,   // a failure comes back as the result, without an error object
    WholeReply = 16,     // the result is written only when the reply has the layout's full size
    StreamMode = 32,     // invoked in stream mode
};

struct RapiOperation {
    std::u16string_view entryPoint;
    std::string_view interfaceName; // the interface an error object names
    std::string_view member;
    WireLayout request;
    WireLayout reply;
    Conversion conversion = Conversion::None;
    std::uint16_t fromVersion = 0; // 0: every server version
    std::uint16_t belowVersion = 0; // 0: no upper limit
    std::uint8_t quirks = NoQuirk;

    bool has(Quirk quirk) const { return (quirks & quirk) != 0; }
    // Whether a server of that version is invoked for the row.
    bool servedBy(std::uint16_t serverVersion) const
    {
        return serverVersion >= fromVersion && (belowVersion == 0 || serverVersion < belowVersion);
    }
};

enum class Op : std::uint16_t {
#define RAPI_OPERATION(Id, EntryPoint, Interface, Member, Request, Reply, Conv, From, Below, Quirks) Id,
#include "modules/ModuleOrcaDRapi/RapiOperations.def"
#undef RAPI_OPERATION
};

// Every row, in the order of Op.
std::span<const RapiOperation> operations();
const RapiOperation& operation(Op op);
// The rows of an entry point (one per member it serves); empty for a name the table lacks.
std::vector<const RapiOperation*> operationsOf(std::u16string_view entryPoint);
// Every distinct entry point name, in table order.
std::vector<std::u16string_view> entryPointNames();

// The request of "Rapi_SavePgrFile": the device file's name in 1000 UTF-16 code units from
// offset 0, then the fields of the layout.
inline constexpr char16_t kPgrFileName[] = u"RapiPgrFile.tmp";
std::vector<std::uint8_t> encodeSavePgrFile(std::u16string_view fileName, std::int32_t moduleId, bool overwrite);
// The file name up to its terminator (at most 1000 code units).
std::u16string decodeSavePgrFileName(std::span<const std::uint8_t> request);

// Device registry texts read when the connection opens.
inline constexpr char16_t kDeviceRegistryKey[] = u"SOFTWARE\\DUVE";
inline constexpr char16_t kCpuPcbKey[] = u"CpuPcb";
inline constexpr char16_t kPowerMeterKey[] = u"PowerMeter";
inline constexpr char16_t kVersionValue[] = u"Version";
inline constexpr char16_t kSerialNumberValue[] = u"SerialNumber";

// Codes of the notification stream: a u32 code, then its payload.
enum class Notification : std::uint32_t {
    Error = 0, // i32 error code
    InitDone = 1,
    FirstConnectorCheckStarted = 2,
    FirstConnectorCheckFailed = 3,
    FirstConnectorCheckPass = 4,
    AcquisitionStarted = 5,
    AcquisitionIsReady = 6,
    AcquisitionCompleted = 7,
    AutoSettingsStarted = 8,
    AutoSettingsCompleted = 9, // f64 range, f64 pulse, i32 time
    AutoSettingsAborted = 10,
    LiveFiberDetected = 11,
    Close = 18, // desktop to device
    KeepAlive = 19, // nothing is fired
};

// The bytes of one message of the notification stream.
std::vector<std::uint8_t> encodeNotification(Notification code);
std::vector<std::uint8_t> encodeErrorNotification(std::int32_t errorCode);
std::vector<std::uint8_t> encodeAutoSettingsCompleted(double range, double pulse, std::int32_t time);

// Module engine states as "Rapi_GetModuleState" and "Rapi_GetAcquisitionState" answer them.
namespace engine_state {
inline constexpr std::int32_t kIdle = 0;
inline constexpr std::int32_t kInitializing = 1;
inline constexpr std::int32_t kDefective = 2;
inline constexpr std::int32_t kNotInitialized = 3;
inline constexpr std::int32_t kDisconnected = 4;
inline constexpr std::int32_t kAcquiring = 5;
inline constexpr std::int32_t kSource = 6;
inline constexpr std::int32_t kFirstConnectorCheck = 7;
inline constexpr std::int32_t kAutoSettings = 8;
inline constexpr std::int32_t kEepromWrite = 9;
} // namespace engine_state

} // namespace module_orcad::rapi
