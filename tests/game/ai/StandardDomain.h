/*
 * Supplies ready-made scripted actions whose facts use the game's own HelpStrings keys, so a key
 * reworded there follows through here. The actions link up through those facts: one action's
 * second fact can be another's first. Each call builds new action objects, so tests share no
 * action state through this list.
 */
#pragma once
// The facts of the six creature actions and three goals, as scripted stand-ins.

#include "game/ai/HelpStrings.h"
#include "tests/game/ai/BrainFixture.h"

namespace cw::test {

inline const std::string kDead(HelpStrings::AI::IS_PLAYER_DEAD);
inline const std::string kSight(HelpStrings::AI::IS_PLAYER_IN_SIGHT);
inline const std::string kCanAttack(HelpStrings::AI::CAN_ATTACK_PLAYER);
inline const std::string kNextToFood(HelpStrings::AI::NEXT_TO_FOOD);
inline const std::string kHungry(HelpStrings::AI::IS_HUNGRY);

inline std::vector<std::shared_ptr<Action>> ScriptedStandardActions() {
    using R = ET::ActionRepeatType;
    // Chase leads to the fact Attack starts from (kCanAttack true), and FindFood to the one Eat
    // starts from (kNextToFood true).
    return {
        std::make_shared<ScriptedAction>("Chase", 1, Fact(kSight, true), Fact(kCanAttack, true)),
        std::make_shared<ScriptedAction>("Attack", 10, Fact(kCanAttack, true), Fact(kDead, true)),
        std::make_shared<ScriptedAction>("Flee", 12, Fact(kSight, true), Fact(kSight, false), true),
        std::make_shared<ScriptedAction>("FindFood", 8, Fact(kHungry, true), Fact(kNextToFood, true), true),
        std::make_shared<ScriptedAction>("Eat", 8, Fact(kNextToFood, true), Fact(kHungry, false), true),
        std::make_shared<ScriptedAction>("Patrol", 0, StateData(), StateData(), true, R::Repetitive),
    };
}

}  // namespace cw::test
