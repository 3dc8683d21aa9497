#include "files/TraceTranscoder/CTraceTranscoder.h"

#include "files/SorCodec/SorCodec.h"
#include "files/TraceTranscoder/AsciiTraceFile.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/DerivedValues.h"
#include "files/TraceTranscoder/FileModel/FileModelLoad.h"
#include "files/TraceTranscoder/FileModel/FileModelSave.h"
#include "files/TraceTranscoder/GnTraceFile.h"
#include "files/TraceTranscoder/LoadCorrections.h"
#include "files/TraceTranscoder/ObjectCopy.h"
#include "files/TraceTranscoder/OlderFormatLimits.h"
#include "files/TraceTranscoder/SorLoadMapping.h"
#include "files/TraceTranscoder/SorSaveMapping.h"
#include "files/TraceTranscoder/SorUnits.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "files/TraceTranscoder/TreeDocument.h"
#include "platform/com/BoundedRead.h"
#include "platform/com/ErrorInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>

using namespace transcoder;

namespace {

// The proprietary block kinds of the SOR codec's SpecialProprietary.
constexpr LONG kNativeImageBlock = 0;
constexpr LONG kMakerKeyEvents = 1;
constexpr LONG kMakerKeyEventsFrom65 = 2;

// The frame's save codes of the older formats.
constexpr int kSaveOlderTree = 0;
constexpr int kSaveQvt250 = 3;
constexpr int kSaveQvt270 = 4;

bool isSorFormat(ESaveFormat format)
{
    return format == Bellcore || format == Bellcore100;
}

ESaveFormat formatOfFrameType(EFrameFileType type, ESaveFormat otherwise)
{
    switch (type) {
    case EFrameFileType::Qvt270: return Qvt270;
    case EFrameFileType::Bellcore: return Bellcore;
    case EFrameFileType::Qvt250: return Qvt250;
    case EFrameFileType::Tektronix: return Tektronix;
    case EFrameFileType::LaserPrecision: return LaserPrecision;
    case EFrameFileType::GnNettest: return GNNettest;
    case EFrameFileType::BellcoreOthers: return BellcoreOthers;
    case EFrameFileType::Bellcore100: return Bellcore100;
    default: return otherwise;
    }
}

[[noreturn]] void raiseFileError(std::uint32_t code, const std::string& name)
{
    raiseTranscoderError(FileErrorToHResult(code), name, code);
}

// A file of a format the converter knows, which its reader refused saying why.
[[noreturn]] void raiseDamagedFile(HRESULT code, const std::string& name, const std::string& problem)
{
    const MessageTable texts {{static_cast<DWORD>(code), "The file \"%1!s!\" is damaged: %2!s!.%0"}};
    ::throwError(&texts, code, name, problem);
}

// A native file whose tree does not read: what the tree file's reader found, rather than a file of
// no known type.
[[noreturn]] void raiseDamagedTreeFile(const ComError& error, const std::string& name)
{
    Bstr found;
    if (error.errorInfo())
        error.errorInfo()->GetDescription(found.put());
    auto problem = found.utf8();
    if (!problem.empty() && problem.back() == '.')
        problem.pop_back();
    raiseDamagedFile(error.code(), name, problem);
}

bool fileExists(BSTR fileName)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(toUtf8(fileName)), ignored);
}

ComPtr<ITraceStore> documentOf(const ComPtr<IUnknown>& object)
{
    if (!object)
        return nullptr;
    ComPtr<ITraceStore> document;
    const HRESULT hr = object->QueryInterface(uuidof<ITraceStore>(), document.putVoid());
    if (hr == E_NOINTERFACE)
        return nullptr;
    throwIfFailed(hr);
    return document;
}

// "C:/a/b.sor" and 1310 give "C:/a/b_1310.sor"; only the file-name part is split at its last ".".
std::string perTraceName(const std::string& fileName, long nanometres)
{
    const size_t nameStart = fileName.find_last_of("/\\") == std::string::npos ? 0 : fileName.find_last_of("/\\") + 1;
    size_t point = fileName.rfind('.');
    if (point == std::string::npos || point < nameStart)
        point = fileName.size();
    return fileName.substr(0, point) + "_" + std::to_string(nanometres) + fileName.substr(point);
}

// The code callers know for a SOR save of a pair, with a text that says why.
[[noreturn]] void refuseBidirectionalSor(const std::string& name)
{
    static const MessageTable text {
        { 0xC0040418, "The file \"%1!s!\" cannot hold the document's bidirectional traces: a SOR file holds one direction.%0" },
    };
    ::throwError(&text, E_UNKNOWN_FILE_TYPE, name);
}

// The description of the thread's error object, which is taken.
std::string takeErrorDescription()
{
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK)
        return {};
    Bstr text;
    info->GetDescription(text.put());
    return text.utf8();
}

// A folder named as the file: the code a system gives, with a text a user can act on.
void refuseFolder(BSTR fileName)
{
    std::error_code ignored;
    if (!std::filesystem::is_directory(std::filesystem::path(toUtf8(fileName)), ignored))
        return;
    static const MessageTable text {
        { 0x80070005, "\"%1!s!\" is a directory.%0" },
    };
    ::throwError(&text, E_ACCESSDENIED, toUtf8(fileName));
}

// A trace file of any format fits in kLargestTraceFile bytes: a larger file, or a device or pipe
// that may never end, is refused before the readers, which read the file in turn, read any of it.
void refuseWhatNoTraceFileIs(BSTR fileName)
{
    const auto name = toUtf8(fileName);
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return; // the readers say what is wrong with a file they cannot open
    static const MessageTable notAFile {
        { static_cast<DWORD>(E_UNKNOWN_FILE_TYPE), "\"%1!s!\" is no file but a device or pipe, which no trace file is.%0" },
    };
    static const MessageTable tooLarge {
        { static_cast<DWORD>(E_UNKNOWN_FILE_TYPE), "\"%1!s!\" is larger than any trace file (%2!d! MB).%0" },
    };
    if (!S_ISREG(status.st_mode))
        ::throwError(&notAFile, E_UNKNOWN_FILE_TYPE, name);
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestTraceFile)
        ::throwError(&tooLarge, E_UNKNOWN_FILE_TYPE, name, static_cast<int>(kLargestTraceFile >> 20));
}

// The object's identity, which every interface of it answers alike.
ComPtr<IUnknown> objectIdentity(IUnknown* object)
{
    ComPtr<IUnknown> identity;
    if (object)
        object->QueryInterface(IID_IUnknown, identity.putVoid());
    return identity;
}

ComPtr<IUnknown> firstTraceOf(ITraceStore* document)
{
    auto fibers = get(document, &ITraceStore::get_Fibers);
    if (!fibers || countOf(fibers) == 0)
        return nullptr;
    auto traces = get(itemOf(fibers, 0).get(), &IFiber::get_Traces);
    return traces && countOf(traces) > 0 ? itemOf(traces, 0) : nullptr;
}

// The standard blocks of a file with this system's image, read on their own; nothing when they
// cannot be read.
ComPtr<ISorCodecData> standardBlocksOf(BSTR fileName)
{
    ComPtr<ISorCodecData> sor;
    if (FAILED(CoCreateInstance(CLSID_SorCodecData, nullptr, CLSCTX_ALL, IID_ISorCodecData, sor.putVoid()))
        || FAILED(sor->Load(fileName, TRUE)))
        return nullptr;
    return sor;
}

// The kind of the file's proprietary block, -1 when it has none.
LONG proprietaryKindOf(ISorCodecData* sor)
{
    auto special = get(sor, &ISorCodecData::get_SpecialProprietary);
    return special ? get(special.get(), &ISpecialProprietary::get_ProprietaryBlockType) : -1;
}

LONG offsetOf(IUnknown* trace)
{
    auto settings = ComPtr<IUnknown>(trace).as<IAcquisitionSettings>();
    return settings ? get(settings.get(), &IAcquisitionSettings::get_Offset) : 0;
}

double noiseOf(IUnknown* trace)
{
    auto measured = ComPtr<IUnknown>(trace).as<ITrace>();
    return measured ? get(measured.get(), &ITrace::get_RmsNoise) : 0.0;
}

Bstr companyOf(IUnknown* trace)
{
    auto measured = ComPtr<IUnknown>(trace).as<ITrace>();
    auto job = measured ? get(measured.get(), &ITrace::get_JobInformation) : nullptr;
    return job ? get(job.get(), &IJobInformation::get_CompanyName) : Bstr(u"");
}

Bstr serialNumberOf(IUnknown* trace)
{
    auto measured = ComPtr<IUnknown>(trace).as<ITrace>();
    auto module = measured ? get(measured.get(), &ITrace::get_ModuleInformation) : nullptr;
    return module ? get(module.get(), &IModuleInformation::get_SerialNumber) : Bstr(u"");
}

Bstr commentOf(IUnknown* trace)
{
    auto measured = ComPtr<IUnknown>(trace).as<ITrace>();
    return measured ? get(measured.get(), &ITrace::get_Comment) : Bstr(u"");
}

// The samples with the units per dB they are read in.
std::size_t samplesHashOf(IUnknown* trace)
{
    auto raw = ComPtr<IUnknown>(trace).as<IRawSamples>();
    auto scaled = ComPtr<IUnknown>(trace).as<ISinglePulseTrace2>();
    const auto samples = raw ? get(raw.get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>() : std::nullopt;
    if (!samples || !scaled)
        return 0;
    const auto samplesHash = std::hash<std::string_view> {}(std::string_view(
        reinterpret_cast<const char*>(samples->data()), samples->size() * sizeof(std::uint16_t)));
    return samplesHash ^ (std::hash<double> {}(get(scaled.get(), &ISinglePulseTrace2::get_ScaleFactor)) * 31);
}


} // namespace

const ErrorSource& CTraceTranscoder::errorSource()
{
    static const ErrorSource source { CLSID_TraceTranscoder, &TranscoderModule::messages() };
    return source;
}

HRESULT CTraceTranscoder::LoadFromFile(BSTR FileName, ITraceStore** pVal)
{
    return frame([&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = nullptr;
        if (!FileName)
            throwError(E_INVALIDARG);
        refuseFolder(FileName);
        refuseWhatNoTraceFileIs(FileName);
        m_LoadWarning.clear();
        *pVal = loadDocument(FileName).detach();
        if (m_LoadWarning.empty())
            return S_OK;
        m_DoubtfulDocument = objectIdentity(*pVal);
        m_DoubtfulLoad = m_LoadWarning;
        SetErrorInfo(0, makeErrorInfo(IID_ITraceTranscoder, errorSourceName(CLSID_TraceTranscoder), utf8ToUtf16(m_LoadWarning)));
        return S_FALSE;
    });
}

HRESULT CTraceTranscoder::LoadFromFile(BSTR FileName, IDispatch** pVal)
{
    if (!pVal)
        return reportError(IID_ITraceTranscoder, E_POINTER);
    *pVal = nullptr;
    ComPtr<ITraceStore> document;
    const HRESULT hr = LoadFromFile(FileName, document.put());
    if (FAILED(hr))
        return hr;
    return document.queryTo(pVal);
}

// A file written without part of the document answers S_FALSE, its error object naming what
// was left out, so that a caller can tell the user.
HRESULT CTraceTranscoder::SaveToFile(ITraceStore* Obj, BSTR FileName, ESaveFormat Format, LONG Overwrite)
{
    return frame([&] {
        if (!Obj || !FileName)
            throwError(E_INVALIDARG);
        m_Reductions.clear();
        refuseFolder(FileName);
        saveDocument(Obj, FileName, Format, Overwrite != 0);
        const bool doubtful = m_DoubtfulDocument && objectIdentity(Obj) == m_DoubtfulDocument;
        if (m_Reductions.empty() && !doubtful)
            return S_OK;
        std::string said;
        if (!m_Reductions.empty()) {
            // Each said once, however many traces share it.
            std::string reductions;
            for (auto reduction = m_Reductions.begin(); reduction != m_Reductions.end(); ++reduction) {
                if (std::find(m_Reductions.begin(), reduction, *reduction) == reduction)
                    reductions += (reductions.empty() ? "" : "; ") + *reduction;
            }
            const MessageInsert inserts[] = { toUtf8(FileName), reductions };
            said = messageText(errorSource().messages, S_FALSE, inserts).value_or(reductions);
        }
        if (doubtful) {
            if (!said.empty())
                said += ' ';
            said += "The file \"";
            said += toUtf8(FileName);
            said += "\" was written with a new checksum over data read from a file that did not agree with itself: ";
            said += m_DoubtfulLoad;
        }
        SetErrorInfo(0, makeErrorInfo(IID_ITraceTranscoder, errorSourceName(CLSID_TraceTranscoder), utf8ToUtf16(said)));
        return S_FALSE;
    });
}

HRESULT CTraceTranscoder::SaveToFile(IDispatch* Obj, BSTR FileName, ESaveFormat Format, LONG Overwrite)
{
    const auto document = comQuery<ITraceStore>(Obj);
    return SaveToFile(document.get(), FileName, Format, Overwrite);
}

HRESULT CTraceTranscoder::get_Format(ESaveFormat* pVal)
{
    return frame([&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = m_Format;
    });
}

HRESULT CTraceTranscoder::put_BellcoreContextSaveOnly(LONG newVal)
{
    return frame([&] { m_BellcoreContextSaveOnly = newVal; });
}

ComPtr<ITraceStore> CTraceTranscoder::loadDocument(BSTR fileName)
{
    m_Format = TraceStoreFormat;
    m_SorRefusal.clear();
    auto tree = createTreeFile();
    auto document = readNativeFile(tree.get(), fileName);
    if (!document)
        document = readSorFile(tree.get(), fileName);
    if (!document)
        document = readOlderFormats(fileName);
    FixSectionFiberCodes(document.get());
    FixInternalFiberBackscatter(document.get());
    const auto measurements = createDerivedValues();
    UpdateEventPositions(document.get(), measurements.get());
    return document;
}

ComPtr<ITraceStore> CTraceTranscoder::readNativeFile(IRegistryFile* tree, BSTR fileName)
{
    try {
        call(tree, &IRegistryFile::Load, fileName, VARIANT_TRUE);
        if (firstRootFolder(tree).view() == kOlderTreeKey) {
            m_Format = Qvt290;
            return nullptr;
        }
        return documentOf(readTreeObject(tree, kTraceFileLayout));
    } catch (const ComError& error) {
        LONG systemError = 0;
        tree->GetLastSystemError(&systemError);
        if (systemError != 0)
            throwError(systemErrorToHResult(systemError), toUtf8(fileName));
        if (!isNotATreeFile(error.code(), error.errorInfo()))
            throw;
        if (!startsAsTreeFile(toUtf8(fileName)))
            return nullptr;
        raiseDamagedTreeFile(error, toUtf8(fileName));
    }
}

// The older formats through the internal file model (TraceFileIO's formats and the older tree
// layout), GN Nettest files, then the simulator's ASCII file; the frame's error when none reads
// the file.
ComPtr<ITraceStore> CTraceTranscoder::readOlderFormats(BSTR fileName)
{
    const auto name = toUtf8(fileName);
    CDataAccessManager manager;
    EFrameFileType type = EFrameFileType::None;
    const auto code = manager.Open(name, type);
    if (code == 0) {
        const auto measurements = createDerivedValues();
        auto document = LoadDocument(manager.Frame(), measurements.get());
        if (m_Format == TraceStoreFormat)
            m_Format = formatOfFrameType(type, m_Format);
        clearModified(document.get());
        return document;
    }
    // A damaged SOR file: the codec says what is wrong with it, the older reader only that it
    // could not read it.
    if ((type == EFrameFileType::Bellcore || type == EFrameFileType::BellcoreOthers) && !m_SorRefusal.empty())
        throw ComError(FileErrorToHResult(code),
            makeErrorInfo(IID_ITraceTranscoder, errorSourceName(CLSID_TraceTranscoder), utf8ToUtf16(m_SorRefusal)));
    if (code == kFileNotRecognised) {
        if (auto document = readGnNettestFile(name)) {
            m_Format = GNNettest;
            return document;
        }
    }
    auto document = ReadAsciiTraceFile(name);
    if (!document && !manager.Frame().ReadProblem().empty())
        raiseDamagedFile(FileErrorToHResult(code), name, manager.Frame().ReadProblem());
    if (!document)
        raiseFileError(code, name);
    clearModified(document.get());
    return document;
}

// Writes the document through the internal file model in one of the older formats.
void CTraceTranscoder::writeOlderFormat(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite)
{
    const int saveCode = format == Qvt250 ? kSaveQvt250 : format == Qvt270 ? kSaveQvt270 : kSaveOlderTree;
    const auto name = toUtf8(fileName);
    CDataAccessManager manager;
    const auto reductions = SaveDocument(manager.Frame(), document);
    const auto version = get(document, &ITraceStore::get_SaveSoftwareVersion);
    if (const auto code = manager.Save(name, version.utf8(), saveCode, overwrite))
        raiseFileError(code, name);
    m_Reductions.insert(m_Reductions.end(), reductions.begin(), reductions.end());
    const auto& cuts = manager.Frame().CutTexts();
    m_Reductions.insert(m_Reductions.end(), cuts.begin(), cuts.end());
    const auto limits = OlderFormatLimits(document, format);
    m_Reductions.insert(m_Reductions.end(), limits.begin(), limits.end());
    clearModified(document);
}

ComPtr<ITraceStore> CTraceTranscoder::readGnNettestFile(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    char tag[4] {};
    if (!file.read(tag, sizeof tag) || std::memcmp(tag, "<T5>", sizeof tag) != 0)
        return nullptr;
    file.seekg(0);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto measurements = createDerivedValues();
    auto document = ReadGnNettestFile(bytes, name, measurements.get());
    clearModified(document.get());
    return document;
}

ComPtr<ITraceStore> CTraceTranscoder::readSorFile(IRegistryFile* tree, BSTR fileName)
{
    ComPtr<ISorCodecData> sor;
    if (FAILED(CoCreateInstance(CLSID_SorCodecData, nullptr, CLSCTX_ALL, IID_ISorCodecData, sor.putVoid())))
        return nullptr;
    // One whole read serves the document and what a re-save keeps. A file with this system's
    // image whose standard blocks fail or raise doubts is read as it always was: the image
    // alone, its blocks on their own.
    HRESULT loaded = sor->Load(fileName, TRUE);
    const bool wholeRead = loaded == S_OK || (loaded == S_FALSE && proprietaryKindOf(sor.get()) != kNativeImageBlock);
    if (!wholeRead) {
        SetErrorInfo(0, nullptr);
        if (FAILED(CoCreateInstance(CLSID_SorCodecData, nullptr, CLSCTX_ALL, IID_ISorCodecData, sor.putVoid())))
            return nullptr;
        loaded = sor->Load(fileName, FALSE);
    }
    // The codec refuses what is not a SOR file: the older formats' readers get it next. A file
    // whose checksum does not match is read, and the load says so.
    if (FAILED(loaded)) {
        m_SorRefusal = takeErrorDescription();
        return nullptr;
    }
    if (loaded == S_FALSE)
        m_LoadWarning = takeErrorDescription();
    const LONG version = get(sor.get(), &ISorCodecData::get_Version);
    const ESaveFormat sorFormat = version < 200 ? Bellcore100 : Bellcore;
    auto special = get(sor.get(), &ISorCodecData::get_SpecialProprietary);
    const LONG kind = proprietaryKindOf(sor.get());
    ComPtr<ITraceStore> document;
    if (kind == kNativeImageBlock) {
        auto image = get(special.get(), &ISpecialProprietary::get_ProprietaryBlock);
        call(tree, &IRegistryFile::LoadFromMemory, image.get(), VARIANT_TRUE);
        document = documentOf(readTreeObject(tree, kTraceFileLayout));
        m_Format = version == 100 ? Bellcore100 : Bellcore;
    } else if (kind == kMakerKeyEvents || kind == kMakerKeyEventsFrom65 || !special) {
        const auto measurements = createDerivedValues();
        document = LoadSorDocument(sor.get(), measurements.get());
        if (document)
            m_Format = kind == kMakerKeyEvents ? Bellcore100 : kind == kMakerKeyEventsFrom65 ? Bellcore : sorFormat;
    }
    if (document) {
        clearModified(document.get());
        const auto kept = kind == kNativeImageBlock && !wholeRead ? standardBlocksOf(fileName) : sor;
        keepSorFields(kept.get(), document.get());
    }
    return document;
}

// A SOR re-save of an unchanged trace writes back what its file held and the document cannot:
// the supplier texts, the acquisition offset between whole samples, the noise floor at the
// file's own scale and the data points at the file's own level reference (the save puts the
// weakest point at 65535), instead of emptying or re-deriving them.
void CTraceTranscoder::keepSorFields(ISorCodecData* sor, ITraceStore* document)
{
    // A few documents, so that a client loading several files before saving them keeps them all.
    constexpr std::size_t kKept = 8;
    if (!sor)
        return;
    auto suppliers = get(sor, &ISorCodecData::get_SuppliersParameters);
    const auto trace = firstTraceOf(document);
    if (!suppliers || !trace)
        return;
    if (m_KeptSorFields.size() == kKept)
        m_KeptSorFields.pop_front();
    auto& kept = m_KeptSorFields.emplace_back();
    kept.document = objectIdentity(document);
    kept.texts = { get(suppliers.get(), &ISuppliersParameters::get_DUVEMainFrameID),
        get(suppliers.get(), &ISuppliersParameters::get_DUVEMainFrameSerialNumber),
        get(suppliers.get(), &ISuppliersParameters::get_Other) };
    kept.supplierName = get(suppliers.get(), &ISuppliersParameters::get_Name);
    kept.documentCompany = companyOf(trace.get());
    kept.moduleSerialNumber = get(suppliers.get(), &ISuppliersParameters::get_OpticalModuleSerialNumber);
    kept.documentSerialNumber = serialNumberOf(trace.get());
    kept.documentComment = commentOf(trace.get());
    auto fixed = get(sor, &ISorCodecData::get_FixedParameters);
    auto general = get(sor, &ISorCodecData::get_GeneralParameters);
    if (!fixed || !general)
        return;
    kept.comment = get(general.get(), &IGeneralParameters::get_Comment);
    kept.fixedFields = true;
    kept.documentOffset = offsetOf(trace.get());
    kept.acquisitionOffset = get(fixed.get(), &IFixedParameters::get_AcquisitionOffset);
    kept.userOffset = get(general.get(), &IGeneralParameters::get_UserOffset);
    kept.documentNoise = noiseOf(trace.get());
    kept.noiseFloorLevel = get(fixed.get(), &IFixedParameters::get_NoiseFloorLevel);
    kept.noiseFloorScaleFactor = get(fixed.get(), &IFixedParameters::get_NoiseFloorScaleFactor);
    // Points dropped before the front panel are not the document's: those files get fresh points.
    if (get(fixed.get(), &IFixedParameters::get_FrontPanelOffset) == 0) {
        kept.dataPoints = get(sor, &ISorCodecData::get_DataPoints);
        kept.samplesHash = samplesHashOf(trace.get());
    }
}

const CTraceTranscoder::KeptSorFields* CTraceTranscoder::keptSorFieldsOf(ITraceStore* document) const
{
    const auto identity = objectIdentity(document);
    const auto kept = std::find_if(m_KeptSorFields.rbegin(), m_KeptSorFields.rend(),
        [&](const KeptSorFields& entry) { return entry.document == identity; });
    return kept == m_KeptSorFields.rend() ? nullptr : &*kept;
}

void CTraceTranscoder::restoreSorFields(ITraceStore* document, ISorCodecData* sor) const
{
    const auto* kept = keptSorFieldsOf(document);
    auto suppliers = get(sor, &ISorCodecData::get_SuppliersParameters);
    const auto trace = firstTraceOf(document);
    if (!kept || !suppliers || !trace)
        return;
    put(suppliers.get(), &ISuppliersParameters::put_DUVEMainFrameID, kept->texts[0]);
    put(suppliers.get(), &ISuppliersParameters::put_DUVEMainFrameSerialNumber, kept->texts[1]);
    put(suppliers.get(), &ISuppliersParameters::put_Other, kept->texts[2]);
    if (companyOf(trace.get()).view() == kept->documentCompany.view())
        put(suppliers.get(), &ISuppliersParameters::put_Name, kept->supplierName);
    if (serialNumberOf(trace.get()).view() == kept->documentSerialNumber.view())
        put(suppliers.get(), &ISuppliersParameters::put_OpticalModuleSerialNumber, kept->moduleSerialNumber);
    auto fixed = get(sor, &ISorCodecData::get_FixedParameters);
    auto general = get(sor, &ISorCodecData::get_GeneralParameters);
    if (!kept->fixedFields || !fixed || !general)
        return;
    if (commentOf(trace.get()).view() == kept->documentComment.view())
        put(general.get(), &IGeneralParameters::put_Comment, kept->comment);
    if (offsetOf(trace.get()) == kept->documentOffset) {
        // The file's own user offset, where the save counted the events from where it does: a
        // table that begins before it (with a launch at the front panel) counts from there.
        const LONG written = get(general.get(), &IGeneralParameters::get_UserOffset);
        const bool sameOrigin = KeyEventOrigin(written, get(fixed.get(), &IFixedParameters::get_AcquisitionOffset))
            == KeyEventOrigin(kept->userOffset, kept->acquisitionOffset);
        put(fixed.get(), &IFixedParameters::put_AcquisitionOffset, kept->acquisitionOffset);
        if (sameOrigin)
            put(general.get(), &IGeneralParameters::put_UserOffset, kept->userOffset);
    }
    if (noiseOf(trace.get()) == kept->documentNoise) {
        put(fixed.get(), &IFixedParameters::put_NoiseFloorLevel, kept->noiseFloorLevel);
        put(fixed.get(), &IFixedParameters::put_NoiseFloorScaleFactor, kept->noiseFloorScaleFactor);
    }
    if (kept->dataPoints && samplesHashOf(trace.get()) == kept->samplesHash)
        put(sor, &ISorCodecData::put_DataPoints, kept->dataPoints.get());
}

// The SOR file's own fields that only a SOR save writes back: another format leaves them out
// and the save says so.
void CTraceTranscoder::noteSorFieldsLeftOut(ITraceStore* document)
{
    const auto* kept = keptSorFieldsOf(document);
    if (!kept)
        return;
    auto blank = [](const Bstr& text) {
        const auto value = text.utf8();
        return value.find_first_not_of(' ') == std::string::npos;
    };
    constexpr const char* kNames[] = { "mainframe ID", "mainframe serial number", "supplier's other text" };
    std::string names;
    for (std::size_t i = 0; i < kept->texts.size(); ++i) {
        if (!blank(kept->texts[i]))
            names += (names.empty() ? "" : ", ") + std::string(kNames[i]);
    }
    // The maker's name and the module's serial number, where the document holds others.
    if (!blank(kept->supplierName) && kept->supplierName.view() != kept->documentCompany.view())
        names += (names.empty() ? "" : ", ") + std::string("supplier name");
    if (!blank(kept->moduleSerialNumber) && kept->moduleSerialNumber.view() != kept->documentSerialNumber.view())
        names += (names.empty() ? "" : ", ") + std::string("module serial number");
    if (!names.empty())
        m_Reductions.push_back("the SOR file's " + names + " left out");
    // A fresh SOR save derives the noise floor from the trace's noise.
    const auto derived = NoiseToNoiseFloor(kept->documentNoise);
    if (kept->fixedFields && (kept->noiseFloorScaleFactor != 1000 || kept->noiseFloorLevel != derived))
        m_Reductions.push_back("the SOR file's noise floor level " + std::to_string(kept->noiseFloorLevel) + " (scale "
            + std::to_string(kept->noiseFloorScaleFactor) + ") left out (a SOR file written from this one holds "
            + std::to_string(derived) + ")");
    noteLevelReferenceLeftOut(*kept);
}

// The document holds levels from the file's weakest point, which a fresh SOR save writes at the
// lowest level the file holds: another format leaves the file's own reference out, and the
// levels a SOR file written from it holds are lower by the difference.
void CTraceTranscoder::noteLevelReferenceLeftOut(const KeptSorFields& kept)
{
    if (!kept.dataPoints)
        return;
    auto factors = get(kept.dataPoints.get(), &IDataPoints::get_ScaleFactorCollection);
    if (!factors || countOf(factors) == 0)
        return;
    std::uint16_t weakest = 0;
    for (LONG b = 0; b < countOf(factors); ++b) {
        const auto samples = get(itemOf(factors, b).get(), &IScaleFactor::get_Samples).toVector<std::uint16_t>();
        if (samples && !samples->empty())
            weakest = std::max(weakest, *std::max_element(samples->begin(), samples->end()));
    }
    const SHORT scale = get(itemOf(factors, 0).get(), &IScaleFactor::get_ScaleFactor);
    if (weakest == 0 || weakest == 65535)
        return;
    char text[192];
    std::snprintf(text, sizeof text,
        "the SOR file's level reference left out (a SOR file written from this one holds every level %.3f dB lower)",
        (65535 - weakest) * scale * 1e-6);
    m_Reductions.push_back(text);
}

void CTraceTranscoder::saveDocument(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite)
{
    if (!isSorFormat(format))
        noteSorFieldsLeftOut(document);
    auto bidirectional = get(document, &ITraceStore::get_BidirectionalFibers);
    if (bidirectional) {
        if (isSorFormat(format))
            refuseBidirectionalSor(toUtf8(fileName));
        return WriteDocument(document, fileName, format, overwrite);
    }
    auto fibers = get(document, &ITraceStore::get_Fibers);
    if (!fibers)
        throwError(E_POINTER);
    LONG traceCount = 0;
    if (countOf(fibers) > 0) {
        auto traces = get(itemOf(fibers, 0).get(), &IFiber::get_Traces);
        traceCount = traces ? countOf(traces) : 0;
    }
    // The SOR formats hold one trace a file. The binary older format written whole holds every
    // trace, so it is not split as the format's pair writer once made it.
    const bool perTrace = isSorFormat(format) && traceCount > 1;
    if (!perTrace)
        return WriteDocument(document, fileName, format, overwrite);
    saveTracePerFile(document, toUtf8(fileName), format, overwrite, traceCount);
}

void CTraceTranscoder::saveTracePerFile(ITraceStore* document, const std::string& fileName, ESaveFormat format,
    bool overwrite, LONG traceCount)
{
    auto fiber = itemOf(get(document, &ITraceStore::get_Fibers), 0);
    auto traces = get(fiber.get(), &IFiber::get_Traces);
    for (LONG k = 0; k < traceCount; ++k) {
        auto trace = itemOf(traces, k);
        auto settings = require<IAcquisitionSettings>(trace);
        const auto nanometres = static_cast<long>(get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9 + 0.1);

        auto single = Create<ITraceStore>(CLSID_TraceStore);
        auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
        put(single.get(), &ITraceStore::put_Fibers, fibers.get());
        auto fiberCopy = Create<IFiber>(CLSID_Fiber);
        CopyFiber(fiber.get(), fiberCopy);
        call(fibers.get(), &IFiberCollection::Add, fiberCopy.get());
        auto tracesCopy = Create<ITraceCollection>(CLSID_TraceCollection);
        put(fiberCopy.get(), &IFiber::put_Traces, tracesCopy.get());
        ComPtr<ITrace> traceCopy;
        CopyTrace(trace.get(), traceCopy);
        call(tracesCopy.get(), &ITraceCollection::Add, traceCopy.get());

        WriteDocument(single.get(), Bstr::fromUtf8(perTraceName(fileName, nanometres)), format, overwrite);
        clearModified(document);
    }
}

void CTraceTranscoder::WriteDocument(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite)
{
    if (!document || !fileName)
        throwError(E_INVALIDARG);
    switch (format) {
    case TraceStoreFormat:
        return writeNative(document, fileName, overwrite);
    case Bellcore:
    case Bellcore100:
        return writeSor(document, fileName, format, overwrite);
    case Qvt290:
    case Qvt250:
    case Qvt270:
        return writeOlderFormat(document, fileName, format, overwrite);
    default:
        throwError(E_INVALIDARG);
    }
}

void CTraceTranscoder::writeNative(ITraceStore* document, BSTR fileName, bool overwrite)
{
    if (!overwrite && fileExists(fileName))
        throwError(STG_E_FILEALREADYEXISTS, toUtf8(fileName));
    auto tree = createTreeFile();
    writeTreeObject(tree.get(), kTraceFileLayout, CopyDocument(document).get());
    withSystemErrors(tree.get(), fileName, [&] { saveTreeWithPreview(tree.get(), fileName); });
    clearModified(document);
}

void CTraceTranscoder::writeSor(ITraceStore* document, BSTR fileName, ESaveFormat format, bool overwrite)
{
    if (!overwrite && fileExists(fileName))
        throwError(STG_E_FILEALREADYEXISTS, toUtf8(fileName));
    auto tree = createTreeFile();
    writeTreeObject(tree.get(), kTraceFileLayout, CopyDocument(document).get());
    const auto image = saveTreeImage(tree.get());
    const auto saved = SaveSorDocument(document, image, m_BellcoreContextSaveOnly != 0);
    restoreSorFields(document, saved.sor.get());
    call(saved.sor.get(), &ISorCodecData::Save, fileName, static_cast<SHORT>(format == Bellcore100 ? 100 : 200));
    m_Reductions.insert(m_Reductions.end(), saved.clamped.begin(), saved.clamped.end());
    clearModified(document);
}
