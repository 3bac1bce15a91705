#pragma once
// An animation controller asset: parameters and layers of states. Build one in code (the
// Add functions return references to fill in), check it with Validate, and share it
// between animators as a shared pointer to const; each Animator keeps its own parameter
// values and playback state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorParameter.h"

namespace cw {

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /// Adds a float parameter.
    AnimatorController& AddFloat(std::string parameter, float defaultValue = 0);
    /// Adds an int parameter.
    AnimatorController& AddInt(std::string parameter, int defaultValue = 0);
    /// Adds a bool parameter.
    AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
    /// Adds a trigger.
    AnimatorController& AddTrigger(std::string parameter);
    /// Adds a layer (the first one is the base layer, whose weight is 1).
    AnimatorLayer& AddLayer(std::string layerName, float defaultWeight = 1);

    /// Index of the parameter named `parameter`, or -1.
    int FindParameter(std::string_view parameter) const;
    /// Index of the layer named `layerName`, or -1.
    int FindLayer(std::string_view layerName) const;

    /// Problems that would make parts of the controller do nothing: duplicate names,
    /// transitions to unknown states, conditions on unknown parameters or of the wrong kind,
    /// speed parameters that are not floats, events outside their clip. Empty when sound.
    std::vector<std::string> Validate() const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace cw
