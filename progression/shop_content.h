#pragma once
// Scene content of the shop's free rubies.
namespace eng {
class World;
}

// Main scene: the "ShopMgr" object. The video manager comes with the start-up scene; when a
// run opens the main scene without it, one is made here and survives like that one.
void BuildShopAndVideo(eng::World& w);
