#pragma once
// What the four print settings records share: the version rule for reading a body and the
// content list at its start.

#include "ruro/Ruro/CSerialize.h"

#include "platform/framework/CString.h"

#include <vector>

namespace qvtp {

// A body is read only from a file of the record's major version whose minor version (and
// revision, at the same minor version) is not newer; an older minor version is read with the
// current layout.
bool ReadsBody(const CSerialize& record);
// The count, then the item codes; a count of 0 or below is an empty list.
void SerializeContent(CArchive& archive, std::vector<int>& content);
// Load and save of a record at a path as the instrument writes it (drive letter, "\\"), mapped onto
// the file system; 0 for a letter that names no drive.
int LoadRecord(CSerialize& record, const CString& path);
int SaveRecord(CSerialize& record, const CString& path);
// The header text of a record, zero-padded to 40 bytes.
void SetHeaderText(CSerialize& record, const char* text);

} // namespace qvtp
