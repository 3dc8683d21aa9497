/*
 * Creates, indexes, copies, resizes and destroys SAFEARRAYs. One block holds a hidden header, the
 * descriptor and its bounds; the elements lie in a second block at pvData. The feature flags, set
 * from the element type at creation, decide later how elements are copied, stored and released, so
 * they must match what the data holds. The lock count is shared state: while it is above zero,
 * resizing and destroying answer DISP_E_ARRAYISLOCKED, but it keeps no other thread out.
 */
#include "platform/com/Interfaces.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// As on Windows, the element type sits in the four bytes just before the descriptor; the
// 16 bytes there are reserved for it (Windows keeps an IID in the same place).
struct HiddenHeader {
    DWORD reserved[3];
    DWORD vartype;
};
// headerOf steps back by this size, so another size would move the type away from the four bytes
// before the descriptor.
static_assert(sizeof(HiddenHeader) == 16);

constexpr USHORT kElementFeatures = FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT;
// Under these flags the data block is not freed here: destroying releases the elements only, and
// SafeArrayRedim refuses.
constexpr USHORT kNotOwnedFeatures = FADF_AUTO | FADF_STATIC | FADF_EMBEDDED;
// A 32-bit process could never hold more; it also keeps a corrupt bound from asking for terabytes.
constexpr std::size_t kMaxDataBytes = 0x7FFFFFFF;
constexpr ULONG kMaxLocks = 0xFFFF;

// Meant for descriptors from SafeArrayAllocDescriptor; in front of others may lie unrelated bytes,
// so callers test the feature flags first.
HiddenHeader* headerOf(SAFEARRAY* array)
{
    return reinterpret_cast<HiddenHeader*>(reinterpret_cast<char*>(array) - sizeof(HiddenHeader));
}

std::size_t descriptorBytes(UINT dims)
{
    // SAFEARRAY already contains one bound, so three dimensions add two. The caller rejects zero
    // dimensions, which would make the subtraction wrap.
    return sizeof(HiddenHeader) + sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
}

USHORT featuresOf(VARTYPE vt)
{
    switch (vt) {
    case VT_BSTR:
        return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_UNKNOWN:
        return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_DISPATCH:
        return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_VARIANT:
        return FADF_HAVEVARTYPE | FADF_VARIANT;
    default:
        return FADF_HAVEVARTYPE;
    }
}

// The bound of a dimension counted from the left; rgsabound holds them right to left.
const SAFEARRAYBOUND& boundFromLeft(const SAFEARRAY* array, UINT dim)
{
    return array->rgsabound[array->cDims - 1 - dim];
}

bool countElements(const SAFEARRAY* array, std::size_t* count)
{
    std::size_t total = 1;
    for (UINT i = 0; i < array->cDims; ++i) {
        if (__builtin_mul_overflow(total, array->rgsabound[i].cElements, &total))
            return false;
    }
    *count = total;
    return true;
}

bool dataBytes(std::size_t count, ULONG elementSize, std::size_t* bytes)
{
    return !__builtin_mul_overflow(count, elementSize, bytes) && *bytes <= kMaxDataBytes;
}

char* elementAt(const SAFEARRAY* array, std::size_t index)
{
    return static_cast<char*>(array->pvData) + index * array->cbElements;
}

// Elements that own something: strings, objects, variants. Others are plain bytes.
bool holdsResources(const SAFEARRAY* array)
{
    return (array->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT)) != 0;
}

// Leaves each released slot empty, so the range can be released again or refilled without freeing
// anything twice.
void releaseElements(SAFEARRAY* array, std::size_t first, std::size_t count)
{
    if (!holdsResources(array))
        return;
    for (std::size_t i = first; i < first + count; ++i) {
        char* slot = elementAt(array, i);
        if (array->fFeatures & FADF_BSTR) {
            SysFreeString(*reinterpret_cast<BSTR*>(slot));
            *reinterpret_cast<BSTR*>(slot) = nullptr;
        } else if (array->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
            if (auto* object = std::exchange(*reinterpret_cast<IUnknown**>(slot), nullptr))
                object->Release();
        } else if (array->fFeatures & FADF_VARIANT) {
            VariantClear(reinterpret_cast<VARIANT*>(slot));
        }
    }
}

// Copies one element into a slot that holds nothing that needs releasing.
HRESULT copyElement(const SAFEARRAY* array, const char* from, char* to)
{
    if (array->fFeatures & FADF_BSTR)
        return copyBstr(*reinterpret_cast<const BSTR*>(from), reinterpret_cast<BSTR*>(to));
    if (array->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        IUnknown* object = *reinterpret_cast<IUnknown* const*>(from);
        if (object)
            object->AddRef();
        *reinterpret_cast<IUnknown**>(to) = object;
        return S_OK;
    }
    if (array->fFeatures & FADF_VARIANT) {
        // VariantCopy clears its destination first, so the raw memory that SafeArrayGetElement may
        // pass has to become VT_EMPTY before.
        VariantInit(reinterpret_cast<VARIANT*>(to));
        return VariantCopy(reinterpret_cast<VARIANT*>(to), reinterpret_cast<const VARIANT*>(from));
    }
    std::memcpy(to, from, array->cbElements);
    return S_OK;
}

// BSTR and interface elements are passed by value, everything else by address, as on Windows.
HRESULT storeElement(SAFEARRAY* array, char* slot, const void* value)
{
    if (array->fFeatures & FADF_BSTR) {
        // The copy is made before the old string is freed, so a failure leaves the element as it
        // was, and value may be the element's own string.
        BSTR fresh = nullptr;
        if (HRESULT hr = copyBstr(static_cast<BSTR>(const_cast<void*>(value)), &fresh); FAILED(hr))
            return hr;
        SysFreeString(std::exchange(*reinterpret_cast<BSTR*>(slot), fresh));
        return S_OK;
    }
    if (array->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        auto* object = static_cast<IUnknown*>(const_cast<void*>(value));
        // The new reference is taken before the old one is dropped; otherwise storing the object
        // already in the slot could destroy it.
        if (object)
            object->AddRef();
        if (auto* old = std::exchange(*reinterpret_cast<IUnknown**>(slot), object))
            old->Release();
        return S_OK;
    }
    if (array->fFeatures & FADF_VARIANT)
        return VariantCopy(reinterpret_cast<VARIANT*>(slot), static_cast<const VARIANT*>(value));
    std::memmove(slot, value, array->cbElements);
    return S_OK;
}

// The element's position in the data: the leftmost index varies fastest.
HRESULT elementIndex(const SAFEARRAY* array, const LONG* indices, std::size_t* index)
{
    // With 2 elements from 0 on the left and 3 from 1 on the right, indices {1, 3} give offsets 1
    // and 2 and the position 1 * 1 + 2 * 2 = 5, the last of six.
    std::size_t position = 0;
    std::size_t stride = 1;
    for (UINT dim = 0; dim < array->cDims; ++dim) {
        const SAFEARRAYBOUND& bound = boundFromLeft(array, dim);
        // Widened to 64 bits, since a large index minus a negative lower bound can leave the range
        // of LONG.
        const long long offset = static_cast<long long>(indices[dim]) - bound.lLbound;
        if (offset < 0 || offset >= bound.cElements)
            return DISP_E_BADINDEX;
        position += static_cast<std::size_t>(offset) * stride;
        stride *= bound.cElements;
    }
    *index = position;
    return S_OK;
}

// Lower bounds are not compared: 0 to 2 and 1 to 3 match, because copying goes by flat position.
bool sameShape(const SAFEARRAY* a, const SAFEARRAY* b)
{
    if (a->cDims != b->cDims || a->cbElements != b->cbElements)
        return false;
    if ((a->fFeatures & kElementFeatures) != (b->fFeatures & kElementFeatures))
        return false;
    for (UINT i = 0; i < a->cDims; ++i) {
        if (a->rgsabound[i].cElements != b->rgsabound[i].cElements)
            return false;
    }
    return true;
}

} // namespace

// Zero means that the type cannot be an element, which SafeArrayAllocDescriptorEx turns into
// DISP_E_BADVARTYPE. VT_BYREF | VT_I4 ends there too, as the switch compares the whole value.
ULONG vartypeSize(VARTYPE vt)
{
    if (vt & VT_ARRAY)
        return sizeof(SAFEARRAY*);
    switch (vt) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8:
        return 8;
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return sizeof(void*);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

// Makes a zeroed descriptor without data. The caller still has to set cbElements, the flags and
// the bounds before SafeArrayAllocData; SafeArrayAllocDescriptorEx sets the first two.
HRESULT SafeArrayAllocDescriptor(UINT dims, SAFEARRAY** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // cDims is a USHORT, so 65537 dimensions would be cut to 1.
    if (dims == 0 || dims > 0xFFFF)
        return E_INVALIDARG;
    auto* block = static_cast<char*>(std::calloc(1, descriptorBytes(dims)));
    if (!block)
        return E_OUTOFMEMORY;
    auto* array = reinterpret_cast<SAFEARRAY*>(block + sizeof(HiddenHeader));
    array->cDims = static_cast<USHORT>(dims);
    *out = array;
    return S_OK;
}

HRESULT SafeArrayAllocDescriptorEx(VARTYPE vt, UINT dims, SAFEARRAY** out)
{
    const ULONG size = vartypeSize(vt);
    // vartypeSize gives array types the size of a pointer, so refusing them as elements takes a
    // test of its own.
    if (size == 0 || (vt & VT_ARRAY)) {
        if (out)
            *out = nullptr;
        return DISP_E_BADVARTYPE;
    }
    if (HRESULT hr = SafeArrayAllocDescriptor(dims, out); FAILED(hr))
        return hr;
    (*out)->cbElements = size;
    (*out)->fFeatures = featuresOf(vt);
    headerOf(*out)->vartype = vt;
    return S_OK;
}

namespace {

// Never a null block, so that an empty array still hands out a data pointer. Elements that own
// something always start as nothing; plain ones the caller overwrites at once skip the zeroing.
HRESULT allocData(SAFEARRAY* array, bool zeroed)
{
    if (!array)
        return E_INVALIDARG;
    std::size_t count = 0;
    std::size_t bytes = 0;
    // An impossible size is reported like a failed allocation: 0x20000000 elements of 4 bytes make
    // 0x80000000, one byte over the limit.
    if (!countElements(array, &count) || !dataBytes(count, array->cbElements, &bytes))
        return E_OUTOFMEMORY;
    bytes = bytes ? bytes : 1;
    array->pvData = zeroed || holdsResources(array) ? std::calloc(1, bytes) : std::malloc(bytes);
    return array->pvData ? S_OK : E_OUTOFMEMORY;
}

// Any failure, from a bad type to lack of memory, comes back as null with nothing left allocated.
SAFEARRAY* createArray(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds, bool zeroed)
{
    if (!bounds)
        return nullptr;
    SAFEARRAY* array = nullptr;
    if (FAILED(SafeArrayAllocDescriptorEx(vt, dims, &array)))
        return nullptr;
    // The caller lists the dimensions left to right; the descriptor keeps them right to left.
    for (UINT dim = 0; dim < dims; ++dim)
        array->rgsabound[dims - 1 - dim] = bounds[dim];
    if (FAILED(allocData(array, zeroed))) {
        SafeArrayDestroyDescriptor(array);
        return nullptr;
    }
    return array;
}

} // namespace

HRESULT SafeArrayAllocData(SAFEARRAY* array)
{
    return allocData(array, true);
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds)
{
    return createArray(vt, dims, bounds, true);
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements)
{
    const SAFEARRAYBOUND bound{elements, lowerBound};
    return createArray(vt, 1, &bound, true);
}

// Plain elements are indeterminate until the caller writes them. Strings, objects and variants
// still start empty, because storing or releasing reads the old value.
SAFEARRAY* SafeArrayCreateVectorForOverwrite(VARTYPE vt, LONG lowerBound, ULONG elements)
{
    const SAFEARRAYBOUND bound{elements, lowerBound};
    return createArray(vt, 1, &bound, false);
}

HRESULT SafeArrayDestroyData(SAFEARRAY* array)
{
    if (!array)
        return E_INVALIDARG;
    if (array->cLocks)
        return DISP_E_ARRAYISLOCKED;
    if (!array->pvData)
        return S_OK;
    std::size_t count = 0;
    if (countElements(array, &count))
        releaseElements(array, 0, count);
    // The block stays and so does pvData; its owning slots are empty by now, so a later call finds
    // nothing more to release.
    if (array->fFeatures & kNotOwnedFeatures)
        return S_OK;
    std::free(std::exchange(array->pvData, nullptr));
    return S_OK;
}

HRESULT SafeArrayDestroyDescriptor(SAFEARRAY* array)
{
    if (!array)
        return E_INVALIDARG;
    if (array->cLocks)
        return DISP_E_ARRAYISLOCKED;
    // A descriptor on the stack or inside a structure was not allocated here.
    if (array->fFeatures & (FADF_AUTO | FADF_EMBEDDED))
        return S_OK;
    std::free(headerOf(array));
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array)
        return S_OK;
    if (array->cLocks)
        return DISP_E_ARRAYISLOCKED;
    // The data goes first, since releasing it needs the bounds, flags and pvData in the
    // descriptor. If that fails, the descriptor is kept.
    if (HRESULT hr = SafeArrayDestroyData(array); FAILED(hr))
        return hr;
    return SafeArrayDestroyDescriptor(array);
}

HRESULT SafeArrayLock(SAFEARRAY* array)
{
    if (!array)
        return E_INVALIDARG;
    if (array->cLocks >= kMaxLocks)
        return E_UNEXPECTED;
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
    if (!array)
        return E_INVALIDARG;
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

// On success the caller holds a lock and must end it with SafeArrayUnaccessData; on failure no
// lock is held and data is not written.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
    if (!array || !data)
        return E_INVALIDARG;
    if (HRESULT hr = SafeArrayLock(array); FAILED(hr))
        return hr;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
    return SafeArrayUnlock(array);
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt)
{
    if (!array || !vt)
        return E_INVALIDARG;
    // The header is read only under its flag. Otherwise the element flags decide, and plain
    // elements stay unknown: 4 bytes may be a VT_I4 or a VT_R4.
    if (array->fFeatures & FADF_HAVEVARTYPE) {
        *vt = static_cast<VARTYPE>(headerOf(array)->vartype);
        return S_OK;
    }
    if (array->fFeatures & FADF_BSTR)
        *vt = VT_BSTR;
    else if (array->fFeatures & FADF_UNKNOWN)
        *vt = VT_UNKNOWN;
    else if (array->fFeatures & FADF_DISPATCH)
        *vt = VT_DISPATCH;
    else if (array->fFeatures & FADF_VARIANT)
        *vt = VT_VARIANT;
    else {
        *vt = VT_EMPTY;
        return E_INVALIDARG;
    }
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array)
{
    return array ? array->cDims : 0;
}

UINT SafeArrayGetElemsize(SAFEARRAY* array)
{
    return array ? array->cbElements : 0;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!array || !bound)
        return E_INVALIDARG;
    if (dim == 0 || dim > array->cDims)
        return DISP_E_BADINDEX;
    *bound = boundFromLeft(array, dim - 1).lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!array || !bound)
        return E_INVALIDARG;
    if (dim == 0 || dim > array->cDims)
        return DISP_E_BADINDEX;
    // The upper bound is inclusive: 3 elements from 1 end at 3. An empty dimension ends one below
    // its lower bound, so none from 0 gives -1.
    const SAFEARRAYBOUND& b = boundFromLeft(array, dim - 1);
    *bound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
    return S_OK;
}

// No lock is taken, so the pointer holds only until the array is resized or destroyed; a caller
// who must prevent that locks the array.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element)
{
    if (!array || !indices || !element)
        return E_INVALIDARG;
    if (!array->pvData)
        return E_INVALIDARG;
    std::size_t index = 0;
    if (HRESULT hr = elementIndex(array, indices, &index); FAILED(hr))
        return hr;
    *element = elementAt(array, index);
    return S_OK;
}

// The value is an out-parameter: a VARIANT there is overwritten, not cleared first.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value)
{
    if (!value)
        return E_INVALIDARG;
    void* slot = nullptr;
    if (HRESULT hr = SafeArrayPtrOfIndex(array, indices, &slot); FAILED(hr))
        return hr;
    // Keeps the slot in place while copying runs AddRef or VariantCopy, which may reach code that
    // tries to resize or destroy this array.
    if (HRESULT hr = SafeArrayLock(array); FAILED(hr))
        return hr;
    const HRESULT hr = copyElement(array, static_cast<const char*>(slot), static_cast<char*>(value));
    SafeArrayUnlock(array);
    return hr;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value)
{
    // For strings and objects null is a value of its own, the null string or object; for other
    // elements it is a missing address.
    const bool byValue = array && (array->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH));
    if (!value && !byValue)
        return E_INVALIDARG;
    void* slot = nullptr;
    if (HRESULT hr = SafeArrayPtrOfIndex(array, indices, &slot); FAILED(hr))
        return hr;
    if (HRESULT hr = SafeArrayLock(array); FAILED(hr))
        return hr;
    const HRESULT hr = storeElement(array, static_cast<char*>(slot), value);
    SafeArrayUnlock(array);
    return hr;
}

// Changes the rightmost dimension only. A 2 by 3 array cut to 2 by 2 has slice 2 and newCount 4,
// so elements 4 and 5 are released; growing adds zeroed elements.
HRESULT SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* bound)
{
    if (!array || !bound)
        return E_INVALIDARG;
    if (array->cLocks)
        return DISP_E_ARRAYISLOCKED;
    if (array->fFeatures & kNotOwnedFeatures)
        return E_INVALIDARG;
    std::size_t oldCount = 0;
    if (!countElements(array, &oldCount))
        return E_INVALIDARG;
    // The rightmost dimension varies slowest, so its elements are whole slices at the end.
    std::size_t slice = 1;
    for (UINT i = 1; i < array->cDims; ++i)
        slice *= array->rgsabound[i].cElements;
    std::size_t newCount = 0;
    std::size_t newBytes = 0;
    if (__builtin_mul_overflow(slice, bound->cElements, &newCount) || !dataBytes(newCount, array->cbElements, &newBytes))
        return E_OUTOFMEMORY;
    // Allocated before anything is released, so running out of memory leaves the array unchanged.
    void* data = std::calloc(1, newBytes ? newBytes : 1);
    if (!data)
        return E_OUTOFMEMORY;
    if (array->pvData) {
        if (newCount < oldCount)
            releaseElements(array, newCount, oldCount - newCount);
        // The elements move as raw bytes and take their ownership along, so the old block is freed
        // without releasing them.
        std::memcpy(data, array->pvData, std::min(oldCount, newCount) * array->cbElements);
        std::free(array->pvData);
    }
    array->pvData = data;
    array->rgsabound[0] = *bound;
    return S_OK;
}

// Replaces the destination's elements, which must be valid or zeroed since they are released
// first. If a copy fails part way, the later owning slots are still empty, so the destination can
// be destroyed as usual.
HRESULT SafeArrayCopyData(SAFEARRAY* source, SAFEARRAY* destination)
{
    if (!source || !destination || !source->pvData || !destination->pvData)
        return E_INVALIDARG;
    // Otherwise the release below would empty the source before it is copied.
    if (source == destination)
        return S_OK;
    if (!sameShape(source, destination))
        return E_INVALIDARG;
    std::size_t count = 0;
    countElements(source, &count);
    releaseElements(destination, 0, count);
    if (!holdsResources(source)) {
        std::memcpy(destination->pvData, source->pvData, count * source->cbElements);
        return S_OK;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (HRESULT hr = copyElement(source, elementAt(source, i), elementAt(destination, i)); FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (!source)
        return S_OK;
    SAFEARRAY* copy = nullptr;
    if (HRESULT hr = SafeArrayAllocDescriptor(source->cDims, &copy); FAILED(hr))
        return hr;
    if (source->fFeatures & (FADF_HAVEVARTYPE | FADF_HAVEIID))
        *headerOf(copy) = *headerOf(source);
    // The copy has heap memory of its own; with these flags kept, the destroy functions would
    // leave it allocated.
    copy->fFeatures = source->fFeatures & ~(kNotOwnedFeatures | FADF_FIXEDSIZE);
    copy->cbElements = source->cbElements;
    std::memcpy(copy->rgsabound, source->rgsabound, source->cDims * sizeof(SAFEARRAYBOUND));
    if (source->pvData) {
        // Plain bytes are overwritten next and need no zeroing. Owning elements are zeroed anyway,
        // which SafeArrayCopyData relies on when it releases the destination.
        HRESULT hr = allocData(copy, false);
        if (SUCCEEDED(hr))
            hr = SafeArrayCopyData(source, copy);
        if (FAILED(hr)) {
            SafeArrayDestroy(copy);
            return hr;
        }
    }
    *out = copy;
    return S_OK;
}
