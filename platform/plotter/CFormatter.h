#pragma once
// Turns a tick value into its label with a printf format of one double, or a value in seconds
// into a time with a format of %H, %M and %S fields.

#include "platform/plotter/PlainObject.h"

#include <string>

namespace qpg {

class CFormatter final : public PlainObject<IFormatter> {
public:
    HRESULT SetFormat(const char* format, long maxWidth) override;
    HRESULT Format(double value, char* buffer, long size) override;

private:
    std::string m_format = "%g";
    bool m_time = false;
};

} // namespace qpg
