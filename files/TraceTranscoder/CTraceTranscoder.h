#pragma once

#include "files/HiveFile/HiveFile.h"
#include "files/SorCodec/SorCodec.h"
#include "files/TraceTranscoder/TranscoderModule.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Loads any supported trace file into a new document and saves a document in a chosen format.
// The format of a file is recognised from its content: a native tree file first, then SOR, then
// the file-access library's formats (loaded from the converter's own folder), GN Nettest files
// and the simulator's ASCII files.
//
// The older formats (TraceFileIO's, GN Nettest's and the older tree layout "DUVE TESTS") go
// through the converter's internal file model.
//
// Departures from the original: a failed save of any format returns its error and leaves the
// document modified; a SOR save honours Overwrite as the native save does; a per-trace file name
// is split at the last "." of its file-name part only; ".qvt270" is written whole, every trace
// and its events in one file, rather than by pairs of traces without events.
class CTraceTranscoder : public ObjectRoot,
                         public DispatchImpl<_ITraceTranscoder>,
                         public ITraceTranscoder,
                         public SupportsErrorInfo<_ITraceTranscoder, ITraceTranscoder>,
                         public ReportsErrors<CTraceTranscoder>,
                         public TranscoderModule {
public:
    using Interfaces = InterfaceList<_ITraceTranscoder, Entry<IDispatch, _ITraceTranscoder>, ITraceTranscoder,
        ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    HRESULT LoadFromFile(BSTR FileName, ITraceStore** pVal) override;
    HRESULT SaveToFile(ITraceStore* Obj, BSTR FileName, ESaveFormat Format, LONG Overwrite) override;
    HRESULT LoadFromFile(BSTR FileName, IDispatch** pVal) override;
    HRESULT SaveToFile(IDispatch* Obj, BSTR FileName, ESaveFormat Format, LONG Overwrite) override;
    HRESULT get_Format(ESaveFormat* pVal) override;
    HRESULT put_BellcoreContextSaveOnly(LONG newVal) override;

private:
    template <class Body>
    HRESULT frame(Body&& body)
    {
        return methodFrame(this, IID_ITraceTranscoder, std::forward<Body>(body));
    }

    ComPtr<ITraceStore> loadDocument(BSTR fileName);
    ComPtr<ITraceStore> readNativeFile(IRegistryFile* tree, BSTR fileName);
    ComPtr<ITraceStore> readSorFile(IRegistryFile* tree, BSTR fileName);
    ComPtr<ITraceStore> readOlderFormats(BSTR fileName);
    ComPtr<ITraceStore> readGnNettestFile(const std::string& name);
    void writeOlderFormat(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite);
    void saveDocument(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite);
    void saveTracePerFile(ITraceStore* document, const std::string& fileName, ESaveFormat format, bool overwrite,
        LONG traceCount);
    void WriteDocument(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite);
    void writeNative(ITraceStore* document, BSTR fileName, bool overwrite);
    void writeSor(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite);
    void keepSorFields(ISorCodecData* sor, ITraceStore* document);
    void restoreSorFields(ITraceStore* document, ISorCodecData* sor) const;
    void noteSorFieldsLeftOut(ITraceStore* document);

    ESaveFormat m_Format = TraceStoreFormat;
    std::vector<std::string> m_Reductions; // what the last save could not write
    std::string m_LoadWarning; // what the last load found wrong in a file it read all the same
    std::string m_SorRefusal;  // why the SOR codec refused the file the last load read
    // The document of the last load whose file did not agree with itself, and what was wrong (a
    // clean load keeps them): a save of it writes fresh checksums over that data, and says so.
    ComPtr<IUnknown> m_DoubtfulDocument;
    std::string m_DoubtfulLoad;
    // The documents of the last SOR loads with what their files held that a document cannot
    // (the supplier's mainframe identifier, serial number and other text; its name and the
    // module's serial number, where the load named the instrument otherwise; a blank comment; the
    // acquisition offset between samples and the user offset the key events count from; the noise
    // floor at its own scale; the data points at their own level reference), for a SOR save of
    // them. Each is written back only while the document's value it came with is unchanged.
    struct KeptSorFields {
        ComPtr<IUnknown> document;
        std::array<Bstr, 3> texts;
        Bstr supplierName;
        Bstr documentCompany;
        Bstr moduleSerialNumber;
        Bstr documentSerialNumber;
        Bstr comment;
        Bstr documentComment;
        bool fixedFields = false;
        LONG documentOffset = 0;
        LONG acquisitionOffset = 0;
        LONG userOffset = 0;
        double documentNoise = 0.0;
        USHORT noiseFloorLevel = 0;
        SHORT noiseFloorScaleFactor = 0;
        ComPtr<IDataPoints> dataPoints;
        std::size_t samplesHash = 0;
    };
    std::deque<KeptSorFields> m_KeptSorFields;
    const KeptSorFields* keptSorFieldsOf(ITraceStore* document) const;
    void noteLevelReferenceLeftOut(const KeptSorFields& kept);
    LONG m_BellcoreContextSaveOnly = 0;
};
