#include "files/SorCodec/tests/SorTestSupport.h"
#include "platform/testing/TestPaths.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

std::vector<std::uint8_t> bytesFromHex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (char c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.push_back(c);
        if (digits.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits, nullptr, 16)));
            digits.clear();
        }
    }
    if (!digits.empty())
        throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

std::optional<std::filesystem::path> sorSamplesFolder()
{
    auto folder = duve::testing::samplesDir() / "sor";
    if (!std::filesystem::is_directory(folder))
        return std::nullopt;
    return folder;
}

CSorFile richSorFile()
{
    CSorFile file;
    file.GeneralParameters = CGeneralParametersBlockObj {
        "EN", "CABLE-7", "F12", 657, 1550, "Quai Ouest", "Rue Haute", "CC9", "BC", 7475, 1200, "SUZY", "spliced twice",
    };
    file.SuppliersParameters = CSuppliersParametersBlockObj {
        "Maker", "MF-1", "SN-100", "OM-2", "OSN-200", "v9.09", "other text",
    };
    CFixedParametersBlockObj fixed;
    fixed.DateTime = 1321951763;
    fixed.UnitsOfDistance = "km";
    fixed.ActualWavelength = 15500;
    fixed.AcquisitionOffset = -367;
    fixed.AcquisitionOffsetDistance = -75;
    fixed.TotalNumberOfPulseWidthsUsed = 2;
    fixed.PulseWidthInfoCollection = { { 100, 250000, 4 }, { 1000, 500000, 3 } };
    fixed.GroupIndex = 146770;
    fixed.BackscatterCoefficient = 802;
    fixed.NumberOfAverages = 16380;
    fixed.AveragingTime = 150;
    fixed.AcquisitionRange = 400000;
    fixed.AcquisitionRangeDistance = 8170;
    fixed.FrontPanelOffset = 12;
    fixed.NoiseFloorLevel = 2340;
    fixed.NoiseFloorScaleFactor = 100;
    fixed.PowerOffsetFirstPoint = 3;
    fixed.LossThreshold = 50;
    fixed.ReflectanceThreshold = 65000;
    fixed.EndOfFiberThreshold = 6000;
    fixed.TraceType = "ST";
    fixed.WindowCoordinates = { 1, 2, 3, 4 };
    file.FixedParameters = fixed;

    CKeyEventsBlockObj events;
    events.Events = {
        { 1, 0, 0, 168, -44478, "1F9999", "LS", { 0, 1, 2, 3, 4 }, "Link Start" },
        { 2, 9124, 120, 791, -38454, "0F9999", "2P", { 9000, 9124, 9300, 9400, 9130 }, "" },
        { 3, 379000, 321, 0, -30760, "1E9999", "LS", { 0, 0, 0, 0, 0 }, "end" },
    };
    events.EndToEndLoss = 2564;
    events.StartMarkerPositionEndToEnd = 0;
    events.FinishMarkerPositionEndToEnd = 379000;
    events.OpticalReturnLoss = 30279;
    events.StartMarkerPositionOpticalReturnLoss = 1;
    events.FinishMarkerPositionOpticalReturnLoss = 378999;
    file.KeyEvents = events;

    CLinkParametersBlockObj link;
    link.LandmarkCollection = { { 1, "MH", 5000, 2, 1234567, -7654321, 3, 10, 20, "ft", 92, "manhole" } };
    file.LinkParameters = link;

    CDataPointsBlockObj points;
    points.ScaleFactorCollection = { { 1000, { 0, 1, 1024, 65535 } }, { 2000, { 7, 8, 9 } } };
    points.StoredNumberOfDataPoints = 7;
    file.DataPoints = points;

    CSpecialProprietaryBlockObj native;
    native.ProprietaryBlock = { 'A', 'p', 'p', 'R', 'e', 'g', 0, 1, 2, 0xFF };
    file.proprietaryBlocks.push_back(native);
    return file;
}
