#pragma once
// The parameter blocks of a Bellcore SR-4731 file as plain records. Values are kept exactly as
// the file stores them (integers in the block's own units, texts as single-byte strings of the
// writer's code page); field names are those of the parameter objects built from them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CGeneralParametersBlockObj {
    static constexpr std::string_view name() { return "GenParams"; }

    std::string LanguageCode;
    std::string CableID;
    std::string FiberID;
    std::int16_t FiberType = 652; // revision 2 only: a revision-1 file loads as G.652
    std::int16_t NominalWavelength = 1310; // nm
    std::string OriginatingLocation;
    std::string TerminatingLocation;
    std::string CableCode;
    std::string CurrentDataFlag;
    std::int32_t UserOffset = 0;
    std::int32_t UserOffsetDistance = 0;
    std::string Operator;
    std::string Comment;

    bool operator==(const CGeneralParametersBlockObj&) const = default;
};

struct CSuppliersParametersBlockObj {
    static constexpr std::string_view name() { return "SupParams"; }

    std::string Name;
    std::string DUVEMainFrameID;
    std::string DUVEMainFrameSerialNumber;
    std::string OpticalModuleID;
    std::string OpticalModuleSerialNumber;
    std::string SoftwareRevision;
    std::string Other;

    bool operator==(const CSuppliersParametersBlockObj&) const = default;
};

struct SorPulseWidthInfo {
    std::int16_t Time = 0; // ns
    std::int32_t DataSpacing = 0; // one-way time of 10000 points, in 100 ps
    std::int32_t NumberOfDataPoints = 0;

    bool operator==(const SorPulseWidthInfo&) const = default;
};

struct SorWindowCoordinates {
    std::int32_t XCoordinate = 0;
    std::int32_t X2Coordinate = 0;
    std::int32_t YCoordinate = 0;
    std::int32_t Y2Coordinate = 0;

    bool operator==(const SorWindowCoordinates&) const = default;
};

struct CFixedParametersBlockObj {
    static constexpr std::string_view name() { return "FxdParams"; }

    std::uint32_t DateTime = 0; // seconds since 1970, UTC
    std::string UnitsOfDistance;
    std::int16_t ActualWavelength = 0; // tenths of a nm
    std::int32_t AcquisitionOffset = 0; // 100 ps, one way
    std::int32_t AcquisitionOffsetDistance = 0;
    // Kept apart from the entries: the count is stored as the file gives it, even when negative.
    std::int16_t TotalNumberOfPulseWidthsUsed = 0;
    std::vector<SorPulseWidthInfo> PulseWidthInfoCollection;
    std::int32_t GroupIndex = 0; // index × 100000
    std::int16_t BackscatterCoefficient = 800; // −tenths of a dB
    std::int32_t NumberOfAverages = 0;
    std::uint16_t AveragingTime = 0; // tenths of a second
    std::int32_t AcquisitionRange = 0; // 100 ps, one way
    std::int32_t AcquisitionRangeDistance = 0;
    std::int32_t FrontPanelOffset = 0; // 100 ps, one way
    std::uint16_t NoiseFloorLevel = 65535; // −thousandths of a dB
    std::int16_t NoiseFloorScaleFactor = 1000;
    std::uint16_t PowerOffsetFirstPoint = 0;
    std::uint16_t LossThreshold = 200; // thousandths of a dB
    std::uint16_t ReflectanceThreshold = 40000; // −thousandths of a dB
    std::uint16_t EndOfFiberThreshold = 3000; // thousandths of a dB
    std::string TraceType;
    SorWindowCoordinates WindowCoordinates;

    bool operator==(const CFixedParametersBlockObj&) const = default;
};

struct SorKeyEvent {
    std::int16_t Number = 0;
    std::int32_t PropagationTime = 0; // 100 ps, one way
    std::int16_t AttenuationCoefficient = 0; // thousandths of a dB per km
    std::int16_t Loss = 0; // thousandths of a dB
    std::int32_t Reflectance = 0; // thousandths of a dB
    // An empty code is written as eight zero bytes, the technique included.
    std::string Code;
    std::string LossMeasurementTechnique;
    std::array<std::int32_t, 5> MarkerLocation {}; // revision 2 only
    std::string Comment;

    bool operator==(const SorKeyEvent&) const = default;
};

struct CKeyEventsBlockObj {
    static constexpr std::string_view name() { return "KeyEvents"; }

    std::vector<SorKeyEvent> Events;
    std::int32_t EndToEndLoss = 0;
    std::int32_t StartMarkerPositionEndToEnd = 0;
    std::int32_t FinishMarkerPositionEndToEnd = 0;
    std::uint16_t OpticalReturnLoss = 0;
    std::int32_t StartMarkerPositionOpticalReturnLoss = 0;
    std::int32_t FinishMarkerPositionOpticalReturnLoss = 0;

    bool operator==(const CKeyEventsBlockObj&) const = default;
};

struct SorLandmark {
    std::int16_t Number = 0;
    std::string Code;
    std::int32_t Location = 0;
    std::int16_t RelatedEventNumber = 0;
    std::int32_t Longitude = 0;
    std::int32_t Latitude = 0;
    std::int16_t FiberCorrectionfactor = 0;
    std::int32_t SheathMarkerEnteringLandmark = 0;
    std::int32_t SheathMarkerLeavingLandmark = 0;
    std::string UnitsofSheathMarkerLeavingLandmark;
    std::int16_t ModeFieldDiameterLeavingLandmark = 0;
    std::string Comment;

    bool operator==(const SorLandmark&) const = default;
};

struct CLinkParametersBlockObj {
    static constexpr std::string_view name() { return "LnkParams"; }

    std::vector<SorLandmark> LandmarkCollection;

    bool operator==(const CLinkParametersBlockObj&) const = default;
};

struct SorScaleFactor {
    std::int16_t ScaleFactor = 0;
    std::vector<std::uint16_t> Samples; // as stored: thousandths of a dB below the top

    bool operator==(const SorScaleFactor&) const = default;
};

struct CDataPointsBlockObj {
    static constexpr std::string_view name() { return "DataPts"; }

    // The count the file states; it is not trusted, the sum of the entries' counts is.
    std::int32_t StoredNumberOfDataPoints = 0;
    std::vector<SorScaleFactor> ScaleFactorCollection;

    std::int64_t NumberOfDataPoints() const;

    bool operator==(const CDataPointsBlockObj&) const = default;
};

enum EProprietaryBlockType : std::uint16_t {
    ReraNewProprietaryBlock01 = 0,
    ReraKeyEvents = 1,
    ReraKeyEventsFrom65Id = 2,
    ReraProprietaryBlock01 = 3,
    ReraNonProprietaryBlock = 65535,
};

// The maker's own blocks: a native trace image or the maker's key events, kept as bytes.
struct CSpecialProprietaryBlockObj {
    EProprietaryBlockType ProprietaryBlockType = ReraNewProprietaryBlock01;
    std::vector<std::uint8_t> ProprietaryBlock;

    std::string_view name() const;

    bool operator==(const CSpecialProprietaryBlockObj&) const = default;
};

struct CChecksumBlockObj {
    static constexpr std::string_view name() { return "Cksum"; }

    std::uint16_t Checksum = 0;

    bool operator==(const CChecksumBlockObj&) const = default;
};

// A block the codec does not interpret (another maker's block, or a repeat of a standard one),
// kept whole, name header included, so that nothing read is lost. It is never written back.
struct CUnknownBlockObj {
    std::string name;
    std::uint16_t revision = 0;
    std::vector<std::uint8_t> bytes;

    bool operator==(const CUnknownBlockObj&) const = default;
};
