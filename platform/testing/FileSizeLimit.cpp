#include "platform/testing/FileSizeLimit.h"

namespace duve::testing {

FileSizeLimit::FileSizeLimit(long long bytes, Write write)
{
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit lowered = m_previous;
    lowered.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    // An ignored signal stays ignored in a program the process starts.
    m_disposition = ::signal(SIGXFSZ, write == Write::Kills ? SIG_DFL : SIG_IGN);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::signal(SIGXFSZ, m_disposition);
}

} // namespace duve::testing
