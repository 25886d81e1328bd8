// The geometry cost of one frame: the whole tube streamed into a null sink.
#include <benchmark/benchmark.h>

#include "null_sink.h"

namespace {

void BM_TubeFrame(benchmark::State& state) {
    NullSink sink;
    int frame = 0;
    TubeShape shape = bench_shape(0);
    shape.wobble_enabled = static_cast<int>(state.range(0));
    for (auto _ : state) {
        shape.phase = bench_shape(frame++).phase;
        stream_tube(shape, sink);
    }
    state.SetLabel(shape.wobble_enabled ? "wobble on" : "wobble off");
}
BENCHMARK(BM_TubeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
