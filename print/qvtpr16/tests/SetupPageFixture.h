#pragma once
// The print setup page in a parent window of its own, driven by taps; the parent keeps the
// sequence messages the page posts.

#include "print/qvtpr16/CPrintSetupPage.h"

#include "platform/uitesting/LoopCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvtp {

class SetupPage : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CPrintSetupPage& Open(int instrument, int wizardMode = 2, int platform = 2);
    void Tap(int id);
    // A tap on a list's item, as the finger finds it, scrolled into view.
    void TapItem(CBigList& list, const std::string& text);
    bool Enabled(int id) const;
    bool Checked(int id) const;
    bool Visible(int id) const;
    std::string Text(int id) const;
    void Close();

    std::string m_folder;
    CPrintData m_options;
    HWND m_parent = nullptr;
    std::unique_ptr<CPrintSetupPage> m_page;
    // What the host says of the signature option before the page opens.
    int m_signatureOption = 0;
    // What else the host sets before the page opens.
    std::function<void(CPrintSetupPage&)> m_beforeCreate;
    std::vector<WPARAM> m_messages;
};

// Each step taps in the report setup dialog once the taps before it are handled.
void tapInDialog(duve::testing::LoopCalls& loop, std::vector<int> ids, bool& shown);

} // namespace qvtp
