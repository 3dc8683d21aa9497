// reg add KEY /v NAME /d TEXT   writes a string value (the key made as needed)
// reg query KEY /v NAME         prints a string value
//
// KEY begins with its root: HKLM, HKCU or HKCR (or their long names). The registry is the one the
// programs of this build use (DUVE_REGISTRY_DIR). Exit codes: 0 done, 1 the value was not found or
// could not be written, 2 wrong usage.

#include "platform/registry/RegistryHelpers.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsageText = "usage: reg add KEY /v NAME /d TEXT   write a string value\n"
                                   "       reg query KEY /v NAME         print a string value\n"
                                   "KEY begins with HKLM, HKCU or HKCR, as HKLM\\Software\\Rera\n";

int usage()
{
    std::fputs(kUsageText, stderr);
    return 2;
}

struct Key {
    HKEY root = nullptr;
    std::string path;
};

std::optional<Key> keyOf(std::string_view text)
{
    static const std::map<std::string_view, HKEY> roots = {
        {"HKLM", HKEY_LOCAL_MACHINE}, {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKCU", HKEY_CURRENT_USER}, {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKCR", HKEY_CLASSES_ROOT}, {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}};
    const auto slash = text.find('\\');
    const auto root = roots.find(text.substr(0, slash));
    if (root == roots.end())
        return std::nullopt;
    return Key{root->second, slash == std::string_view::npos ? std::string() : std::string(text.substr(slash + 1))};
}

// The word after each switch ("/v", "/d"); nothing when a switch is unknown or lacks its word.
std::optional<std::map<std::string, std::string>> switchesOf(const std::vector<std::string>& words)
{
    std::map<std::string, std::string> switches;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        if ((words[i] != "/v" && words[i] != "/d") || i + 1 >= words.size())
            return std::nullopt;
        switches[words[i]] = words[i + 1];
    }
    return switches;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    const auto key = keyOf(argv[2]);
    const auto switches = switchesOf(std::vector<std::string>(argv + 3, argv + argc));
    if (!key || !switches || !switches->contains("/v"))
        return usage();
    const std::string& name = switches->at("/v");
    if (command == "add" && switches->contains("/d")) {
        if (registry::writeString(key->root, key->path, name, switches->at("/d")) != ERROR_SUCCESS) {
            std::fprintf(stderr, "reg: %s cannot be written\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (command == "query" && !switches->contains("/d")) {
        const auto value = registry::readString(key->root, key->path, name);
        if (!value) {
            std::fprintf(stderr, "reg: %s has no value %s\n", argv[2], name.c_str());
            return 1;
        }
        std::printf("%s\n", value->c_str());
        return 0;
    }
    return usage();
}
