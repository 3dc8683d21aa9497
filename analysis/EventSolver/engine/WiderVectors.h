#pragma once
// DUVE_WIDER_VECTOR_CLONES before a function builds it for wider vectors as well, the version
// chosen at load time where the processor has them. Only for loops whose result is the same to
// the bit at any width: element by element, or reductions that do not depend on the order.
// The choice runs while the library loads, before a sanitizer's runtime is ready for it
// (ThreadSanitizer's with GCC, AddressSanitizer's with Clang), and crashes the program, so
// sanitizer builds have one version.

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define DUVE_SANITIZED_BUILD
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DUVE_SANITIZED_BUILD
#endif
#endif
#if defined(DUVE_SANITIZED_BUILD)
#define DUVE_WIDER_VECTOR_CLONES
#else
#define DUVE_WIDER_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
