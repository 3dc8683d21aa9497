/*
 * Turns a JSON text into a Document for one of three instruments: the wavelength meter, the
 * spectrum analyser or the loss test set. ReadInstrumentFixture parses the whole text, reads the
 * texts common to the instruments from the root, then lets the "instrument" value choose the group
 * and the section reader. The section readers fill the document's structs through a few small
 * helpers, which share one policy: an absent key leaves the struct's default, a value of the wrong
 * kind throws FixtureError. The readers append to lists, so they count on the freshly made
 * Document they are given. LoadInstrumentFixture wraps the same path and turns the error into an
 * empty result.
 */
#include "platform/dockeeper/InstrumentFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace dockeeper {
namespace {

using nlohmann::json;

// A missing field keeps its default; one of the wrong kind is an error.
template <class T>
void read(const json& object, const char* key, T& field)
{
    // A JSON null counts as missing here, whereas the list and section helpers below reject null
    // as the wrong kind.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return;
    // The library's type error is rethrown as FixtureError, the only type LoadInstrumentFixture
    // catches. The field is assigned only after the conversion succeeds. A fraction read into an
    // integer field is cut, not refused: 2.9 becomes 2.
    try {
        field = found->get<T>();
    } catch (const json::exception&) {
        throw FixtureError(std::string("\"") + key + "\" is not a " + (std::is_same_v<T, std::string> ? "text" : "number"));
    }
}

// Replaces the whole list with the numbers under the key. An absent key leaves the list alone,
// while an empty JSON list empties it.
template <class T>
void readList(const json& object, const char* key, std::vector<T>& list)
{
    const auto found = object.find(key);
    if (found == object.end())
        return;
    if (!found->is_array())
        throw FixtureError(std::string("\"") + key + "\" is not a list");
    list.clear();
    for (const auto& element : *found) {
        // Checked per element so that the error can name the key; get would otherwise throw the
        // library's own exception, which nothing here converts.
        if (!element.is_number())
            throw FixtureError(std::string("\"") + key + "\" holds something other than numbers");
        list.push_back(element.get<T>());
    }
}

// Each element of a list of objects.
template <class Each>
void forEach(const json& object, const char* key, Each each)
{
    const auto found = object.find(key);
    if (found == object.end())
        return;
    if (!found->is_array())
        throw FixtureError(std::string("\"") + key + "\" is not a list");
    // Elements are visited in file order, which becomes the index order of the lists that the
    // callbacks fill. An error thrown by a callback ends the walk and passes straight through to
    // the caller.
    for (const auto& element : *found) {
        if (!element.is_object())
            throw FixtureError(std::string("\"") + key + "\" holds something other than objects");
        each(element);
    }
}

// Returns a reference into root, so root must outlive it. An absent section yields an empty
// object, from which the readers take nothing: the document then has its group but default
// results.
const json& section(const json& root, const char* key)
{
    // Static because the function returns a reference to it; a local object would be gone by the
    // time the caller reads it.
    static const json empty = json::object();
    const auto found = root.find(key);
    if (found == root.end())
        return empty;
    if (!found->is_object())
        throw FixtureError(std::string("\"") + key + "\" is not an object");
    return *found;
}

void readWlm(const json& in, WlmTest& t)
{
    read(in, "testMode", t.m_testMode);
    read(in, "spectralUnit", t.m_spectralUnit);
    read(in, "powerUnit", t.m_powerUnit);
    read(in, "medium", t.m_medium);
    read(in, "temperature", t.m_temperature);
    read(in, "pressure", t.m_pressure);
    readList(in, "verticalOffsets", t.m_verticalOffsets);
    read(in, "interval", t.m_interval);
    read(in, "sweepMode", t.m_sweepMode);
    read(in, "averages", t.m_averages);
    read(in, "detectionThreshold", t.m_detectionThreshold);
    read(in, "spectralMin", t.m_spectralMin);
    read(in, "spectralMax", t.m_spectralMax);
    read(in, "referencedPowerMode", t.m_referencedPowerMode);
    read(in, "peakN", t.m_peakN);
    readList(in, "markers", t.m_markers);
    readList(in, "horizontalZoom", t.m_horizontalZoom);
    readList(in, "verticalZoom", t.m_verticalZoom);
    read(in, "currentSubAcquisition", t.m_currentSubAcquisition);
    read(in, "currentChannel", t.m_currentChannel);
    read(in, "currentEvent", t.m_currentEvent);
    read(in, "jobNumber", t.m_jobNumber);
    read(in, "companyName", t.m_companyName);
    read(in, "customerName", t.m_customerName);
    read(in, "maintenanceReason", t.m_maintenanceReason);
    read(in, "traceName", t.m_traceName);
    read(in, "cableMfg", t.m_cableMfg);
    read(in, "cableId", t.m_cableId);
    read(in, "fiberType", t.m_fiberType);
    read(in, "fiberId", t.m_fiberId);
    read(in, "endDate", t.m_endDate);
    read(in, "endTime", t.m_endTime);
    // A new channel for each element, so a key left out gets the struct's default and not the
    // value of the channel before it.
    forEach(in, "channels", [&](const json& c) {
        WlmChannel channel;
        read(c, "id", channel.m_id);
        read(c, "center", channel.m_center);
        read(c, "width", channel.m_width);
        read(c, "validGap", channel.m_validGap);
        read(c, "powerMin", channel.m_powerMin);
        read(c, "powerMax", channel.m_powerMax);
        read(c, "wavelengthRef", channel.m_wavelengthRef);
        read(c, "powerRef", channel.m_powerRef);
        t.m_channels.push_back(channel);
    });
    forEach(in, "subAcquisitions", [&](const json& s) {
        WlmSubAcquisition sub;
        read(s, "firstBin", sub.m_firstBin);
        read(s, "lastBin", sub.m_lastBin);
        read(s, "distributionThreshold", sub.m_distributionThreshold);
        readList(s, "samples", sub.m_samples);
        // A peak that gives no "channel" keeps -1, belonging to none, and one without alarm codes
        // keeps the defaults of WlmPeak. The channel index is not compared with the channel list
        // here.
        forEach(s, "peaks", [&](const json& p) {
            WlmPeak peak;
            read(p, "position", peak.m_position);
            read(p, "power", peak.m_power);
            read(p, "channel", peak.m_channel);
            read(p, "positionCode", peak.m_positionCode);
            read(p, "leftSnr", peak.m_leftSnr);
            read(p, "rightSnr", peak.m_rightSnr);
            read(p, "spectralAlarm", peak.m_spectralAlarm);
            read(p, "powerAlarm", peak.m_powerAlarm);
            sub.m_peaks.push_back(peak);
        });
        // Moved because a sweep can carry a long spectrum; sub is not used after this.
        t.m_subAcquisitions.push_back(std::move(sub));
    });
    // Counts across the callback's calls, so position in the list decides the end: the first
    // object is A, the second B. An empty object in first place lets a file describe B alone.
    int location = 0;
    forEach(in, "locations", [&](const json& l) {
        // Tested before the index is used, since m_locations has room for two: a third object
        // arrives with location at 2 and throws.
        if (location > 1)
            throw FixtureError("\"locations\" holds more than A and B");
        auto& at = t.m_locations[location++];
        read(l, "username", at.m_username);
        read(l, "modelName", at.m_modelName);
        read(l, "modelType", at.m_modelType);
        read(l, "serialNumber", at.m_serialNumber);
        read(l, "locationName", at.m_locationName);
        read(l, "platform", at.m_platform);
    });
}

// Values are stored as the file gives them, in nm and dBm, with no frequency or linear form
// computed here.
void readOsa(const json& in, OsaTest& t)
{
    read(in, "testMode", t.m_testMode);
    read(in, "frequency", t.m_frequency);
    read(in, "units", t.m_units);
    // Whole hundredths of a dBm: -2050 stands for -20.50 dBm.
    readList(in, "samples", t.m_samples);
    read(in, "firstLambda", t.m_firstLambda);
    read(in, "lastLambda", t.m_lastLambda);
    read(in, "markerA", t.m_markerA);
    read(in, "markerB", t.m_markerB);
    // Zero means that the offsets apply and the default is 1, so a file that gives offsets but
    // leaves this key out has them stored yet not in force.
    read(in, "offsetActive", t.m_offsetActive);
    read(in, "offsetWavelength", t.m_offsetWavelength);
    read(in, "offsetPower", t.m_offsetPower);
    read(in, "mesure1", t.m_mesure1);
    read(in, "mesure2", t.m_mesure2);
    read(in, "totalPower", t.m_totalPower);
    read(in, "grid", t.m_grid);
    read(in, "horizontalOffset", t.m_horizontalOffset);
    read(in, "horizontalZoom", t.m_horizontalZoom);
    read(in, "verticalOffset", t.m_verticalOffset);
    read(in, "verticalZoom", t.m_verticalZoom);
    read(in, "locationA", t.m_locationA);
    read(in, "locationB", t.m_locationB);
    read(in, "fiberType", t.m_fiberType);
    forEach(in, "channels", [&](const json& c) {
        OsaChannel channel;
        read(c, "numberDisplay", channel.m_numberDisplay);
        read(c, "number", channel.m_number);
        read(c, "wavelength", channel.m_wavelength);
        read(c, "spacing", channel.m_spacing);
        read(c, "power", channel.m_power);
        read(c, "powerDiff", channel.m_powerDiff);
        read(c, "powerType", channel.m_powerType);
        read(c, "notes", channel.m_notes);
        read(c, "leftSn", channel.m_leftSn);
        read(c, "rightSn", channel.m_rightSn);
        read(c, "crossTalk", channel.m_crossTalk);
        read(c, "powerWoAse", channel.m_powerWoAse);
        read(c, "powerRatio", channel.m_powerRatio);
        read(c, "gain", channel.m_gain);
        read(c, "noiseFigure", channel.m_noiseFigure);
        read(c, "bandwidth", channel.m_bandwidth);
        read(c, "smsr", channel.m_smsr);
        read(c, "stopBand", channel.m_stopBand);
        t.m_channels.push_back(channel);
    });
}

// Fills a fixed array of texts by position. N is deduced from the field, 4 for the custom titles
// and texts and 2 for the Kestrel fields, so the size limit follows the declaration. A shorter
// list leaves the remaining entries as they were.
template <std::size_t N>
void readPair(const json& in, const char* key, std::string (&fields)[N])
{
    std::vector<std::string> texts;
    const auto found = in.find(key);
    if (found == in.end())
        return;
    if (!found->is_array() || found->size() > N)
        throw FixtureError(std::string("\"") + key + "\" is not a list of at most " + std::to_string(N) + " texts");
    for (std::size_t i = 0; i < found->size(); ++i) {
        if (!(*found)[i].is_string())
            throw FixtureError(std::string("\"") + key + "\" holds something other than texts");
        fields[i] = (*found)[i].get<std::string>();
    }
}

void readJob(const json& in, JobInfo& job)
{
    read(in, "jobNumber", job.m_jobNumber);
    read(in, "maintenanceReason", job.m_maintenanceReason);
    read(in, "companyName", job.m_companyName);
    read(in, "customerName", job.m_customerName);
    read(in, "usernameA", job.m_usernameA);
    read(in, "usernameB", job.m_usernameB);
}

void readMultiTest(const json& in, MultiTestResults& r)
{
    read(in, "cableLength", r.m_cableLength);
    read(in, "locationA", r.m_locationA);
    read(in, "locationB", r.m_locationB);
    read(in, "modelNameA", r.m_modelNameA);
    read(in, "modelNameB", r.m_modelNameB);
    read(in, "serialNumberA", r.m_serialNumberA);
    read(in, "serialNumberB", r.m_serialNumberB);
    readPair(in, "customTitles", r.m_customTitles);
    readPair(in, "customTexts", r.m_customTexts);
    std::vector<int> wavelengths;
    readList(in, "kestrelWavelengths", wavelengths);
    // Must come before the copy, whose target is a plain array of two. A single wavelength is
    // accepted: [1310] gives 1310 and 0.
    if (wavelengths.size() > 2)
        throw FixtureError("\"kestrelWavelengths\" holds more than two wavelengths");
    std::copy(wavelengths.begin(), wavelengths.end(), r.m_kestrelWavelengths);
    readPair(in, "kestrelBudgets", r.m_kestrelBudgets);
    readPair(in, "kestrelThresholds", r.m_kestrelThresholds);
    readPair(in, "kestrelRefAB", r.m_kestrelRefAB);
    readPair(in, "kestrelRefBA", r.m_kestrelRefBA);
    forEach(in, "powerMeterThresholds", [&](const json& t) {
        // The pair starts with wavelength 0, the value that ends the threshold list, so an entry
        // without "wavelength" hides itself and those after it from a reader that stops there.
        std::pair<int, std::string> threshold;
        read(t, "wavelength", threshold.first);
        read(t, "threshold", threshold.second);
        r.m_powerMeterThresholds.push_back(threshold);
    });
    // Walked by hand because each line is itself a list, and forEach accepts only objects.
    const auto lines = in.find("lines");
    if (lines == in.end())
        return;
    if (!lines->is_array())
        throw FixtureError("\"lines\" is not a list");
    for (const auto& line : *lines) {
        // Made anew for each line, so a short line is padded with empty texts: two texts fill
        // fields 0 and 1 and leave the other five empty.
        std::array<std::string, 7> fields;
        if (!line.is_array() || line.size() > 7)
            throw FixtureError("a line is not a list of at most seven texts");
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!line[i].is_string())
                throw FixtureError("a line holds something other than texts");
            fields[i] = line[i].get<std::string>();
        }
        r.m_lines.push_back(fields);
    }
}

} // namespace

// Nothing is returned on an error: the exception discards the partly filled document, so callers
// never see half a file.
Document ReadInstrumentFixture(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw FixtureError("cannot be read");
    json root;
    try {
        root = json::parse(file);
    } catch (const json::parse_error& error) {
        throw FixtureError(std::string("is not JSON: ") + error.what());
    }
    // Valid JSON may also be a bare list or number, which has no keys to read.
    if (!root.is_object())
        throw FixtureError("is not a JSON object");
    std::string instrument;
    read(root, "instrument", instrument);
    Document document;
    read(root, "date", document.m_date);
    read(root, "time", document.m_time);
    read(root, "software", document.m_softwareVersion);
    read(root, "fiberId", document.m_fiberId);
    read(root, "cableId", document.m_cableId);
    read(root, "cableCode", document.m_cableCode);
    read(root, "cableType", document.m_cableType);
    read(root, "comment", document.m_comment);
    read(root, "operator", document.m_operator);
    if (instrument == "wlm") {
        document.m_group = GroupWlm;
        document.m_type = 1;
        readWlm(section(root, "wlm"), document.m_wlm);
    } else if (instrument == "osa") {
        document.m_group = GroupOsa;
        document.m_type = 1;
        readOsa(section(root, "osa"), document.m_osa);
    } else if (instrument == "multitest") {
        document.m_group = GroupMultiTest;
        // Set before the read so that it stands when "fileType" is absent. A file can name another
        // table, such as 202 for power loss; the number is not checked against MultiTestType.
        document.m_type = TypeKestrel;
        read(root, "fileType", document.m_type);
        const json& results = section(root, "multitest");
        // The job texts sit in the same section as the results but go to the document's own
        // JobInfo.
        readJob(results, document.m_job);
        readMultiTest(results, document.m_multiTest);
    } else {
        throw FixtureError("names no instrument (\"instrument\": \"wlm\", \"osa\" or \"multitest\")");
    }
    return document;
}

// Has the signature of DocumentLoader. The reason for a refusal is dropped; call
// ReadInstrumentFixture to get it. Exceptions other than FixtureError still pass through.
std::optional<Document> LoadInstrumentFixture(const std::string& path)
{
    try {
        return ReadInstrumentFixture(path);
    } catch (const FixtureError&) {
        return std::nullopt;
    }
}

} // namespace dockeeper
