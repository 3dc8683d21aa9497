#pragma once
// The library's own use of the tree container: read a plain or delta-chunked tree file, read and
// write values by key path and name, write the plain form. The node model and the body layout
// are the tree file's (files/HiveFile); what differs is kept here: only the plain magic is
// accepted, the version is not examined, chunked bodies are always delta-packed, names and texts
// are single-byte.

#include "files/HiveFile/NodeTree.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CAppRegTree {
public:
    enum Result : std::uint32_t {
        Success = 0,
        BadMagic = 1,
        ReadFailed = 2,
        WriteFailed = 3,
        ChunkTooLong = 5,
    };

    // Replaces the tree with the one stored at the start of file.
    Result Load(std::span<const std::uint8_t> file);
    // The plain form of the tree.
    Result Save(std::vector<std::uint8_t>& file) const;

    std::int32_t GetLong(std::string_view path, std::string_view name, std::int32_t defaultValue, bool create = false);
    double GetDouble(std::string_view path, std::string_view name, double defaultValue, bool create = false);
    // The text cut to maxLength characters; the default (none: empty) when the value is missing.
    std::string GetString(std::string_view path, std::string_view name, const char* defaultText, std::size_t maxLength,
        bool create = false);
    std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view path, std::string_view name);

    void SetLong(std::string_view path, std::string_view name, std::int32_t value);
    void SetDouble(std::string_view path, std::string_view name, double value);
    void SetString(std::string_view path, std::string_view name, std::string_view text);
    void SetBytes(std::string_view path, std::string_view name, std::span<const std::uint8_t> bytes);

    struct Child {
        std::string name;
        std::int32_t kind = 0;
    };
    std::optional<Child> GetChild(std::string_view path, std::size_t index);

private:
    std::optional<std::vector<std::uint8_t>> read(std::string_view path, std::string_view name,
        std::optional<std::span<const std::uint8_t>> defaultBytes, bool create, std::int32_t kind);

    CNodeTree m_tree;
};
