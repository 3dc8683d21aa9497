/*
 * Keeps documents in numbered slots and exposes them through free functions that act on one
 * current slot. A document enters through the installed loader or PutDocument and leaves through
 * the installed saver. Callers choose a slot, load into it, select an acquisition, then an event,
 * then a sub-event, and read single values from that selection. The selection is stored with the
 * slot, so switching slots and back keeps it. One process-wide Keeper holds all this state behind
 * a recursive mutex, which lets a function that holds the lock call another that takes it.
 */
#include "platform/dockeeper/DocKeeper.h"
#include "platform/dockeeper/DocKeeperSlots.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

namespace dockeeper {
namespace {

// A document together with the positions selected in it. Building a Slot from just a document
// leaves the positions at 0, which is how loading also resets the selection. The positions are not
// checked when stored; recordAt checks them at each read.
struct Slot {
    Document m_document;
    int m_acquisition = 0;
    int m_event = 0;
    int m_subEvent = 0;
    int m_pair = 0;
    int m_alignedFault = 0;
};

struct Keeper {
    std::recursive_mutex m_mutex;
    DocumentLoader m_loader;
    DocumentSaver m_saver;
    std::map<int, Slot> m_slots;
    int m_current = 0;
    // A bit mask: a document passes when its group shares at least one bit with it. The default 15
    // admits the four lowest bits, while a mask of 3 would refuse group 4, since 4 & 3 is 0.
    int m_groupFilter = 15;
    int m_registrations = 0;
};

Keeper& keeper()
{
    // Built on first use, so the keeper is ready even for callers that run during static
    // initialisation.
    static Keeper instance;
    return instance;
}

using Lock = std::lock_guard<std::recursive_mutex>;

// The caller must hold the mutex for as long as it uses the result. Adding other slots does not
// move this one, because std::map keeps element addresses, but erasing it or clearing the map ends
// the pointer's life.
Slot* currentSlot()
{
    auto& k = keeper();
    auto found = k.m_slots.find(k.m_current);
    return found == k.m_slots.end() ? nullptr : &found->second;
}

// The record at `index`, none where the index is out of range.
template <class Records>
auto recordAt(const Records& records, int index) -> decltype(&records[0])
{
    // With three records, 0 to 2 give an address while -1 and 3 give null. An empty list gives
    // null for every index, so callers need no count check of their own.
    if (index < 0 || index >= int(records.size()))
        return nullptr;
    return &records[std::size_t(index)];
}

// First step of a chain: acquisition, event and sub-event are each looked up from the level above,
// and a null at one level makes the deeper ones null too.
const Acquisition* currentAcquisition()
{
    auto* slot = currentSlot();
    return slot ? recordAt(slot->m_document.m_acquisitions, slot->m_acquisition) : nullptr;
}

const Event* currentEvent()
{
    auto* acquisition = currentAcquisition();
    // currentSlot() needs no null check here, as an acquisition was found through it and the
    // caller's lock keeps the slot in place.
    return acquisition ? recordAt(acquisition->m_events, currentSlot()->m_event) : nullptr;
}

const SubEvent* currentSubEvent()
{
    auto* event = currentEvent();
    return event ? recordAt(event->m_subEvents, currentSlot()->m_subEvent) : nullptr;
}

// Aligned faults hang on the document, not on an acquisition, so this works without a valid
// acquisition and keeps its position when another acquisition is selected.
const Event* currentAlignedFault()
{
    auto* slot = currentSlot();
    return slot ? recordAt(slot->m_document.m_alignedFaults, slot->m_alignedFault) : nullptr;
}

const SubEvent* currentAlignedSubEvent()
{
    auto* fault = currentAlignedFault();
    // Uses the same m_subEvent position as currentSubEvent, so selecting a sub-event moves both
    // lookups.
    return fault ? recordAt(fault->m_subEvents, currentSlot()->m_subEvent) : nullptr;
}

// A value of the record `find` locates in the current file, read under the keeper's lock;
// `fallback` where there is none.
template <class T, class Find, class Read>
T readCurrent(Find find, T fallback, Read read)
{
    Lock lock(keeper().m_mutex);
    auto* record = find();
    // The value is copied out before the lock is released, so the caller does not depend on the
    // record afterwards.
    return record ? read(*record) : fallback;
}

// The text stays valid while the slot holds the file: callers read it at once, as they did.
const char* text(const std::string Document::*field)
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    // An empty text and a missing slot both give null, so callers must test for null before using
    // the string.
    if (!slot || (slot->m_document.*field).empty())
        return nullptr;
    return (slot->m_document.*field).c_str();
}

void copyText(const std::string Document::*field, char* buffer)
{
    if (!buffer)
        return;
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    const std::string value = slot ? slot->m_document.*field : std::string();
    // Long values are cut so that text and terminator together fit in kDateBufferSize bytes, which
    // the caller's buffer must provide. Without a slot the buffer receives an empty string.
    const auto count = std::min(value.size(), std::size_t(kDateBufferSize - 1));
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
}

bool passesFilter(const Document& document) { return (document.m_group & keeper().m_groupFilter) != 0; }

// Runs the loader without touching any slot; the callers hold the mutex, so other threads wait
// while a file is read. A missing path, an empty path or no loader gives no document.
std::optional<Document> read(const char* path)
{
    auto& k = keeper();
    if (!path || !*path || !k.m_loader)
        return std::nullopt;
    auto document = k.m_loader(path);
    // The path is recorded so that file_GetGroupTypeOrigin can recognise the file later without
    // loading it again.
    if (document)
        document->m_path = path;
    return document;
}

} // namespace

void SetDocumentLoader(DocumentLoader loader)
{
    Lock lock(keeper().m_mutex);
    keeper().m_loader = std::move(loader);
}

// Holds the mutex for the lifetime of the object and remembers the current slot, so its owner may
// switch slots freely while other threads are kept out.
ExclusiveUse::ExclusiveUse()
{
    keeper().m_mutex.lock();
    m_current = keeper().m_current;
}

ExclusiveUse::~ExclusiveUse()
{
    // The slot index is put back before unlocking; in the other order another thread could see the
    // temporary one.
    keeper().m_current = m_current;
    keeper().m_mutex.unlock();
}

// The lock is held until the returned object is destroyed, so the result must be kept in a
// variable while pointers from CurrentDocument or CurrentTraceEvent are in use.
std::unique_lock<std::recursive_mutex> LockKeeper() { return std::unique_lock(keeper().m_mutex); }

// Takes no lock itself: hold LockKeeper or an ExclusiveUse around the call and the use of the
// pointer.
Document* CurrentDocument()
{
    auto* slot = currentSlot();
    return slot ? &slot->m_document : nullptr;
}

int CurrentEventIndex()
{
    auto* slot = currentSlot();
    return slot ? slot->m_event : 0;
}

const Event* CurrentTraceEvent() { return currentEvent(); }

void SetDocumentSaver(DocumentSaver saver)
{
    Lock lock(keeper().m_mutex);
    keeper().m_saver = std::move(saver);
}

void PutDocument(Document document)
{
    auto& k = keeper();
    Lock lock(k.m_mutex);
    // Replaces whatever the current slot held and resets its selection to 0; the slot is created
    // if it does not exist.
    k.m_slots[k.m_current] = Slot { std::move(document) };
}

} // namespace dockeeper

using namespace dockeeper;

int file_Register()
{
    Lock lock(keeper().m_mutex);
    ++keeper().m_registrations;
    return 1;
}

void file_Unregister()
{
    auto& k = keeper();
    Lock lock(k.m_mutex);
    // Only the last of the matching calls drops the documents: after two registrations the first
    // call leaves them alone. Calls beyond the count do nothing, and the current index, filter and
    // callbacks survive.
    if (k.m_registrations > 0 && --k.m_registrations == 0)
        k.m_slots.clear();
}

int file_FindNextAvailableIndex()
{
    auto& k = keeper();
    Lock lock(k.m_mutex);
    // Finds the lowest gap, so slots 0, 1 and 3 give 2. Nothing is reserved: the same number comes
    // back until a document is stored there.
    int slot = 0;
    while (k.m_slots.count(slot))
        ++slot;
    return slot;
}

void file_SetCurrentIndex(int slot)
{
    Lock lock(keeper().m_mutex);
    // The slot need not exist yet; until a document is stored in it, the getters return their
    // fallbacks.
    keeper().m_current = slot;
}

int file_GetCurrentIndex()
{
    Lock lock(keeper().m_mutex);
    return keeper().m_current;
}

int file_Load(const char* path)
{
    auto& k = keeper();
    Lock lock(k.m_mutex);
    auto document = read(path);
    // The filter applies to one load only. It is saved and then reset to 15 before the result is
    // judged, so a load that finds no document or a refused group uses it up as well.
    const int filter = k.m_groupFilter;
    k.m_groupFilter = 15;
    if (!document || (document->m_group & filter) == 0)
        return 1;
    // Reached only on success, so a failed load leaves the slot's earlier document and selection
    // as they were.
    k.m_slots[k.m_current] = Slot { std::move(*document) };
    return 0;
}

void file_SetGroupFilter(int groups)
{
    Lock lock(keeper().m_mutex);
    keeper().m_groupFilter = groups;
}

// Reports the group and type of a file without storing it in a slot. A copy already held is
// preferred, including unsaved changes such as a type set by data_SetFileType. The group filter is
// applied but, unlike in file_Load, not reset.
void file_GetGroupTypeOrigin(const char* path, int* group, int* type, int* origin)
{
    auto& k = keeper();
    Lock lock(k.m_mutex);
    int foundGroup = GroupNone;
    int foundType = TypeNone;
    const Document* loaded = nullptr;
    for (const auto& [index, slot] : k.m_slots) {
        if (path && slot.m_document.m_path == path)
            loaded = &slot.m_document;
    }
    // Declared outside the branch because loaded may point into it until the results are copied.
    std::optional<Document> probed;
    if (!loaded) {
        probed = read(path);
        loaded = probed ? &*probed : nullptr;
    }
    // A document the filter refuses is reported just like one that could not be read, with
    // GroupNone and TypeNone.
    if (loaded && passesFilter(*loaded)) {
        foundGroup = loaded->m_group;
        foundType = loaded->m_type;
    }
    if (group)
        *group = foundGroup;
    if (type)
        *type = foundType;
    if (origin)
        *origin = 0;
}

void file_ClearMemoryOfIndex(int slot)
{
    Lock lock(keeper().m_mutex);
    keeper().m_slots.erase(slot);
}

// Returns 0 on success and 1 on failure, as file_Load does. The path is handed to the saver only;
// the document keeps the path it was loaded from.
int file_Save(const char* path, int)
{
    auto& k = keeper();
    Lock lock(k.m_mutex);
    auto* slot = currentSlot();
    if (!slot || !path || !*path || !k.m_saver)
        return 1;
    return k.m_saver(slot->m_document, path) ? 0 : 1;
}

int file_CreateNewFileWithOneAcquisition(int slot, int acquisition)
{
    auto& k = keeper();
    Lock lock(k.m_mutex);
    auto found = k.m_slots.find(slot);
    if (found == k.m_slots.end() || acquisition < 0
        || acquisition >= int(found->second.m_document.m_acquisitions.size()))
        return -1;
    // Works on a full copy, so the source slot is untouched and document-wide data such as the
    // texts and aligned faults is carried over.
    Document copy = found->second.m_document;
    copy.m_acquisitions = { copy.m_acquisitions[std::size_t(acquisition)] };
    // The copy matches no file on disk, and with its path left in place a lookup by path could
    // pick it instead of the source document.
    copy.m_path.clear();
    // Takes the mutex a second time on this thread, which the recursive mutex allows. The current
    // slot does not change; callers use the returned index to switch to it.
    const int created = file_FindNextAvailableIndex();
    k.m_slots[created] = Slot { std::move(copy) };
    return created;
}

int data_GetFileType()
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    return slot ? slot->m_document.m_type : TypeNone;
}

void data_SetFileType(int type)
{
    Lock lock(keeper().m_mutex);
    if (auto* slot = currentSlot())
        slot->m_document.m_type = type;
}

unsigned short data_GetNbOfBidir()
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    return slot ? static_cast<unsigned short>(slot->m_document.m_bidirectionalCount) : 0;
}

namespace {

// Common body of the index setters. It returns 0 only when there is no current slot; an index out
// of range is stored and still returns 1, and the getters then give their fallbacks.
int select(int Slot::*field, int index)
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    if (!slot)
        return 0;
    slot->*field = index;
    // Positions below the changed level are reset, since they counted records of the former
    // parent. Going from acquisition 0, event 4 to acquisition 1 therefore starts again at event
    // 0.
    if (field == &Slot::m_acquisition)
        slot->m_event = slot->m_subEvent = 0;
    // Both kinds of parent reset the sub-event because they share that one position.
    if (field == &Slot::m_event || field == &Slot::m_alignedFault)
        slot->m_subEvent = 0;
    return 1;
}

} // namespace

int data_SetAcqIndex(int index) { return select(&Slot::m_acquisition, index); }
int data_SetBidirIndex(int index) { return select(&Slot::m_pair, index); }
int data_SetEventIndex(int index) { return select(&Slot::m_event, index); }
int data_SetEventBidirIndex(int index) { return select(&Slot::m_alignedFault, index); }
int data_SetSubEventIndex(int index) { return select(&Slot::m_subEvent, index); }

unsigned short data_GetNbOfAcq()
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    return slot ? static_cast<unsigned short>(slot->m_document.m_acquisitions.size()) : 0;
}

unsigned short data_GetNbOfEvent()
{
    {
        Lock lock(keeper().m_mutex);
        // A spectrum analyser's events are its channels.
        if (auto* slot = currentSlot(); slot && slot->m_document.m_group == GroupOsa)
            return static_cast<unsigned short>(slot->m_document.m_osa.m_channels.size());
    }
    return readCurrent<unsigned short>(currentAcquisition, 0, [](const Acquisition& a) { return static_cast<unsigned short>(a.m_events.size()); });
}

unsigned short data_GetNbOfSubEvent()
{
    return readCurrent<unsigned short>(currentEvent, 0, [](const Event& e) { return static_cast<unsigned short>(e.m_subEvents.size()); });
}

unsigned short data_GetAlignBidirNbOfFault()
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    return slot ? static_cast<unsigned short>(slot->m_document.m_alignedFaults.size()) : 0;
}

unsigned short data_GetNbOfSubEventBidir()
{
    return readCurrent<unsigned short>(currentAlignedFault, 0, [](const Event& e) { return static_cast<unsigned short>(e.m_subEvents.size()); });
}

short data_GetEventType() { return readCurrent<short>(currentEvent, 0, [](const Event& e) { return e.m_type; }); }
unsigned short data_GetEventStatus() { return readCurrent<unsigned short>(currentEvent, 0, [](const Event& e) { return e.m_status; }); }
// A missing event reads as 1000 here and -1000 for reflectance, not 0, so it can be told apart
// from an event whose value is 0.
float data_GetEventLoss() { return readCurrent(currentEvent, 1000.0f, [](const Event& e) { return e.m_loss; }); }
float data_GetEventReflectance() { return readCurrent(currentEvent, -1000.0f, [](const Event& e) { return e.m_reflectance; }); }
float data_GetEventAttenuation() { return readCurrent(currentEvent, 1000.0f, [](const Event& e) { return e.m_attenuation; }); }
unsigned data_GetEventPosition() { return readCurrent(currentEvent, 0u, [](const Event& e) { return e.m_position; }); }
double data_GetEventDistance()
{
    // NaN marks a missing event and is unequal even to itself, so callers have to test with
    // std::isnan.
    return readCurrent(currentEvent, std::numeric_limits<double>::quiet_NaN(),
        [](const Event& e) { return e.m_distance; });
}
unsigned data_GetEventLength() { return readCurrent(currentEvent, 0u, [](const Event& e) { return e.m_length; }); }

// A trace holds no data (0) before its launch: the level is that of the first sample with data.
float data_GetEventCurveLevel()
{
    Lock lock(keeper().m_mutex);
    auto* acquisition = currentAcquisition();
    auto* event = currentEvent();
    // An event is found only through an acquisition, so this check also covers the acquisition
    // pointer used below.
    if (!event)
        return 0.0f;
    const auto& samples = acquisition->m_samples;
    // The start is clamped to the sample count, so a position past the end searches an empty range
    // and gives 0. At position 1, samples 0, 0, 2048 skip the second zero and give 2048 / 1024 =
    // 2.0.
    const auto found = std::find_if(samples.begin() + std::min<std::size_t>(event->m_position, samples.size()), samples.end(),
        [](std::uint16_t sample) { return sample != 0; });
    return found == samples.end() ? 0.0f : float(*found) / 1024.0f;
}

short data_GetEventBidirType() { return readCurrent<short>(currentAlignedFault, 0, [](const Event& e) { return e.m_type; }); }
float data_GetEventBidirAvgLoss() { return readCurrent(currentAlignedFault, 1000.0f, [](const Event& e) { return e.m_loss; }); }
unsigned data_GetEventBidirAvgPos() { return readCurrent(currentAlignedFault, 0u, [](const Event& e) { return e.m_position; }); }
unsigned short data_GetEventBidirStatus() { return readCurrent<unsigned short>(currentAlignedFault, 0, [](const Event& e) { return e.m_status; }); }
unsigned data_GetEventBidirLength() { return readCurrent(currentAlignedFault, 0u, [](const Event& e) { return e.m_length; }); }
float data_GetEventBidirAvgAtt() { return readCurrent(currentAlignedFault, 1000.0f, [](const Event& e) { return e.m_attenuation; }); }
// Loss of the aligned fault in one direction; the next getter reads the other, and
// data_GetEventBidirAvgLoss reads a separately stored value, not a mean computed here.
float data_GetEventBidirLossAB() { return readCurrent(currentAlignedFault, 1000.0f, [](const Event& e) { return e.m_lossAB; }); }
float data_GetEventBidirLossBA() { return readCurrent(currentAlignedFault, 1000.0f, [](const Event& e) { return e.m_lossBA; }); }

const char* data_GetEventBidirNotes()
{
    Lock lock(keeper().m_mutex);
    const auto* fault = currentAlignedFault();
    return fault && !fault->m_notes.empty() ? fault->m_notes.c_str() : nullptr;
}

short data_GetSubEventBidirType() { return readCurrent<short>(currentAlignedSubEvent, 0, [](const SubEvent& s) { return s.m_type; }); }
unsigned data_GetSubEventBidirCursorInit() { return readCurrent(currentAlignedSubEvent, 0u, [](const SubEvent& s) { return s.m_cursorInit; }); }
unsigned data_GetSubEventBidirCursorPeak() { return readCurrent(currentAlignedSubEvent, 0u, [](const SubEvent& s) { return s.m_cursorPeak; }); }
float data_GetSubEventBidirReflectance() { return readCurrent(currentAlignedSubEvent, -1000.0f, [](const SubEvent& s) { return s.m_reflectance; }); }

short data_GetSubEventType() { return readCurrent<short>(currentSubEvent, 0, [](const SubEvent& s) { return s.m_type; }); }
unsigned data_GetSubEventCursorInit() { return readCurrent(currentSubEvent, 0u, [](const SubEvent& s) { return s.m_cursorInit; }); }
unsigned data_GetSubEventCursorPeak() { return readCurrent(currentSubEvent, 0u, [](const SubEvent& s) { return s.m_cursorPeak; }); }
float data_GetSubEventReflectance() { return readCurrent(currentSubEvent, -1000.0f, [](const SubEvent& s) { return s.m_reflectance; }); }

int data_GetAcquisitionOffset() { return readCurrent(currentAcquisition, 0, [](const Acquisition& a) { return a.m_acquisitionOffset; }); }
float data_GetHelixFactor() { return readCurrent(currentAcquisition, 0.0f, [](const Acquisition& a) { return a.m_helixFactor; }); }
float data_GetIOR() { return readCurrent(currentAcquisition, 0.0f, [](const Acquisition& a) { return a.m_ior; }); }
float data_GetDeltaT() { return readCurrent(currentAcquisition, 0.0f, [](const Acquisition& a) { return a.m_deltaT; }); }
double data_GetWavelength() { return readCurrent(currentAcquisition, 0.0, [](const Acquisition& a) { return a.m_wavelengthNm; }); }
double data_GetPulse() { return readCurrent(currentAcquisition, 0.0, [](const Acquisition& a) { return a.m_pulseNs; }); }
double data_GetDuration() { return readCurrent(currentAcquisition, 0.0, [](const Acquisition& a) { return a.m_duration; }); }
namespace {

// Picks the marker by document group: one member pointer names the field of an acquisition, the
// other that of the analyser test. Without an acquisition the result is -1, because 0 can be a
// real position.
int marker(int Acquisition::*duve, int OsaTest::*osa)
{
    Lock lock(keeper().m_mutex);
    if (auto* slot = currentSlot(); slot && slot->m_document.m_group == GroupOsa)
        return slot->m_document.m_osa.*osa;
    auto* acquisition = currentAcquisition();
    return acquisition ? acquisition->*duve : -1;
}

} // namespace

int data_GetMarkerA() { return marker(&Acquisition::m_markerA, &OsaTest::m_markerA); }
int data_GetMarkerB() { return marker(&Acquisition::m_markerB, &OsaTest::m_markerB); }

double data_GetOrlTotalInSpan() { return readCurrent(currentAcquisition, 0.0, [](const Acquisition& a) { return a.m_orlTotal; }); }
int data_GetLaserMode() { return readCurrent(currentAcquisition, 0, [](const Acquisition& a) { return a.m_laserMode; }); }
double data_GetDistanceRange() { return readCurrent(currentAcquisition, 0.0, [](const Acquisition& a) { return a.m_distanceRange; }); }
float data_GetRbsNorm1ns() { return readCurrent(currentAcquisition, 0.0f, [](const Acquisition& a) { return a.m_backscatter; }); }
float data_GetExpectedInjection() { return readCurrent(currentAcquisition, 0.0f, [](const Acquisition& a) { return a.m_expectedInjection; }); }
// Converts the stored duration by dividing by 60, so 90 gives 1.5; data_GetDuration returns the
// same field undivided.
double data_GetAcqTimeMinutes() { return readCurrent(currentAcquisition, 0.0, [](const Acquisition& a) { return a.m_duration / 60.0; }); }

float data_GetSoftwareVersionSave()
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    return slot ? slot->m_document.m_softwareVersion : 0.0f;
}

const char* data_GetSoftwareText() { return text(&Document::m_softwareText); }

int data_GetReleaseStatus()
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    return slot ? slot->m_document.m_releaseStatus : 0;
}

const char* data_GetCableCode() { return text(&Document::m_cableCode); }
const char* data_GetCableType() { return text(&Document::m_cableType); }
const char* data_GetRibbonId() { return text(&Document::m_ribbonId); }

namespace {

// One reader for the linearity getters below, which differ only in the member they name; 0 is
// returned when no acquisition is selected.
float linearity(float Linearity::*field)
{
    return readCurrent(currentAcquisition, 0.0f, [field](const Acquisition& a) { return a.m_linearity.*field; });
}

} // namespace

float data_GetLinearWndStart() { return linearity(&Linearity::m_windowStart); }
float data_GetLinearWndWidth() { return linearity(&Linearity::m_windowWidth); }
float data_GetLinearWndStep() { return linearity(&Linearity::m_windowStep); }
float data_GetLinearAttMin() { return linearity(&Linearity::m_attenuationMin); }
float data_GetLinearAttMax() { return linearity(&Linearity::m_attenuationMax); }
float data_GetLinearBoundary() { return linearity(&Linearity::m_boundary); }

unsigned data_GetNbOfSample()
{
    return readCurrent(currentAcquisition, 0u, [](const Acquisition& a) { return static_cast<unsigned>(a.m_samples.size()); });
}

float data_GetDisplayRange()
{
    return readCurrent(currentAcquisition, 5.0f, [](const Acquisition& a) {
        const auto top = std::max_element(a.m_samples.begin(), a.m_samples.end());
        const double db = top == a.m_samples.end() ? 0.0 : *top / 1024.0;
        // Rounds the highest sample up to a multiple of 5, never below 5. A top sample of 12288 is
        // 12 dB and gives 15, while an empty trace gives 5, the same as no acquisition.
        return float(std::max(5.0, std::ceil(db / 5.0) * 5.0));
    });
}

unsigned short data_GetSample(unsigned index)
{
    return readCurrent<unsigned short>(currentAcquisition, 0, [index](const Acquisition& a) {
        // An index past the end reads as 0, the value that also marks a sample without data, so
        // loops should be bounded by data_GetNbOfSample.
        return index < a.m_samples.size() ? a.m_samples[index] : std::uint16_t(0);
    });
}

const char* data_GetFiberId() { return text(&Document::m_fiberId); }
const char* data_GetCableId() { return text(&Document::m_cableId); }
const char* data_GetOperator() { return text(&Document::m_operator); }
const char* data_GetComment() { return text(&Document::m_comment); }
const char* data_GetOriginLocation() { return text(&Document::m_originLocation); }
const char* data_GetEndLocation() { return text(&Document::m_endLocation); }
const char* data_GetModuleName() { return text(&Document::m_moduleName); }
const char* data_GetSerialNumber() { return text(&Document::m_serialNumber); }

int data_GetModuleNumber()
{
    Lock lock(keeper().m_mutex);
    auto* slot = currentSlot();
    return slot ? slot->m_document.m_moduleNumber : 0;
}

// Copies into the caller's buffer, unlike the text getters, so the result does not depend on the
// slot afterwards.
void data_GetDate(char* buffer) { copyText(&Document::m_date, buffer); }
void data_GetTime(char* buffer) { copyText(&Document::m_time, buffer); }
