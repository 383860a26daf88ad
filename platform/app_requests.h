#pragma once
// What the game asks of the program around it, and how it was started, for code that needs
// that and nothing else of the current world (the world's platform facts and requests).
namespace eng {

void Quit();  // the front end ends after this frame (World::Quit)
bool QuitRequested();
void KeepScreenOn(bool on);  // the screen saver stays off while on (World::keepScreenOn)
bool DeveloperPanel();       // started with --cheats: scenes add their developer panels

}  // namespace eng
