#pragma once
// A file opened by name without waiting on what stands there: the open of a FIFO waits for the
// other end (for ever, when nobody comes), so the open does not, and the descriptor waits as any
// other once it is open. A FIFO opened to read with no writer then reads as empty, and one opened
// to write with no reader is refused (ENXIO).

#include <sys/types.h>

// The descriptor, or -1 with errno set; `flags` as for open(2).
int OpenWithoutWaiting(const char* path, int flags, mode_t mode = 0);
