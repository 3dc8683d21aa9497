/*
 * Holds the operation table and the few encodings that a plain layout cannot express. The table is
 * expanded from the same list as the Op enumeration, so an Op value is the index of its row.
 * Lookups by name walk the table, since one entry point can serve several members. The message
 * encoders write the notification code first and append the payload directly behind it.
 */
#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace module_orcad::rapi {

namespace {

using namespace layouts;

// Rows are not matched by name at run time: operation() indexes this array with the Op value,
// which holds only while both expansions read the same list in the same order.
constexpr RapiOperation kOperations[] = {
#define RAPI_OPERATION(Id, EntryPoint, Interface, Member, Request, Reply, Conv, From, Below, Quirks)          \
    RapiOperation {EntryPoint, Interface, Member, Request, Reply, Conversion::Conv, From, Below, Quirks},
#include "modules/ModuleOrcaDRapi/RapiOperations.def"
#undef RAPI_OPERATION
};

// 1000 units of 2 bytes fill offsets 0 to 1999, and the ModuleId field of kSavePgrFile starts at
// 2000.
constexpr std::size_t kPgrNameUnits = 1000;

void appendBytes(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

} // namespace

std::span<const RapiOperation> operations()
{
    return kOperations;
}

const RapiOperation& operation(Op op)
{
    return kOperations[static_cast<std::size_t>(op)];
}

std::vector<const RapiOperation*> operationsOf(std::u16string_view entryPoint)
{
    std::vector<const RapiOperation*> rows;
    for (const auto& row : kOperations) {
        if (row.entryPoint == entryPoint)
            rows.push_back(&row);
    }
    return rows;
}

std::vector<std::u16string_view> entryPointNames()
{
    std::vector<std::u16string_view> names;
    // The search through the names already collected keeps table order, which sorting would lose.
    for (const auto& row : kOperations) {
        if (std::find(names.begin(), names.end(), row.entryPoint) == names.end())
            names.push_back(row.entryPoint);
    }
    return names;
}

std::vector<std::uint8_t> encodeSavePgrFile(std::u16string_view fileName, std::int32_t moduleId, bool overwrite)
{
    auto request = encode(kSavePgrFile, {std::int64_t {moduleId}, std::int64_t {overwrite ? 1 : 0}});
    // At most 999 units are copied, so the last one stays zero and terminates the name. A name of
    // 1200 units is cut to 999.
    const auto units = std::min(fileName.size(), kPgrNameUnits - 1);
    std::memcpy(request.data(), fileName.data(), units * sizeof(char16_t));
    return request;
}

std::u16string decodeSavePgrFileName(std::span<const std::uint8_t> request)
{
    std::u16string name;
    // A request shorter than the name area is read only as far as it goes; an odd last byte is
    // ignored.
    const auto units = std::min(request.size() / sizeof(char16_t), kPgrNameUnits);
    for (std::size_t i = 0; i < units; ++i) {
        char16_t unit = 0;
        // Copied bytewise, as the request has no guaranteed alignment for char16_t.
        std::memcpy(&unit, request.data() + i * sizeof(char16_t), sizeof unit);
        if (unit == 0)
            break;
        name.push_back(unit);
    }
    return name;
}

std::vector<std::uint8_t> encodeNotification(Notification code)
{
    return encode(kNotificationCode, {std::int64_t {static_cast<std::uint32_t>(code)}});
}

std::vector<std::uint8_t> encodeErrorNotification(std::int32_t errorCode)
{
    auto bytes = encodeNotification(Notification::Error);
    appendBytes(bytes, bytesOf(WireType::I32, std::int64_t {errorCode}));
    return bytes;
}

std::vector<std::uint8_t> encodeAutoSettingsCompleted(double range, double pulse, std::int32_t time)
{
    auto bytes = encodeNotification(Notification::AutoSettingsCompleted);
    // The payload follows the 4-byte code without padding: range at offset 4, pulse at 12 and time
    // at 20, 24 bytes in all.
    appendBytes(bytes, encode(kAutoSettingsCompleted, {range, pulse, std::int64_t {time}}));
    return bytes;
}

} // namespace module_orcad::rapi
