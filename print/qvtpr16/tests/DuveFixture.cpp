/*
 * Builds one fixed trace document in memory and serves it through the document loader, so a path
 * is answered without a trace file. The loader calls DuveFixture afresh for each path it knows, so
 * a caller may alter its document without changing the next one handed out.
 */
#include "DuveFixture.h"

#include "platform/dockeeper/DocKeeper.h"

#include <string>

namespace qvtp::testing {

dockeeper::Document DuveFixture()
{
    dockeeper::Document document;
    document.m_group = dockeeper::GroupDuve;
    document.m_type = dockeeper::TypeSingle;
    document.m_fiberId = "F-017";
    document.m_cableId = "CAB-3";
    document.m_operator = "J. Smith";
    document.m_date = "2026-12-14";
    document.m_time = "10:42:07";
    document.m_moduleName = "YQ7150";
    document.m_comment = "Span accepted.";
    // Saved by version 1.02 (build 5) of the product.
    document.m_softwareVersion = 1.0205f;
    dockeeper::Acquisition acquisition;
    // 0.5 m per sample at a group index of 1.5 (5 ns per sample, no helix).
    acquisition.m_deltaT = 5e-9f;
    acquisition.m_ior = 1.4990f;
    acquisition.m_wavelengthNm = 1550.0;
    acquisition.m_pulseNs = 100.0;
    // The values fall from 30720 to 30720 - 3999 * 5 = 10725, which stays within 16 bits.
    for (int i = 0; i < 4000; ++i)
        acquisition.m_samples.push_back(static_cast<std::uint16_t>(30 * 1024 - i * 5));
    // The third field is a sample index: at 0.5 m per sample, 1200 is 600 m, 2600 is 1300 m and
    // 4000 is 2000 m.
    acquisition.m_events = {
        { 8, 0x0800, 0, 0, 1000.0f, -1000.0f, 1000.0f, {} },
        { 2, 0, 1200, 0, 0.121f, -1000.0f, 1000.0f, {} },
        { 4, 0, 2600, 0, 0.452f, -48.3f, 1000.0f, {} },
        { 4, 0x1000, 4000, 0, 1000.0f, -35.2f, 1000.0f, {} },
    };
    document.m_acquisitions.push_back(acquisition);
    return document;
}

void InstallFixtureLoader()
{
    dockeeper::SetDocumentLoader([](const std::string& path) -> std::optional<dockeeper::Document> {
        if (path == "fixture.trc")
            return DuveFixture();
        if (path != "two-wavelengths.trc")
            return std::nullopt;
        auto document = DuveFixture();
        document.m_type = dockeeper::TypeMultiAcquisition;
        // The copy must be appended before entry 0 changes, so that entry 1 keeps 1550 nm.
        document.m_acquisitions.push_back(document.m_acquisitions.front());
        document.m_acquisitions[0].m_wavelengthNm = 1310.0;
        return document;
    });
}

} // namespace qvtp::testing
