#pragma once
// The play services in a scene: the GpgsMgr object and the screens it opens (sign-in, the
// boards, the achievements, the saved-games chooser), each on the panel stack.
namespace eng {
class World;
}
class GpgsMgr;

GpgsMgr* BuildPlayServices(eng::World& w);
