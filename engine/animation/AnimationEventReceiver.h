#pragma once
// What a component implements to receive animation events: the animator of its object
// offers every event to each receiver there (enabled or not, as long as the object is
// active), by name, with the event's arguments.
//
//   class Swing : public Component, public AnimationEventReceiver {
//       bool OnAnimationEvent(std::string_view name, const AnimationEventArgs&) override {
//           if (name == "On_Hit") { On_Hit(); return true; }
//           return false;
//       }
//   };

#include <string_view>

namespace cw {

class Animator;
struct AnimationEvent;

/// The arguments of one animation event call.
struct AnimationEventArgs {
    std::string_view stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    std::string_view stateName;  // the state whose clip holds the event
    int layer = 0;
    Animator* animator = nullptr;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Handles the event `name`; true when this receiver knows it.
    virtual bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) = 0;
};

}  // namespace cw
