/*
 * Answers the exported getters for instrument results by reading the current document. A getter
 * takes the lock, finds the current document, checks that its group matches the section wanted,
 * and reads one value or returns a fallback. The small templates at the top do this work, nested
 * from document to sub-acquisition or channel to peak, so most exported functions only name a
 * field and a fallback. Texts and sample arrays are handed out as pointers into the document,
 * while dates and times are copied into the caller's buffer. Nothing here changes the document,
 * except that data_GetLinePTR fills its record cache on demand.
 */
#include "platform/dockeeper/DocKeeper.h"
#include "platform/dockeeper/DocKeeperSlots.h"
#include "platform/physics/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace dockeeper;

namespace {

// Runs read on the WLM section only when the current document's group is GroupWlm; with no
// document or another group the caller gets the fallback unchanged. T is deduced from the
// fallback, so a caller whose fallback is nullptr must spell out the type, as in readWlm<const
// char*>.
template <class T, class Read>
T readWlm(T fallback, Read read)
{
    // The lock must be taken before CurrentDocument() and held until read returns, so that the
    // document stays the same between the group check and the read. A pointer that read returns
    // outlives this lock: it is good only as long as the document keeps that string or array, so a
    // caller needing several values together should hold ExclusiveUse.
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    return document && document->m_group == GroupWlm ? read(document->m_wlm) : fallback;
}

// The same steps for the OSA section. The lambda never sees the document itself, so a value stored
// outside m_osa needs its own lock and group check.
template <class T, class Read>
T readOsa(T fallback, Read read)
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    return document && document->m_group == GroupOsa ? read(document->m_osa) : fallback;
}

// The same steps for the multi-test section, which data_GetLinePTR does not use because it needs a
// document it can write to.
template <class T, class Read>
T readMultiTest(T fallback, Read read)
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    return document && document->m_group == GroupMultiTest ? read(document->m_multiTest) : fallback;
}

// Null for an empty text: the file manager has no value.
const char* textOf(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// Cuts the text to what fits and terminates it: 300 characters become the first 255 with the
// terminator at index 255. An empty text still writes a terminator at index 0, so old contents of
// the buffer are not mistaken for an answer. The buffer must really have room for kDateBufferSize
// characters, since no size is passed.
void copyTo(char* buffer, const std::string& text)
{
    // Checked first, so a null buffer makes the call do nothing.
    if (!buffer)
        return;
    const auto count = std::min(text.size(), std::size_t(kDateBufferSize - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

// The bounds check shared by the list getters: null for a negative index or one at or past the
// end, otherwise a pointer into the vector itself. That pointer is lost when the vector is
// resized, so it should be used under the lock that covers the lookup.
template <class T>
const T* at(const std::vector<T>& list, int index)
{
    return index >= 0 && std::size_t(index) < list.size() ? &list[std::size_t(index)] : nullptr;
}

// Returns the element by value, so unlike the result of at() it does not depend on the list
// afterwards.
template <class T>
T item(const std::vector<T>& list, int index, T fallback)
{
    const T* found = at(list, index);
    return found ? *found : fallback;
}

// Adds a channel lookup to readWlm, so a wrong group and a channel number out of range both end in
// the same fallback. The lambda may capture by reference because readWlm calls it before
// returning.
template <class T, class Read>
T readChannel(int channel, T fallback, Read read)
{
    return readWlm(fallback, [&](const WlmTest& test) {
        const auto* found = at(test.m_channels, channel);
        return found ? read(*found) : fallback;
    });
}

// The same for a sub-acquisition, chosen by the index argument and not by the test's
// m_currentSubAcquisition.
template <class T, class Read>
T readSub(int sub, T fallback, Read read)
{
    return readWlm(fallback, [&](const WlmTest& test) {
        const auto* found = at(test.m_subAcquisitions, sub);
        return found ? read(*found) : fallback;
    });
}

// Goes one level deeper through readSub: a missing document, sub-acquisition or peak gives the
// fallback. With 3 peaks in sub-acquisition 0, peak 2 is read and peak 3 falls back.
template <class T, class Read>
T readPeak(int sub, int peak, T fallback, Read read)
{
    return readSub(sub, fallback, [&](const WlmSubAcquisition& acquisition) {
        const auto* found = at(acquisition.m_peaks, peak);
        return found ? read(*found) : fallback;
    });
}

// Locations are numbered 0 and 1 only; the number is tested here before it indexes m_locations,
// and anything else gives the fallback.
template <class T, class Read>
T readLocation(int location, T fallback, Read read)
{
    return readWlm(fallback, [&](const WlmTest& test) { return location == 0 || location == 1 ? read(test.m_locations[location]) : fallback; });
}

// The channel is not an argument: it is the one at CurrentEventIndex(), so callers select it
// before calling. The index is read under the same lock as the document, and an index outside this
// file's channel list gives the fallback.
template <class T, class Read>
T readChannelOfOsa(T fallback, Read read)
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    if (!document || document->m_group != GroupOsa)
        return fallback;
    const auto* channel = at(document->m_osa.m_channels, CurrentEventIndex());
    return channel ? read(*channel) : fallback;
}

// Frequency is the speed of light over wavelength: 1550 nm gives about 193.4 THz. A wavelength of
// 0 gives 0 instead of a division by zero.
double frequencyOf(double nm) { return nm == 0.0 ? 0.0 : physics::kTerahertzNanometres / nm; }
// A width in nm about a centre, as a width in THz.
double frequencyWidth(double width, double centre)
{
    // The slope of frequency against wavelength times the width, which holds for widths small
    // beside the centre: 0.8 nm at 1550 nm is about 0.1 THz. The two edges cannot simply be put
    // through frequencyOf one by one, since the width is a difference and not a position.
    return centre == 0.0 ? 0.0 : physics::kTerahertzNanometres * width / (centre * centre);
}
// dBm to mW: 0 dBm is 1 mW, 10 dBm is 10 mW and -30 dBm is 0.001 mW.
double milliwatts(double dbm) { return std::pow(10.0, dbm / 10.0); }

// Takes a pointer to member so that one body serves the plain text getters of this section. Null
// means either that the file is not a multi-test one or that the text is empty; the caller cannot
// tell which.
const char* multiTestText(const std::string MultiTestResults::*field)
{
    return readMultiTest<const char*>(nullptr, [field](const MultiTestResults& results) { return textOf(results.*field); });
}

// Whatever the instrument, the job is the file's.
const char* jobText(const std::string JobInfo::*field)
{
    // No group check here, unlike the section readers: m_job belongs to the document, so only a
    // missing document or an empty text gives null.
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    return document ? textOf(document->m_job.*field) : nullptr;
}

// N is deduced from the array member passed in, so the bound follows the array's declared length
// and needs no change here when that length changes.
template <std::size_t N>
const char* indexedText(const std::string (MultiTestResults::*field)[N], int index)
{
    return readMultiTest<const char*>(nullptr, [field, index](const MultiTestResults& results) {
        return index >= 0 && std::size_t(index) < N ? textOf((results.*field)[index]) : nullptr;
    });
}

} // namespace

// The unnamed int parameters of these functions are not read: whatever number is passed, the
// answer comes from the current slot.
int wdmdatamngr_GetTestMode(int) { return readWlm(0, [](const WlmTest& t) { return t.m_testMode; }); }
int wdmdatamngr_GetNbOfSubAcq(int) { return readWlm(0, [](const WlmTest& t) { return int(t.m_subAcquisitions.size()); }); }
int wdmdatamngr_GetCurrentSubAcqIndex() { return readWlm(0, [](const WlmTest& t) { return t.m_currentSubAcquisition; }); }
int wdmdatamngr_GetCurrentChannelIndex() { return readWlm(0, [](const WlmTest& t) { return t.m_currentChannel; }); }
// This is the event number held in the test, not CurrentEventIndex(), which the OSA channel
// getters use.
int wdmdatamngr_GetCurrentEventIndex() { return readWlm(0, [](const WlmTest& t) { return t.m_currentEvent; }); }
int wdmdatamngr_GetSpectralUnit(int) { return readWlm(0, [](const WlmTest& t) { return t.m_spectralUnit; }); }
int wdmdatamngr_GetPowerUnit(int) { return readWlm(0, [](const WlmTest& t) { return t.m_powerUnit; }); }
int wdmdatamngr_GetMedium() { return readWlm(0, [](const WlmTest& t) { return t.m_medium; }); }
double wdmdatamngr_GetTemperature() { return readWlm(0.0, [](const WlmTest& t) { return t.m_temperature; }); }
double wdmdatamngr_GetPressure() { return readWlm(0.0, [](const WlmTest& t) { return t.m_pressure; }); }
int wdmdatamngr_GetNbOfVerticalOffset(int) { return readWlm(0, [](const WlmTest& t) { return int(t.m_verticalOffsets.size()); }); }
// An index outside the list gives 0.0, which can also be a real offset, so callers should bound
// the index with wdmdatamngr_GetNbOfVerticalOffset. The markers and zooms below work the same way
// with their own counts.
double wdmdatamngr_GetVerticalOffset(int index) { return readWlm(0.0, [index](const WlmTest& t) { return item(t.m_verticalOffsets, index, 0.0); }); }
double wdmdatamngr_GetInterval(int) { return readWlm(0.0, [](const WlmTest& t) { return t.m_interval; }); }
int wdmdatamngr_GetSweepMode(int) { return readWlm(0, [](const WlmTest& t) { return t.m_sweepMode; }); }
unsigned wdmdatamngr_GetNbOfAverage(int) { return readWlm(0u, [](const WlmTest& t) { return t.m_averages; }); }
double wdmdatamngr_GetSignalDetectionThreshold() { return readWlm(0.0, [](const WlmTest& t) { return t.m_detectionThreshold; }); }
// The location argument is ignored: the test holds one supported range, so both locations get the
// same limits.
double wdmdatamngr_GetSpectralMinSupportedAtLocation(int) { return readWlm(0.0, [](const WlmTest& t) { return t.m_spectralMin; }); }
double wdmdatamngr_GetSpectralMaxSupportedAtLocation(int) { return readWlm(0.0, [](const WlmTest& t) { return t.m_spectralMax; }); }
int wdmdatamngr_GetReferencedPowerMode() { return readWlm(0, [](const WlmTest& t) { return t.m_referencedPowerMode; }); }
int wdmdatamngr_GetPeakN() { return readWlm(0, [](const WlmTest& t) { return t.m_peakN; }); }
int wdmdatamngr_GetNbOfMarker(int) { return readWlm(0, [](const WlmTest& t) { return int(t.m_markers.size()); }); }
double wdmdatamngr_GetMarker(int index) { return readWlm(0.0, [index](const WlmTest& t) { return item(t.m_markers, index, 0.0); }); }
int wdmdatamngr_GetNbOfHorizontalZoom(int) { return readWlm(0, [](const WlmTest& t) { return int(t.m_horizontalZoom.size()); }); }
double wdmdatamngr_GetHorizontalZoom(int index) { return readWlm(0.0, [index](const WlmTest& t) { return item(t.m_horizontalZoom, index, 0.0); }); }
int wdmdatamngr_GetNbOfVerticalZoom(int) { return readWlm(0, [](const WlmTest& t) { return int(t.m_verticalZoom.size()); }); }
double wdmdatamngr_GetVerticalZoom(int index) { return readWlm(0.0, [index](const WlmTest& t) { return item(t.m_verticalZoom, index, 0.0); }); }

// The version is kept on the document and not in its WLM section, so readWlm cannot reach it and
// the lock and group check are written out here.
float wdmdatamngr_GetSoftwareVersionSave()
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    return document && document->m_group == GroupWlm ? document->m_softwareVersion : 0.0f;
}

int wdmdatamngr_GetChannelListSize() { return readWlm(0, [](const WlmTest& t) { return int(t.m_channels.size()); }); }
const char* wdmdatamngr_GetChannelID(int c) { return readChannel<const char*>(c, nullptr, [](const WlmChannel& ch) { return textOf(ch.m_id); }); }
double wdmdatamngr_GetChannelWavelengthCenter(int c) { return readChannel(c, 0.0, [](const WlmChannel& ch) { return ch.m_center; }); }
double wdmdatamngr_GetChannelWidth(int c) { return readChannel(c, 0.0, [](const WlmChannel& ch) { return ch.m_width; }); }
double wdmdatamngr_GetChannelValidGap(int c) { return readChannel(c, 0.0, [](const WlmChannel& ch) { return ch.m_validGap; }); }
double wdmdatamngr_GetChannelPowerMin(int c) { return readChannel(c, 0.0, [](const WlmChannel& ch) { return ch.m_powerMin; }); }
double wdmdatamngr_GetChannelPowerMax(int c) { return readChannel(c, 0.0, [](const WlmChannel& ch) { return ch.m_powerMax; }); }
double wdmdatamngr_GetChannelWRef(int c) { return readChannel(c, 0.0, [](const WlmChannel& ch) { return ch.m_wavelengthRef; }); }
double wdmdatamngr_GetChannelPRef(int c) { return readChannel(c, 0.0, [](const WlmChannel& ch) { return ch.m_powerRef; }); }

int wdmdatamngr_GetEventListSize(int, int sub) { return readSub(sub, 0, [](const WlmSubAcquisition& s) { return int(s.m_peaks.size()); }); }

// The strongest of the channel's peaks, the first of equals.
int wdmdatamngr_GetMostPowerfulPeakForChannel(int, int sub, int channel)
{
    // Returns an index into the sub-acquisition's peaks, usable as the peak argument of the event
    // getters below, or -1 when the sub-acquisition does not exist or has no peak on the channel.
    return readSub(sub, -1, [channel](const WlmSubAcquisition& s) {
        int found = -1;
        for (std::size_t i = 0; i < s.m_peaks.size(); ++i) {
            // The found < 0 test comes first so that m_peaks is not indexed with -1. The strict
            // comparison keeps the earlier of equal peaks: powers of -12, -10 and -10 dBm at
            // indexes 0, 1 and 2 on one channel give 1.
            if (s.m_peaks[i].m_channel == channel && (found < 0 || s.m_peaks[i].m_power > s.m_peaks[std::size_t(found)].m_power))
                found = int(i);
        }
        return found;
    });
}

double wdmdatamngr_GetEventSpectralPosition(int, int sub, int peak) { return readPeak(sub, peak, 0.0, [](const WlmPeak& p) { return p.m_position; }); }
double wdmdatamngr_GetEventPower(int, int sub, int peak) { return readPeak(sub, peak, 0.0, [](const WlmPeak& p) { return p.m_power; }); }
// A missing peak answers -1 and not 0, because 0 is a valid channel index.
int wdmdatamngr_GetEventAssociatedChannel(int, int sub, int peak) { return readPeak(sub, peak, -1, [](const WlmPeak& p) { return p.m_channel; }); }
int wdmdatamngr_GetEventPositionCode(int, int sub, int peak) { return readPeak(sub, peak, 0, [](const WlmPeak& p) { return p.m_positionCode; }); }
double wdmdatamngr_GetEventLeftSNR(int, int sub, int peak) { return readPeak(sub, peak, 0.0, [](const WlmPeak& p) { return p.m_leftSnr; }); }
double wdmdatamngr_GetEventRightSNR(int, int sub, int peak) { return readPeak(sub, peak, 0.0, [](const WlmPeak& p) { return p.m_rightSnr; }); }
// The alarm getters answer 0x0004FFFF for a missing peak, where the other numeric peak getters use
// 0 or -1. Callers may compare against this value, so the fallback should stay the same in both.
unsigned wdmdatamngr_GetEventSpectralAlarmCode(int, int sub, int peak) { return readPeak(sub, peak, 0x0004FFFFu, [](const WlmPeak& p) { return p.m_spectralAlarm; }); }
unsigned wdmdatamngr_GetEventPowerAlarmCode(int, int sub, int peak) { return readPeak(sub, peak, 0x0004FFFFu, [](const WlmPeak& p) { return p.m_powerAlarm; }); }

const float* wdmdatamngr_GetSamplesPTR(int, int sub)
{
    // The empty case is tested because data() of an empty vector need not be null. The array's
    // length comes from wdmdatamngr_GetNumberOfSamples with the same sub-acquisition.
    return readSub<const float*>(sub, nullptr, [](const WlmSubAcquisition& s) { return s.m_samples.empty() ? nullptr : s.m_samples.data(); });
}

int wdmdatamngr_GetNumberOfSamples(int, int sub) { return readSub(sub, 0, [](const WlmSubAcquisition& s) { return int(s.m_samples.size()); }); }
double wdmdatamngr_GetFirstBin(int, int sub) { return readSub(sub, 0.0, [](const WlmSubAcquisition& s) { return s.m_firstBin; }); }
double wdmdatamngr_GetLastBin(int, int sub) { return readSub(sub, 0.0, [](const WlmSubAcquisition& s) { return s.m_lastBin; }); }
double wdmdatamngr_GetPowerDistributionThreshold(int, int sub) { return readSub(sub, 0.0, [](const WlmSubAcquisition& s) { return s.m_distributionThreshold; }); }

int wdmdatamngr_GetPlateformAtLocation(int l) { return readLocation(l, 0, [](const WlmLocation& at) { return at.m_platform; }); }
const char* wdmdatamngr_GetUsernameAtLocation(int l) { return readLocation<const char*>(l, nullptr, [](const WlmLocation& at) { return textOf(at.m_username); }); }
const char* wdmdatamngr_GetModelNameAtLocation(int l) { return readLocation<const char*>(l, nullptr, [](const WlmLocation& at) { return textOf(at.m_modelName); }); }
const char* wdmdatamngr_GetModelTypeAtLocation(int l) { return readLocation<const char*>(l, nullptr, [](const WlmLocation& at) { return textOf(at.m_modelType); }); }
const char* wdmdatamngr_GetSerialNumberAtLocation(int l) { return readLocation<const char*>(l, nullptr, [](const WlmLocation& at) { return textOf(at.m_serialNumber); }); }
const char* wdmdatamngr_GetLocationNameAtLocation(int l) { return readLocation<const char*>(l, nullptr, [](const WlmLocation& at) { return textOf(at.m_locationName); }); }

namespace {

const char* wlmText(const std::string WlmTest::*field)
{
    return readWlm<const char*>(nullptr, [field](const WlmTest& t) { return textOf(t.*field); });
}

// Copies while the lock is still held, so another thread cannot change the text midway. Without a
// WLM document the buffer becomes an empty string and is not left as it was.
void wlmDocumentText(char* buffer, const std::string Document::*field)
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    copyTo(buffer, document && document->m_group == GroupWlm ? document->*field : std::string());
}

// The end date and time live in the WLM section, while the start ones are the document's own,
// hence two helpers that differ only in where the field is looked up.
void wlmTextTo(char* buffer, const std::string WlmTest::*field)
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    copyTo(buffer, document && document->m_group == GroupWlm ? document->m_wlm.*field : std::string());
}

} // namespace

const char* wdmdatamngr_GetJobNumberPTR() { return wlmText(&WlmTest::m_jobNumber); }
const char* wdmdatamngr_GetCompanyNamePTR() { return wlmText(&WlmTest::m_companyName); }
const char* wdmdatamngr_GetCustomerNamePTR() { return wlmText(&WlmTest::m_customerName); }
const char* wdmdatamngr_GetMaintenanceReasonPTR() { return wlmText(&WlmTest::m_maintenanceReason); }
const char* wdmdatamngr_GetTraceNamePTR() { return wlmText(&WlmTest::m_traceName); }
const char* wdmdatamngr_GetCableMfg() { return wlmText(&WlmTest::m_cableMfg); }
const char* wdmdatamngr_GetCableIDPTR() { return wlmText(&WlmTest::m_cableId); }
const char* wdmdatamngr_GetFiberTypePTR() { return wlmText(&WlmTest::m_fiberType); }
const char* wdmdatamngr_GetFiberIDPTR() { return wlmText(&WlmTest::m_fiberId); }
void wdmdatamngr_GetDateOfAcquisition(char* buffer) { wlmDocumentText(buffer, &Document::m_date); }
void wdmdatamngr_GetTimeOfAcquisition(char* buffer) { wlmDocumentText(buffer, &Document::m_time); }
void wdmdatamngr_GetEndDateOfAcquisition(char* buffer) { wlmTextTo(buffer, &WlmTest::m_endDate); }
void wdmdatamngr_GetEndTimeOfAcquisition(char* buffer) { wlmTextTo(buffer, &WlmTest::m_endTime); }

int data_GetTestMode() { return readOsa(0, [](const OsaTest& t) { return t.m_testMode; }); }
int data_GetFrequency() { return readOsa(0, [](const OsaTest& t) { return t.m_frequency; }); }
int data_GetUnits() { return readOsa(0, [](const OsaTest& t) { return t.m_units; }); }
// Limited to 65535 because a plain cast would wrap: 70000 samples would be reported as 4464. The
// type is given explicitly, since a fallback of 0 would otherwise make T an int.
unsigned short data_GetNumberOfSamples() { return readOsa<unsigned short>(0, [](const OsaTest& t) { return static_cast<unsigned short>(std::min<std::size_t>(t.m_samples.size(), 65535)); }); }
// Points at the whole array, so the count from data_GetNumberOfSamples never exceeds what can be
// read through it.
const int* data_GetSamplesPTR() { return readOsa<const int*>(nullptr, [](const OsaTest& t) { return t.m_samples.empty() ? nullptr : t.m_samples.data(); }); }
double data_GetFirstLambdaValue() { return readOsa(0.0, [](const OsaTest& t) { return t.m_firstLambda; }); }
double data_GetLastLambdaValue() { return readOsa(0.0, [](const OsaTest& t) { return t.m_lastLambda; }); }
// The fallback is 1, not 0: without an OSA document the offset is reported as active. The zoom
// getters below likewise fall back to 1.0, a neutral factor.
int data_GetOffsetActive() { return readOsa(1, [](const OsaTest& t) { return t.m_offsetActive; }); }
double data_GetOffsetWaveLength() { return readOsa(0.0, [](const OsaTest& t) { return t.m_offsetWavelength; }); }
double data_GetOffsetPower() { return readOsa(0.0, [](const OsaTest& t) { return t.m_offsetPower; }); }
double data_GetMesure1() { return readOsa(0.0, [](const OsaTest& t) { return t.m_mesure1; }); }
double data_GetMesure2() { return readOsa(0.0, [](const OsaTest& t) { return t.m_mesure2; }); }
// The stored power is in dBm and converted only when linear is nonzero. The fallback is not
// converted: it is 0.0 in both units, and in dBm that also reads as a real 1 mW.
double data_GetTotalPower(int linear) { return readOsa(0.0, [linear](const OsaTest& t) { return linear ? milliwatts(t.m_totalPower) : t.m_totalPower; }); }
int data_GetGrid() { return readOsa(0, [](const OsaTest& t) { return t.m_grid; }); }
double data_GetHorizontalOffset() { return readOsa(0.0, [](const OsaTest& t) { return t.m_horizontalOffset; }); }
double data_GetHorizontalZoom() { return readOsa(1.0, [](const OsaTest& t) { return t.m_horizontalZoom; }); }
double data_GetVerticalOffset() { return readOsa(0.0, [](const OsaTest& t) { return t.m_verticalOffset; }); }
double data_GetVerticalZoom() { return readOsa(1.0, [](const OsaTest& t) { return t.m_verticalZoom; }); }

// Serves several groups, so the section is picked by the group: OSA files have their own field,
// GroupDuve uses the document's origin location, and any other group reads the multi-test section.
const char* data_GetLocationA()
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    if (!document)
        return nullptr;
    if (document->m_group == GroupOsa)
        return textOf(document->m_osa.m_locationA);
    return textOf(document->m_group == GroupDuve ? document->m_originLocation : document->m_multiTest.m_locationA);
}

// Chooses in the same order as data_GetLocationA, with the end location for GroupDuve; a new group
// must be added to both to keep the two ends from the same source.
const char* data_GetLocationB()
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    if (!document)
        return nullptr;
    if (document->m_group == GroupOsa)
        return textOf(document->m_osa.m_locationB);
    return textOf(document->m_group == GroupDuve ? document->m_endLocation : document->m_multiTest.m_locationB);
}

const char* data_GetFiberType() { return readOsa<const char*>(nullptr, [](const OsaTest& t) { return textOf(t.m_fiberType); }); }

int data_GetEventChanNumberDisplay() { return readChannelOfOsa(0, [](const OsaChannel& c) { return c.m_numberDisplay; }); }
int data_GetEventChanNumber() { return readChannelOfOsa(0, [](const OsaChannel& c) { return c.m_number; }); }
double data_GetEventChanWlength(int f) { return readChannelOfOsa(0.0, [f](const OsaChannel& c) { return f ? frequencyOf(c.m_wavelength) : c.m_wavelength; }); }
// A spacing is a width, so it goes through frequencyWidth about this channel's own wavelength; the
// bandwidth and stop band getters below do the same. A channel with wavelength 0 gives 0.0.
double data_GetEventChanSpaceDiff(int f) { return readChannelOfOsa(0.0, [f](const OsaChannel& c) { return f ? frequencyWidth(c.m_spacing, c.m_wavelength) : c.m_spacing; }); }
double data_GetEventPower(int linear) { return readChannelOfOsa(0.0, [linear](const OsaChannel& c) { return linear ? milliwatts(c.m_power) : c.m_power; }); }

// Linear: the next channel's power less this one's, in mW.
double data_GetEventPowerDiff(int linear)
{
    // A difference in dB has no value in mW by itself, so both powers are rebuilt and then
    // subtracted: -10 dBm with a difference of 3 dB gives about 0.1995 - 0.1 = 0.0995 mW.
    // Converting the 3 dB directly would give a ratio of about 2.
    return readChannelOfOsa(0.0, [linear](const OsaChannel& c) { return linear ? milliwatts(c.m_power + c.m_powerDiff) - milliwatts(c.m_power) : c.m_powerDiff; });
}

int data_GetEventPowerType() { return readChannelOfOsa(0, [](const OsaChannel& c) { return c.m_powerType; }); }
// A channel's notes, or a trace event's.
const char* data_GetEventNotes()
{
    const auto lock = LockKeeper();
    // readChannelOfOsa locks again while this function holds the lock, so LockKeeper must let one
    // thread lock more than once. An OSA document returns from here even when no channel is
    // selected and does not go on to the trace event.
    if (const auto* document = CurrentDocument(); document && document->m_group == GroupOsa)
        return readChannelOfOsa<const char*>(nullptr, [](const OsaChannel& c) { return textOf(c.m_notes); });
    const auto* event = CurrentTraceEvent();
    return event ? textOf(event->m_notes) : nullptr;
}
double data_GetEventLeftSN() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_leftSn; }); }
double data_GetEventRightSN() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_rightSn; }); }
double data_GetEventCrossTalk() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_crossTalk; }); }
double data_GetEventPowerWoASE() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_powerWoAse; }); }
double data_GetEventPowerRatio() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_powerRatio; }); }
double data_GetEventGainRatio() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_gain; }); }
double data_GetEventNF() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_noiseFigure; }); }
double data_GetEventBandWidth(int f) { return readChannelOfOsa(0.0, [f](const OsaChannel& c) { return f ? frequencyWidth(c.m_bandwidth, c.m_wavelength) : c.m_bandwidth; }); }
double data_GetEventSMSR() { return readChannelOfOsa(0.0, [](const OsaChannel& c) { return c.m_smsr; }); }
double data_GetEventStopBand(int f) { return readChannelOfOsa(0.0, [f](const OsaChannel& c) { return f ? frequencyWidth(c.m_stopBand, c.m_wavelength) : c.m_stopBand; }); }

const char* data_GetJobNumber() { return jobText(&JobInfo::m_jobNumber); }
const char* data_GetMaintenanceReason() { return jobText(&JobInfo::m_maintenanceReason); }
const char* data_GetCompanyName() { return jobText(&JobInfo::m_companyName); }
const char* data_GetCustomerName() { return jobText(&JobInfo::m_customerName); }
const char* data_GetUsernameA() { return jobText(&JobInfo::m_usernameA); }
const char* data_GetUsernameB() { return jobText(&JobInfo::m_usernameB); }
const char* data_GetCableLength() { return multiTestText(&MultiTestResults::m_cableLength); }
const char* data_GetModelNameA() { return multiTestText(&MultiTestResults::m_modelNameA); }
const char* data_GetModelNameB() { return multiTestText(&MultiTestResults::m_modelNameB); }
const char* data_GetSerialNumberA() { return multiTestText(&MultiTestResults::m_serialNumberA); }
const char* data_GetSerialNumberB() { return multiTestText(&MultiTestResults::m_serialNumberB); }
const char* data_GetCustomTitle(int index) { return indexedText(&MultiTestResults::m_customTitles, index); }
const char* data_GetCustomText(int index) { return indexedText(&MultiTestResults::m_customTexts, index); }

// Works for any group, unlike wdmdatamngr_GetDateOfAcquisition, which gives an empty string unless
// the document is a WLM one.
void data_GetDateOfAcquisition(char* buffer)
{
    const auto lock = LockKeeper();
    const auto* document = CurrentDocument();
    copyTo(buffer, document ? document->m_date : std::string());
}

int data_GetKestrelWavelength(int index)
{
    // Only indexes 0 and 1 are read; other indexes and other groups give 0.
    return readMultiTest(0, [index](const MultiTestResults& r) { return index == 0 || index == 1 ? r.m_kestrelWavelengths[index] : 0; });
}

const char* data_GetKestrelBudget(int index) { return indexedText(&MultiTestResults::m_kestrelBudgets, index); }
const char* data_GetKestrelThreshold(int index) { return indexedText(&MultiTestResults::m_kestrelThresholds, index); }
const char* data_GetKestrelRefAB(int index) { return indexedText(&MultiTestResults::m_kestrelRefAB, index); }
const char* data_GetKestrelRefBA(int index) { return indexedText(&MultiTestResults::m_kestrelRefBA, index); }

// Each threshold is a pair: the wavelength comes first and its text second. The same index in
// data_GetPowerMeterThreshold gives the matching text, and an index past the end gives 0 here and
// null there.
int data_GetPowerMeterThresholdWavelength(int index)
{
    return readMultiTest(0, [index](const MultiTestResults& r) {
        const auto* found = at(r.m_powerMeterThresholds, index);
        return found ? found->first : 0;
    });
}

const char* data_GetPowerMeterThreshold(int index)
{
    return readMultiTest<const char*>(nullptr, [index](const MultiTestResults& r) {
        const auto* found = at(r.m_powerMeterThresholds, index);
        return found ? textOf(found->second) : nullptr;
    });
}

unsigned short data_GetNbOfLines()
{
    return readMultiTest<unsigned short>(0, [](const MultiTestResults& r) { return static_cast<unsigned short>(std::min<std::size_t>(r.m_lines.size(), 65535)); });
}

// Fields longer than a record's 20 characters are cut, as the file manager stores them.
const SMultitestLine* data_GetLinePTR(int index)
{
    const auto lock = LockKeeper();
    // Not const, unlike in the other getters, because the records are built inside the document so
    // that the returned pointer has an owner.
    auto* document = CurrentDocument();
    // The index is checked against m_lines and not m_records, since the records may not have been
    // built yet. An empty list always stops here.
    if (!document || document->m_group != GroupMultiTest || !at(document->m_multiTest.m_lines, index))
        return nullptr;
    auto& results = document->m_multiTest;
    // Records are built at the first request and reused while both lists have the same length.
    // Only the lengths are compared, so code that alters a line without changing the count must
    // also clear m_records.
    if (results.m_records.size() != results.m_lines.size()) {
        // The zero-filled records matter: strncpy below writes at most kMultiTestFieldSize - 1
        // characters and adds no terminator to a longer text, so the untouched last zero ends the
        // field. Rebuilding also invalidates record pointers handed out earlier.
        results.m_records.assign(results.m_lines.size(), SMultitestLine {});
        for (std::size_t i = 0; i < results.m_lines.size(); ++i) {
            for (std::size_t f = 0; f < 7; ++f)
                std::strncpy(results.m_records[i].m_fields[f], results.m_lines[i][f].c_str(), kMultiTestFieldSize - 1);
        }
    }
    return &results.m_records[std::size_t(index)];
}
