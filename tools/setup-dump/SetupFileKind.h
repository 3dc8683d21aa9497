#pragma once
// Which setup file a path holds. Record files carry no magic number: their names tell them apart,
// and the settings files of the Ruro format are told by their header when the name does not.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class SetupFileKind {
    General,
    Mode,
    Cables,
    CableMakers,
    FiberTypes,
    Locations,
    JobContractors,
    JobCustomers,
    JobIds,
    JobOperators,
    JobReasons,
    Acceptance,
    EventTable,
    Acquisition,
    AcquisitionSpecific,
    Switch,
    RetestChannels,
    TraceSpacing,
    WholeSetup,
    ColourCodes,
    Notepad,
    DataStorage,
    AcquisitionSettings,
    AcquisitionSettingsContainer,
    SourceSettings,
};

std::optional<SetupFileKind> KindOfFile(const std::filesystem::path& path);
std::optional<SetupFileKind> KindNamed(const std::string& name);
std::vector<std::string> KindNames();
