#pragma once
// What the calibration-memory tests share: the server registered in the test registry, object
// creation through it, images written field by field as the layouts read, and a realistic
// calibration record of a module.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/persistence/testing/PersistenceTesting.h"
#include "platform/persistence/testing/TestPropertyBag.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace module_orcad::calibration_test {

using persistence_testing::fromHex;
using persistence_testing::hexOf;
using persistence_testing::isDirty;
using persistence_testing::loadFromBag;
using persistence_testing::loadImage;
using persistence_testing::putU32;
using persistence_testing::saveImage;
using persistence_testing::saveToBag;
using persistence_testing::toHex;

inline constexpr HRESULT kInvalidFormat = hresultOf(0xC0040408);
inline constexpr HRESULT kInvalidVersion = hresultOf(0xC0040409);

template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid()), S_OK);
    return object;
}

// The thread's error object, taken.
inline com_testing::ThreadError takeError()
{
    return com_testing::takeThreadError();
}

// An image written field by field, little-endian, as the layouts give them.
class Image {
public:
    Image& header(REFCLSID clsid, DWORD version);
    Image& guid(REFGUID value);
    Image& u8(BYTE value);
    Image& i16(SHORT value);
    Image& i32(LONG value);
    Image& f64(double value);
    Image& text(const char16_t* value); // null: the null string's count 0
    Image& zeros(size_t count);
    Image& append(const std::vector<BYTE>& bytes);
    // An empty collection's whole image.
    Image& emptyList(REFCLSID clsid);
    operator const std::vector<BYTE>&() const { return m_bytes; }
    const std::vector<BYTE>& bytes() const { return m_bytes; }

private:
    template <class T>
    Image& raw(const T& value);

    std::vector<BYTE> m_bytes;
};

// The images of new objects, as their layouts give them.
std::vector<BYTE> newSupplyCurrentImage();
std::vector<BYTE> newVampImage();
std::vector<BYTE> newNumericImage();
std::vector<BYTE> newOpticalImage();
std::vector<BYTE> newRxSectionImage();
std::vector<BYTE> newTxSectionImage();
std::vector<BYTE> newCalibrationImage();

// A module's calibration as it comes from the factory: two lasers at 1310 and 1550 nm with
// several pulses and three gain modes each, two APDs with temperature tables.
CCalibration realisticCalibration();

// The objects that a get of that calibration gives.
ComPtr<IEepromCalibration> realisticTree();

} // namespace module_orcad::calibration_test
