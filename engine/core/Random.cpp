#include "engine/core/Random.h"

namespace cw {

RandomStream& Random::Global() {
    // Seeded with 0 until someone calls InitState, so an unseeded run is still repeatable.
    static RandomStream stream(0);
    return stream;
}

}  // namespace cw
