/*
 * Builds the default colour code from a table of names and abbreviations, added in table order
 * because a colour's position is its fibre number.
 */
#include "app/SetupModel/CColorCode.h"

CColorCode CColorCode::Default()
{
    static constexpr const char* kColours[][2] = {{"Blue", "Bu"}, {"Orange", "Or"}, {"Green", "Gr"},
        {"Brown", "Br"}, {"Slate", "Sl"}, {"White", "Wh"}, {"Red", "Re"}, {"Black", "Ba"}, {"Yellow", "Ye"},
        {"Violet", "Vi"}, {"Pink", "Pi"}, {"Aqua", "Aq"}};
    CColorCode code("Default");
    for (const auto& [fullName, abbreviation] : kColours)
        code.AddColor(fullName, abbreviation);
    return code;
}
