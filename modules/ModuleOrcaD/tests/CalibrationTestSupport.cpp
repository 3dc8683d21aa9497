/*
 * Supplies the calibration tests with two kinds of data: byte images assembled field by field, and
 * a filled record that is converted into live objects. Images of larger objects are composed from
 * those of their children, so a change in a child's image reaches each parent built from it. In
 * the record, positions, fibres and codes are chosen to agree between receiver, transmitter and
 * optical blocks. Server registration is hooked in during static initialisation and runs before
 * the first test, since creating objects needs it.
 */
#include "CalibrationTestSupport.h"

#include "modules/ModuleOrcaD/CalibrationConversion.h"
#include "platform/testing/BuiltServers.h"

#include <cstring>

namespace module_orcad::calibration_test {

namespace {

// The server is registered once per test program, as its installation does.
class RegisteredServer : public ::testing::Environment {
public:
    void SetUp() override { duve::testing::registerBuiltServers({ "ModuleOrcaD" }); }
};

// GoogleTest takes ownership of the environment and runs its SetUp when RUN_ALL_TESTS starts,
// before the first test body. The variable is there for its initialiser, which makes the call
// ahead of that.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServer);

} // namespace

// Appends the bytes of value as they lie in memory, so the image has the byte order of the host. T
// has to be trivially copyable and without padding, which would end up in the image.
template <class T>
Image& Image::raw(const T& value)
{
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
    return *this;
}

// Writes 20 bytes: the 16-byte class id, then the version at offset 16, where tests patch it in a
// finished image.
Image& Image::header(REFCLSID clsid, DWORD version)
{
    return guid(clsid).raw(version);
}

Image& Image::guid(REFGUID value)
{
    return raw(value);
}

Image& Image::u8(BYTE value)
{
    return raw(value);
}

Image& Image::i16(SHORT value)
{
    return raw(value);
}

Image& Image::i32(LONG value)
{
    return raw(value);
}

Image& Image::f64(double value)
{
    return raw(value);
}

// Null and empty differ: null gives a count of 0 and nothing more, an empty string a count of 2
// and its terminator.
Image& Image::text(const char16_t* value)
{
    if (!value)
        return i32(0);
    const std::u16string units(value);
    // The count is in bytes and includes the terminator: the four units of OTDR give 4 * 2 + 2 =
    // 10.
    i32(static_cast<LONG>(units.size() * 2 + 2));
    for (char16_t unit : units)
        raw(unit);
    return raw(char16_t{0});
}

Image& Image::zeros(size_t count)
{
    m_bytes.insert(m_bytes.end(), count, 0);
    return *this;
}

Image& Image::append(const std::vector<BYTE>& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

// 24 bytes with the count at offset 20. A test that appends items afterwards has to patch the
// count itself.
Image& Image::emptyList(REFCLSID clsid)
{
    return header(clsid, 1).i32(0);
}

std::vector<BYTE> newSupplyCurrentImage()
{
    return Image().header(CLSID_EepromSupplyCurrent, 1).zeros(48);
}

std::vector<BYTE> newVampImage()
{
    return Image().header(CLSID_EepromVamp, 2).u8(0).zeros(32);
}

std::vector<BYTE> newNumericImage()
{
    // The embedded supply current follows the header as a complete image with its own class id and
    // version.
    return Image()
        .header(CLSID_EepromNumeric, 4)
        .append(newSupplyCurrentImage())
        .i32(0).i32(0).i32(0)
        .f64(0).f64(0).f64(0).f64(0)
        .u8(0).i32(0).i32(0)
        .f64(0).f64(0)
        .i32(0)
        .i32(0);
}

std::vector<BYTE> newOpticalImage()
{
    return Image().header(CLSID_EepromOptical, 3).zeros(3 * 8 + 6 * 4 + 4 + 1);
}

std::vector<BYTE> newRxSectionImage()
{
    // The order is part of the layout, since nothing in the image names a field. The non-zero
    // values are what a new receiver holds, so they have to change together with its defaults.
    return Image()
        .header(CLSID_EepromRxSection, 4)
        .append(newSupplyCurrentImage())
        .emptyList(CLSID_EepromApdCollection)
        .emptyList(CLSID_EepromTzCollection)
        .emptyList(CLSID_EepromVampCollection)
        .append(newVampImage())
        .f64(0).u8(0).f64(0).f64(0).f64(0)   // high-speed ADC
        .u8(0).f64(0).f64(0).f64(0)          // ADC dither DAC
        .u8(0).f64(0).f64(0).f64(0)          // IDark DAC
        .u8(0).f64(0).f64(0)                 // VApd DAC resolution and delay, large dither
        .i16(0).i16(0).i16(0).i16(0)         // dPAQ, dEPP, MinimumEPP, EPPd
        .f64(0).f64(0.0625).f64(0).f64(0.01) // APD temperature, IDark threshold, chain delay
        .f64(2.5e-8).f64(2.5e-8).f64(1e-6).f64(1e-6).f64(20.0)
        .f64(0).f64(0).f64(0).f64(0)         // VApd DAC low and high scales
        .f64(0).f64(0).f64(0)                // amplifier and gain selection delays
        .u8(0).u8(0)
        .zeros(16);                          // no APD TEC supply current
}

std::vector<BYTE> newTxSectionImage()
{
    // An absent optional child takes 16 zero bytes, the room of a class id, and no image follows.
    // The two supply currents are embedded and therefore written in full.
    return Image()
        .header(CLSID_EepromTxSection, 3)
        .zeros(16) // no locator
        .emptyList(CLSID_EepromPulsorCollection)
        .append(newSupplyCurrentImage())
        .append(newSupplyCurrentImage())
        .u8(0).f64(0).f64(0).f64(0).f64(1e-6).f64(0.05)
        .f64(10000.0).u8(12)
        .i32(0).i32(0).i32(0);
}

std::vector<BYTE> newCalibrationImage()
{
    // A version 1 image lacks the last 32 bytes, from the text after the ADC patch to the family,
    // so a test makes one by cutting this image from 1151 to 1119 bytes. A field added at the end
    // changes that cut too.
    return Image()
        .header(CLSID_EepromCalibration, 4)
        .text(nullptr).text(nullptr).text(nullptr).text(nullptr).text(nullptr)
        .f64(0).f64(0)
        .append(newNumericImage())
        .append(newRxSectionImage())
        .append(newTxSectionImage())
        .append(newOpticalImage())
        .append(newSupplyCurrentImage())
        .text(nullptr).i32(QvtBox).i32(ProtoAlpha).text(nullptr)
        .zeros(16) // no ADC patch
        .text(nullptr)
        .zeros(16) // no second optical block
        .text(nullptr).i32(0)
        .i32(DuveFamily_D);
}

namespace {

// Each call in the record passes a factor of its own, so two supply currents stored in each
// other's place would compare unequal.
CSupplyCurrent supplyCurrent(double scale)
{
    return {0.12 * scale, 0.05 * scale, 0.3 * scale, 0.21 * scale, 0.002 * scale, 0.001 * scale};
}

// Adds two gains with three temperature points each. A gain of 4.5 gives entries of 4.5 and 9.0,
// at temperatures -10, 15 and 40; the largest DAC code, 30000 + 1400 + 50 = 31450, still fits a
// SHORT.
void addGains(CApd& apd, double gain)
{
    for (int g = 0; g < 2; ++g) {
        CApdGain& entry = apd.Gains.append();
        entry.Gain = gain * (g + 1);
        entry.CalibrationStatus = Passed;
        for (int t = 0; t < 3; ++t) {
            CTemperatureCalibration& point = entry.TemperatureCalibrations.append();
            point.Temperature = static_cast<std::int8_t>(-10 + 25 * t);
            point.VapdDacCode = static_cast<SHORT>(30000 + 700 * t + 50 * g);
        }
    }
}

void fillReceiver(CRxSection& rx)
{
    rx.HsAdcResolution = 14;
    rx.HsAdcSamplingRate = 40000000.0f;
    rx.HsAdcC0 = -1.024;
    rx.HsAdcC1 = 1.25e-4;
    rx.AdcDitherDacResolution = 12;
    rx.AdcDitherDacDelayPeriod = 5e-8;
    rx.VapdDacC0LowScale = 3.5;
    rx.VapdDacC1LowScale = 0.0175;
    rx.VapdDacC0HighScale = 5.5;
    rx.VapdDacC1HighScale = 0.035;
    rx.VapdSupplyCurrent = supplyCurrent(0.5);
    rx.dPAQ = 12;
    rx.dEPP = -4;
    rx.MinimumEPP = 8;
    rx.EPPd = 3;
    rx.ApdGainSelectionDelay = 0.002;
    rx.AdcTempApdResolution = 10;
    rx.DacTecApdResolution = 12;
    for (BYTE code : {BYTE{0x01}, BYTE{0x02}, BYTE{0x04}}) {
        CTz& tz = rx.Tzs.append();
        tz.Code = code;
        tz.FeedbackResistor = 1000.0 * code;
        // 40001 to 40004 lie above 32767, so reading this unsigned field as a signed 16-bit value
        // would turn it negative.
        tz.dEPPMinimum = static_cast<USHORT>(40000 + code);
        tz.UseApdTec = code == 0x04;
    }
    for (BYTE code : {BYTE{0x11}, BYTE{0x21}}) {
        CVamp& vamp = rx.Vamps.append();
        vamp.Code = code;
        vamp.Gain = code == 0x11 ? 0.91 : 5.62;
        vamp.Delay = 2e-9;
    }
    rx.VampInv.Gain = -1.045;
    // APD 0 is on fibre B and port 0, APD 1 on fibre C and port 1, the same pairing as the lasers;
    // the port test relies on it. Only APD 0 gets a thermistor, so the optional child occurs both
    // present and absent.
    for (BYTE position : {BYTE{0}, BYTE{1}}) {
        CApd& apd = rx.Apds.append();
        apd.Position = position;
        apd.OutputPort = position;
        apd.Identifier = 7100 + position;
        apd.FiberCode = position == 0 ? FiberB : FiberC;
        apd.VapdScale = position == 0 ? VapdScaleLow : VapdScaleHigh;
        apd.PowerMeterCalibrationStatus = Passed;
        apd.Vbr = 52.5 + position;
        apd.ResponseAt1310 = 0.85;
        apd.TecIsPresent = 1;
        apd.ApdTemperatureTarget = 20.0;
        addGains(apd, 4.5 + position);
        if (position == 0)
            apd.Thermistor.make() = {10000.0, 10000.0, 25.0, 3950.0};
    }
    rx.ApdTecSupplyCurrent.make() = supplyCurrent(0.25);
}

void addPulses(CLaser& laser)
{
    const double widths[] = {5e-9, 1e-7, 1e-6, 1e-5};
    for (double width : widths) {
        CPulse& pulse = laser.Pulses.append();
        pulse.Width = width;
        pulse.IncidentApdPower = 2.5e-6;
        pulse.NormalizationExponent = 12.0;
        pulse.MinimumRange = 1e-6;
        pulse.MaximumRange = 2e-3;
        pulse.MaximumReflectanceLevelToDisplay = -14;
        // The mode's numeric value sets the single bit of TzCode and scales the gain and the
        // saturation level, so renumbering the enum changes the data. The amplifier codes are the
        // two that fillReceiver() adds.
        for (LONG mode : {LowGain, NormalGain, HighGain}) {
            CRxGainMode& gainMode = pulse.RxGainModes.append();
            gainMode.GainMode = mode;
            gainMode.TzCode = static_cast<BYTE>(1 << mode);
            gainMode.VampCode = mode == HighGain ? 0x21 : 0x11;
            gainMode.ApdGain = 4.5 * (mode + 1);
            gainMode.FresnelCalibrationStatus = Passed;
            gainMode.SaturationLeveldBm = -10.0 * mode;
        }
    }
}

// Position also serves as output port and APD position, so the caller has to pass the fibre of the
// APD with that index. Only position 1 gets a TEC and a tailing correction.
void addPulsor(CTxSection& tx, BYTE position, double wavelength, BYTE fiber)
{
    CPulsor& pulsor = tx.Pulsors.append();
    pulsor.Position = position;
    pulsor.ResistorValue = 47.0;
    pulsor.TimeToOutputConnector = 1.5e-7;
    pulsor.TimeToOutputConnectorCalibrationStatus = Passed;
    CLaser& laser = pulsor.Laser.make();
    laser.Identifier = 1300 + position;
    laser.NominalWavelength = wavelength;
    laser.ExactWavelength = wavelength + 2e-9;
    laser.FiberCode = fiber;
    laser.PowerLevel = RegularPower;
    laser.ConnectorType = ConnectorEA;
    laser.Iop = 0.35;
    laser.TecPresent = position == 1;
    laser.TecDacCode = -200;
    laser.ApdPosition = position;
    laser.CurrentDitherNumberOfSteps = 8;
    laser.OutputPort = position;
    laser.OptimizationSequenceType = Start10KmThenOptimize;
    laser.PortType = PortTypeDuve;
    laser.HaltTestStatus = Passed;
    addPulses(laser);
    for (BYTE tz : {BYTE{0x01}, BYTE{0x02}}) {
        CFresnelCorrection& correction = laser.FresnelCorrections.append();
        correction.TzCode = tz;
        correction.VampCode = 0x11;
        correction.Value = 0.35 * tz;
    }
    if (position == 1)
        laser.TailingCorrection.make().EnableFromPulseWidth = 1e-6;
}

} // namespace

// make() brings an optional part into being before it is filled. Locator, second optical block and
// ADC patch are present here, unlike in newCalibrationImage().
CCalibration realisticCalibration()
{
    CCalibration calibration;
    calibration.SetModelName("OTDR 7400 SM");
    calibration.SetSupportedFiberCodes("BC");
    calibration.SetOriginalPcbVersion("A1");
    calibration.SetUpdatedPcbVersion("A3");
    calibration.SetPcbSerialNumber("PCB-0042");
    calibration.SetProductSerialNumber("741203");
    calibration.SetOriginalProductVersion("1.0");
    calibration.SetUpdatedProductVersion("1.2");
    calibration.SetTxPcbSerialNumber("TX-0099");
    calibration.ProductionDate = {2023, 3, 15};
    calibration.LastCalibrationDate = {2024, 1, 9};
    calibration.BoxType = QvtBox;
    calibration.DevelopmentPhase = ClientProduction;
    calibration.DuveFamily = DuveFamily_E;
    calibration.NonStandardProductNumber = 12;
    calibration.Numeric.MemoryWidth = 16;
    calibration.Numeric.MemoryDepth = 18;
    calibration.Numeric.BaseSumBits = 20;
    calibration.Numeric.MaxResolution = 2.5e-10;
    calibration.Numeric.FrameOverhead = 64;
    calibration.Numeric.AcquisitionOverhead = 40000;
    calibration.Numeric.SupplyCurrent = supplyCurrent(1.0);
    calibration.Numeric.FPGAVersionAtCalibration = 0x0203;
    fillReceiver(calibration.RxSection);
    CVfl& locator = calibration.TxSection.Vfl.make();
    locator.CalibrationStatus = Passed;
    locator.DacCode = 512;
    locator.SupplyCurrent = supplyCurrent(0.1);
    addPulsor(calibration.TxSection, 0, 1.31e-6, FiberB);
    addPulsor(calibration.TxSection, 1, 1.55e-6, FiberC);
    calibration.TxSection.TecSupplyCurrent = supplyCurrent(2.0);
    calibration.Optical.TypicalLaserToOutputLoss = 1.5;
    calibration.Optical.DeadZoneTestStatus = NotApplicable;
    COptical& second = calibration.Optical2.make();
    second.FiberCode = FiberC;
    second.OutputPort = 1;
    calibration.PowerEnableSupplyCurrent = supplyCurrent(3.0);
    calibration.AdcPatch.make().SetAdcModel("AD9255");
    return calibration;
}

// Each call converts a new record, so a test may alter its tree without affecting another.
ComPtr<IEepromCalibration> realisticTree()
{
    return calibrationTree(realisticCalibration());
}

} // namespace module_orcad::calibration_test
