#pragma once
// The stock properties a control keeps in its drawing surface, by their persisted names.

#include "platform/framework/AfxTypes.h"

enum class StockProperty { BackColor, ForeColor, Enabled, Font };

// The name the property is saved under and announced to the container with.
LPCTSTR StockPropertyName(StockProperty property);
