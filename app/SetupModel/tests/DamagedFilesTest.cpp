/*
 * Damages files of each kind the tests know and checks that a load takes either the whole file or
 * nothing. A DamageSubject pairs a sound file with a loader that builds a new object with other
 * values, loads the given bytes and reports the outcome, so the same loops serve plain records,
 * the whole setup and settings files. One test cuts the files at each length, another overwrites
 * counts and text lengths. The notepad and the colour codes follow other rules, partial reading
 * and a default code, and have tests of their own.
 */
#include "InstrumentProfiles.h"
#include "SetupRecords.h"
#include "SetupTestSupport.h"

#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CColorCodeList.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSetupPickLists.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/CSrzTraceSpacing.h"
#include "app/SetupModel/RecordVisitors.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace setup_test;

namespace {

// What loading a file did to an object that held other values.
struct DamageOutcome {
    // The load returned false.
    bool refused = false;
    // The problem the object reported; it is empty after a successful load.
    std::optional<RecordError> error;
    bool kept = false; // every value as before the load
};

using DamageLoader = std::function<DamageOutcome(const std::vector<BYTE>&)>;

// One file kind: a sound file whose values differ from those of the object it is loaded into.
struct DamageSubject {
    const char* kind;
    // It has to load without error, otherwise a refused cut or patch would prove nothing.
    std::vector<BYTE> good;
    // Builds a new object on each call, so one damaged load cannot influence the next.
    DamageLoader load;
};

// Record has to be named by the caller, because it cannot be deduced from a lambda passed as the
// std::function. The change must alter at least one saved value, or a load that wrongly took the
// file would still look as if it had kept the old ones.
template <typename Record>
DamageSubject recordSubject(const char* kind, const std::function<void(Record&)>& change, InstrumentRef instrument = {})
{
    // The instrument is captured by value, and the loader copies this lambda in turn, so both stay
    // valid after the function returns.
    auto make = [instrument] {
        // Records that can be built from an instrument get it, even when it is null; the others
        // are default-constructed. Writer and reader come from the same lambda and so match in
        // their module.
        if constexpr (std::is_constructible_v<Record, InstrumentRef>)
            return Record(instrument);
        else
            return Record();
    };
    Record written = make();
    change(written);
    return {kind, written.SaveImage(), [make](const std::vector<BYTE>& bytes) {
                Record record = make();
                // The saved image stands for the record's values, so a field that is not saved is
                // outside this comparison.
                const auto before = record.SaveImage();
                const bool loaded = record.LoadImage(bytes);
                return DamageOutcome{!loaded, record.GetLoadError(), record.SaveImage() == before};
            }};
}

DamageSubject wholeSetupSubject()
{
    SetupRecords written;
    // Four different parts are changed, so taking over any of them before the refusal would show.
    written.cables.GetCurrentCable().GetInfo().m_cableId = "Saved";
    written.acquisition.m_spanEnd = 2000.0;
    written.general.SetLossDecimals(2);
    written.switchPlan.SetLoops(40);
    return {"whole setup", written.bind().SaveImage(), [](const std::vector<BYTE>& bytes) {
                SetupRecords records;
                // The values belong to the records and the setup is only bound to them, so the
                // comparison uses the image of the parts. The records are declared before the
                // setup and so outlive it.
                const auto before = records.partsImage();
                auto setup = records.bind();
                const bool loaded = setup.LoadImage(bytes);
                return DamageOutcome{!loaded, setup.GetLoadError(), records.partsImage() == before};
            }};
}

std::vector<BYTE> fieldsOf(SettingsFile& settings)
{
    // Writes the fields into memory with the visitor used for saving, so two objects can be
    // compared without a file in between.
    RecordWriter out;
    WriteVisitor fields(out);
    settings.VisitFields(fields);
    return out.bytes();
}

// Settings files are read from a file; their values are compared as the fields they write.
DamageOutcome loadSettings(SettingsFile& settings, const std::vector<BYTE>& bytes)
{
    // One folder serves all calls: the cutting test comes here once for each length, and the file
    // is simply overwritten.
    static const ScratchFolder folder;
    const auto path = folder.file("damaged.cfg");
    writeWholeFile(path, bytes);
    // Has to be taken before the load, since the object is changed in place.
    const auto before = fieldsOf(settings);
    const bool loaded = settings.LoadFile(path.c_str());
    return DamageOutcome{!loaded, settings.GetLoadError(), fieldsOf(settings) == before};
}

std::vector<BYTE> savedSettings(const std::function<void(const char*)>& save)
{
    ScratchFolder folder;
    const auto path = folder.file("settings.cfg");
    // The callback must have written the file when it returns, because it is read back in the next
    // step.
    save(path.c_str());
    return readWholeFile(path);
}

DamageSubject acquisitionSettingsSubject()
{
    auto good = savedSettings([](const char* path) {
        // Writer and reader use the same module and family, since these determine the slots.
        CAcquisitionSettings settings("", 0, PortedModule());
        settings.SetDefaultsFromInstrument();
        settings.SetRangeIndex(1, 1);
        settings.Save(path);
    });
    return {"acquisition settings", good, [](const std::vector<BYTE>& bytes) {
                CAcquisitionSettings settings("", 0, PortedModule());
                settings.SetDefaultsFromInstrument();
                // The reader chooses a pulse in slot 0 and the file a range in slot 1, so the two
                // differ in two places.
                settings.SetPulseIndex(0, 0);
                return loadSettings(settings, bytes);
            }};
}

DamageSubject containerSubject()
{
    auto good = savedSettings([](const char* path) {
        CAcquisitionSettingsContainer container("", nullptr);
        // Family 1 is the value that sets the file apart from the new container it is loaded into.
        container.SetCurrentFamily(1);
        container.Save(path);
    });
    return {"acquisition settings container", good, [](const std::vector<BYTE>& bytes) {
                CAcquisitionSettingsContainer container("", nullptr);
                return loadSettings(container, bytes);
            }};
}

DamageSubject dataStorageSubject()
{
    auto good = savedSettings([](const char* path) {
        CDataStorageDuve storage("C:\\Saved\\");
        // There is no Save call in this lambda. Reload gives the storage its path, and the storage
        // itself writes the file before the lambda has ended, in time for savedSettings to read
        // it. For that the path has to be set before the values are changed.
        storage.Reload(path, "TRACE", "TRC");
        storage.m_saveFormat = 2;
        storage.SetSecondFolder("E:\\Traces");
    });
    return {"data storage", good, [](const std::vector<BYTE>& bytes) {
                CDataStorageDuve storage("C:\\Before\\");
                return loadSettings(storage, bytes);
            }};
}

const DamageSubject& subjectOf(const std::vector<DamageSubject>& subjects, std::string_view kind)
{
    // The kind is a C string but is compared with a string_view, so the characters count and not
    // the pointers. The result refers into the vector, which must therefore outlive it; a
    // temporary list must not be passed.
    for (const auto& subject : subjects) {
        if (subject.kind == kind)
            return subject;
    }
    // A misspelt kind in a case table ends the test with an exception, so no case is silently
    // skipped.
    throw std::invalid_argument("no such file kind");
}

std::vector<DamageSubject> everyFileKind()
{
    // The files are built anew on each call, so a test that changes one works on its own copy. A
    // new file kind added here is cut by the first test at once.
    return {
        recordSubject<CSrzSetupGeneral>("general", [](auto& r) { r.SetLossDecimals(5), r.SetSavedSetupName("Field"); }),
        recordSubject<CSrzSetupMode>("mode", [](auto& r) { r.SetMode(CSrzSetupMode::Auto); }),
        recordSubject<CSerializableMultipleSetupCable>("cable list", [](auto& r) {
            r.GetCurrentCable().GetInfo().m_cableId = "Saved";
        }),
        recordSubject<CSerializableSetupCableMfr>("pick list", [](auto& r) { r.AddEntry("Maker"); }),
        recordSubject<CSerializableSetupAcceptance>("acceptance",
            [](auto& r) { r.Set(CSerializableSetupAcceptance::FailActive, 1); }),
        recordSubject<CSerializableSetupEventTable>("event table",
            [](auto& r) { r.Set(CSerializableSetupEventTable::SpanEndMemory, 1); }),
        recordSubject<CSrzSetupAcquisition>("acquisition", [](auto& r) { r.m_spanEnd = 2000.0; }),
        recordSubject<CSrzSetupAcquisitionSpecific>("acquisition specific", [](auto& r) { r.SetIor(0, 1.4712); },
            NewerMixedModule()),
        recordSubject<CSrzSetupSwitch>("switch", [](auto& r) { r.SetLoops(40); }),
        recordSubject<CSrzRetestChannels>("retest channels", [](auto& r) { r.m_retestFail = 0; }),
        recordSubject<CSrzTraceSpacing>("trace spacing", [](auto& r) { r.SetPosition(1, 2, 3, 4); }),
        wholeSetupSubject(),
        acquisitionSettingsSubject(),
        containerSubject(),
        dataStorageSubject(),
    };
}

} // namespace

// A file cut anywhere is refused whole: the object keeps every value and the reason names a
// record and a byte inside what was there.
TEST(DamagedFiles, EveryCutOfEveryFileKindKeepsTheOldValues)
{
    for (const auto& subject : everyFileKind()) {
        // Confirms that the uncut file loads; without this a loader that refuses everything would
        // pass.
        ASSERT_FALSE(subject.load(subject.good).refused) << subject.kind;
        // Runs from the empty file up to one byte short of the whole.
        for (std::size_t cut = 0; cut < subject.good.size(); ++cut) {
            const auto outcome = subject.load(std::vector<BYTE>(subject.good.begin(), subject.good.begin() + cut));
            const auto where = std::string(subject.kind) + " cut to " + std::to_string(cut) + " bytes";
            EXPECT_TRUE(outcome.refused) << where;
            EXPECT_TRUE(outcome.kept) << where;
            // The error is dereferenced next, so a missing one has to end the test here.
            ASSERT_TRUE(outcome.error) << where;
            EXPECT_FALSE(outcome.error->record().empty()) << where;
            // The offset may equal the cut, the place where the next byte was expected, but may
            // not lie beyond it.
            EXPECT_LE(outcome.error->offset(), cut) << where << ": " << outcome.error->what();
        }
    }
}
// Counts and lengths no sound file holds: refused at the field, in the record that holds it, the
// offset counted from the start of the file.
TEST(DamagedFiles, CorruptedCountsAndLengthsAreRefusedWhereTheyAre)
{
    struct Case {
        const char* kind;
        // Position of the first patched byte, counted from the start of the file.
        std::size_t at;
        // The patch overwrites bytes and does not insert any, so the file keeps its length and the
        // fields behind it stay where they were. It must fit between its position and the end of
        // the file.
        std::vector<BYTE> patch;
        const char* record;
        std::size_t offset;
        const char* reason;
    };
    const auto subjects = everyFileKind();
    // The last eight bytes are two counts, and the first of them is the one for the value lists.
    // Taken from the end, the position does not depend on the fields before it.
    const std::size_t valueListCount = subjectOf(subjects, "acquisition").good.size() - 8;
    // Multi-byte counts are stored low byte first, so FF FF FF 7F is 2147483647, the largest
    // 32-bit value. Where one byte is patched, the upper bytes are already zero: 65 exceeds the
    // limit of 64 by one. In the whole setup the cable list starts at byte 34 and its count 6
    // bytes later, after the version and the current index, so the error is expected at 40 and not
    // at 6.
    const Case cases[] = {
        {"general", 18, {0xFE}, "CSrzSetupGeneral", 18, "text of 254 characters longer than the bytes left"},
        {"cable list", 6, {0xFF, 0xFF, 0xFF, 0x7F}, "CSerializableMultipleSetupCable", 6,
            "count 2147483647 outside 0 to 10000"},
        {"pick list", 2, {0xFF, 0xFF, 0xFF, 0x7F}, "CSerializableSetupCableMfr", 2,
            "count 2147483647 outside 0 to 100000"},
        {"acquisition", valueListCount, {3}, "CSrzSetupAcquisition", valueListCount, "count 3 outside 0 to 2"},
        {"acquisition specific", 2, {65}, "CSrzSetupAcquisitionSpecific", 2, "count 65 outside 0 to 64"},
        {"whole setup", 34 + 6, {0xFF, 0xFF, 0xFF, 0x7F}, "CSerializableMultipleSetupCable", 34 + 6,
            "count 2147483647 outside 0 to 10000"},
        {"acquisition settings", 45, {65}, "CAcquisitionSettings", 45, "count 65 outside 0 to 64"},
        {"acquisition settings container", 45, {0xFF, 0xFF}, "CAcquisitionSettingsContainer", 45,
            "count 65535 outside 0 to 1000"},
        {"data storage", 45, {0xFE}, "CDataStorageDuve", 45, "text of 254 characters longer than the bytes left"},
    };
    for (const auto& c : cases) {
        const auto& subject = subjectOf(subjects, c.kind);
        auto bytes = subject.good;
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        const auto outcome = subject.load(bytes);
        EXPECT_TRUE(outcome.refused) << c.kind;
        EXPECT_TRUE(outcome.kept) << c.kind;
        ASSERT_TRUE(outcome.error) << c.kind;
        // The innermost record is named: for the whole setup it is the cable list, not the setup
        // around it.
        EXPECT_EQ(outcome.error->record(), c.record) << c.kind;
        EXPECT_EQ(outcome.error->offset(), c.offset) << c.kind;
        EXPECT_EQ(outcome.error->reason(), c.reason) << c.kind;
    }
}

// The notepad is read record by record and a damaged record stops the reading: the lines before
// it are taken, those after it keep their values, and the problem names the byte.
TEST(DamagedFiles, EveryCutOfANotepadStopsTheReadingAndSaysWhere)
{
    CDataNotepadDuve written;
    for (int line = 0; line < CDataNotepadDuve::kLineCount; ++line)
        written[line] = "New";
    const auto image = written.Image(nullptr);
    // The last line's text "New", before the two bytes of the end record.
    const std::size_t lastText = image.size() - 2 - 3;
    for (std::size_t cut = 0; cut < image.size(); ++cut) {
        CDataNotepadDuve notepad;
        // Only the last line gets an old value, since it is the one reached last and so shows
        // whether the reading stopped before the end.
        notepad[CDataNotepadDuve::kLineCount - 1] = "Old";
        notepad.ReadImage(std::vector<BYTE>(image.begin(), image.begin() + cut));
        // Even a cut that loses only part of the end record is reported, although the text of the
        // last line is complete by then.
        EXPECT_NE(notepad.ReadProblem().find("at byte"), std::string::npos) << cut << ": " << notepad.ReadProblem();
        // Up to here no byte of the last text has been read, so "Old" must remain. Longer cuts are
        // not checked for it, because once the text is whole the line becomes "New".
        if (cut < lastText) {
            EXPECT_EQ(notepad[CDataNotepadDuve::kLineCount - 1], CString("Old")) << cut;
        }
    }
}

// A damaged colour-code file ends the load; a list with a template then holds the default code
// alone, as on a first start.
TEST(DamagedFiles, EveryCutOfAColourCodeFileGivesTheDefaultCode)
{
    // This test does not use the ColorCodes fixture, so it registers the server itself before the
    // first save.
    duve::testing::registerBuiltServers({"HiveFile"});
    ScratchFolder folder;
    const auto path = folder.file("Exchange.clr");
    CColorCodeList written(path.c_str());
    written.Codes() = {CColorCode("Blue"), CColorCode("Red")};
    ASSERT_TRUE(written.Save(""));
    const auto image = readWholeFile(path);
    for (std::size_t cut = 0; cut < image.size(); ++cut) {
        writeWholeFile(path, std::vector<BYTE>(image.begin(), image.begin() + cut));
        CColorCodeList list(path.c_str(), CColorCode::Default());
        // The old code must disappear: a failed load replaces the list by the default and, unlike
        // the records above, does not keep what was there.
        list.Codes() = {CColorCode("Old")};
        EXPECT_FALSE(list.Load("")) << cut;
        EXPECT_NE(list.LastError().find("the file cannot be read"), std::string::npos)
            << cut << ": " << list.LastError();
        ASSERT_EQ(list.Codes().size(), 1u) << cut;
        EXPECT_EQ(list.Codes()[0].m_name, CString("Default")) << cut;
    }
}
