#pragma once
// What a reader found wrong with a file it refused, for a caller that tells more than "cannot
// read": where in the file and what. One per thread, replaced by each reader that notes one; a
// load starts with none.

#include <string>

void NoteReadProblem(std::string problem);
void ClearReadProblem();
const std::string& ReadProblem();
