#include "game/core/ProbabilityUtils.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace cw::ProbabilityUtils {

int ChoiceForDraw(const std::vector<float>& probabilities, float r) {
    if (probabilities.empty()) return -1;
    std::vector<float> sums(probabilities.size());
    float running = 0;
    for (size_t i = 0; i < probabilities.size(); ++i) sums[i] = running += probabilities[i];
    // Binary search as the sums rise; an exact hit takes the index found by the search.
    size_t lo = 0, hi = sums.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (sums[mid] == r) return static_cast<int>(mid);
        if (sums[mid] < r)
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<int>(std::min(lo, sums.size() - 1));
}

int RandomChoiceFollowingDistribution(const std::vector<float>& probabilities) {
    if (probabilities.empty()) return -1;
    float total = 0;
    for (float p : probabilities) total += p;
    // Random::Range(float) includes both ends.
    return ChoiceForDraw(probabilities, Random::Range(0.0f, total));
}

}  // namespace cw::ProbabilityUtils
