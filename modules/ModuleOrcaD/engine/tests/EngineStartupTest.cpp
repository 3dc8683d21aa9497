// Start-up over the simulated newer module: both register layouts reach idle with InitDone, wrong
// identities and failing start-ups give their codes, the register traffic of each layout, and the
// calibration memory read and written through the module's FIFOs.

#include "EngineTestSupport.h"

#include "modules/ModuleOrcaD/engine/CalibrationMemory.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/IdentificationRecord.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

namespace module_orcad::engine_test {
namespace {

using modulebus::NewerBusAccess;
using modulebus::NewerBusLayout;

// Each TEST_P case runs once for each register layout.
class EngineStartup : public EngineTest, public ::testing::WithParamInterface<NewerBusLayout> {
protected:
    // The layout has to be in the setup before configure receives it.
    void SetUp() override
    {
        auto setup = modulebus::defaultNewerModuleSetup();
        setup.layout = GetParam();
        configure(setup);
    }
};

TEST_P(EngineStartup, ReachesIdleWithItsDoneEvent)
{
    ASSERT_TRUE(initializeToIdle());
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
    EXPECT_TRUE(m_engine->IdleEvent().isSet());
    EXPECT_EQ(m_engine->GetCalibration().ModelName, m_setup.calibration.modelName);
    EXPECT_EQ(m_engine->GetIdentification().SerialNumber, m_setup.calibration.productSerialNumber);
    EXPECT_DOUBLE_EQ(m_engine->GetSettings().Wavelength, 1310e-9);
    EXPECT_TRUE(module().isPowered());
    // A second Initialize is refused with an exception once the engine is idle.
    EXPECT_EQ(codeOf([&] { initialize(); }), engine_error::kAlreadyInitialized);
}

TEST_P(EngineStartup, SelectsAndTransfersThroughTheLayoutsPorts)
{
    ASSERT_TRUE(initializeToIdle());
    // Start-up traffic is dropped, so the list holds just the two accesses of one read: selecting
    // the index and transferring the word. WordIndex selects 42 with a 16-bit write to port 20 and
    // reads port 16; ByteIndex selects it with an 8-bit write to port 23 and reads port 24.
    module().clearTraffic();
    m_engine->GetRegisters().Bus().ReadMultiplexWord(42);
    const auto traffic = module().traffic();
    ASSERT_EQ(traffic.size(), 2u);
    if (GetParam() == NewerBusLayout::WordIndex) {
        EXPECT_EQ(traffic[0], (NewerBusAccess{NewerBusAccess::Write, 16, 20, 42, 1}));
        EXPECT_EQ(traffic[1].kind, NewerBusAccess::Read);
        EXPECT_EQ(traffic[1].port, 16u);
    } else {
        EXPECT_EQ(traffic[0], (NewerBusAccess{NewerBusAccess::Write, 8, 23, 42, 1}));
        EXPECT_EQ(traffic[1].port, 24u);
    }
    EXPECT_EQ(traffic[1].width, 16);
}

// The model as the module holds it after writing it in a table's layout and reading it again.
// The reading fills the tree it already has: what the layout lacks keeps the values held before.
// The FPGA version read from the module travels beside the image.
CCalibration throughLayout(const CCalibration& calibration, const CEepromVersionTable& table)
{
    CCalibration read;
    // The newest layout comes first to fill every field, then the table's layout is read over the
    // same model. In the other order the newest values would cover the result of the older layout.
    for (const CEepromVersionTable& layout : {CEepromVersionTable(), table}) {
        CByteStream stream;
        WriteCalibrationTree(stream, layout, calibration);
        stream.SetPosition(0);
        CEepromVersionTable asRead;
        ReadCalibrationTree(stream, asRead, read);
    }
    read.FpgaVersion = calibration.FpgaVersion;
    return read;
}

// The expected model is built with the tree functions alone and compared with what the engine
// holds after writing, so the header, the transfer through the FIFOs and the reading back are
// covered together.
TEST_P(EngineStartup, WritesEveryVersionTableAndReadsItBack)
{
    ASSERT_TRUE(initializeToIdle());
    // The newest layout holds every value: its round trip is the copy the steps below compare with.
    const CCalibration original = throughLayout(m_engine->GetCalibration(), CEepromVersionTable());
    EXPECT_TRUE(original == m_engine->GetCalibration());
    // Version 0 keeps the layout read last: it comes after the predefined tables.
    CEepromVersionTable lastTable;
    // After table 7, version 0 must use the layout of table 7 again, since lastTable is then left
    // as it was.
    for (int version : {1, 2, 3, 4, 5, 6, 7, 0}) {
        SCOPED_TRACE("table " + std::to_string(version));
        ASSERT_LE(version, CEepromVersionTable::kPredefinedTables);
        if (version != 0) {
            lastTable = CEepromVersionTable();
            lastTable.ApplyPredefined(version);
        }
        // Taken before the write, because WriteCalibrationVersion replaces the engine's model with
        // what it reads back.
        CCalibration written = throughLayout(m_engine->GetCalibration(), CEepromVersionTable());
        // Writing puts the module's FPGA version into the model, so the expected copy needs it
        // too.
        written.Numeric.FPGAVersionAtCalibration = m_setup.fpgaVersion;
        m_engine->WriteCalibrationVersion(version);
        EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
        const auto memory = module().eeprom();
        EXPECT_EQ(std::string(memory.begin(), memory.begin() + 22), "RERA ORCAD CALIBRATION");
        EXPECT_TRUE(m_engine->GetCalibration() == throughLayout(written, lastTable))
            << "what came back through the module's memory is not what the layout holds";
    }
    m_engine->WriteCalibrationLastVersion(true);
    EXPECT_EQ(m_engine->GetCalibration().ProductSerialNumber, original.ProductSerialNumber);
    // This write also renews the identification record, where offset 17 holds the low byte of the
    // model number.
    EXPECT_EQ(module().infoRecord()[17], kFamilyModelNumber & 0xFF);
    // Table 8 lies one beyond the last table of the loop and is refused.
    EXPECT_EQ(codeOf([&] { m_engine->WriteCalibrationVersion(8); }), engine_error::kUnwritableTable);
}

// The pattern overwrites the calibration, so reading it afterwards must report a corrupt image.
// That is an error for the caller only: the module stays idle and does not become defective.
TEST_P(EngineStartup, TestPatternPassesAndLeavesNoCalibration)
{
    ASSERT_TRUE(initializeToIdle());
    m_engine->WriteCalibrationEepromTestPatern();
    EXPECT_TRUE(m_engine->ReadCalibrationEepromTestPatern());
    EXPECT_EQ(codeOf([&] { m_engine->ReadCalibration(); }), engine_error::kCalibrationCorrupt);
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
}

// The test must not leave the module in a changed state: the power is still on and the divider is
// back at 10001 afterwards.
TEST_P(EngineStartup, RegisterTestPassesOnTheModulesMasks)
{
    ASSERT_TRUE(initializeToIdle());
    EXPECT_NO_THROW(m_engine->PerformModuleRegistersTest());
    EXPECT_TRUE(module().isPowered());
    EXPECT_EQ(module().registerValue(78), 10001u); // the chain-selection divider programmed again
}

INSTANTIATE_TEST_SUITE_P(Layouts, EngineStartup, ::testing::Values(NewerBusLayout::ByteIndex, NewerBusLayout::WordIndex),
    [](const auto& info) { return info.param == NewerBusLayout::WordIndex ? std::string("WordIndex") : std::string("ByteIndex"); });

using EngineFaults = EngineTest;

// Each case spoils one identity value and keeps the other two valid. The refusal is thrown by
// Initialize itself, not sent as an event, and the state stays not initialized.
TEST_F(EngineFaults, WrongIdentitiesAreRefused)
{
    struct Case {
        const char* what;
        BYTE signature1;
        BYTE signature2;
        USHORT plid;
    };
    const Case cases[] = {{"first signature", 0xAB, 0x55, 200}, {"second signature", 0xAA, 0x56, 200},
        {"PL-ID 143", 0xAA, 0x55, 143}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto setup = modulebus::defaultNewerModuleSetup();
        setup.signature1 = c.signature1;
        setup.signature2 = c.signature2;
        setup.plid = c.plid;
        configure(setup);
        try {
            initialize();
            FAIL();
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), engine_error::kInvalidModule);
            Bstr text;
            error.errorInfo()->GetDescription(text.put());
            EXPECT_EQ(text.utf8(), "The module at address 0.0.0.2 is not valid for this module controller.");
        }
        EXPECT_EQ(m_engine->GetModuleState(), kStateNotInitialized);
    }
}

// Calls that need the module are refused until it has been initialized.
TEST_F(EngineFaults, ReadCalibrationBeforeInitializeIsNotInitialized)
{
    EXPECT_EQ(codeOf([&] { m_engine->ReadCalibration(); }), engine_error::kNotInitialized);
    EXPECT_EQ(codeOf([&] { m_engine->WriteCalibration(); }), engine_error::kNotInitialized);
    EXPECT_EQ(codeOf([&] { m_engine->GetRegisters(); }), engine_error::kNotInitialized);
}

// Strict start-up needs a readable calibration and throws; after SetStartupMode(false) the same
// blank memory is accepted. The mode is set after configure and before Initialize.
TEST_F(EngineFaults, BlankCalibrationMemoryFailsStrictStartUpAndNotTolerantOne)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    setup.faults.blankEeprom = true;
    configure(setup);
    EXPECT_EQ(codeOf([&] { initialize(); }), engine_error::kCalibrationCorrupt);
    EXPECT_EQ(m_engine->GetModuleState(), kStateNotInitialized);

    configure(setup);
    m_engine->SetStartupMode(false);
    EXPECT_TRUE(initializeToIdle());
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
}

TEST_F(EngineFaults, AFastStartUpAlwaysEndsIdle)
{
    // Tolerant start-up does no hardware work: its thread can end before Initialize returns.
    for (int attempt = 0; attempt < 5; ++attempt) {
        configure(modulebus::defaultNewerModuleSetup());
        m_engine->SetStartupMode(false);
        ASSERT_TRUE(initializeToIdle());
        EXPECT_EQ(m_engine->GetModuleState(), kStateIdle) << "attempt " << attempt;
    }
}

TEST_F(EngineFaults, ReadingSamplesThatNeverComeEndsInTheTimeOut)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    setup.faults.neverReady = true;
    configure(setup);
    // Strict start-up would already fail on data that is never ready, so the tolerant mode is
    // needed to reach the read under test.
    m_engine->SetStartupMode(false);
    ASSERT_TRUE(initializeToIdle());
    CModuleRegisters& registers = m_engine->GetRegisters();
    registers.StartFpgaAcquisition();
    std::vector<ULONG> samples(64);
    const auto start = m_clock->now();
    EXPECT_EQ(codeOf([&] { registers.ReadAcquisitionSamples(samples.data(), 64, true, 1.0); }),
        engine_error::kDataReadyTimeout);
    // The elapsed time shows that the full 1.0 s was waited for and the error was not returned
    // early.
    EXPECT_GE(m_clock->now() - start, std::chrono::milliseconds(1000));
}

TEST_F(EngineFaults, ACalibrationMemoryTooSmallOverflows)
{
    ASSERT_TRUE(initializeToIdle());
    // Passing the model through a stream gives a copy that does not depend on the first engine's
    // tree, so it can be handed to the second set-up. The lock is held while the engine's tree is
    // being written out.
    CCalibration factory;
    {
        CByteStream stream;
        m_engine->Lock();
        WriteCalibrationTree(stream, CEepromVersionTable(), m_engine->GetCalibration());
        m_engine->Unlock();
        stream.SetPosition(0);
        CEepromVersionTable table;
        ReadCalibrationTree(stream, table, factory);
    }
    auto setup = m_setup;
    setup.eepromCapacity = 1024;
    configure(setup);
    m_engine->SetStartupMode(false);
    ASSERT_TRUE(initializeToIdle());
    m_engine->SetCalibration(factory);
    // The image does not fit into 1024 bytes. The failure goes to the caller, and the module must
    // return to idle.
    EXPECT_EQ(codeOf([&] { m_engine->WriteCalibrationLastVersion(true); }), engine_error::kEepromFull);
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
}

TEST_F(EngineFaults, MoreThanFourLasersAreRefusedBeforeTheMemoryIsWritten)
{
    ASSERT_TRUE(initializeToIdle());
    const auto before = module().eeprom();
    {
        m_engine->Lock();
        auto& pulsors = m_engine->GetCalibration().TxSection.Pulsors;
        // Two factory lasers and three added ones make five.
        for (int i = 0; i < 3; ++i) {
            CPulsor& added = pulsors.append();
            added.Position = 4;
            added.Laser.make().NominalWavelength = 1550e-9;
        }
        m_engine->Unlock();
    }
    EXPECT_EQ(codeOf([&] { m_engine->WriteCalibrationLastVersion(true); }), E_INVALIDARG);
    // An unchanged memory shows that the count is checked before the first byte is written; a
    // later check could leave a partly written image.
    EXPECT_EQ(module().eeprom(), before);
}

// The fault shows on the start-up thread, so Initialize returns normally and the failure arrives
// as an Error event instead of an exception. The module becomes defective, and a later command is
// refused with kDefective.
TEST_F(EngineFaults, ASensorThatNeverCompletesFailsStartUpWithItsTimeOut)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    setup.faults.sensorNeverCompletes = true;
    configure(setup);
    initialize();
    const auto events = m_sink.waitFor(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Error");
    EXPECT_EQ(events[0].additionalInfo, "ModuleOrcaD: Initialize");
    EXPECT_EQ(events[0].number, engine_error::kApdTemperatureTimeout);
    EXPECT_EQ(m_engine->GetModuleState(), kStateDefective);
    EXPECT_EQ(codeOf([&] { m_engine->SetApdPower(true); }), engine_error::kDefective);
}

// Besides the Error event, the time-out must leave a register dump in m_folder, which is found by
// a part of its file name.
TEST_F(EngineFaults, DataNeverReadyEndsInItsTimeOutWithADump)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    setup.faults.neverReady = true;
    configure(setup);
    initialize();
    const auto events = m_sink.waitFor(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].number, engine_error::kDataReadyTimeout);
    bool dumped = false;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        dumped = dumped || entry.path().filename().string().find("Register dump data ready") != std::string::npos;
    EXPECT_TRUE(dumped);
}

// The dump name can include the serial number from the calibration, so the path characters in this
// one must not carry over into the file name.
TEST_F(EngineFaults, DumpNamesCarryOnlyASafeSerialNumber)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    setup.calibration.productSerialNumber = "../../x/y";
    setup.faults.neverReady = true;
    configure(setup);
    initialize();
    m_sink.waitFor(1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        ++files;
        EXPECT_EQ(entry.path().filename().string().find(".."), std::string::npos);
    }
    // Without this count the test would pass with no dump at all. The iterator lists only m_folder
    // itself, so a file placed elsewhere would not be counted.
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace module_orcad::engine_test
