#pragma once
// Reading and writing the fields of a stream image. Every failure is raised as a ComError: the
// stream's own code and error object, the server's code for an image that ends early, or E_FAIL
// when it is malformed.

#include "platform/com/Bstr.h"
#include "platform/com/Interfaces.h"
#include "platform/persistence/ServerRules.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace persistence {

class StreamReader {
public:
    StreamReader(IStream* stream, const ServerRules& rules) : m_stream(stream), m_rules(rules) { }

    IStream* stream() const { return m_stream; }
    const ServerRules& rules() const { return m_rules; }

    void read(void* data, ULONG size);
    template <class T>
    T read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        read(&value, sizeof value);
        return value;
    }
    // The class identifier and version that open every image; a different class is refused
    // with the server's invalid-format code.
    DWORD readHeader(REFCLSID clsid);
    Bstr readString();
    std::vector<BYTE> readBytes(ULONG count);
    // Refuses a count of items or bytes that the rest of the stream cannot hold, before anything
    // is allocated for it; a stream that cannot tell its size lets every count pass.
    void requireAvailable(ULONGLONG bytes);
    // A list's count: refused beyond the server's largest list, or when the rest of the stream
    // cannot hold that many entries of at least `entryBytes` each.
    DWORD readCount(ULONG entryBytes);

private:
    std::optional<ULONGLONG> remaining() const;

    IStream* m_stream;
    const ServerRules& m_rules;
};

class StreamWriter {
public:
    StreamWriter(IStream* stream, const ServerRules& rules) : m_stream(stream), m_rules(rules) { }

    IStream* stream() const { return m_stream; }
    const ServerRules& rules() const { return m_rules; }

    void write(const void* data, ULONG size);
    template <class T>
    void write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        write(&value, sizeof value);
    }
    void writeHeader(REFCLSID clsid, DWORD version);
    void writeString(BSTR text);

private:
    IStream* m_stream;
    const ServerRules& m_rules;
};

// Children of children are loaded recursively: a depth past the server's deepest real tree is
// refused.
class NestingGuard {
public:
    explicit NestingGuard(const ServerRules& rules);
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

} // namespace persistence
