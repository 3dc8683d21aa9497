/*
 * Fills the fixed-size file names of the documents and copies the whole record. The copy
 * constructor builds a default record and then assigns, so operator= is the single list of what a
 * copy carries: a new member must be added there or copies keep its default.
 */
#include "app/Duve/core/CDuveGateway.h"

#include "platform/com/Utf8.h"

#include <cstring>

CDuveGateway::Document::Document(ITraceStore* store, const std::string& name, bool* whole) : document(store)
{
    const bool kept = SetFileName(name);
    if (whole)
        *whole = kept;
}

bool CDuveGateway::Document::SetFileName(const std::string& name)
{
    // One byte is reserved for the terminator. A cut name is still stored, and the false result is
    // the only sign of it.
    const std::size_t length = utf8CutLength(name, kFileNameSize - 1);
    std::memcpy(fileName, name.data(), length);
    fileName[length] = '\0';
    return length == name.size();
}

CDuveGateway::CDuveGateway() : m_unit("Kilometer") { }

CDuveGateway::CDuveGateway(const CDuveGateway& other) : CDuveGateway() { *this = other; }

CDuveGateway& CDuveGateway::operator=(const CDuveGateway& other)
{
    if (this == &other)
        return *this;
    m_documents = other.m_documents;
    m_references = other.m_references;
    m_threshold = other.m_threshold;
    m_unit = other.m_unit;
    m_acceptance = other.m_acceptance;
    m_eventTable = other.m_eventTable;
    m_nPulseDisplayMode = other.m_nPulseDisplayMode;
    m_nSelection = other.m_nSelection;
    m_general = other.m_general;
    return *this;
}
