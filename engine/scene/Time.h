#pragma once
// Game time of the current engine. Times are seconds of scaled game time.

#include <cstdint>

namespace cw {

struct Clock {
    double time = 0;  // scaled game time at the start of this frame
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;  // scaled frame time
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;  // physics step
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not simulated in one go
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

namespace Time {
/// Game time in seconds at the start of this frame.
float Now();
/// Game time in double precision.
double NowPrecise();
/// Scaled time of this frame (the physics step inside FixedUpdate).
float Delta();
float UnscaledDelta();
float UnscaledNow();
/// The physics step length.
float FixedDelta();
void SetFixedDelta(float seconds);
/// Scale of game time (0 pauses).
float Scale();
void SetScale(float scale);
/// Frames begun since start.
uint64_t FrameCount();
/// Time since the process started, in real seconds.
double RealtimeSinceStartup();
}  // namespace Time

}  // namespace cw
