#include "platform/rapi/RapiWire.h"

#include "platform/com/LittleEndian.h"
#include "platform/remote/RemoteChannel.h"

#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace rapi {

namespace {

void putU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

void putText(std::vector<std::uint8_t>& bytes, std::u16string_view text)
{
    putU32(bytes, std::uint32_t(text.size()));
    for (char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
}

// Reads the frame front to back; every read checks the bytes left first.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) { }

    bool u32(std::uint32_t& value)
    {
        if (m_bytes.size() - m_position < 4)
            return false;
        value = readU32(m_bytes, m_position);
        m_position += 4;
        return true;
    }

    bool text(std::u16string& text)
    {
        std::uint32_t units = 0;
        if (!u32(units) || (m_bytes.size() - m_position) / 2 < units)
            return false;
        text.resize(units);
        for (auto& unit : text) {
            unit = char16_t(readU16(m_bytes, m_position));
            m_position += 2;
        }
        return true;
    }

    bool u8(std::uint8_t& value)
    {
        if (m_position >= m_bytes.size())
            return false;
        value = m_bytes[m_position++];
        return true;
    }

    std::vector<std::uint8_t> rest() const { return {m_bytes.begin() + std::ptrdiff_t(m_position), m_bytes.end()}; }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_position = 0;
};

} // namespace

std::vector<std::uint8_t> encodeInvocation(const Invocation& invocation)
{
    std::vector<std::uint8_t> bytes {std::uint8_t(invocation.mode)};
    putText(bytes, invocation.library);
    putText(bytes, invocation.entryPoint);
    bytes.insert(bytes.end(), invocation.request.begin(), invocation.request.end());
    return bytes;
}

bool decodeInvocation(const std::vector<std::uint8_t>& frame, Invocation& invocation)
{
    Reader reader(frame);
    std::uint8_t mode = 0;
    if (!reader.u8(mode) || mode < std::uint8_t(InvokeMode::Block) || mode > std::uint8_t(InvokeMode::Service))
        return false;
    invocation.mode = InvokeMode(mode);
    if (!reader.text(invocation.library) || !reader.text(invocation.entryPoint))
        return false;
    invocation.request = reader.rest();
    return true;
}

std::vector<std::uint8_t> encodeTexts(const std::vector<std::u16string>& texts)
{
    std::vector<std::uint8_t> bytes;
    for (const auto& text : texts)
        putText(bytes, text);
    return bytes;
}

bool decodeTexts(const std::vector<std::uint8_t>& bytes, std::size_t count, std::vector<std::u16string>& texts)
{
    Reader reader(bytes);
    texts.assign(count, {});
    for (auto& text : texts)
        if (!reader.text(text))
            return false;
    return reader.rest().empty();
}

std::vector<std::uint8_t> encodeAnswer(HRESULT result, const std::vector<std::uint8_t>& reply)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 + reply.size());
    putU32(bytes, std::uint32_t(result));
    bytes.insert(bytes.end(), reply.begin(), reply.end());
    return bytes;
}

bool decodeAnswer(const std::vector<std::uint8_t>& frame, HRESULT& result, std::vector<std::uint8_t>& reply)
{
    Reader reader(frame);
    std::uint32_t code = 0;
    if (!reader.u32(code))
        return false;
    result = HRESULT(code);
    reply = reader.rest();
    return true;
}

HRESULT deviceSocketPath(std::u16string_view device, std::filesystem::path& path)
{
    return remote::socketPathOf(u"rapi-device:" + std::u16string(device), path);
}

} // namespace rapi
