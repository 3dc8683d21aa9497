#include "print/qvtpr16/CSheetPressLight.h"

#include "print/qvtpr16/CPrintLight.h"

#include "platform/dockeeper/DocKeeper.h"

namespace qvtp {
namespace {

constexpr int kGraphBlock = 3200;
constexpr int kPlotHeight = 2700;

} // namespace

CSheetPressLight::CSheetPressLight(CPrintLight* engine, std::string unitName, int tracesPerSheet)
    : CSheetPress(engine, std::move(unitName)), m_light(engine), m_lightTraces(tracesPerSheet)
{
}

void CSheetPressLight::SelectLightFont()
{
    m_light->ScaleForItems();
    m_engine->CreateReportFont(0, "Times New Roman", 0, 13, 400, 0, 0, 1.0);
    m_engine->SelectFont(0);
}

void CSheetPressLight::PrintLightGraph(int, const std::string& title)
{
    SelectLightFont();
    int block = kGraphBlock / 2;
    int plot = kPlotHeight / 2;
    double factor = 1.2;
    int gap = 200;
    if (m_lightTraces == 8) {
        block = static_cast<int>(block * 0.4761905);
        plot = static_cast<int>(plot * 0.4761905);
        factor = 1.6;
        gap = 350;
    }
    const int frame = static_cast<int>(block * factor);
    if (m_engine->GetSpaceLeft() + gap < frame)
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    const int y0 = m_engine->GetY(kPageUnits);
    m_engine->DrawSectionFrame(left, y0, right - left - 150, frame, title.c_str(), 4, 0);
    const int top = m_engine->GetY(kPageUnits) + 100;
    DrawTrace(left + 700, top, right - 300, top + plot);
    m_engine->SetPosition(left, y0 + block + gap);
}

int CSheetPressLight::BeginLightTable(int thermalRows)
{
    const int rows = Prologue(3, thermalRows);
    SelectLightFont();
    m_engine->CreateTable(m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent(), m_engine->GetY(kPageUnits),
        FontSlot(), rows, 6, 0);
    return rows;
}

void CSheetPressLight::PrintLinkMeasurements()
{
    SetAcquisitionIndex(m_lightAcqIndex);
    FillLinkMeasurements(BeginLightTable(6));
}

void CSheetPressLight::PrintMarkerInfo()
{
    data_SetAcqIndex(m_lightAcqIndex);
    FillMarkerInfo(BeginLightTable(6));
}

} // namespace qvtp
