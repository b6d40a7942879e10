#pragma once
// The width of the vector code the hot loops run: the SSE2 every x86-64 processor has, or AVX2
// where the processor offers it. Every path performs the same float operations in the same order
// on each lane, so they all render the same bits; only the speed differs.
#include <cstdint>
#include <string_view>

namespace drevolt {

enum class VectorPath : uint8_t { kSse2, kAvx2 };

// The widest path this processor runs; asked once, then remembered. Any thread.
VectorPath fastest_vector_path();
bool vector_path_supported(VectorPath path);
// `path` where the processor runs it, else SSE2: what a block asked for `path` actually runs.
VectorPath supported_or_sse2(VectorPath path);
std::string_view vector_path_name(VectorPath path);

}  // namespace drevolt
