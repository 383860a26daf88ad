#pragma once
namespace eng {
class World;
}

// The scene "GameDataSave": the "GameDataScene" object, the lobby with a button for each
// panel and Bn_GoLobby, the two panels (Panel_SystemOld, Panel_SystemNew) parked off screen,
// and the loader "PreLoading" back to "Main". The buttons click with the scene's sound list,
// which the caller adds.
void BuildGameDataSaveScene(eng::World& w);
