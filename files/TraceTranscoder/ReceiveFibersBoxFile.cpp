/*
 * Moves one receive-fibres-box object between a file and memory by way of a tree file, with
 * kReceiveFibersBoxLayout describing the tree in both directions. Errors thrown in a body leave
 * through methodFrame as the method's HRESULT, and the file work also runs inside
 * withSystemErrors, which has the tree and the file name at hand.
 */
#include "files/TraceTranscoder/ReceiveFibersBoxFile.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "files/TraceTranscoder/TreeDocument.h"

#include <filesystem>
#include <system_error>

using namespace transcoder;

const ErrorSource& CReceiveFibersBoxFile::errorSource()
{
    static const ErrorSource source { CLSID_ReceiveFibersBoxFile, &TranscoderModule::messages() };
    return source;
}

HRESULT CReceiveFibersBoxFile::LoadFromFile(BSTR FileName, IReceiveFibersBoxData** pVal)
{
    return methodFrame(this, IID_IReceiveFibersBoxFile, [&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = nullptr;
        // The result is already null here, so a load that fails later leaves the caller no stale
        // pointer.
        if (!FileName)
            throwError(E_INVALIDARG);
        auto tree = createTreeFile();
        ComPtr<IUnknown> object;
        withSystemErrors(tree.get(), FileName, [&] {
            call(tree.get(), &IRegistryFile::Load, FileName, VARIANT_TRUE);
            object = readTreeObject(tree.get(), kReceiveFibersBoxLayout);
        });
        *pVal = comQuery<IReceiveFibersBoxData>(object.get()).detach();
    });
}

HRESULT CReceiveFibersBoxFile::SaveToFile(IReceiveFibersBoxData* Obj, BSTR FileName, LONG Overwrite)
{
    return methodFrame(this, IID_IReceiveFibersBoxFile, [&] {
        if (!Obj || !FileName)
            throwError(E_INVALIDARG);
        // With an error code exists does not throw: a check that itself fails counts as no file,
        // and the save goes on.
        std::error_code ignored;
        if (!Overwrite && std::filesystem::exists(std::filesystem::path(toUtf8(FileName)), ignored))
            throwError(STG_E_FILEALREADYEXISTS, toUtf8(FileName));
        auto tree = createTreeFile();
        withSystemErrors(tree.get(), FileName, [&] {
            writeTreeObject(tree.get(), kReceiveFibersBoxLayout, Obj, VT_DISPATCH);
            saveTreeWithPreview(tree.get(), FileName);
        });
    });
}
