// Streams N frames of the tube into a null sink, for counting instructions under
// callgrind: the difference between two frame counts is the cost of the frames alone.
//   tube_frames N
#include <cstdlib>

#include "null_sink.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    NullSink sink;
    for (int frame = 0; frame < frames; ++frame) {
        stream_tube(bench_shape(frame), sink);
    }
    return 0;
}
