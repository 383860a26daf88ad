#pragma once
// Small living touches the shell adds to the folders' screens, with the field's behaviours
// (which those folders do not reach): a coin spinning on the cloud save's loading veil and
// the mini game's two monsters waiting beside its start button, walking and striking in turn.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace shell {

// A coin above the middle of `parent`, spinning (AutoRotateObj) and drawn edge-on as it turns.
eng::GameObject* AddSpinningCoin(eng::World& w, eng::GameObject* parent, float y);
// Two monsters left and right of the mini game's start button (RandomAnimation): they wait
// while the button shows and leave with it when a bout starts.
void AddWaitingMonsters(eng::World& w);

}  // namespace shell
