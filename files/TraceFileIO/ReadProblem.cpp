/*
 * Keeps the latest read problem per thread, so loads on different threads don't mix messages.
 */
#include "files/TraceFileIO/ReadProblem.h"

namespace {

thread_local std::string t_problem;

} // namespace

void NoteReadProblem(std::string problem)
{
    t_problem = std::move(problem);
}

void ClearReadProblem()
{
    t_problem.clear();
}

const std::string& ReadProblem()
{
    return t_problem;
}
