// The agent's command line: what it accepts, and the reasons it gives for what it refuses.

#include "tools/device-agent/AgentOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace device_agent {

namespace {

AgentOptions parsed(std::vector<const char*> arguments)
{
    // Takes the place of argv[0], so parsed({}) hands the parser a count of 1, as a shell would.
    arguments.insert(arguments.begin(), "device-agent");
    return parseAgentOptions(int(arguments.size()), arguments.data());
}

} // namespace

TEST(AgentOptions, WithoutArgumentsTheDefaultDeviceIsServedByAVersionThreeServerInTheForeground)
{
    const AgentOptions options = parsed({});
    EXPECT_EQ(options.device, u"device");
    EXPECT_EQ(options.serverVersion, 3);
    EXPECT_FALSE(options.detach);
    EXPECT_FALSE(options.config);
    EXPECT_FALSE(options.address);
}

TEST(AgentOptions, EveryOptionIsTaken)
{
    // The option --config is absent because it excludes --link; the refusal cases cover that pair.
    const AgentOptions options = parsed({"--device", "bench-2", "--server-version", "2", "--address", "0.1.2.3",
        "--files", "here", "--link", "span.lnk", "--detach"});
    EXPECT_EQ(options.device, u"bench-2");
    EXPECT_EQ(options.serverVersion, 2);
    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_TRUE(options.address);
    // The parentheses keep the commas inside the braces from being read as separators of macro
    // arguments.
    EXPECT_EQ(*options.address, (modulebus::ModuleAddress {0, 1, 2, 3}));
    EXPECT_EQ(options.files, std::filesystem::path("here"));
    EXPECT_EQ(options.link, std::filesystem::path("span.lnk"));
    EXPECT_TRUE(options.detach);
}

TEST(AgentOptions, MalformedCommandLinesAreRefusedWithTheirReason)
{
    struct Case {
        const char* what;
        std::vector<const char*> arguments;
        // A fragment looked up in the message, so the wording around it may change freely.
        const char* reason;
    };
    // The numeric cases sit just outside their limits: 0 is below the range 1 to 65535, and 256 is
    // one above the largest address part. The value 3a starts as a valid number, so it shows that
    // trailing characters are refused too.
    const Case cases[] = {
        {"unknown option", {"--port", "80"}, "unknown option --port"},
        {"value missing", {"--device"}, "--device needs a value"},
        {"device name reaching into a path", {"--device", "../other"}, "letters, digits"},
        {"empty device name", {"--device", ""}, "1 to 200"},
        {"server version 0", {"--server-version", "0"}, "1 to 65535"},
        {"server version not a number", {"--server-version", "3a"}, "1 to 65535"},
        {"address of three parts", {"--address", "0.0.2"}, "four numbers"},
        {"address part above 255", {"--address", "0.0.0.256"}, "four numbers"},
        {"configuration and link together", {"--config", "a.cfg", "--link", "b.lnk"}, "exclude each other"},
    };
    for (const Case& c : cases) {
        try {
            parsed(c.arguments);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const OptionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST(AgentOptions, TheServedModuleIsTheNewerModuleAtTheAddressAsked)
{
    AgentOptions options = parsed({});
    const ServedPlatform served = servedPlatformOf(options);
    // Checked first because front() on an empty vector is undefined.
    ASSERT_FALSE(served.config.newerModules.empty());
    EXPECT_EQ(served.module.address, served.config.newerModules.front().address);
    options.address = modulebus::ModuleAddress {9, 9, 9, 9};
    EXPECT_THROW(servedPlatformOf(options), OptionError) << "no newer-family module there";
}

} // namespace device_agent
