#pragma once
namespace eng {
class GameObject;
class World;
}  // namespace eng

// The web backup's screens inside the scene's web backup panel: the buttons to the backup
// panel "Panel_DataSave" and the restore panel "Panel_DataLoad" with their inputs and
// status lines, and over everything the confirmation "Panel_ReadHeaderInfo", the message
// box "Panel_Message" and the loading panel "Panel_Loading"; and the object
// "GameDataWebMgr" with the controller, the web client and the document manager.
void BuildWebBackupScreens(eng::World& w, eng::GameObject* webPanel);
