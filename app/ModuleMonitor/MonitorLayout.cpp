/*
 * Holds the monitor window's fixed picture as one table of sections and derives from it both the
 * boxes to draw and the labels to place. monitorBoxes and monitorLabels walk that table with the
 * same column and cell arithmetic, so a row added to it gains its cells and its texts together.
 * The blocks for the loaded file, the status and the error details span all columns and don't fit
 * the table; each function adds them by hand, so moving one means changing its numbers in both.
 */
#include "app/ModuleMonitor/MonitorLayout.h"

namespace {

// The columns lie 2835 apart, a title's 2775 plus a gap of 60. The last one ends at 5730 + 2775 =
// 8505, which is also where a full-width box ends, 60 + 8445.
constexpr int kColumns[] = {60, 2895, 5730};
constexpr int kTitleWidth = 2775;
// Two cells make 2790, 15 more than the title above them, so the value cell covers the last 15
// twips, one pixel, of the name cell. Rows set 330 apart overlap by the same pixel.
constexpr int kCellWidth = 1395;
constexpr int kRowHeight = 345;
constexpr int kFullWidth = 8445;

// valueLabel is null where another control stands in the value cell: the cell's box is still made,
// but no label. The tag goes to the value label alone. A row that needs more than the usual height
// gives its own, as Pulse does in the last column.
struct Row {
    const char* nameLabel;
    const char* caption;
    const char* valueLabel;
    const char* tag;
    int top;
    int height = kRowHeight;
};

// column is an index into kColumns and is not checked, so it must be 0, 1 or 2. The tops are
// window positions, not offsets from the section, so moving a section means changing its own top
// and that of each of its rows.
struct Section {
    const char* titleLabel;
    const char* title;
    int column;
    int top;
    std::vector<Row> rows;
};

const std::vector<Section>& sections()
{
    // The texts are string literals, so the pointers copied from here into the labels stay valid
    // for the whole run.
    static const std::vector<Section> all = {
        {"lblSettings", "Acquisition Configuration ", 0, 60,
            {{"lblAcqModeName", "Mode:", "lblAcqMode", "AcquisitionConfiguration", 390},
                {"lblWavelengthName", "Wavelength:", "lblWavelength", "AcquisitionConfiguration", 720},
                {"lblRangeName", "Range:", "lblRange", "AcquisitionConfiguration", 1050},
                {"lblPulseName", "Pulse:", "lblPulse", "AcquisitionConfiguration", 1380},
                {"lblDurationName", "Duration:", "lblDuration", "AcquisitionConfiguration", 1710}}},
        {"lblAnalysis", "Analysis Settings", 0, 2115,
            {{"lblIorName", "IOR:", "lblIor", "AnalysisSettings", 2445},
                {"lblRbsName", "RBS:", "lblRbs", "AnalysisSettings", 2775},
                {"lblHelixFactorName", "Helix Factor:", "lblHelixFactor", "AnalysisSettings", 3105},
                {"lblSpliceLossThresholdName", "Splice Loss Thr:", "lblSpliceLossThreshold", "AnalysisSettings", 3435},
                {"lblReflectanceThresholdName", "Reflectance Thr:", "lblReflectanceThreshold", "AnalysisSettings", 3765},
                {"lblEndOfFiberThresholdName", "End-of-Fiber Thr:", "lblEndOfFiberThreshold", "AnalysisSettings",
                    4095}}},
        {"lblFileManagement", "File Management", 1, 60,
            {{"lblOverwriteName", "Overwrite:", "lblOverwrite", "FileManagement", 390},
                {"lblFormatName", "Format:", "lblFormat", "FileManagement", 720}}},
        {"lblCheckConnectorTitle", "Check First Connector", 1, 1125,
            {{"lblCheckConnectorName", "State:", "lblCheckConnector", "CheckConnector", 1455}}},
        {"lblAutoSettingsResults", "Auto Setting Results", 1, 2115,
            {{"lblRangeASetName", "Range:", "lblRangeASet", "AutoSettingsResults", 2445},
                {"lblPulseASetName", "Pulse:", "lblPulseASet", "AutoSettingsResults", 2775},
                {"lblDurationASetName", "Duration:", "lblDurationASet", "AutoSettingsResults", 3105}}},
        {"lblAcqConfig", "Active Trace Information", 2, 60,
            {{"lblActiveTraceName", "Active Trace:", nullptr, "ActiveTraceInformation", 390},
                {"lblWavelengthActiveName", "Wavelength:", "lblWavelengthActive", "ActiveTraceInformation", 720},
                {"lblRangeActiveName", "Range:", "lblRangeActive", "ActiveTraceInformation", 1050},
                {"lblPulseActiveName", "Pulse:", "lblPulseActive", "ActiveTraceInformation", 1395, 375},
                {"lblDurationActiveName", "Duration:", "lblDurationActive", "ActiveTraceInformation", 1755, 375},
                {"lblStepActiveName", "Step:", "lblStepActive", "ActiveTraceInformation", 2115, 360},
                {"lblIorActiveName", "IOR:", "lblIorActive", "ActiveTraceInformation", 2445},
                {"lblRbsActiveName", "RBS:", "lblRbsActive", "ActiveTraceInformation", 2775},
                {"lblHelixFactorActiveName", "Helix Factor:", "lblHelixFactorActive", "ActiveTraceInformation", 3105},
                {"lblSpliceLossThresholdActiveName", "Splice Loss Thr:", "lblSpliceLossThresholdActive",
                    "ActiveTraceInformation", 3435},
                {"lblReflectanceThresholdActiveName", "Reflectance Thr:", "lblReflectanceThresholdActive",
                    "ActiveTraceInformation", 3765},
                {"lblEndOfFiberThresholdActiveName", "End-of-Fiber Thr:", "lblEndOfFiberThresholdActive",
                    "ActiveTraceInformation", 4095}}},
    };
    return all;
}

// Text sits a little inside its cell.
constexpr int kInsetX = 60;
constexpr int kInsetY = 75;

} // namespace

const std::vector<MonitorBox>& monitorBoxes()
{
    static const std::vector<MonitorBox> boxes = [] {
        std::vector<MonitorBox> all;
        for (const Section& section : sections()) {
            const int x = kColumns[section.column];
            all.push_back({x, section.top, kTitleWidth, kRowHeight, BoxFill::Title});
            for (const Row& row : section.rows) {
                all.push_back({x, row.top, kCellWidth, row.height, BoxFill::Name});
                // The value cell is placed from the title's right edge: in the middle column it
                // starts at 2895 + 2775 - 1395 = 4275 and ends at 5670, level with the title.
                all.push_back({x + kTitleWidth - kCellWidth, row.top, kCellWidth, row.height, BoxFill::None});
            }
        }
        all.push_back({60, 4515, kFullWidth, kRowHeight, BoxFill::Title});
        all.push_back({60, 4845, kCellWidth, kRowHeight, BoxFill::Name});
        // Placed from the right edge as well: it starts at 60 + 8445 - 7065 = 1440, one pixel
        // inside the name cell, which ends at 1455.
        all.push_back({60 + kFullWidth - 7065, 4845, 7065, kRowHeight, BoxFill::None});
        all.push_back({60, 5250, kFullWidth, kRowHeight, BoxFill::Title});
        all.push_back({60, 5580, kFullWidth, 480, BoxFill::None});
        // The error block starts at 6300, below kNormalClientHeight (6100), and ends at 6630 +
        // 1335 = 7965, within kErrorClientHeight (8000). It therefore shows only at the error
        // height, while the status block above ends at 6060 and fits both.
        all.push_back({60, 6300, kFullWidth, kRowHeight, BoxFill::Error});
        all.push_back({60, 6630, kFullWidth, 1335, BoxFill::None});
        return all;
    }();
    return boxes;
}

const std::vector<MonitorLabelDesign>& monitorLabels()
{
    static const std::vector<MonitorLabelDesign> labels = [] {
        std::vector<MonitorLabelDesign> all;
        for (const Section& section : sections()) {
            const int x = kColumns[section.column];
            // The inset is taken off both sides, which leaves a title 2775 - 120 = 2655 for its
            // text.
            all.push_back({section.titleLabel, section.title, "DoNotChangeColor", x + kInsetX, section.top + kInsetY,
                kTitleWidth - 2 * kInsetX, 210, LabelFont::Bold});
            for (const Row& row : section.rows) {
                all.push_back({row.nameLabel, row.caption, "DoNotChangeColor", x + kInsetX, row.top + kInsetY,
                    kCellWidth - 2 * kInsetX, 210});
                // The active trace row has no value label because kActiveTracePlace, at 7125, 405,
                // lies in its value cell, which starts at 7110, 390.
                if (row.valueLabel)
                    all.push_back({row.valueLabel, "", row.tag, x + kTitleWidth - kCellWidth + kInsetX,
                        row.top + kInsetY, kCellWidth - 2 * kInsetX, 210});
            }
        }
        // These places already include the insets: 60 + 60 = 120 across and 4515 + 75 = 4590 down.
        // They don't follow when kInsetX or kInsetY changes.
        all.push_back({"lblLoadedFile", "Loaded File", "DoNotChangeColor", 120, 4590, 3000, 210, LabelFont::Bold});
        all.push_back({"lblPathName", "Path:", "DoNotChangeColor", 120, 4920, 1275, 210});
        all.push_back({"lblStatus", "Status", "DoNotChangeColor", 120, 5325, 3000, 210, LabelFont::Bold});
        all.push_back({"lblVersion", "Version:", "DoNotChangeColor", 5445, 5310, 3000, 210});
        all.push_back({"lblAsyncError", "Error Details", "DoNotChangeColor", 120, 6375, 3000, 210, LabelFont::Bold});
        all.push_back({"lblAcqInfo", "Initialization in progress...  Please wait !", "AcquisitionInfo", 75, 5640, 8430,
            330, LabelFont::Status});
        return all;
    }();
    return labels;
}
