// The instrument a SOR file names, as both print tools print it, read back from the PDF against
// the file's own supplier block: other makers' files written byte by byte, the reference samples
// against their independent reader's dump, and a file the simulated instrument saved.

#include "app/SheetPress/tests/ReportReadBack.h"
#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/SorCodec/SorCodec.h"
#include "tools/trace-print/tests/PrintToolFixture.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;

namespace {

// The report's fields of the instrument, each with the supplier field it comes from.
struct InstrumentFields {
    std::string m_contractor;
    std::string m_hardware;
    std::string m_serialNumber;
    std::string m_software;
};

constexpr const char* kPrintTools[] = {"trace-print", "legacy-print"};

class InstrumentFieldsTest : public PrintToolTest {
protected:
    // The fields as the tool printed them; nothing when poppler's tools are missing.
    std::optional<InstrumentFields> Printed(const char* tool, const std::filesystem::path& file)
    {
        const auto pdf = m_scratch / (file.stem().string() + "-" + tool + ".pdf");
        const auto run = runTool(tool, {file.string(), "--out", pdf.string()});
        EXPECT_EQ(run.exitCode, 0) << tool << " " << file;
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            return std::nullopt;
        const bool legacy = std::string(tool) == "legacy-print";
        return InstrumentFields{report_test::ValueBeside(words, {"Contractor"}),
            report_test::ValueBeside(words, {"Hardware"}),
            report_test::ValueBeside(words, {"Serial", legacy ? "Number" : "number"}),
            report_test::ValueBeside(words, {"Software"})};
    }

    void ExpectPrinted(const std::filesystem::path& file, const InstrumentFields& expected)
    {
        for (const char* tool : kPrintTools) {
            SCOPED_TRACE(tool);
            const auto printed = Printed(tool, file);
            if (!printed)
                GTEST_SKIP() << "poppler's tools are not installed";
            EXPECT_EQ(printed->m_contractor, expected.m_contractor) << "Contractor";
            EXPECT_EQ(printed->m_hardware, expected.m_hardware) << "Hardware";
            EXPECT_EQ(printed->m_serialNumber, expected.m_serialNumber) << "Serial number";
            EXPECT_EQ(printed->m_software, expected.m_software) << "Software";
        }
    }

};

// Which supplier field goes where: the maker's name nowhere (SR-4731 holds no contractor), the
// mainframe as the hardware and its serial number (the module's when the mainframe has none),
// the software revision as the software.
TEST_F(InstrumentFieldsTest, AnOtherMakersFilePrintsItsOtdrAndSoftware)
{
    struct Case {
        const char* m_what;
        ForeignFileValues m_values;
        InstrumentFields m_expected;
    };
    auto values = [](const char* mainframe, const char* serial, const char* moduleSerial, const char* software) {
        ForeignFileValues v;
        v.supplierName = "Noyes";
        v.mainframeId = mainframe;
        v.mainframeSerialNumber = serial;
        v.moduleId = "SM/1310/1550";
        v.moduleSerialNumber = moduleSerial;
        v.softwareRevision = software;
        return v;
    };
    const Case cases[] = {
        {"every field filled", values("M200", "A-7731", "09811", "v9.09 VA=110105"),
            {"", "M200", "A-7731", "v9.09 VA=110105"}},
        {"a blank mainframe serial number", values("OPXOTDR  ", " ", "09811", "0.0.14"),
            {"", "OPXOTDR", "09811", "0.0.14"}},
        {"no software named", values("M200", "A-7731", "", ""), {"", "M200", "A-7731", "N/A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_what);
        const auto file = scratch("foreign.sor");
        duve::testing::writeWholeFile(file, foreignSorFile(SyntheticTrace {}, c.m_values));
        ExpectPrinted(file, c.m_expected);
    }
}

// The acquisition time and the reflectance threshold an other maker's file keeps, as the file's
// fixed parameters give them (tenths of a second; thousandths of a dB below 0), and "- - -" where
// the file keeps none (0 in both fields).
TEST_F(InstrumentFieldsTest, AnOtherMakersFilePrintsTheAcquisitionTimeAndReflectanceThresholdItKeeps)
{
    struct Case {
        std::uint16_t m_averagingTime;
        std::uint16_t m_reflectanceThreshold;
        const char* m_time;
        std::optional<double> m_threshold;
    };
    const Case cases[] = {
        {150, 40000, "15 s", -40.0},
        {754, 65000, "1 min 15 s", -65.0},
        {0, 0, "- - -", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_averagingTime) + " / " + std::to_string(c.m_reflectanceThreshold));
        ForeignFileValues values;
        values.averagingTime = c.m_averagingTime;
        values.reflectanceThreshold = c.m_reflectanceThreshold;
        const auto file = scratch("foreign.sor");
        duve::testing::writeWholeFile(file, foreignSorFile(SyntheticTrace {}, values));
        const auto pdf = m_scratch / "foreign-setup.pdf";
        ASSERT_EQ(runTool("trace-print", {file.string(), "--out", pdf.string()}).exitCode, 0);
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        EXPECT_EQ(report_test::ValueBeside(words, {"Acq.", "time"}), c.m_time);
        const auto threshold = report_test::ValueBeside(words, {"Reflectance", "threshold"});
        if (!c.m_threshold) {
            EXPECT_EQ(threshold, "- - -");
            continue;
        }
        ASSERT_TRUE(threshold.ends_with(" dB")) << threshold;
        // To the reflectance decimals the general setup gives.
        EXPECT_NEAR(std::stod(threshold), *c.m_threshold, 0.05) << threshold;
    }
}

// The same mapping for a file the SOR writer saved with supplier texts of its own, revision 1.00
// and 2.00: what the writer was given is what the report prints.
TEST_F(InstrumentFieldsTest, AFileTheSorWriterSavedPrintsTheSupplierTextsItWasGiven)
{
    const auto source = scratch("written-from.sor");
    duve::testing::writeWholeFile(source, foreignSorFile(SyntheticTrace {}, ForeignFileValues {}));
    for (const short revision : {100, 200}) {
        SCOPED_TRACE(revision);
        auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
        ASSERT_EQ(sor->Load(Bstr::fromUtf8(source.string()), TRUE), S_OK);
        auto suppliers = get(sor.get(), &ISorCodecData::get_SuppliersParameters);
        put(suppliers.get(), &ISuppliersParameters::put_Name, Bstr::fromUtf8("Halden Optics"));
        put(suppliers.get(), &ISuppliersParameters::put_DUVEMainFrameID, Bstr::fromUtf8("HX-9 Field"));
        put(suppliers.get(), &ISuppliersParameters::put_DUVEMainFrameSerialNumber, Bstr::fromUtf8("SN-4471"));
        put(suppliers.get(), &ISuppliersParameters::put_OpticalModuleID, Bstr::fromUtf8("MOD-1625"));
        put(suppliers.get(), &ISuppliersParameters::put_OpticalModuleSerialNumber, Bstr::fromUtf8("M-0088"));
        put(suppliers.get(), &ISuppliersParameters::put_SoftwareRevision, Bstr::fromUtf8("r3.2.1 build 77"));
        put(suppliers.get(), &ISuppliersParameters::put_Other, Bstr::fromUtf8("calibrated 2026-03"));
        const auto file = scratch("written-" + std::to_string(revision) + ".sor");
        ASSERT_EQ(sor->Save(Bstr::fromUtf8(file.string()), revision), S_OK);
        ExpectPrinted(file, {"", "HX-9 Field", "SN-4471", "r3.2.1 build 77"});
    }
}

// The reference samples against what their independent reader reads from the supplier block.
TEST_F(InstrumentFieldsTest, TheReferenceSamplesPrintWhatTheirSupplierBlockNames)
{
    int printed = 0;
    for (const char* name : {"M200_Sample_005_S13", "sample1310_lowDR"}) {
        SCOPED_TRACE(name);
        const auto sor = samplesDir() / "sor" / (std::string(name) + ".sor");
        QFile dump(QString::fromStdString((samplesDir() / "sor" / (std::string(name) + "-dump.json")).string()));
        if (!std::filesystem::exists(sor) || !dump.open(QIODevice::ReadOnly))
            continue;
        const auto supplier = QJsonDocument::fromJson(dump.readAll()).object().value("SupParams").toObject();
        const auto field = [&](const char* key) { return supplier.value(key).toString().simplified().toStdString(); };
        const auto serial = field("OTDR S/N").empty() ? field("module S/N") : field("OTDR S/N");
        ExpectPrinted(sor, {"", field("OTDR"), serial, field("software").empty() ? "N/A" : field("software")});
        ++printed;
    }
    if (printed == 0)
        GTEST_SKIP() << "the reference samples are not beside the repository";
}

// Which general field of the reference samples goes where, against their independent reader's
// dump: the fibre, the cable, its maker's code, both locations and the operator.
TEST_F(InstrumentFieldsTest, TheReferenceSamplesPrintTheirGeneralFieldsWhereTheyBelong)
{
    struct Field {
        std::vector<std::string> m_label;
        std::vector<std::string> m_legacyLabel;
        const char* m_key;
    };
    const Field fields[] = {
        {{"Fiber", "ID"}, {"Fiber", "ID"}, "fiber ID"},
        {{"Cable", "ID"}, {"Cable", "ID"}, "cable ID"},
        {{"Cable", "mfr."}, {"Cable", "Mfg."}, "cable code/fiber type"},
        {{"Location", "A"}, {"Location", "A"}, "location A"},
        {{"Location", "B"}, {"Location", "B"}, "location B"},
        {{"Operator", "A"}, {"Operator", "A"}, "operator"},
    };
    int printed = 0;
    for (const char* name : {"M200_Sample_005_S13", "sample1310_lowDR"}) {
        const auto sor = samplesDir() / "sor" / (std::string(name) + ".sor");
        QFile dump(QString::fromStdString((samplesDir() / "sor" / (std::string(name) + "-dump.json")).string()));
        if (!std::filesystem::exists(sor) || !dump.open(QIODevice::ReadOnly))
            continue;
        const auto general = QJsonDocument::fromJson(dump.readAll()).object().value("GenParams").toObject();
        for (const char* tool : kPrintTools) {
            SCOPED_TRACE(std::string(name) + " " + tool);
            const auto pdf = m_scratch / (std::string(name) + "-general-" + tool + ".pdf");
            ASSERT_EQ(runTool(tool, {sor.string(), "--out", pdf.string()}).exitCode, 0);
            const auto words = report_test::ReadWords(pdf);
            if (words.empty())
                GTEST_SKIP() << "poppler's tools are not installed";
            const bool legacy = std::string(tool) == "legacy-print";
            for (const auto& field : fields)
                EXPECT_EQ(report_test::ValueBeside(words, legacy ? field.m_legacyLabel : field.m_label),
                    general.value(field.m_key).toString().simplified().toStdString())
                    << field.m_key;
        }
        ++printed;
    }
    if (printed == 0)
        GTEST_SKIP() << "the reference samples are not beside the repository";
}

// The instrument's own SOR file names the software that measured in its supplier block; its
// module and job are the ones its document holds.
TEST_F(InstrumentFieldsTest, TheInstrumentsOwnFilePrintsTheSoftwareItNames)
{
    const auto file = scratch("own.sor");
    const auto run = runTool("trace-acquire",
        {"--wavelength", "1550", "--range", "10000", "--pulse", "100", "--time", "1", "--out", file.string()});
    ASSERT_EQ(run.exitCode, 0) << "the simulated module did not measure";
    auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
    ASSERT_EQ(sor->Load(Bstr::fromUtf8(file.string()), TRUE), S_OK);
    auto suppliers = get(sor.get(), &ISorCodecData::get_SuppliersParameters);
    const auto software = get(suppliers.get(), &ISuppliersParameters::get_SoftwareRevision).utf8();
    ASSERT_NE(software, "") << "the file names its software";
    ComPtr<ITraceStore> document;
    call(m_converter.get(), &ITraceTranscoder::LoadFromFile, nameOf(file), document.put());
    auto trace = itemOf(get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0);
    auto module = get(trace.get(), &ITrace::get_ModuleInformation);
    auto job = get(trace.get(), &ITrace::get_JobInformation);
    ASSERT_TRUE(module);
    ASSERT_NE(get(module.get(), &IModuleInformation::get_ModelName).utf8(), "") << "a trace this system made";
    const InstrumentFields expected {job ? get(job.get(), &IJobInformation::get_CompanyName).utf8() : "",
        get(module.get(), &IModuleInformation::get_ModelName).utf8(),
        get(module.get(), &IModuleInformation::get_SerialNumber).utf8(), software};
    ExpectPrinted(file, expected);
}

} // namespace
