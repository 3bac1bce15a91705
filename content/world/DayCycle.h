#pragma once
// The level's clock: the curves and colour ramps of a dawn, a bright day, a warm dusk and a
// dark blue night that still shows the ground's shapes; the clock on the level's sun and
// moon; lamps by the spawn that light at dusk; the `time T` command and the snapshot
// fields "time_of_day" and "day_state".

#include <string>

namespace cw {

class CommandRegistry;
class Scene;
class SceneObject;
class TimeOfDay;
struct InstallContext;

/// Fills the clock's curves and ramps with the level's day.
void ConfigureDayCycle(TimeOfDay& clock);
/// Adds the clock to the scene's "Sun" and "Moon" (nothing without both); returns it or null.
TimeOfDay* BuildDayCycle(Scene& scene);
/// A lamp post at `feet`: a pole, a glowing head with a point light, lit by night.
SceneObject& BuildLampPost(Scene& scene, const std::string& name, float x, float y, float z);

/// "time_of_day": the normalised time; empty without a clock.
std::string TimeOfDaySnapshot();
/// "day_state": "Day" or "Night" (quoted); empty without a clock.
std::string DayStateSnapshot();
/// `time T`: sets the normalised time of day.
void AddTimeCommands(CommandRegistry& commands);

/// The level part, the command and the snapshot fields.
void InstallDayCycle(InstallContext& context);

}  // namespace cw
