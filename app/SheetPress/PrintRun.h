#pragma once
// What one print thread works on: its own copies of the options, the gateway and the settings,
// made when it starts, and the page engine and composer of the document being printed.

#include "app/SheetPress/CPrintApp.h"
#include "app/SheetPress/CSheetPress.h"

#include "print/qvtpr16/CPrintUser.h"
#include "print/qvtpr16/PrintTarget.h"

#include <memory>
#include <string>

namespace shp {

struct CPrintApp::Run {
    JobRecord m_record;
    CDuveGateway m_gateway;
    CPrintData m_options;
    std::unique_ptr<CPrintModeBatch> m_batch;
    std::string m_unitSystem;
    double m_graphMin = -1.0;
    double m_graphMax = -1.0;
    std::string m_languageText;
    int m_style = 0;
    qvtp::PrintTarget m_target;
    std::unique_ptr<qvtp::CPrintUser> m_engine;
    std::unique_ptr<CSheetPress> m_composer;
    int m_bothDirections = 0;
};

} // namespace shp
