#pragma once
// The summed sample words of one acquisition of a newer-family module: the light of the
// fibre-link simulator (and any foreign light) on the APD, carried through the receiver chain as
// the hardware has it (APD multiplication and dark current, transimpedance, amplifier, dither,
// summing node, converter with its offset error; the light's response as slow as the chain's
// slowest stage), with noise on every shot and clipping at each
// stage, summed over the averages and added samples. Words come phase after phase, each phase
// its offset words then its trace words.

#include "platform/simulation/Link.h"
#include "platform/simulation/SimulatedTrace.h"

#include <cstdint>
#include <vector>

namespace modulebus {

struct NewerAcquisitionSetup {
    // Window.
    std::uint32_t epp = 0, ep = 0, dEp = 0;
    std::uint32_t averages = 1, phases = 1, addedSamples = 1;
    double samplingRate = 40e6;
    bool dcmPhaseOrder = false; // phases delivered in the order that puts even ones first
    // Source.
    bool emitting = false;
    double wavelength = 0.0;
    double pulseWidth = 0.0;
    double incidentPower = 0.0;   // W on the APD of the backscatter at the connector, at full drive
    double drive = 0.0;           // share of the calibrated laser power
    double timeToConnector = 0.0; // s from the trigger to the output connector
    double foreignPower = 0.0;    // W
    // Receiver.
    double apdGain = 1.0;
    double responsivity = 0.9;
    double apdDarkCurrent = 0.0;
    double apdSaturationCurrent = 1e-3;
    bool detectorConnected = true;
    bool amplifierOn = true;
    double idarkCurrent = 0.0;
    double feedbackResistor = 0.0, tzSaturation = 0.0;
    double vampGain = 0.0, vampSaturation = 0.0;
    double bandwidth = 0.0; // Hz, of the chain's slowest stage; 0: the simulator's receiver
    double ditherVolts = 0.0;
    double summingGain = 0.5, summingSaturation = 2.0;
    double adcC0 = 0.0, adcC1 = 1.0;
    int adcBits = 12;
    int baseSumBits = 16;
    double adcNoise = 0.8; // rms converter steps of one shot
};

class NewerSignalModel {
public:
    NewerSignalModel(simulation::Link link, std::uint64_t seed);

    std::vector<std::uint32_t> acquire(const NewerAcquisitionSetup& setup, std::uint64_t acquisitionNumber);
    // The converter step of one shot for an optical power on the APD, noise left out.
    static double converterCode(const NewerAcquisitionSetup& setup, double power);

private:
    const std::vector<double>& light(const NewerAcquisitionSetup& setup);

    simulation::Link m_link;
    std::uint64_t m_seed;
    simulation::SimulatedTrace m_trace;
    std::vector<double> m_dark;
};

} // namespace modulebus
