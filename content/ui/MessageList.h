#pragma once
// The level's on-screen message list: one canvas with the message displayer near the top of
// the screen, its lines cloned from the template "Message Line" (a rich-text label). What the
// game tells the player ("Picked up ...", "Gathered ...") appears there and fades.

namespace cw {

class Engine;
class Scene;

inline constexpr const char* kMessageLineTemplate = "Message Line";

/// Registers the line template with `engine` (again: replaces it).
void RegisterMessageLineTemplate(Engine& engine);
/// Builds the list into `scene` (once: a scene that has one keeps it).
void BuildMessageList(Scene& scene);

}  // namespace cw
