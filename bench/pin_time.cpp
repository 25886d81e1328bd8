// Preloaded into the demo and the floor so both seed from the same calendar second and
// show the same knot. Only time() is replaced: every other clock runs untouched, so the
// programs measured pay nothing for the pinning.
//   LD_PRELOAD=libpin_time.so PIN_TIME=1767225660 ombrivel4k
#include <cstdlib>
#include <ctime>

extern "C" std::time_t time(std::time_t* out) {
    const char* pinned = std::getenv("PIN_TIME");
    const std::time_t value = pinned != nullptr ? std::strtoll(pinned, nullptr, 10) : 0;
    if (out != nullptr) {
        *out = value;
    }
    return value;
}
