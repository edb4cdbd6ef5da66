#include "helpfile/chunk_masks.h"

#if defined(__SSE2__)
// The C library's header is C: clang in C++ mode does not know its _Bool.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif

namespace qx::helpfile {

#if defined(__SSE2__)
// From what the C library found out at start (the compiler's own check would ask the
// processor again, and every such question is slow under a hypervisor).
bool HasAvx2() {
  static const bool has = CPU_FEATURE_ACTIVE(AVX2);
  return has;
}
#endif

}  // namespace qx::helpfile
