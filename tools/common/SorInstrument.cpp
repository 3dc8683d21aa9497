/*
 * Fills in a foreign trace's instrument fields from the supplier block of its SOR file.
 * NameSorInstrument first picks the document's first trace, and only if its module has no model
 * name does it read the file again through the codec. All file values are trimmed before use, so a
 * field of blanks counts as empty. A document without a fitting trace, or a file without a
 * readable block, is left unchanged.
 */
#include "tools/common/SorInstrument.h"

#include "files/SorCodec/SorCodec.h"
#include "platform/server/ObjectCalls.h"

#include <optional>

using object_calls::countOf;
using object_calls::get;
using object_calls::itemOf;
using object_calls::put;

namespace tool {
namespace {

struct Supplier {
    Bstr m_name;
    Bstr m_model;
    Bstr m_serialNumber;
};

Bstr trimmed(const Bstr& value)
{
    // Strips spaces only, at both ends: "  AB 12 " has its first other character at 2 and its last
    // at 6, so 5 characters remain, "AB 12". A value of nothing but spaces has no first one and
    // becomes empty.
    const auto text = value.utf8();
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return Bstr(u"");
    return Bstr::fromUtf8(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Nothing when the file is no SOR file the codec reads.
std::optional<Supplier> supplierOf(const std::string& path)
{
    ComPtr<ISorCodecData> sor;
    if (FAILED(CoCreateInstance(CLSID_SorCodecData, nullptr, CLSCTX_ALL, IID_ISorCodecData, sor.putVoid())))
        return std::nullopt;
    const HRESULT loaded = sor->Load(Bstr::fromUtf8(path), TRUE);
    // A failed Load may leave its error object on the thread; clearing it keeps a later, unrelated
    // failure from being reported with that text.
    SetErrorInfo(0, nullptr);
    ComPtr<ISuppliersParameters> block;
    if (FAILED(loaded) || FAILED(sor->get_SuppliersParameters(block.put())) || !block)
        return std::nullopt;
    auto serial = trimmed(get(block.get(), &ISuppliersParameters::get_DUVEMainFrameSerialNumber));
    // Tested after trimming, so a mainframe serial number written as blanks also gives way to the
    // module's.
    if (serial.length() == 0)
        serial = trimmed(get(block.get(), &ISuppliersParameters::get_OpticalModuleSerialNumber));
    return Supplier {trimmed(get(block.get(), &ISuppliersParameters::get_Name)),
        trimmed(get(block.get(), &ISuppliersParameters::get_DUVEMainFrameID)), std::move(serial)};
}

// The file's one trace when this system did not make it (its module has no model name).
ComPtr<ITrace> foreignTraceOf(ITraceStore* document)
{
    auto fibers = get(document, &ITraceStore::get_Fibers);
    if (!fibers || countOf(fibers) == 0)
        return nullptr;
    auto traces = get(itemOf(fibers, 0).get(), &IFiber::get_Traces);
    if (!traces || countOf(traces) == 0)
        return nullptr;
    auto trace = itemOf(traces, 0);
    auto module = get(trace.get(), &ITrace::get_ModuleInformation);
    // A trace without module information is passed over too, so the caller can use the module of a
    // returned trace without a null test.
    return module && get(module.get(), &IModuleInformation::get_ModelName).length() == 0 ? trace : nullptr;
}

} // namespace

void NameSorInstrument(ITraceStore* document, const std::string& path)
{
    auto trace = foreignTraceOf(document);
    if (!trace)
        return;
    const auto supplier = supplierOf(path);
    if (!supplier)
        return;
    auto module = get(trace.get(), &ITrace::get_ModuleInformation);
    // Once a model name that is not empty is stored, foreignTraceOf no longer picks this trace,
    // and a second call changes nothing.
    put(module.get(), &IModuleInformation::put_ModelName, supplier->m_model);
    put(module.get(), &IModuleInformation::put_SerialNumber, supplier->m_serialNumber);
    auto job = get(trace.get(), &ITrace::get_JobInformation);
    // The company is cleared only when it equals the supplier's name, blanks at the ends aside;
    // any other company stays as the contractor.
    if (job && trimmed(get(job.get(), &IJobInformation::get_CompanyName)).view() == supplier->m_name.view())
        put(job.get(), &IJobInformation::put_CompanyName, Bstr(u""));
}

} // namespace tool
