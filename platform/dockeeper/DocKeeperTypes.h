#pragma once
// What the file manager holds of one loaded file: its group and type, its texts and, per
// acquisition, the trace constants, the samples and the event table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dockeeper {

// File groups, as the print library selects its report by them.
enum FileGroup : int { GroupNone = 0, GroupDuve = 1, GroupOsa = 2, GroupMultiTest = 4, GroupWlm = 8 };
// File types of the DUVE group.
enum FileType : int { TypeNone = 0, TypeSingle = 1, TypeMultiAcquisition = 6, TypeBidirectional = 7 };

struct SubEvent {
    short m_type = 0;
    unsigned m_cursorInit = 0;
    unsigned m_cursorPeak = 0;
    float m_reflectance = -1000.0f;
};

struct Event {
    short m_type = 0;
    unsigned short m_status = 0;
    // Sample index.
    unsigned m_position = 0;
    // Samples, for fibre sections.
    unsigned m_length = 0;
    // dB; 1000 means no value.
    float m_loss = 1000.0f;
    // dB; -1000 means no value.
    float m_reflectance = -1000.0f;
    // dB/km; 1000 means no value.
    float m_attenuation = 1000.0f;
    std::vector<SubEvent> m_subEvents;
    // The loss seen from each end of an aligned bidirectional fault, dB; 1000 means no value.
    float m_lossAB = 1000.0f;
    float m_lossBA = 1000.0f;
    std::string m_notes {};
};

// The linearity check's parameters: window offset, width and step in metres, attenuation limits
// in dB/km, the linearity boundary in dB.
struct Linearity {
    float m_windowStart = 0.0f;
    float m_windowWidth = 0.0f;
    float m_windowStep = 0.0f;
    float m_attenuationMin = 0.0f;
    float m_attenuationMax = 0.0f;
    float m_boundary = 0.0f;
};

struct Acquisition {
    // 1/1024 dB a step.
    std::vector<std::uint16_t> m_samples;
    // Seconds per sample.
    float m_deltaT = 0.0f;
    // Group index.
    float m_ior = 1.4682f;
    // Percent.
    float m_helixFactor = 0.0f;
    // Samples before the first stored one.
    int m_acquisitionOffset = 0;
    double m_wavelengthNm = 0.0;
    double m_pulseNs = 0.0;
    // Seconds.
    double m_duration = 0.0;
    // 0 single-mode, else multimode.
    int m_laserMode = 0;
    // Metres.
    double m_distanceRange = 0.0;
    // Total optical return loss of the span, dB; negative: less than its magnitude, 0: none.
    double m_orlTotal = 0.0;
    // Backscatter coefficient at 1 ns, dB.
    float m_backscatter = 0.0f;
    // Sample indexes; -1 when the marker is not placed.
    int m_markerA = -1;
    int m_markerB = -1;
    std::vector<Event> m_events;
    Linearity m_linearity;
};

struct Document {
    int m_group = GroupNone;
    int m_type = TypeNone;
    std::string m_path;
    std::string m_fiberId;
    std::string m_cableId;
    std::string m_operator;
    std::string m_comment;
    std::string m_originLocation;
    std::string m_endLocation;
    std::string m_date;
    std::string m_time;
    std::string m_moduleName;
    int m_moduleNumber = 0;
    std::string m_serialNumber;
    std::string m_cableCode;
    std::string m_cableType;
    std::string m_ribbonId;
    // The software that saved the file, as 1.0205 for 1.02 build 5; its release status 0 to 2.
    float m_softwareVersion = 0.0f;
    int m_releaseStatus = 0;
    std::vector<Acquisition> m_acquisitions;
    // Aligned bidirectional measurements of a bidirectional file.
    int m_bidirectionalCount = 0;
};

// Reads a file; nothing when it is not a measurement file the loader knows.
using DocumentLoader = std::function<std::optional<Document>(const std::string& path)>;
// Writes a file; false when it could not.
using DocumentSaver = std::function<bool(const Document& document, const std::string& path)>;

} // namespace dockeeper
