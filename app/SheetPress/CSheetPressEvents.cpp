#include "app/SheetPress/CSheetPress.h"

#include "app/SheetPress/EventRows.h"
#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "print/qvtpr16/CPrintUser.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace shp {
namespace {

using namespace qvtp;


CellMark markOf(int state, bool thermal)
{
    CellMark mark;
    if (state == StateWarning) {
        if (thermal)
            mark.m_frame = 1;
        else
            mark.m_background = 0xC0C0C0;
    } else if (state == StateFail) {
        mark.m_text = 0xFFFFFF;
        mark.m_background = 0x000000;
    }
    return mark;
}

std::string value(const char* format, int decimals, double v)
{
    if (!std::isfinite(v))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, format, decimals, v);
    return text;
}

} // namespace

void CSheetPress::PrintEventTable(ITrace* trace, const CSerializableSetupEventTable* setup,
    CSerializableSetupAcceptance* acceptance, int spanOnly)
{
    using E = CSerializableSetupEventTable;
    if (!trace || !setup)
        throw ComError(E_POINTER);
    auto table = get(trace, &ITrace::get_EventTable);
    const SpanLimits limits = SpanLimitsOf(table.get());
    EventRowFormatter formatter(limits, acceptance, CSerializableSetupAcceptance::WavelengthSlot(WavelengthNm(trace)));
    DecideThermal();
    const int indent = m_thermal ? 0 : 100;
    const int line = m_engine->GetLineHeight(m_tableFont);
    if (m_engine->GetSpaceLeft() < 5 * line + m_engine->MeasureRow(2) + m_engine->MeasureRow(1))
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits), m_engine->GetMargin(kMarginRight, kPageUnits) - left,
        ShpString(3014).c_str(), kTitleFont, 0);
    const bool sections = setup->Get(E::ShowFiberSections) != 0;
    const bool merged = setup->Get(E::ShowMergedEvents) != 0;
    const bool comments = setup->Get(E::InsertEventComments) != 0;
    const long count = table ? countOf(table) : 0;
    long first = 0;
    long last = count - 1;
    int rows = 0;
    ComPtr<ITraceMeasurements> measurements;
    if (count > 0) {
        measurements = MeasurementsOf(trace);
        put(measurements.get(), &ITraceMeasurements::put_IncludeFiberSections, VARIANT_BOOL(sections ? -1 : 0));
        put(measurements.get(), &ITraceMeasurements::put_IncludeSpanStart, VARIANT_BOOL(setup->Get(E::IncludeSpanStartLoss) ? -1 : 0));
        put(measurements.get(), &ITraceMeasurements::put_IncludeSpanEnd, VARIANT_BOOL(setup->Get(E::IncludeSpanEndLoss) ? -1 : 0));
        bool foundStart = false;
        bool foundEnd = false;
        for (long i = 0; i < count; ++i) {
            auto physical = itemOf(table, i).as<IPhysicalEvent>();
            if (!spanOnly || !physical)
                continue;
            const long status = get(physical.get(), &IPhysicalEvent::get_Status);
            if ((status & SpanStart) && !foundStart) {
                first = i;
                foundStart = true;
            }
            if ((status & SpanEnd) && !foundEnd) {
                last = i;
                foundEnd = true;
            }
        }
        for (long i = first; i <= last; ++i) {
            auto item = itemOf(table, i);
            if (auto physical = item.as<IPhysicalEvent>()) {
                ++rows;
                if (merged)
                    if (auto subs = get(physical.get(), &IPhysicalEvent::get_SubEvents))
                        rows += countOf(subs);
            } else if (sections) {
                ++rows;
            }
        }
    }
    m_engine->CreateTable(left + indent, m_engine->GetY(kPageUnits), 0, rows + 1, 8, 1);
    const int normal[] = { 780, 1000, 120, 3750, 800, 800, 800, 800 };
    const int thermal[] = { 1000, 1750, 0, 0, 1750, 1750, 1750, 1750 };
    for (int c = 0; c < 8; ++c)
        m_engine->SetColumnWidth(c + 1, m_thermal ? thermal[c] : normal[c]);
    for (int r = 3; r <= rows + 1; ++r)
        m_engine->SetRowJoined(r, 1);
    const std::pair<int, std::string> header[] = { { 1, ShpString(3224) }, { 2, ShpString(3225) }, { 4, ShpString(3226) },
        { 5, ShpString(3227) }, { 6, ShpString(3228) }, { 7, ShpString(3229) }, { 8, ShpString(3230) } };
    for (const auto& [column, text] : header)
        m_engine->SetCellText(1, column, m_tableFont, kAlignCentre, 1, text.c_str());
    const std::string dB = "(" + ShpString(3602) + ")";
    m_engine->SetCellText(1, 2, m_tableFont, kAlignCentre, 2, ("(" + m_unitText + ")").c_str());
    m_engine->SetCellText(1, 5, m_tableFont, kAlignCentre, 2, dB.c_str());
    m_engine->SetCellText(1, 6, m_tableFont, kAlignCentre, 2, dB.c_str());
    m_engine->SetCellText(1, 7, m_tableFont, kAlignCentre, 2, "(dB/km)");
    m_engine->SetCellText(1, 8, m_tableFont, kAlignCentre, 2, dB.c_str());
    int base = 0;
    for (long i = first; count > 0 && i <= last; ++i) {
        auto item = itemOf(table, i);
        auto physical = item.as<IPhysicalEvent>();
        if (!physical && !sections)
            continue;
        const double position = get(item.get(), &IEvent::get_Position);
        const int r = base + 2;
        ComPtr<ISubEventCollection> subs;
        if (physical && merged)
            subs = get(physical.get(), &IPhysicalEvent::get_SubEvents);
        const int k = subs ? countOf(subs) : 0;
        const EventStates states = formatter.Evaluate(item.get());
        const auto cell = [&](int column, int align, const std::string& text, int state = 0, int lineNo = 1) {
            m_engine->SetCellText(r, column, m_tableFont, align, lineNo, text.c_str());
            m_engine->SetCellMark(r, column, markOf(state, m_thermal));
        };
        if (physical) {
            cell(1, kAlignCentre, formatter.Number(position));
            cell(2, kAlignCentre, LocationText(position));
            cell(5, kAlignCentre, value("%.*f", Resolution(0), get(physical.get(), &IPhysicalEvent::get_Loss)), states.m_loss);
            const double reflectance = get(physical.get(), &IPhysicalEvent::get_Reflectance);
            if (get(physical.get(), &IPhysicalEvent::get_Type) == Reflection)
                cell(6, kAlignCentre, value("%.*f", Resolution(1), reflectance), states.m_reflectance);
            for (int j = 0; j < k; ++j) {
                auto sub = itemOf(subs, j);
                m_engine->SetCellText(r + 1 + j, 2, m_tableFont, kAlignCentre, 1,
                    LocationText(get(sub.get(), &ISubEvent::get_Position)).c_str());
                m_engine->SetCellText(r + 1 + j, 6, m_tableFont, kAlignCentre, 1,
                    value("%.*f", Resolution(1), get(sub.get(), &ISubEvent::get_Reflectance)).c_str());
                m_engine->SetCellMark(r + 1 + j, 6, markOf(states.m_reflectance, m_thermal));
            }
        } else {
            auto section = item.as<IFiberSection>();
            double attenuation = std::numeric_limits<double>::quiet_NaN();
            if (section)
                attenuation = get(section.get(), &IFiberSection::get_Attenuation);
            cell(7, kAlignCentre, value("%.*f", Resolution(2), attenuation), states.m_attenuation);
        }
        if (auto state = item.as<IEventState>(); state && !m_thermal)
            cell(3, kAlignLeft, get(state.get(), &IEventState::get_EventChanged) ? "*" : "");
        if (!m_thermal) {
            cell(4, kAlignLeft, EventRowFormatter::TypeText(item.get()));
            if (comments)
                cell(4, kAlignLeft, Text(get(item.get(), &IEvent::get_Comment)), 0, 2);
        }
        double cumulative = std::numeric_limits<double>::quiet_NaN();
        if (measurements)
            measurements->CumulativeLoss(item.get(), &cumulative);
        cell(8, kAlignCentre, value("%.*f", Resolution(0), cumulative));
        base += k + 1;
    }
    m_engine->PrintTable(1);
    m_engine->SetPosition(m_engine->GetX(kPageUnits), m_engine->GetY(kPageUnits) - line);
    m_engine->EndSection();
}

void CSheetPress::PrintBidirEventTable(
    IBidirectionalTrace* pair, const CSerializableSetupEventTable* setup, CSerializableSetupAcceptance* acceptance)
{
    using E = CSerializableSetupEventTable;
    if (!pair || !setup)
        throw ComError(E_POINTER);
    auto ab = get(pair, &IBidirectionalTrace::get_TraceAB);
    auto ba = get(pair, &IBidirectionalTrace::get_TraceBA);
    const int slot = CSerializableSetupAcceptance::WavelengthSlot(WavelengthNm(ab.get()));
    EventRowFormatter formatter(SpanLimits {}, acceptance, slot);
    EventRowFormatter formatterAB(SpanLimitsOf(get(ab.get(), &ITrace::get_EventTable).get()), acceptance, slot);
    EventRowFormatter formatterBA(SpanLimitsOf(ba ? get(ba.get(), &ITrace::get_EventTable).get() : nullptr), acceptance, slot);
    DecideThermal();
    const int indent = m_thermal ? 0 : 100;
    const int line = m_engine->GetLineHeight(m_tableFont);
    if (m_engine->GetSpaceLeft() < 5 * line + m_engine->MeasureRow(2) + m_engine->MeasureRow(1))
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    m_engine->BeginSection(left, m_engine->GetY(kPageUnits) + 2 * line, m_engine->GetMargin(kMarginRight, kPageUnits) - left,
        ShpString(3014).c_str(), kTitleFont, 0);
    const bool sections = setup->Get(E::ShowFiberSections) != 0;
    auto table = get(pair, &IBidirectionalTrace::get_EventTable);
    const long count = table ? countOf(table) : 0;
    int rows = 0;
    ComPtr<IBidirectionalTraceMeasurements> measurements;
    if (count > 0) {
        measurements = transcoder::Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
        put(measurements.get(), &IBidirectionalTraceMeasurements::put_BidirectionalTrace, pair);
        for (long i = 0; i < count; ++i)
            if (itemOf(table, i).as<IBidirectionalPhysicalEvent>() || sections)
                ++rows;
    }
    m_engine->CreateTable(left + indent, m_engine->GetY(kPageUnits), m_tableFont, rows + 1, 8, 1);
    const int normal[] = { 700, 800, 2950, 840, 840, 840, 840, 840 };
    const int thermal[] = { 900, 1450, 0, 1460, 1460, 1500, 1500, 1500 };
    for (int c = 0; c < 8; ++c)
        m_engine->SetColumnWidth(c + 1, m_thermal ? thermal[c] : normal[c]);
    for (int r = 3; r <= rows + 1; ++r)
        m_engine->SetRowJoined(r, 1);
    const std::string header[8][3] = { { ShpString(3224), "", "" }, { ShpString(3225), "(" + m_unitText + ")", "" },
        { ShpString(3232), ShpString(3233), "" }, { ShpString(3235), "(" + ShpString(3229) + ")", "(dB/km)" },
        { ShpString(3236), "(" + ShpString(3227) + ")", "(dB)" }, { ShpString(3234), "(dB)", "" },
        { ShpString(3237), ShpString(3600), "(dB)" }, { ShpString(3237), ShpString(3601), "(dB)" } };
    for (int c = 0; c < 8; ++c)
        for (int l = 0; l < 3; ++l)
            if (!header[c][l].empty())
                m_engine->SetCellText(1, c + 1, m_tableFont, kAlignCentre, l + 1, header[c][l].c_str());
    int printed = 0;
    for (long i = 0; i < count; ++i) {
        auto item = itemOf(table, i);
        auto physical = item.as<IBidirectionalPhysicalEvent>();
        if (!physical && !sections)
            continue;
        const int r = printed + 2;
        const double position = get(item.get(), &IBidirectionalEvent::get_MeanPosition);
        const auto cell = [&](int column, int align, const std::string& text, int state = 0) {
            m_engine->SetCellText(r, column, m_tableFont, align, 1, text.c_str());
            m_engine->SetCellMark(r, column, markOf(state, m_thermal));
        };
        if (physical)
            cell(1, kAlignCentre, formatter.Number(position));
        cell(2, kAlignCentre, LocationText(position));
        cell(3, kAlignLeft, physical ? (get(physical.get(), &IBidirectionalPhysicalEvent::get_Type) == Reflection ? ShpString(3702) : ShpString(3701)) : ShpString(3703));
        if (physical)
            cell(5, kAlignCentre, value("%.*f", Resolution(0), get(physical.get(), &IBidirectionalPhysicalEvent::get_MeanLoss)));
        double cumulative = std::numeric_limits<double>::quiet_NaN();
        if (measurements)
            measurements->CumulativeLoss(item.get(), &cumulative);
        cell(6, kAlignCentre, value("%.*f", Resolution(0), cumulative));
        const std::pair<int, ComPtr<IEvent>> directions[] = { { 7, get(item.get(), &IBidirectionalEvent::get_EventAB) },
            { 8, get(item.get(), &IBidirectionalEvent::get_EventBA) } };
        for (const auto& [column, event] : directions) {
            auto directional = event ? event.as<IPhysicalEvent>() : ComPtr<IPhysicalEvent>();
            if (!directional)
                continue;
            const auto states = (column == 7 ? formatterAB : formatterBA).Evaluate(event.get());
            cell(column, kAlignCentre, value("%.*f", Resolution(0), get(directional.get(), &IPhysicalEvent::get_Loss)), states.m_loss);
        }
        ++printed;
    }
    m_engine->PrintTable(1);
    m_engine->SetPosition(m_engine->GetX(kPageUnits), m_engine->GetY(kPageUnits) - line);
    m_engine->EndSection();
}

} // namespace shp
