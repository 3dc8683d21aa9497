/*
 * Turns a setup file into JSON by loading it with the setup model's own classes and then walking
 * the loaded fields with a visitor. DumpSetupFile chooses the reader from the kind: plain records
 * and settings files share one load, check and visit path, while colour code lists and notepads
 * are converted by hand. A whole setup is first peeked at, to bind records for the parts it holds,
 * and then takes the record path. Failures leave as SetupDumpError; bytes left over after a record
 * only add a note.
 */
#include "tools/setup-dump/SetupJson.h"

#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CColorCodeList.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSerializableSetupLocation.h"
#include "app/SetupModel/CSetupPickLists.h"
#include "app/SetupModel/CSourceSettings.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/CSrzTraceSpacing.h"
#include "app/SetupModel/DamagedSettings.h"

#include <array>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Builds the JSON of a table of fields: named fields become members, unnamed ones (list entries
// of one value) the entry itself.
class JsonVisitor : public FieldVisitor {
public:
    // The root stays at the bottom of the stack for the visitor's whole life, so it must outlive
    // the visitor.
    explicit JsonVisitor(SetupJson& root) { m_stack.push_back(&root); }

    // The unnamed last argument of these overrides is ignored: the JSON shows the value held, with
    // no regard to what else the table says of the field.
    void int8(const char* name, BYTE& value, BYTE) override { put(name, value); }
    void int16(const char* name, SHORT& value, SHORT) override { put(name, value); }
    void int32(const char* name, LONG& value, LONG) override { put(name, value); }
    void choice16(const char* name, LONG& value, LONG, LONG) override { put(name, value); }
    void flag32(const char* name, BYTE& value, BYTE) override { put(name, value); }
    void real(const char* name, double& value, double) override { put(name, value); }
    void text(const char* name, CString& value, const char*) override { put(name, value.str()); }
    void nested(const char* name, COTDRSerialize& part) override
    {
        // A nested part gets a visitor and a stack of its own through RecordJson, so it carries
        // its own "record" and "version" members, as in dump["general"]["record"].
        SetupJson json = RecordJson(part);
        put(name, std::move(json));
    }
    void count(const char* name, LONG& value, LONG, std::size_t) override { put(name, value); }

protected:
    LONG beginList(const char* name, LONG size, LONG, std::size_t) override
    {
        // The list's slot becomes the top of the stack and is then made an array, so that a list
        // without entries prints as [] and not as null.
        m_stack.push_back(&slot(name));
        *m_stack.back() = SetupJson::array();
        return size;
    }
    void beginEntry() override
    {
        // The entry starts as null and takes its shape from what is put into it: a named field
        // turns it into an object, an unnamed one replaces it. Cable colours thus print as ["Bu",
        // "Or"], and cables as a list of objects.
        m_stack.back()->push_back(nullptr);
        // The address stays good until the array grows again, which happens only after endEntry
        // has popped it.
        m_stack.push_back(&m_stack.back()->back());
    }
    void endEntry() override { m_stack.pop_back(); }
    void endList() override { m_stack.pop_back(); }

private:
    SetupJson& slot(const char* name)
    {
        SetupJson& current = *m_stack.back();
        // With a name, operator[] adds the member when it is missing; without one, the value at
        // the top of the stack is itself the target.
        return name ? current[name] : current;
    }
    template <class T>
    void put(const char* name, T&& value)
    {
        slot(name) = std::forward<T>(value);
    }

    // The path from the root to the value being filled, innermost last. beginList and beginEntry
    // each push one pointer and endList and endEntry pop one, so the calls must pair up.
    std::vector<SetupJson*> m_stack;
};

// Being noreturn, it ends the load functions below at the point of refusal, so they never go on to
// visit a record that failed to load.
[[noreturn]] void refused(const RecordError& error) { throw SetupDumpError(error.what()); }

// What the program would do with the file: take its values, or not (a version it does not read).
template <class Record>
void requireTaken(const Record& record, unsigned version, std::size_t unread, std::vector<std::string>& notes)
{
    // A load can succeed and still leave the fields unread because of the version. Printing them
    // then would show values that did not come from the file, so this is an error and not a note.
    if (!record.GetReadFields())
        throw SetupDumpError(std::string(record.RecordName()) + ": " + OtherVersionText(version)
            + "; the program would not take its values");
    if (unread > 0)
        notes.push_back(std::to_string(unread) + " byte(s) after the record were not read");
}

SetupJson loadedRecord(COTDRSerialize& record, const std::filesystem::path& path, std::vector<std::string>& notes)
{
    if (!record.Load(path.c_str()))
        refused(*record.GetLoadError());
    // The version and unread count describe the load just done, so this check belongs between Load
    // and the visit.
    requireTaken(record, record.GetLoadedVersion(), record.GetUnreadBytes(), notes);
    return RecordJson(record);
}

SetupJson loadedSettings(SettingsFile& settings, const std::filesystem::path& path, std::vector<std::string>& notes)
{
    if (!settings.LoadFile(path.c_str()))
        refused(*settings.GetLoadError());
    // Settings files report a major version where records report a version; the rest is the same
    // path as loadedRecord.
    requireTaken(settings, settings.GetLoadedMajorVersion(), settings.GetUnreadBytes(), notes);
    return SettingsJson(settings);
}

SetupJson colourCodes(const std::filesystem::path& path)
{
    CColorCodeList list(path.c_str());
    if (!list.Load(""))
        throw SetupDumpError("CColorCodeList: " + list.LastError());
    SetupJson codes = SetupJson::array();
    for (const auto& code : list.Codes()) {
        // Codes and colours keep the order of the list, so a colour's index in the JSON is its
        // position in the code.
        SetupJson colours = SetupJson::array();
        for (const auto& colour : code.m_colors)
            colours.push_back({{"name", colour.m_fullName.str()}, {"abbreviation", colour.m_abbreviation.str()}});
        codes.push_back({{"name", code.m_name.str()}, {"colors", std::move(colours)}});
    }
    return {{"record", "CColorCodeList"}, {"codes", std::move(codes)}};
}

SetupJson notepad(const std::filesystem::path& path)
{
    CDataNotepadDuve notepad;
    // Two separate failures: LoadFile returning false is reported as a file that cannot be opened,
    // while trouble met in reading the content is told by ReadProblem and has to be asked for.
    if (!notepad.LoadFile(path.c_str()))
        throw SetupDumpError("CDataNotepadDuve: the file cannot be opened");
    if (!notepad.ReadProblem().empty())
        throw SetupDumpError("CDataNotepadDuve: " + notepad.ReadProblem());
    SetupJson lines = SetupJson::object();
    for (int line = 0; line < CDataNotepadDuve::kLineCount; ++line) {
        if (!notepad[line].IsEmpty())
            lines[std::to_string(line)] = notepad[line].str();
    }
    return {{"record", "CDataNotepadDuve"}, {"lines", std::move(lines)}};
}

// The presence flags of a whole-setup file; none when it is too short to hold them.
std::array<LONG, CSrzSetup::PartCount> presenceFlags(const std::filesystem::path& path)
{
    std::array<LONG, CSrzSetup::PartCount> flags{};
    std::ifstream file(path, std::ios::binary);
    // The flags begin at byte 2 and are read straight into LONGs, so their byte order in the file
    // is taken to be that of the machine.
    file.seekg(2);
    file.read(reinterpret_cast<char*>(flags.data()), sizeof flags);
    // A short read may have filled some of the flags already; clearing them all keeps half-read
    // data from binding a record.
    if (!file)
        flags.fill(0);
    return flags;
}

// The whole setup with a record for each part the file holds; the others it creates itself.
SetupJson wholeSetup(const std::filesystem::path& path, std::vector<std::string>& notes)
{
    // The flags are needed before the setup object exists, since its constructor takes the
    // records. The file is therefore opened here once and read again in full by loadedRecord.
    const auto flags = presenceFlags(path);
    // Gives the record's address when the file has the part, otherwise null. The records are
    // declared before the setup that is handed their addresses, so they outlive it.
    auto bound = [&flags](CSrzSetup::Part part, auto& record) { return flags[part] ? &record : nullptr; };
    CSerializableMultipleSetupCable cables;
    CSerializableSetupAcceptance acceptance;
    CSerializableSetupEventTable eventTable;
    CSrzSetupGeneral general;
    CSrzSetupMode mode;
    CSrzSetup setup(bound(CSrzSetup::Cables, cables), bound(CSrzSetup::Acceptance, acceptance), nullptr, nullptr,
        bound(CSrzSetup::EventTable, eventTable), bound(CSrzSetup::General, general), bound(CSrzSetup::Mode, mode),
        nullptr);
    return loadedRecord(setup, path, notes);
}

// Makes an empty record for the kinds that need nothing but a default-constructed object and Load.
// Null is no failure: it sends DumpSetupFile on to its own switch.
std::unique_ptr<COTDRSerialize> recordOf(SetupFileKind kind)
{
    switch (kind) {
    case SetupFileKind::General: return std::make_unique<CSrzSetupGeneral>();
    case SetupFileKind::Mode: return std::make_unique<CSrzSetupMode>();
    case SetupFileKind::Cables: return std::make_unique<CSerializableMultipleSetupCable>();
    case SetupFileKind::CableMakers: return std::make_unique<CSerializableSetupCableMfr>();
    case SetupFileKind::FiberTypes: return std::make_unique<CSerializableSetupFiberType>();
    case SetupFileKind::Locations: return std::make_unique<CSerializableSetupLocation>();
    case SetupFileKind::JobContractors: return std::make_unique<CSrzSetupCableJobContractor>();
    case SetupFileKind::JobCustomers: return std::make_unique<CSrzSetupCableJobCustomer>();
    case SetupFileKind::JobIds: return std::make_unique<CSrzSetupCableJobJobID>();
    case SetupFileKind::JobOperators: return std::make_unique<CSrzSetupCableJobOperators>();
    case SetupFileKind::JobReasons: return std::make_unique<CSrzSetupCableJobReason>();
    case SetupFileKind::Acceptance: return std::make_unique<CSerializableSetupAcceptance>();
    case SetupFileKind::EventTable: return std::make_unique<CSerializableSetupEventTable>();
    case SetupFileKind::Acquisition: return std::make_unique<CSrzSetupAcquisition>();
    case SetupFileKind::AcquisitionSpecific: return std::make_unique<CSrzSetupAcquisitionSpecific>();
    case SetupFileKind::Switch: return std::make_unique<CSrzSetupSwitch>();
    case SetupFileKind::RetestChannels: return std::make_unique<CSrzRetestChannels>();
    case SetupFileKind::TraceSpacing: return std::make_unique<CSrzTraceSpacing>();
    default: return nullptr;
    }
}

} // namespace

SetupJson RecordJson(COTDRSerialize& record)
{
    // The JSON type keeps insertion order, so these two members print ahead of the fields.
    SetupJson json = {{"record", record.RecordName()}, {"version", record.GetLoadedVersion()}};
    JsonVisitor fields(json);
    record.VisitFields(fields);
    return json;
}

SetupJson SettingsJson(SettingsFile& settings)
{
    SetupJson json = {{"record", settings.RecordName()}, {"majorVersion", settings.GetLoadedMajorVersion()}};
    JsonVisitor fields(json);
    settings.VisitFields(fields);
    return json;
}

SetupJson DumpSetupFile(const std::filesystem::path& path, SetupFileKind kind, std::vector<std::string>& notes)
{
    if (auto record = recordOf(kind))
        return loadedRecord(*record, path, notes);
    switch (kind) {
    case SetupFileKind::WholeSetup: return wholeSetup(path, notes);
    case SetupFileKind::ColourCodes: return colourCodes(path);
    case SetupFileKind::Notepad: return notepad(path);
    case SetupFileKind::DataStorage: {
        CDataStorageDuve storage("");
        return loadedSettings(storage, path, notes);
    }
    case SetupFileKind::AcquisitionSettings: {
        CAcquisitionSettings settings("", 0, nullptr);
        return loadedSettings(settings, path, notes);
    }
    case SetupFileKind::AcquisitionSettingsContainer: {
        CAcquisitionSettingsContainer container("", nullptr);
        return loadedSettings(container, path, notes);
    }
    case SetupFileKind::SourceSettings: {
        CSourceSettings settings("", nullptr);
        return loadedSettings(settings, path, notes);
    }
    default: break;
    }
    // Each kind of the enum has a case in one of the two switches; a kind added to the enum
    // without one ends up here.
    throw SetupDumpError("no reader for this kind of file");
}
