#pragma once
// Weighted random choices, shared by loot tables and the world's detail spawner.

#include <vector>

namespace cw {

class RandomStream;

namespace ProbabilityUtils {

/// A random index into `probabilities`, each weighted by its value: a draw r from
/// [0, total] (both ends included) located among the running sums; an exact match picks that
/// index, otherwise the first sum greater than r. Zero weights are chosen only when r lands
/// exactly on their sum. An empty list answers -1 (callers check for entries first).
int RandomChoiceFollowingDistribution(const std::vector<float>& probabilities);
/// The same with the draw `r` given (for callers with their own generator, and for tests).
int ChoiceForDraw(const std::vector<float>& probabilities, float r);

}  // namespace ProbabilityUtils
}  // namespace cw
