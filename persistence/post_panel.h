#pragma once
namespace eng {
class World;
}

// The mailbox of the game scene: the opener "Bn_OpenPostPanel" with its indicator
// "PostIcon" on the field, the panel "Panel_Post" with its list of entries (copies of the
// template "PostItem", named "PostItem_" and the post's number) and its closer
// "Bn_ClosePostPanel", and the managers "PostMgr" and "LoadDataFromWeb" outside it.
void BuildPostPanel(eng::World& w);
