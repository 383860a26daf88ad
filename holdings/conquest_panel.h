#pragma once
// The conquest panel's own content: the template country row and the help card.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace holdings {

// The inactive template row "ConquestSlot" under the list: name, information, score, the
// ruby mark of a locked country, five hero figures and the conquer button.
eng::GameObject* BuildConquestSlot(eng::World& w, eng::GameObject* list);
// The inactive help card "Panel_ConquestHelp" over the list, and the help button in the
// panel's title tab that asks mgr to show it.
eng::GameObject* BuildConquestHelp(eng::World& w, eng::GameObject* panel, eng::GameObject* header,
                                   eng::GameObject* mgr);

}  // namespace holdings
