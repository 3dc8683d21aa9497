#pragma once
// What the file manager holds of one loaded file: its group and type, its texts and, per
// acquisition, the trace constants, the samples and the event table.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dockeeper {

// File groups, as the print library selects its report by them.
enum FileGroup : int { GroupNone = 0, GroupDuve = 1, GroupOsa = 2, GroupMultiTest = 4, GroupWlm = 8 };
// File types of the DUVE group.
enum FileType : int { TypeNone = 0, TypeSingle = 1, TypeMultiAcquisition = 6, TypeBidirectional = 7 };
// File types of the multi-test group: the automatic bidirectional test, then the power meter's
// loss, W, dBm and ORL tables.
enum MultiTestType : int { TypeKestrel = 201, TypePowerLoss = 202, TypePowerWatt = 203, TypePowerDbm = 204, TypeOrl = 205 };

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
    // Metres where the file places the event (the trace's own location of it), between samples
    // as it may; NaN when it gives none (the sample index stands for it then).
    double m_distance = std::numeric_limits<double>::quiet_NaN();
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
    // The launch level the module expects, dB.
    float m_expectedInjection = 0.0f;
    // Sample indexes; -1 when the marker is not placed.
    int m_markerA = -1;
    int m_markerB = -1;
    std::vector<Event> m_events;
    Linearity m_linearity;
};

// A wavelength-meter peak of one sub-acquisition; positions in nm (vacuum), powers in W.
struct WlmPeak {
    double m_position = 0.0;
    double m_power = 0.0;
    // Channel index, -1 for none.
    int m_channel = -1;
    int m_positionCode = 0;
    double m_leftSnr = 0.0;
    double m_rightSnr = 0.0;
    unsigned m_spectralAlarm = 0x0004FFFF;
    unsigned m_powerAlarm = 0x0004FFFF;
};

// One sweep: its peaks and its spectrum, samples in W from the last bin to the first (cm-1).
struct WlmSubAcquisition {
    std::vector<WlmPeak> m_peaks;
    std::vector<float> m_samples;
    double m_firstBin = 0.0;
    double m_lastBin = 0.0;
    double m_distributionThreshold = 0.0;
};

// A channel of the plan: centre and references in nm and W, widths in THz.
struct WlmChannel {
    std::string m_id;
    double m_center = 0.0;
    double m_width = 0.0;
    double m_validGap = 0.0;
    double m_powerMin = 0.0;
    double m_powerMax = 0.0;
    double m_wavelengthRef = 0.0;
    double m_powerRef = 0.0;
};

// What the instrument recorded at each end of the link (0: A, 1: B).
struct WlmLocation {
    std::string m_username;
    std::string m_modelName;
    std::string m_modelType;
    std::string m_serialNumber;
    std::string m_locationName;
    int m_platform = 0;
};

// A wavelength-meter test: 1 WDM, 2 drift.
struct WlmTest {
    int m_testMode = 1;
    int m_spectralUnit = 0x01110320;
    int m_powerUnit = 0x010F0258;
    // 1 air, 2 vacuum.
    int m_medium = 2;
    double m_temperature = 20.0;
    // mm Hg.
    double m_pressure = 760.0;
    std::vector<double> m_verticalOffsets;
    // Seconds between sub-acquisitions.
    double m_interval = 0.0;
    int m_sweepMode = 0;
    unsigned m_averages = 0;
    double m_detectionThreshold = 0.0;
    double m_spectralMin = 0.0;
    double m_spectralMax = 0.0;
    int m_referencedPowerMode = 0;
    int m_peakN = 0;
    // 0, 1 spectral markers (nm); 4, 5 time markers (s).
    std::vector<double> m_markers;
    std::vector<double> m_horizontalZoom;
    std::vector<double> m_verticalZoom;
    int m_currentSubAcquisition = 0;
    int m_currentChannel = 0;
    int m_currentEvent = 0;
    std::vector<WlmChannel> m_channels;
    std::vector<WlmSubAcquisition> m_subAcquisitions;
    WlmLocation m_locations[2];
    std::string m_jobNumber;
    std::string m_companyName;
    std::string m_customerName;
    std::string m_maintenanceReason;
    std::string m_traceName;
    std::string m_cableMfg;
    std::string m_cableId;
    std::string m_fiberType;
    std::string m_fiberId;
    std::string m_endDate;
    std::string m_endTime;
};

// A channel of a spectrum analyser test, in nm and dBm; the file manager derives the frequency
// and linear forms.
struct OsaChannel {
    int m_numberDisplay = 0;
    int m_number = 0;
    double m_wavelength = 0.0;
    // To the next channel, nm and dB.
    double m_spacing = 0.0;
    double m_power = 0.0;
    double m_powerDiff = 0.0;
    // Nonzero: integrated power.
    int m_powerType = 0;
    std::string m_notes;
    double m_leftSn = 0.0;
    double m_rightSn = 0.0;
    double m_crossTalk = 0.0;
    double m_powerWoAse = 0.0;
    double m_powerRatio = 0.0;
    double m_gain = 0.0;
    double m_noiseFigure = 0.0;
    double m_bandwidth = 0.0;
    double m_smsr = 0.0;
    double m_stopBand = 0.0;
};

// A spectrum analyser test: 0 WDM, 1 DFB, 2 DUT, 3 EDFA.
struct OsaTest {
    int m_testMode = 0;
    int m_frequency = 0;
    int m_units = 0;
    // Hundredths of a dBm.
    std::vector<int> m_samples;
    double m_firstLambda = 0.0;
    double m_lastLambda = 0.0;
    int m_markerA = 0;
    int m_markerB = 0;
    // 0: the offsets apply.
    int m_offsetActive = 1;
    double m_offsetWavelength = 0.0;
    double m_offsetPower = 0.0;
    double m_mesure1 = 0.0;
    double m_mesure2 = 0.0;
    // dBm.
    double m_totalPower = 0.0;
    int m_grid = 0;
    double m_horizontalOffset = 0.0;
    double m_horizontalZoom = 1.0;
    double m_verticalOffset = 0.0;
    double m_verticalZoom = 1.0;
    std::string m_locationA;
    std::string m_locationB;
    std::string m_fiberType;
    std::vector<OsaChannel> m_channels;
};

constexpr int kMultiTestFieldSize = 21;
// A line as the file manager hands it out: seven zero-terminated text fields of 21 characters.
struct SMultitestLine {
    char m_fields[7][kMultiTestFieldSize];
};

// The job a measurement was made for; DUVE traces and loss test sets carry one.
struct JobInfo {
    std::string m_jobNumber;
    std::string m_maintenanceReason;
    std::string m_companyName;
    std::string m_customerName;
    std::string m_usernameA;
    std::string m_usernameB;
};

// A loss test set's results: seven text fields a line (names, losses, ORL or power values).
struct MultiTestResults {
    std::string m_cableLength;
    std::string m_locationA;
    std::string m_locationB;
    std::string m_modelNameA;
    std::string m_modelNameB;
    std::string m_serialNumberA;
    std::string m_serialNumberB;
    std::string m_customTitles[4];
    std::string m_customTexts[4];
    int m_kestrelWavelengths[2] = { 0, 0 };
    std::string m_kestrelBudgets[2];
    std::string m_kestrelThresholds[2];
    std::string m_kestrelRefAB[2];
    std::string m_kestrelRefBA[2];
    // Wavelength (nm) and limit text; the list ends at the first wavelength 0.
    std::vector<std::pair<int, std::string>> m_powerMeterThresholds;
    std::vector<std::array<std::string, 7>> m_lines;
    // The lines' records, made by the file manager on first use.
    std::vector<SMultitestLine> m_records;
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
    // The software as the file names it (other makers' files too); empty when it names none.
    std::string m_softwareText;
    std::vector<Acquisition> m_acquisitions;
    // Aligned bidirectional measurements of a bidirectional file, and the faults of the one the
    // file holds: matched from both ends (A->B its first acquisition, B->A its second), each with
    // its averaged position, loss and attenuation and the loss seen from each end.
    int m_bidirectionalCount = 0;
    std::vector<Event> m_alignedFaults;
    JobInfo m_job;
    // The other instruments' results, by the file's group.
    WlmTest m_wlm;
    OsaTest m_osa;
    MultiTestResults m_multiTest;
};

// Reads a file; nothing when it is not a measurement file the loader knows.
using DocumentLoader = std::function<std::optional<Document>(const std::string& path)>;
// Writes a file; false when it could not.
using DocumentSaver = std::function<bool(const Document& document, const std::string& path)>;

} // namespace dockeeper
