#pragma once
// UTF-8 conveniences over the registry calls. Paths use '\' between key names, as on Windows;
// an empty value name is the key's default value.
// Paths, names and text that are not well-formed UTF-8 are refused
// (ERROR_NO_UNICODE_TRANSLATION), and reads of such names find nothing.

#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// Points the registry at another folder (tests use a temporary one); open handles keep their
// paths and read the new folder's hives from then on.
void setRootFolder(const std::filesystem::path& folder);
std::filesystem::path rootFolder();

// REG_SZ or REG_EXPAND_SZ (unexpanded) text up to its first NUL; nothing when the value is
// missing or of another type.
std::optional<std::string> readString(HKEY root, std::string_view path, std::string_view name = {});
std::optional<DWORD> readDword(HKEY root, std::string_view path, std::string_view name = {});

// These create the key and any missing parents.
LONG createKey(HKEY root, std::string_view path);
LONG writeString(HKEY root, std::string_view path, std::string_view name, std::string_view value);
LONG writeDword(HKEY root, std::string_view path, std::string_view name, DWORD value);

bool keyExists(HKEY root, std::string_view path);
bool valueExists(HKEY root, std::string_view path, std::string_view name = {});
// ERROR_SUCCESS also when there was nothing to delete.
LONG deleteTree(HKEY root, std::string_view path);
LONG deleteValue(HKEY root, std::string_view path, std::string_view name);

std::vector<std::string> subKeyNames(HKEY root, std::string_view path);
std::vector<std::string> valueNames(HKEY root, std::string_view path);

} // namespace registry
