#include "app/SetupModel/RecordVisitors.h"

#include "app/SetupModel/COTDRSerialize.h"

#include <string>

namespace {

LONG inChoices(LONG value, LONG last) { return value >= 0 && value <= last ? value : 0; }

} // namespace

void ReadVisitor::choice16(const char*, LONG& value, LONG, LONG last) { value = inChoices(m_in.i16(), last); }

void ReadVisitor::nested(const char*, COTDRSerialize& part)
{
    if (part.Read(m_in))
        return;
    // No part stores its length: the bytes of a part of another version stay unread.
    m_in.markShifted(std::string(part.RecordName()) + " of version " + std::to_string(part.GetLoadedVersion())
        + " (this program reads " + std::to_string(part.GetVersion()) + "): the fields after it cannot be placed");
}

void WriteVisitor::choice16(const char*, LONG& value, LONG, LONG last)
{
    m_out.i16(static_cast<SHORT>(inChoices(value, last)));
}

void WriteVisitor::nested(const char*, COTDRSerialize& part) { part.Write(m_out); }

void DefaultsVisitor::nested(const char*, COTDRSerialize& part) { part.SetDefaults(); }
