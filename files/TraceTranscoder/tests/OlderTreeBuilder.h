#pragma once
// Files of the older tree layout (root "DUVE TESTS") written key by key through a tree file, as
// the layout lays them out, and short descriptions of documents to compare loads with.

#include "files/HiveFile/HiveFile.h"
#include "model/TraceStore/TraceStore.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace transcoder_test {

struct OlderEvent {
    int type = 1;
    int status = 0;
    int cursorA = 0;
    int length = 8;
    double loss = 0.2;
    double reflectance = -1000.0;
    bool spanStart = false;
    bool spanEnd = false;
    std::string notes;
    std::vector<int> subFaults; // start cursors of the reflections of a type 5 event
};

struct OlderTrace {
    double wavelength = 1310.0; // nm
    int samples = 1000;
    std::vector<OlderEvent> events;
    bool withAcquisitionMode = true;
};

struct OlderFiber {
    std::string identifier;
    std::vector<OlderTrace> traces;
};

struct OlderPair {
    int fiberAB = 0;
    int fiberBA = 1;
};

// Three events: a launch level at 0 opening the span, a splice at 300 and the fibre end at 700
// closing it, with the sections between them.
std::vector<OlderEvent> typicalOlderEvents();
// The samples written for a trace of the builder (1/1024 dB).
std::vector<std::uint16_t> olderSamples(int count, double wavelength);

class OlderTreeBuilder {
public:
    explicit OlderTreeBuilder(IRegistryFile* tree) : m_tree(tree) { }

    void write(const std::vector<OlderFiber>& fibres, const std::vector<OlderPair>& pairs = {});
    void writeLong(const std::string& path, const char* tag, LONG value);
    void writeDouble(const std::string& path, const char* tag, double value);
    void writeText(const std::string& path, const char* tag, const std::string& value);
    void deleteTag(const std::string& path, const char* tag);
    void save(const std::filesystem::path& file);

    static std::string root() { return "DUVE TESTS"; }
    static std::string fiberPath(int n) { return root() + "\\FIBERS\\FIBER " + std::to_string(n); }
    static std::string tracePath(int fiber, int trace) { return fiberPath(fiber) + "\\TRACES\\TRACE " + std::to_string(trace); }

private:
    void writeTrace(const std::string& path, const OlderTrace& trace);
    void writeEvent(const std::string& path, const OlderEvent& event, int samples);

    IRegistryFile* m_tree;
};

// One line per trace and per event table item of a document (fibres in order, then pairs):
// what a load must give back.
std::vector<std::string> describeDocument(ITraceStore* document);

} // namespace transcoder_test
