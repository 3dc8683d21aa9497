/*
 * Checks the register interface of a simulated module at 8, 16 and 32 bits: what each width may
 * reach, what a write leaves behind and how a refusal is reported. The table pairs an access with
 * its expected result and a register to read back, and one parameterized test runs every row on
 * the module that BusTest provides. Two further tests look at the error object behind a refusal
 * and at the echo of a written value.
 */
#include "BusTestSupport.h"

#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/BusFault.h"
#include "platform/testing/CaseName.h"

#include <functional>
#include <ostream>

namespace modulebus::testing {
namespace {

using registers::kStatus;

// The access is a function, so a row can prepare a register before the call under test. Only the
// last result is returned and compared.
struct AccessCase {
    const char* behaviour;
    std::function<HRESULT(IModuleRegisters*)> access;
    HRESULT expected;
    std::uint32_t checkRegister; // read back 16 bits wide after the access
    std::uint16_t checkValue;
};

void PrintTo(const AccessCase& c, std::ostream* out)
{
    *out << c.behaviour;
}

// The interface takes a buffer and a count, so these pass the address of their own copy with a
// count of 1.
HRESULT write8(IModuleRegisters* r, ULONG reg, BYTE value) { return r->Write8(reg, &value, 1); }
HRESULT write16(IModuleRegisters* r, ULONG reg, USHORT value) { return r->Write16(reg, &value, 1); }

// Bit rows start from a known value: 0x08 with 0x06 set gives 0x0E, and 0x12F0 with 0x0200 cleared
// gives 0x10F0. Writing 1, 2, 3 to one register leaves the last, 3. Rows that expect a refusal
// check that register 9 still reads 0.
const AccessCase kAccessCases[] = {
    {"an 8-bit write reads back", [](auto* r) { return write8(r, 9, 0x55); }, S_OK, 9, 0x55},
    {"setting bits keeps the others",
        [](auto* r) { write8(r, 7, 0x08); return r->SetBits8(7, 0x06); }, S_OK, 7, 0x0E},
    {"clearing bits keeps the others",
        [](auto* r) { write8(r, 7, 0x0E); return r->ClearBits8(7, 0x08); }, S_OK, 7, 0x06},
    {"a 16-bit sequencer boundary reads back", [](auto* r) { return write16(r, 18, 0x1234); }, S_OK, 18, 0x1234},
    {"setting bits of a 16-bit register",
        [](auto* r) { write16(r, 20, 0x1200); return r->SetBits16(20, 0x00F0); }, S_OK, 20, 0x12F0},
    {"clearing bits of a 16-bit register",
        [](auto* r) { write16(r, 20, 0x12F0); return r->ClearBits16(20, 0x0200); }, S_OK, 20, 0x10F0},
    {"a 16-bit write of a byte register writes the byte", [](auto* r) { return write16(r, 9, 0x33); }, S_OK, 9, 0x33},
    {"several items go to the same register",
        [](auto* r) { BYTE values[] = {1, 2, 3}; return r->Write8(9, values, 3); }, S_OK, 9, 3},
    {"the status register ignores writes", [](auto* r) { return write8(r, kStatus, 0xFF); }, S_OK, kStatus, 0},
    {"no byte register beyond 15", [](auto* r) { BYTE v; return r->Read8(16, &v, 1); }, E_INVALIDARG, 9, 0},
    {"no 16-bit register at an odd address", [](auto* r) { USHORT v; return r->Read16(17, &v, 1); }, E_INVALIDARG, 9, 0},
    {"32 bits are read only from the memory port", [](auto* r) { ULONG v; return r->Read32(9, &v, 1); }, E_INVALIDARG, 9, 0},
    {"nothing is written 32 bits wide", [](auto* r) { ULONG v = 1; return r->Write32(16, &v, 1); }, E_INVALIDARG, 9, 0},
    {"the memory port has no bits to set", [](auto* r) { return r->SetBits32(16, 1); }, E_INVALIDARG, 9, 0},
    {"the memory port has no bits to clear", [](auto* r) { return r->ClearBits32(16, 1); }, E_INVALIDARG, 9, 0},
    {"a missing buffer", [](auto* r) { return r->Read8(9, nullptr, 1); }, E_POINTER, 9, 0},
};

// BusTest is already a googletest fixture, so only the parameter interface is added; TestWithParam
// would bring in the Test base a second time.
class RegisterAccessTest : public BusTest, public ::testing::WithParamInterface<AccessCase> { };

TEST_P(RegisterAccessTest, AnswersAsTheHardware)
{
    const AccessCase& c = GetParam();
    EXPECT_EQ(c.access(m_registers.get()), c.expected) << c.behaviour;
    // Starting from all ones, a read that stored nothing, or only the low byte, would not match.
    USHORT value = 0xFFFF;
    ASSERT_EQ(m_registers->Read16(c.checkRegister, &value, 1), S_OK);
    EXPECT_EQ(value, c.checkValue) << c.behaviour;
}

INSTANTIATE_TEST_SUITE_P(Widths, RegisterAccessTest, ::testing::ValuesIn(kAccessCases),
    [](const auto& info) { return duve::testing::caseName(info.param.behaviour); });

TEST_F(BusTest, RefusedAccessCarriesAnErrorObject)
{
    BYTE value = 0;
    // The failing read must come directly before GetErrorInfo, which hands over the thread's error
    // object and clears it.
    ASSERT_EQ(m_registers->Read8(40, &value, 1), E_INVALIDARG);
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    Bstr description;
    error->GetDescription(description.put());
    EXPECT_EQ(description.utf8(), "Register 40 cannot be read 8 bits wide.");
    GUID guid{};
    error->GetGUID(&guid);
    // The error names the interface that raised it, so a client can tell whose failure it is.
    EXPECT_EQ(guid, IModuleRegisters::iid);
    // COM clients ask this interface whether error objects are supported before they rely on one.
    auto support = m_registers.as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IModuleRegisters::iid), S_OK);
}

TEST_F(BusTest, PresenceProbeEchoesRegister9)
{
    // 85 is 0x55, alternating ones and zeros, so a line stuck at either level would change the
    // echo.
    write8(registers::kAveraging, 85);
    EXPECT_EQ(read8(registers::kAveraging), 85);
}

} // namespace
} // namespace modulebus::testing
