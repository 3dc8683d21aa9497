#pragma once
// The monitor's command line: options introduced by "/" and written KEY:value; outside double
// quotes everything is upper-cased. "URL" gives the module address, "RUNAPPID" the platform
// manager's application identifier.

#include <cstdint>
#include <string>

struct MonitorCommandLine {
    std::string url;            // g_sUrl: empty until given
    std::int32_t runAppId = 0;  // g_lRunAppId: 0 means none
};

MonitorCommandLine ParseCommandLine(const std::string& commandLine);

// A module address as the platform writes it: four decimal numbers of 0 to 255 separated by
// points. Anything else would change the moniker it is put into ("!" names another class,
// ")" ends the address early).
bool isModuleAddress(const std::string& url);
