#pragma once
// A thread or process seen asleep in the kernel, as one blocked on a lock or a wait is: the event
// a test waits for before it lets go of what the sleeper waits for.

#include <sys/types.h>

namespace duve::testing {

// The calling thread's id, as /proc names it.
pid_t threadId();
// True once the thread or process sleeps; false once it has ended, or when only a hang kept it awake.
bool fallsAsleep(pid_t id);

} // namespace duve::testing
