// The COM error presenter: the program's own text for the codes it knows, chosen by the raising
// server, else the source, the code and the server's description.

#include "app/Duve/frame/ShowComError.h"

#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the place of the program's text lookup: it turns a text id into "#id", so the expected
// strings show which id the presenter chose and hold whatever the wording of the text is.
std::string stringNumber(unsigned id)
{
    return "#" + std::to_string(id);
}

std::string format(HRESULT code, const char16_t* source, const char16_t* description)
{
    // The description travels inside the error object, the code beside it; the presenter has to
    // combine both. The GUID stays zero because no expected string depends on it.
    return FormatComError(ComError(code, makeErrorInfo(GUID{}, source, description)), stringNumber);
}

// One raised error and the full text expected for it. The code is kept unsigned because values
// such as 0xC0047015 do not fit a signed 32-bit HRESULT, and braces would refuse the narrowing.
struct ErrorCase {
    const char16_t* source;
    unsigned code;
    std::string expected;
    const char* reason;
};

// The same code is listed under different sources on purpose: 0xC0040417 gives #61743 from the
// event solver, but the plain three-line form from the instrument.
const ErrorCase kErrors[] = {
    { u"Rera.ModuleOrcaD.ModuleOrcaD.1", 0xC0047015, "#61852", "newer module's offset with APD connected" },
    { u"Rera.ModuleOrca.ModuleOrca.1", 0xC0042005, "#61619", "older module's live fibre" },
    { u"Rera.ModuleOrca.ModuleOrca.1", 0xC0042008, "#61753", "older module's power" },
    { u"Rera.EventSolver.EventSolver.1", 0xC0040417, "#61743", "analysis: multimode bidirectional" },
    { u"Rera.InstrumentOrca.InstrumentOrca.1", 0xC004040C, "#61736", "instrument: wavelengths differ" },
    { u"Rera.InstrumentOrca.InstrumentOrca.1", 0xC0040417, "Source:Rera.InstrumentOrca.InstrumentOrca.1\nCode:c0040417\nbad",
        "the instrument table lacks the multimode code" },
    { u"Rera.EventSolver.EventSolver.1", 0xC0047014, "Source:Rera.EventSolver.EventSolver.1\nCode:c0047014\nbad",
        "that code belongs to the newer module only" },
    { u"Rera.MeshSrv.HaNetworkModel.1", 0xC0049001, "#61753", "the network model's one code" },
    { u"Rera.MeshSrv.HaNetworkModel.1", 0xC0049002, "Source:Rera.MeshSrv.HaNetworkModel.1\nCode:c0049002\nbad",
        "any other code of the network model" },
    { u"Any.Server", 0x80004005, "Source:Any.Server\nCode:80004005\nbad", "an unknown source" },
};

TEST(ComErrorPresenter, ChoosesTheTableByTheSourceAndTheTextByTheCode)
{
    for (const auto& c : kErrors) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(format(static_cast<HRESULT>(c.code), c.source, u"bad"), c.expected);
    }
}

TEST(ComErrorPresenter, AnErrorWithoutErrorObjectPrintsNullForSourceAndDescription)
{
    // E_FAIL is 0x80004005, and the plain form prints it as bare lower-case hex without "0x".
    EXPECT_EQ(FormatComError(ComError(E_FAIL), stringNumber), "Source:(null)\nCode:80004005\n(null)");
}

TEST(ComErrorPresenter, ANullSourceOrDescriptionPrintsNull)
{
    EXPECT_EQ(FormatComError(ComError(E_FAIL, makeErrorInfo(GUID{}, u"", u"")), stringNumber),
        "Source:(null)\nCode:80004005\n(null)");
}

} // namespace
