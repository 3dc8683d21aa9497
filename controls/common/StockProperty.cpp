/*
 * Turns a stock property into its name; a value that matches no enumerator drops to the final
 * return.
 */
#include "controls/common/StockProperty.h"

LPCTSTR StockPropertyName(StockProperty property)
{
    switch (property) {
    case StockProperty::BackColor:
        return "BackColor";
    case StockProperty::ForeColor:
        return "ForeColor";
    case StockProperty::Enabled:
        return "Enabled";
    case StockProperty::Font:
        return "Font";
    }
    return "";
}
