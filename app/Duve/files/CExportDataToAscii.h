#pragma once
// The plain-text report of a document (".asc"): a maker's line, then per trace its header, its
// fault table with the link summary and its samples, and per bidirectional trace its table. Every
// line break is stored as CR CR LF, as the report always was.

#include "app/Duve/core/CDuveGateway.h"
#include "platform/framework/CString.h"

#include <string>

class CEventRowFormatter;

class CExportDataToAscii {
public:
    static constexpr int kAveragedPoints = 500;
    static constexpr int kEverySample = -1;

    virtual ~CExportDataToAscii() = default;

    // Writes the report of the gateway's documents (the second list's only where they are not in
    // the first) to the path. The file is replaced only by a whole report; COM errors and a
    // failed write (as the Windows code of its cause) are raised.
    virtual void Export(const CString& path, CDuveGateway context, int points, bool replace, bool header, bool tables,
        bool samples);

    // Lines and samples per line of a trace of `count` samples: every sample, or at most `points`
    // averages of at least one sample each.
    struct SampleBlocks {
        long lines;
        long step;
    };
    static SampleBlocks BlocksFor(long count, int points);

private:
    struct Options;
    void WriteDocument(std::string& out, const CDuveGateway::Document& entry, const CSrzSetupGeneral* general,
        const Options& options);
    void WriteBidirectionalFiber(std::string& out, IBidirectionalFiber* fiber, const Options& options);
    void WriteTrace(std::string& out, ITrace* trace, IFiber* fiber, const char* name, const CSrzSetupGeneral* general,
        const Options& options);
    void WriteTraceHeader(std::string& out, ITrace* trace, IFiber* fiber, const char* name, long lines,
        const Options& options);
    void WriteFaultTable(std::string& out, ITrace* trace, IUnknown* measurements, const CSrzSetupGeneral* general,
        const Options& options);
    void WriteSamples(std::string& out, ISinglePulseTrace* trace, IUnknown* measurements, SampleBlocks blocks,
        const Options& options);
    void WriteBidirectionalTable(std::string& out, IBidirectionalTrace* trace, const Options& options);
    // One formatted piece; LF is stored as CR LF.
    static void WriteFormatted(std::string& out, const char* format, ...);
};
