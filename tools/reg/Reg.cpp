// reg add KEY /v NAME /d TEXT   writes a string value (the key made as needed)
// reg query KEY /v NAME         prints a string value
//
// KEY begins with its root: HKLM, HKCU or HKCR (or their long names). The registry is the one the
// programs of this build use (DUVE_REGISTRY_DIR). The tools' conventions: --help, exit code 1 when
// the value was not found or could not be written, or a key, name or text is not UTF-8, 2 for
// wrong usage.

#include "platform/com/Utf8.h"
#include "platform/registry/RegistryHelpers.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: reg add KEY /v NAME /d TEXT   write a string value\n"
                               "       reg query KEY /v NAME         print a string value\n"
                               "KEY begins with HKLM, HKCU or HKCR, as HKLM\\Software\\Rera\n";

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

// The registry keeps its names and texts as UTF-16: bytes that are not UTF-8 would come out as
// another name, or text that is not the one given.
void requireUtf8(const std::string& key, const std::string& what, const std::string& text)
{
    if (!isUtf8(text))
        throw tool::Failure(tool::shownName(key) + ": " + what + " is not valid UTF-8");
}

int run(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        throw tool::UsageError("name a command and a key");
    const std::string& command = arguments[0];
    const auto key = keyOf(arguments[1]);
    if (!key)
        throw tool::UsageError("no registry root in " + tool::shownName(arguments[1]));
    const auto switches = switchesOf(std::vector<std::string>(arguments.begin() + 2, arguments.end()));
    if (!switches || !switches->contains("/v"))
        throw tool::UsageError("give the value's name with /v, and its text with /d for add");
    const std::string& name = switches->at("/v");
    const bool add = command == "add" && switches->contains("/d");
    if (!add && (command != "query" || switches->contains("/d")))
        throw tool::UsageError(command == "add" || command == "query" ? "add takes /v and /d, query /v alone"
                                                                      : "no command " + tool::shownName(command));
    requireUtf8(arguments[1], "the key", arguments[1]);
    requireUtf8(arguments[1], "the value name " + tool::shownName(name), name);
    if (add) {
        requireUtf8(arguments[1], "the text of " + name, switches->at("/d"));
        if (registry::writeString(key->root, key->path, name, switches->at("/d")) != ERROR_SUCCESS)
            throw tool::Failure(arguments[1] + ": cannot be written");
        return 0;
    }
    const auto value = registry::readString(key->root, key->path, name);
    if (!value)
        throw tool::Failure(arguments[1] + ": has no value " + name);
    std::printf("%s\n", value->c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("reg", kUsage, argc, argv, run);
}
