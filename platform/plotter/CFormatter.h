#pragma once
// Turns a tick value into its label with a printf format of one double.

#include "platform/plotter/PlainObject.h"

#include <string>

namespace qpg {

class CFormatter final : public PlainObject<IFormatter> {
public:
    HRESULT SetFormat(const char* format, long maxWidth) override;
    HRESULT Format(double value, char* buffer, long size) override;

private:
    std::string m_format = "%g";
};

} // namespace qpg
