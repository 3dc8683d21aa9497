#pragma once
// The engine's own model of a receive-fibres box: its model information, the parameters of port
// identification and the ports, each a fibre of known length with reflective events at known
// distances from its end, described per wavelength.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ReceiveFibersBox {

class CModelInformation {
public:
    virtual ~CModelInformation() = default;

    int FiberCode = 0;
    std::optional<std::string> ModelName;
    std::optional<std::string> ModelId;
    std::optional<std::string> ModelDescription;
    std::optional<std::string> DesignDate;   // "%04d-%02d-%02dT%02d:%02d:%02d"
    std::optional<std::string> LastRevision;
};

class CPortIdentificationParameters {
public:
    virtual ~CPortIdentificationParameters() = default;
    void AddWavelengthInfo(double wavelength, double ior, double rbs);

    double MinDynamicRange = 0.0;
    double MinRange = 0.0;
    double MaxRange = 0.0;
    int MinDuration = 0;
    double MinPulse = 0.0;
    double MaxPulse = 0.0;
    std::vector<double> Wavelengths;
    std::vector<double> Iors;
    std::vector<double> Rbss;
};

struct CBoxEvent {
    double PositionFromEndOfFiber = 0.0; // m before the port fibre's end
    double Loss = 0.0;
    double Reflectance = 0.0;
};

using CEventList = std::vector<CBoxEvent>;

struct CIdentificationParameters {
    double Wavelength = 0.0; // m
    double ReflectanceTolerance = 0.0;
    double ReflectanceDistanceTolerance = 0.0;
    double LossTolerance = 0.0;
    double LossDistanceTolerance = 0.0;
    CEventList Events;
    double EndOfFiberLoss = 0.0;
    double EndOfFiberReflectance = 0.0;
    double EndOfFiberABMinDistanceForLoss = 0.0;
};

class CIdentificationParametersList {
public:
    virtual ~CIdentificationParametersList() = default;
    // The first record within 0.5 nm either side (both strict), or none.
    const CIdentificationParameters* FindByWavelength(double wavelength) const;

    std::vector<CIdentificationParameters> Records;
};

struct CPort {
    int Identifier = 0;
    double TotalLength = 0.0;
    double TotalLengthTolerance = 0.0;
    CIdentificationParametersList IdentificationParameters;
};

class CPortList {
public:
    virtual ~CPortList() = default;

    std::vector<CPort> Ports;
};

struct CBoxData {
    CModelInformation ModelInformation;
    CPortIdentificationParameters PortIdentificationParameters;
    CPortList PortList;
};

} // namespace ReceiveFibersBox
