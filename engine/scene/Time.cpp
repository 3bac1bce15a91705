/*
 * Reads and adjusts the clock of whichever engine is current, fetching it anew on each call, so no
 * reference to a clock is kept here. The real-time reading bypasses that clock and measures from a
 * process-wide start point.
 */
#include "engine/scene/Time.h"

#include <chrono>

#include "engine/scene/Engine.h"

namespace cw::Time {
namespace {
Clock& C() {
    return Engine::Current().GetClock();
}
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

float Now() {
    return static_cast<float>(C().time);
}
double NowPrecise() {
    return C().time;
}
float Delta() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float UnscaledDelta() {
    return C().unscaledDeltaTime;
}
float UnscaledNow() {
    return static_cast<float>(C().unscaledTime);
}
float FixedDelta() {
    return C().fixedDeltaTime;
}
void SetFixedDelta(float seconds) {
    // Zero, negative and NaN steps fail this test and leave the previous length in force.
    if (seconds > 0) C().fixedDeltaTime = seconds;
}
float Scale() {
    return C().timeScale;
}
void SetScale(float scale) {
    C().timeScale = scale < 0 ? 0 : scale;
}
uint64_t FrameCount() {
    return C().frameCount;
}
double RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

}  // namespace cw::Time
