#pragma once
// The platform configuration file: which module sits where, with which calibration and on which
// link. One entry a line, named fields in any order, "#" starts a comment, texts with spaces in
// double quotes:
//
//   platform clock-speed=1 power=60000
//   module slot=1 model=142 bus=5084 serial=ORC0421337 name="DUVE Module" type="SM 1310/1550"
//          wavelengths=1310,1550 fibre=span-25km noise=8 faults=none
//
// A module line needs slot (card, link and unit default to 0); the rest defaults to the realistic
// module of defaultModuleSetup(). fibre names a shipped link or a link file, relative to the
// configuration file. faults lists any of light, dead-laser, offset-stuck, never-ready and
// disconnected. clock-speed makes module time run that many times faster than real time; power
// is the budget of usage records the platform grants; diagnostics names the folder of the
// controllers' diagnostic files, relative to the configuration file.
//
//   newer-module slot=2 layout=word fibre=span-25km eeprom=16384 faults=live-fibre
//
// A newer-family module: layout byte or word, the calibration memory's size in bytes, faults any
// of blank-eeprom, sensor-never-completes, never-ready, locator-fails-once, live-fibre and
// disconnected; the rest as defaultNewerModuleSetup().
//
//   switch serial=OSW0000001 name="Optical Switch" channels=8 inputs=1 fibre-code=0 model=1 number=1
//
// An optical switch, found by its serial number (needed, one switch per serial); channels 1 to
// 64, inputs 1 to 4, the fibre code of the fibres it is built for.

#include "platform/modulebus/ModuleSetup.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace modulebus {

class ConfigFileError : public std::runtime_error {
public:
    // line 0: the text as a whole; source: the file, when there is one.
    ConfigFileError(int line, const std::string& reason, const std::string& source = {});

    int line() const { return m_line; }
    const std::string& reason() const { return m_reason; }

private:
    int m_line = 0;
    std::string m_reason;
};

// Link files are looked for relative to linkFolder.
PlatformConfig parsePlatformConfig(std::string_view text, const std::filesystem::path& linkFolder = {});
PlatformConfig loadPlatformConfig(const std::filesystem::path& path);

// Names what a program builds its platform from: a configuration file or a link file (by its
// absolute path), or the default platform. Programs given the same file get the same text.
std::string platformSourceText(const std::optional<std::filesystem::path>& config,
    const std::optional<std::filesystem::path>& link);

} // namespace modulebus
