#pragma once
// Values of the older tree layout through a tree file: each read passes the default that the
// layout relies on to tell a missing value, and every failure of the tree file is raised with
// its own error object.

#include "files/HiveFile/HiveFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace transcoder {

class CTreeAccess {
public:
    explicit CTreeAccess(IRegistryFile* tree) : m_tree(tree) { }

    // "parent\name" and "parent\name n" (n in decimal, from 1).
    static std::string Child(std::string_view parent, std::string_view name);
    static std::string Numbered(std::string_view parent, std::string_view name, int n);

    LONG ReadLong(const std::string& path, const char* tag, LONG fallback) const;
    double ReadDouble(const std::string& path, const char* tag, double fallback) const;
    std::string ReadText(const std::string& path, const char* tag) const;
    std::vector<std::uint8_t> ReadBytes(const std::string& path, const char* tag) const;

    void WriteLong(const std::string& path, const char* tag, LONG value) const;
    void WriteDouble(const std::string& path, const char* tag, double value) const;
    void WriteText(const std::string& path, const char* tag, std::string_view value) const;
    void WriteBytes(const std::string& path, const char* tag, const std::vector<std::uint8_t>& value) const;

    IRegistryFile* tree() const { return m_tree; }

private:
    IRegistryFile* m_tree;
};

inline constexpr double kMaxDouble = 1.7976931348623157e308;
inline constexpr LONG kMaxLong = 2147483647;
inline constexpr LONG kMinLong = -2147483647 - 1;

} // namespace transcoder
