// The results of the remote module: the result trace from the device's trace stream, the cached
// acquisition values and module data, the device's registry texts, the calibration memory images
// and the PGR file copied from the device.

#include "RemoteModuleTest.h"

#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaDRapi/RapiTraceStream.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/testing/TestFiles.h"

#include <cstdlib>
#include <fstream>

namespace module_orcad::rapi_test {
namespace {

using com_testing::takeThreadError;

// Encodes the stream through the module's own writer, so the tests need no hand-written bytes. The
// three samples, the temperature of 41.5 and the two acquisition data entries (gain modes 1 and 2)
// are the values the first test expects to get back.
Bytes traceStream()
{
    CTraceData record;
    record.Samples = {10240, 2048, 1024};
    record.ExpectedInjection = 12.5;
    record.ModuleTemperature = 41.5;
    for (LONG gainMode : {1, 2}) {
        auto& acquisition = record.AddAcquisitionData();
        acquisition.GainMode = gainMode;
        acquisition.NumberOfAverages = 4096;
    }
    return rapi::WriteTraceStream(record, true);
}

// The values must stand in the order of kTraceValues, with the wavelength second. Only the
// wavelength can be chosen, because it is the only one of these values the tests compare.
Bytes traceValues(double wavelength)
{
    return rapi::encode(rapi::layouts::kTraceValues,
        {45000.5, wavelength, std::int64_t {FiberC}, 5000.0, 1e-8, std::int64_t {0}, std::int64_t {1}});
}

class RemoteResults : public RemoteModuleTest {
protected:
    void SetUp() override
    {
        // One text is stored with a terminator and the other without, and no power meter text is
        // set at all. DeviceTextsKeepTheirTextUpToTheStoredTerminator depends on all three cases,
        // so they are arranged before open().
        m_device.setRegistryText(u"CpuPcb", u"Version", u"1.2", true);
        m_device.setRegistryText(u"CpuPcb", u"SerialNumber", u"C-77", false);
        open();
        m_device.answer(u"Rapi_GetTraceData", S_OK, traceStream());
    }

    ComPtr<ITrace> trace(HRESULT expected = S_OK)
    {
        ComPtr<ITrace> result;
        // The streamed text is evaluated only when the comparison fails. With an expected failure
        // code the thread's error therefore stays in place, and a caller can still take and check
        // it afterwards.
        EXPECT_EQ(as<IAcquisitionResults2>()->get_Trace(result.put()), expected) << takeThreadError().description;
        return result;
    }

    // Counts the requests since the device was set up, not since the last call, so a test compares
    // growing totals.
    std::size_t moduleDataReads() const { return sent(u"Rapi_GetCalibrationEeprom").size(); }
};

TEST_F(RemoteResults, TheTraceCarriesTheStreamAndTheValuesOfTheRunningAcquisition)
{
    // The state and the values must be answered before StartAcquisition, since the values are
    // fetched for an acquisition that the device reports as running. The trace request later only
    // combines them with the stream.
    m_device.answer(u"Rapi_GetModuleState", S_OK, i32(rapi::engine_state::kAcquiring));
    m_device.answer(u"Rapi_TraceValues", S_OK, traceValues(1.55e-6));
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    auto result = trace();
    ASSERT_TRUE(result);
    auto settings = comQuery<IAcquisitionSettings>(result.get());
    double wavelength = 0.0;
    VARIANT_BOOL highResolution = 0;
    settings->get_Wavelength(&wavelength);
    settings->get_HighResolution(&highResolution);
    EXPECT_EQ(wavelength, 1.55e-6);
    EXPECT_EQ(highResolution, VARIANT_TRUE);
    SafeArrayValue samples;
    comQuery<IRawSamples>(result.get())->get_RawSamples(samples.put());
    EXPECT_EQ(samples.toVector<USHORT>(), (std::vector<USHORT> {10240, 2048, 1024}));
    double temperature = 0.0;
    comQuery<ITrace3>(result.get())->get_ModuleTemperature(&temperature);
    EXPECT_EQ(temperature, 41.5);
    ComPtr<IAcquisitionDataCollection> datas;
    comQuery<ISinglePulseTrace>(result.get())->get_AcquisitionDatas(datas.put());
    LONG count = 0;
    datas->get_Count(&count);
    EXPECT_EQ(count, 2);
}

TEST_F(RemoteResults, AnIdleDeviceLeavesTheCachedValuesAlone)
{
    m_device.answer(u"Rapi_GetModuleState", S_OK, i32(rapi::engine_state::kIdle));
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    // With the device idle the start still succeeds but asks for no values. The wavelength below
    // begins at -1.0, so reading 0.0 shows that the getter really wrote the unfilled cached value.
    EXPECT_TRUE(sent(u"Rapi_TraceValues").empty());
    double wavelength = -1.0;
    comQuery<IAcquisitionSettings>(trace().get())->get_Wavelength(&wavelength);
    EXPECT_EQ(wavelength, 0.0);
}

TEST_F(RemoteResults, DeviceTextsKeepTheirTextUpToTheStoredTerminator)
{
    ComPtr<IModuleInformation> information;
    trace()->get_ModuleInformation(information.put());
    auto second = comQuery<IModuleOrcaDInformation2>(information.get());
    ASSERT_TRUE(second);
    Bstr version, serial, meter;
    second->get_CpuPcbVersion(version.put());
    second->get_CpuPcbSerialNumber(serial.put());
    second->get_PowerMeterVersion(meter.put());
    EXPECT_EQ(version.view(), u"1.2") << "the stored terminator is not part of the text";
    EXPECT_EQ(serial.view(), u"C-77");
    EXPECT_TRUE(meter.view().empty()) << "a device without a power meter key still opens";
}

TEST_F(RemoteResults, ModuleDataIsReadOnceAndAgainAfterACalibrationWrite)
{
    trace();
    trace();
    // Two traces send two trace requests but share one module data read.
    EXPECT_EQ(moduleDataReads(), 1u);
    EXPECT_EQ(sent(u"Rapi_GetTraceData").size(), 2u);
    // The write is made to fail on purpose: the next trace must fetch the module data again, which
    // raises the count from 1 to 2. The successful ReadCalibration after it neither fetches the
    // data through this request nor invalidates it, so the count stays at 2.
    m_device.answer(u"Rapi_WriteCalibrationEeprom", E_FAIL);
    EXPECT_EQ(as<IEeproms>()->WriteCalibration(), E_FAIL);
    trace();
    EXPECT_EQ(moduleDataReads(), 2u) << "a failed write invalidates the module data all the same";
    EXPECT_EQ(as<IEeproms>()->ReadCalibration(), S_OK);
    trace();
    EXPECT_EQ(moduleDataReads(), 2u);
}

TEST_F(RemoteResults, ADamagedTraceStreamGivesNoTrace)
{
    const struct {
        const char* what;
        Bytes stream;
        HRESULT expected;
    } cases[] = {
        {"a negative sample count", joined({{2, 0, 0}, i32(-1)}), STG_E_READFAULT},
        {"a count larger than the stream", joined({{2, 0, 0}, i32(0x40000000)}), STG_E_READFAULT},
        {"an unknown version", {3}, hresultOf(0xC0047032)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_device.answer(u"Rapi_GetTraceData", S_OK, c.stream);
        EXPECT_FALSE(trace(c.expected));
        // The error names IAcquisitionResults although the call went through IAcquisitionResults2.
        // Taking it in each round also keeps one case's error from passing for the next one's.
        EXPECT_EQ(takeThreadError().iid, IAcquisitionResults::iid);
    }
}

TEST_F(RemoteResults, CalibrationTravelsBackInTheVersionsItCameIn)
{
    // The image is written with the older table 3. Reading it and putting the same object back
    // must send identical bytes, which works only if the versions found while reading are used
    // again for writing.
    CEepromVersionTable older;
    older.ApplyPredefined(3);
    CByteStream stream;
    WriteCalibrationTree(stream, older, CCalibration {});
    const Bytes image(stream.Written().begin(), stream.Written().end());
    m_device.answer(u"Rapi_GetCalibrationEeprom", S_OK, image);
    auto eeproms = as<IEeproms>();
    ComPtr<IEepromCalibration> calibration;
    ASSERT_EQ(eeproms->get_Calibration(calibration.put()), S_OK);
    ASSERT_EQ(eeproms->put_Calibration(calibration.get()), S_OK);
    EXPECT_EQ(sent(u"Rapi_SetCalibrationEeprom").at(0).request, image);

    // An answer of 20000 bytes, each of value 1, is more than the calibration read accepts. It
    // fails before any object is handed out, so the out pointer stays null.
    m_device.answer(u"Rapi_GetCalibrationEeprom", S_OK, Bytes(20000, 1));
    ComPtr<IEepromCalibration> tooLong;
    EXPECT_EQ(eeproms->get_Calibration(tooLong.put()), STG_E_MEDIUMFULL);
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(eeproms->put_Calibration(nullptr), E_INVALIDARG);
}

class SavedPgrFile : public RemoteModuleTest {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's folders.
        m_folder = std::filesystem::temp_directory_path() / ("remote-pgr-" + std::to_string(::getpid()) + info->name());
        std::filesystem::create_directories(m_folder / "device");
        m_device.setFileFolder(m_folder / "device");
        open();
    }

    void TearDown() override
    {
        // The base class finishes first, so the folder is removed only after its teardown. The
        // error_code overload keeps a failed removal from throwing out of TearDown.
        RemoteModuleTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    void leaveDeviceFile(const std::string& content)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the whole content is on disk before a save starts.
        std::ofstream(m_folder / "device" / "RapiPgrFile.tmp", std::ios::binary) << content;
    }

    static std::string contentOf(const std::filesystem::path& path) { return duve::testing::readWholeText(path); }

    // The overwrite flag concerns the target on this side only; the value 7 is passed on to the
    // device, where the first test finds it in the request.
    HRESULT save(const std::filesystem::path& target, bool overwrite)
    {
        const Bstr name(std::u16string_view(target.u16string()));
        return as<ILowLevelServices>()->SavePgrFile(name.get(), 7, overwrite ? VARIANT_TRUE : VARIANT_FALSE);
    }

    std::filesystem::path m_folder;
};

TEST_F(SavedPgrFile, IsCopiedFromTheDeviceWhichLosesItsTemporary)
{
    leaveDeviceFile("PGR content");
    EXPECT_EQ(save(m_folder / "out.pgr", true), S_OK);
    EXPECT_EQ(contentOf(m_folder / "out.pgr"), "PGR content");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "device" / "RapiPgrFile.tmp"));
    const auto request = sent(u"Rapi_SavePgrFile").at(0).request;
    EXPECT_EQ(rapi::decodeSavePgrFileName(request), rapi::kPgrFileName);
    // Byte 2000 holds the 7 given by save() and byte 2004 the overwrite flag sent to the device.
    EXPECT_EQ(request[2000], 7);
    EXPECT_EQ(request[2004], 1) << "the temporary is always replaced";
}

TEST_F(SavedPgrFile, NeverReplacesAFileWithoutOverwriteNorWritesWithoutTheDeviceFile)
{
    std::ofstream(m_folder / "kept.pgr") << "kept";
    leaveDeviceFile("new");
    EXPECT_EQ(save(m_folder / "kept.pgr", false), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
    EXPECT_EQ(contentOf(m_folder / "kept.pgr"), "kept");
    // The device file is not left again here. This save fails for want of it even with overwrite
    // allowed, so the refused save before it must already have used up the device's temporary.
    EXPECT_EQ(save(m_folder / "none.pgr", true), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "none.pgr"));
}

} // namespace
} // namespace module_orcad::rapi_test
