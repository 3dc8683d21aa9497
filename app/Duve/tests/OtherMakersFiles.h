#pragma once
// Other makers' SOR files and what their own fields say, as an independent reader gives them: the
// shared reference samples with their dump, and a file with a 503 m launch cable written by an
// independent SOR writer.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace other_makers {

// What the file says of one key event; locations in metres from the front panel.
struct FileEvent {
    double m_location = 0.0;
    double m_loss = 0.0;
    // dB; none at or above 0 dB, which no light returns.
    std::optional<double> m_reflectance;
    bool m_reflective = false;
    // dB/km of the fibre before it.
    double m_attenuation = 0.0;
};

struct FileTruth {
    std::string m_name;
    std::filesystem::path m_file;
    std::string m_hardware;
    std::string m_serialNumber;
    std::vector<FileEvent> m_events;
    std::optional<double> m_orl;
    // Metres.
    double m_spanLength = 0.0;
};

// A shared sample (name without ".sor") with its independent reader's dump; nothing when the
// samples are not here.
std::optional<FileTruth> SampleTruth(const std::string& name);

// A trace with a launch cable of 503 m before the fibre, its far connector's reflection the span's
// start and the fibre's end reflection at sample 4900, written into the folder with the events
// from its user offset, the instrument's texts, a blank comment, no averaging time and the ORL its
// maker measured.
FileTruth LaunchCableFile(const std::filesystem::path& folder);

// The cumulative loss the event table gives each event, from the file's own losses: the fibre
// before it and the events inside the span (the setups leave the span's start and end losses out).
std::vector<double> CumulativeLosses(const FileTruth& truth);

} // namespace other_makers
