/*
 * Reads and writes the one object of a tree file through a property bag laid over the layout's
 * folder. Reading first checks the root's folder name and the stored class, and only then lets the
 * bag load into an object created here. Writing puts the object into the tree in memory; the save
 * functions then turn that tree into a file or an image. The last two functions tell a tree file
 * from other files, by its first bytes or by the error a failed load left.
 */
#include "files/TraceTranscoder/TreeDocument.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "files/HiveFile/TreeImage.h"
#include "platform/com/SafeArrayView.h"
#include "platform/com/VariantValue.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace transcoder {

ComPtr<IRegistryFile> createTreeFile()
{
    CLSID clsid {};
    const HRESULT hr = CLSIDFromProgID(u"RERA.HiveFile.RegistryFile", &clsid);
    // The lookup gave no class to report, so the error names the known CLSID_RegistryFile.
    if (FAILED(hr))
        throwCreationError(CLSID_RegistryFile, hr);
    return Create<IRegistryFile>(clsid);
}

Bstr firstRootFolder(IRegistryFile* tree)
{
    Bstr name;
    ENodeType type = FolderNode;
    VARIANT_BOOL found = VARIANT_FALSE;
    // The empty path and index 0 ask for the root's first child. A first child that is not a
    // folder counts as none.
    throwIfFailed(tree->InfoComponentGet(Bstr(u""), 0, name.put(), &type, &found), tree);
    if (!found || type != FolderNode)
        return Bstr();
    return name;
}

namespace {

ComPtr<IPropertyBag> bagOver(IRegistryFile* tree, const TreeLayout& layout)
{
    auto bag = Create<IRegistryPropertyBag>(CLSID_RegistryPropertyBag);
    put(bag.get(), &IRegistryPropertyBag::put_path, Bstr(layout.key));
    put(bag.get(), &IRegistryPropertyBag::put_RegistryFile, tree);
    return require<IPropertyBag>(bag);
}

// The class the file names for the layout's object; none when the value is not an object.
std::optional<CLSID> storedClass(IRegistryFile* tree, const TreeLayout& layout)
{
    // For the native layout this is "DuveFile\TraceStore", the folder in which the class is stored
    // as the value "CLSID".
    const auto folder = std::u16string(layout.key) + u"\\" + layout.property;
    Variant stored;
    throwIfFailed(tree->ReadData(Bstr(std::u16string_view(folder)), Bstr(u"CLSID"), VARIANT {}, stored.put()), tree);
    if (stored.vt() != (VT_ARRAY | VT_UI1))
        return std::nullopt;
    const SafeArrayView<std::uint8_t> bytes(stored.arrayValue());
    // The copy below takes sizeof(CLSID), 16 bytes, so a shorter array must stop here; bytes
    // beyond those are ignored.
    if (!bytes || bytes.values().size() < sizeof(CLSID))
        return std::nullopt;
    CLSID clsid;
    std::memcpy(&clsid, bytes.values().data(), sizeof clsid);
    return clsid;
}

} // namespace

ComPtr<IUnknown> readTreeObject(IRegistryFile* tree, const TreeLayout& layout)
{
    if (firstRootFolder(tree).view() != std::u16string_view(layout.key))
        return nullptr;
    auto bag = bagOver(tree, layout);
    const auto stored = storedClass(tree, layout);
    // Only a class that is present and different ends the read here. With no stored class the read
    // goes on with an empty value, so that the bag can report the missing property.
    if (stored && *stored != layout.objectClass)
        return nullptr;
    // An object of our own choosing is handed to the bag, which loads it instead of creating one.
    auto object = stored ? Create<IUnknown>(layout.objectClass) : nullptr;
    Variant value = object ? Variant(object.get()) : Variant();
    throwIfFailed(bag->Read(layout.property, value.get(), nullptr), bag.get());
    return object;
}

void writeTreeObject(IRegistryFile* tree, const TreeLayout& layout, IUnknown* object, VARTYPE vt)
{
    auto bag = bagOver(tree, layout);
    Variant value;
    // The variant's type tells the bag which interface it is given, so the IDispatch case needs a
    // query first.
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

bool startsAsTreeFile(const std::string& path)
{
    std::uint8_t start[kTreeMagicSize] {};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(start), sizeof start);
    // Only the bytes really read are compared. A file that cannot be opened gives a count of 0,
    // and a short one is not padded with the zeros of the buffer.
    return IsTreeFileStart(std::span(start, static_cast<std::size_t>(file.gcount())));
}

bool isNotATreeFile(HRESULT code, IErrorInfo* errorInfo)
{
    // Codes of the 0x8004 range mean different things from one interface to another, so the code
    // alone proves nothing; the source in the error information must name the tree file too.
    if ((code != E_TREE_NOT_A_TREE_FILE && code != E_TREE_TOO_SHORT) || !errorInfo)
        return false;
    Bstr source;
    errorInfo->GetSource(source.put());
    return source.view().find(u"RERA.HiveFile.RegistryFile") != std::u16string_view::npos;
}

} // namespace transcoder
