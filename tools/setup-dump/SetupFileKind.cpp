/*
 * Tells which kind of setup file a path holds, and translates between kinds and their command-line
 * names. The kind is looked for in three steps, from the most to the least specific: the whole
 * file name, then its ending, then the first bytes of the content. The file is opened only in the
 * last step, so a known name decides even when the content disagrees. No match gives an empty
 * optional, not an error, and the caller chooses what to do then.
 */
#include "tools/setup-dump/SetupFileKind.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

struct KindName {
    SetupFileKind kind;
    const char* name;       // for --kind
    const char* fileName;   // the file's usual name, lower case; null when it has none
};

// Order matters only for KindNames, which lists the names as they stand here. An entry without a
// usual file name is still reachable by --kind or through the two tables below.
constexpr KindName kKinds[] = {
    {SetupFileKind::General, "general", "setupgeneral.cfg"},
    {SetupFileKind::Mode, "mode", "setupmode.cfg"},
    {SetupFileKind::Cables, "cables", "setupcable.cfg"},
    {SetupFileKind::CableMakers, "cable-makers", "setupcablemfr.cfg"},
    {SetupFileKind::FiberTypes, "fiber-types", "setupfibertype.cfg"},
    {SetupFileKind::Locations, "locations", "setuplocation.cfg"},
    {SetupFileKind::JobContractors, "job-contractors", "setupjobcontractor.cfg"},
    {SetupFileKind::JobCustomers, "job-customers", "setupjobcustomer.cfg"},
    {SetupFileKind::JobIds, "job-ids", "setupjobjobid.cfg"},
    {SetupFileKind::JobOperators, "job-operators", "setupjoboperators.cfg"},
    {SetupFileKind::JobReasons, "job-reasons", "setupjobreason.cfg"},
    {SetupFileKind::Acceptance, "acceptance", "setupacceptance.cfg"},
    {SetupFileKind::EventTable, "event-table", "setupeventtable.cfg"},
    {SetupFileKind::Acquisition, "acquisition", "setupacquisition.cfg"},
    {SetupFileKind::AcquisitionSpecific, "acquisition-specific", nullptr},
    {SetupFileKind::Switch, "switch", "setupswitch.cfg"},
    {SetupFileKind::RetestChannels, "retest-channels", "retestchannels.cfg"},
    {SetupFileKind::TraceSpacing, "trace-spacing", "tracespacing.cfg"},
    {SetupFileKind::WholeSetup, "setup", nullptr},
    {SetupFileKind::ColourCodes, "colour-codes", "colorcodelist.cfg"},
    {SetupFileKind::Notepad, "notepad", "duve.npd"},
    {SetupFileKind::DataStorage, "data-storage", "duvesto.cfg"},
    {SetupFileKind::AcquisitionSettings, "acquisition-settings", nullptr},
    {SetupFileKind::AcquisitionSettingsContainer, "acquisition-settings-container", nullptr},
    {SetupFileKind::SourceSettings, "source-settings", nullptr},
};

// Names that end the usual way: the bidirectional variants and the per-module prefixes.
constexpr std::pair<const char*, SetupFileKind> kEndings[] = {
    {"setupgeneralbidir.cfg", SetupFileKind::General},
    {"setupmodebidir.cfg", SetupFileKind::Mode},
    {"setupacceptancebidir.cfg", SetupFileKind::Acceptance},
    {"setupeventtablebidir.cfg", SetupFileKind::EventTable},
    {"bidirsto.cfg", SetupFileKind::DataStorage},
    {"acqsettingscont.cfg", SetupFileKind::AcquisitionSettingsContainer},
    {"acqsettings.cfg", SetupFileKind::AcquisitionSettings},
    {"sourcesettings.cfg", SetupFileKind::SourceSettings},
    {"setupacquisition.cfg", SetupFileKind::AcquisitionSpecific}, // a module's prefix before it
    {".stp", SetupFileKind::WholeSetup},
    {".clr", SetupFileKind::ColourCodes},
    {".npd", SetupFileKind::Notepad},
};

// The 40-byte headers of the Ruro-format files.
constexpr std::pair<const char*, SetupFileKind> kHeaders[] = {
    {"File Header Acquisition Settings Rera Co", SetupFileKind::AcquisitionSettingsContainer},
    {"File Header Acquisition Settings Rera", SetupFileKind::AcquisitionSettings},
    {"File Header DataStorage Rera", SetupFileKind::DataStorage},
};

std::string lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const char* ending)
{
    const std::size_t length = std::strlen(ending);
    // The size test must come first: for a name shorter than the ending the subtraction would wrap
    // round to a huge position and compare would throw.
    return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}

std::optional<SetupFileKind> kindOfHeader(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // One byte more than is read, all zero, so the text stays terminated. A short or unopenable
    // file leaves zeros behind, which match no header.
    char header[41] = {};
    file.read(header, 40);
    // The first match wins, so the table must keep a longer text ahead of its own prefix: the
    // container's header also begins with the text of the plain acquisition settings.
    for (const auto& [text, kind] : kHeaders) {
        if (std::strncmp(header, text, std::strlen(text)) == 0)
            return kind;
    }
    return std::nullopt;
}

} // namespace

std::optional<SetupFileKind> KindOfFile(const std::filesystem::path& path)
{
    // The tables are in lower case, so the name is lowered once here and "DUVE.NPD" is found as
    // "duve.npd".
    const auto name = lower(path.filename().string());
    for (const auto& kind : kKinds) {
        if (kind.fileName && name == kind.fileName)
            return kind.kind;
    }
    // This has to follow the whole-name search: "setupacquisition.cfg" alone is Acquisition, while
    // a prefixed "x_setupacquisition.cfg" gets here and becomes AcquisitionSpecific.
    for (const auto& [ending, kind] : kEndings) {
        if (endsWith(name, ending))
            return kind;
    }
    return kindOfHeader(path);
}

std::optional<SetupFileKind> KindNamed(const std::string& name)
{
    // Compared as typed, case included: "mode" is found, "Mode" is not.
    for (const auto& kind : kKinds) {
        if (name == kind.name)
            return kind.kind;
    }
    return std::nullopt;
}

std::vector<std::string> KindNames()
{
    std::vector<std::string> names;
    for (const auto& kind : kKinds)
        names.emplace_back(kind.name);
    return names;
}
