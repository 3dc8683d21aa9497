#pragma once
// The other instruments' reports printed on a recording printer: a fixture file put in a slot of
// the file manager, a composer's sections printed, the texts drawn collected.

#include "print/qvtpr16/CPrintUser.h"
#include "print/qvtpr16/PrintTarget.h"

#include "platform/dockeeper/DocKeeperTypes.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvtp::testing {

// A fixture of print/qvtpr16/tests/fixtures, read.
dockeeper::Document InstrumentFixture(const std::string& name);

class InstrumentReport : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The document in the current slot.
    void Put(const dockeeper::Document& document);
    // The texts drawn by compose, in order; the recorded calls of the last page in `calls`.
    std::vector<std::string> Print(const std::function<void(CPrint&)>& compose);
    static bool Has(const std::vector<std::string>& texts, const std::string& text);
    // The texts after the first `after`, up to (not with) `until`; each trimmed of blanks.
    static std::vector<std::string> Between(const std::vector<std::string>& texts, const std::string& after, const std::string& until);
    // Whether no two texts of any page of the last document overlap (each overlap reported).
    bool NoLabelsOverlap() const;
    // The recorded calls of every page of the last document.
    std::vector<std::string> Calls() const;

    std::shared_ptr<RecordingPrinter> m_printer;
    PrintTarget m_target;
    CPrintUser m_engine { 1 };
    int m_slot = 0;
};

} // namespace qvtp::testing
