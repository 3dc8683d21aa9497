#include "files/TraceTranscoder/TreeDocument.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "platform/com/VariantValue.h"

namespace transcoder {

ComPtr<IRegistryFile> createTreeFile()
{
    CLSID clsid {};
    const HRESULT hr = CLSIDFromProgID(u"RERA.HiveFile.RegistryFile", &clsid);
    if (FAILED(hr))
        throwCreationError(CLSID_RegistryFile, hr);
    return createObject<IRegistryFile>(clsid);
}

Bstr firstRootFolder(IRegistryFile* tree)
{
    Bstr name;
    ENodeType type = FolderNode;
    VARIANT_BOOL found = VARIANT_FALSE;
    throwIfFailed(tree->InfoComponentGet(Bstr(u""), 0, name.put(), &type, &found), tree);
    if (!found || type != FolderNode)
        return Bstr();
    return name;
}

namespace {

ComPtr<IPropertyBag> bagOver(IRegistryFile* tree, const TreeLayout& layout)
{
    auto bag = createObject<IRegistryPropertyBag>(CLSID_RegistryPropertyBag);
    put(bag.get(), &IRegistryPropertyBag::put_path, Bstr(layout.key));
    put(bag.get(), &IRegistryPropertyBag::put_RegistryFile, tree);
    return require<IPropertyBag>(bag);
}

} // namespace

ComPtr<IUnknown> readTreeObject(IRegistryFile* tree, const TreeLayout& layout)
{
    if (firstRootFolder(tree).view() != std::u16string_view(layout.key))
        return nullptr;
    auto bag = bagOver(tree, layout);
    Variant value;
    throwIfFailed(bag->Read(layout.property, value.put(), nullptr), bag.get());
    if (IUnknown* object = value.unknownValue())
        return ComPtr<IUnknown>(object);
    if (IDispatch* object = value.dispatchValue())
        return ComPtr<IUnknown>(object);
    return nullptr;
}

void writeTreeObject(IRegistryFile* tree, const TreeLayout& layout, IUnknown* object, VARTYPE vt)
{
    auto bag = bagOver(tree, layout);
    Variant value;
    if (vt == VT_DISPATCH)
        value = Variant(comQuery<IDispatch>(object).get());
    else
        value = Variant(object);
    throwIfFailed(bag->Write(layout.property, value.get()), bag.get());
}

void saveTreeWithPreview(IRegistryFile* tree, BSTR fileName)
{
    auto preview = createTreeFile();
    call(tree, &IRegistryFile::SaveWithPreview, fileName, preview.get());
}

SafeArrayValue saveTreeImage(IRegistryFile* tree)
{
    SafeArrayValue image;
    call(tree, &IRegistryFile::SaveToMemory, image.put(), VARIANT_TRUE);
    return image;
}

bool isNotATreeFile(HRESULT code, IErrorInfo* errorInfo)
{
    if ((code != E_TREE_NOT_A_TREE_FILE && code != E_TREE_TOO_SHORT) || !errorInfo)
        return false;
    Bstr source;
    errorInfo->GetSource(source.put());
    return source.view().find(u"RERA.HiveFile.RegistryFile") != std::u16string_view::npos;
}

} // namespace transcoder
