// The stand-in coverage map of the AFL build (see fork_point.h). Data
// only: a file without code is not instrumented, so it can define what
// every instrumented object only declares.
#include <cstddef>

namespace fuzz {
// Pages never touched cost nothing; the fuzzer's map must fit.
extern const size_t kStandInMapSize = size_t{16} << 20;
alignas(4096) unsigned char standInMap[kStandInMapSize];
}

// The instrumentation keeps its map pointer here; initialised, it is set
// before any code runs.
extern "C" unsigned char* __afl_global_area_ptr;
unsigned char* __afl_global_area_ptr = fuzz::standInMap;
