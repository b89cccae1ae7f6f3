// The benchmarks keep freed memory as the program does, so that they time what its user waits for.
#include "platform/core/freed_memory.h"

namespace {

const bool kKeptAsTheProgramDoes = (KeepFreedMemoryForReuse(), true);

}  // namespace
