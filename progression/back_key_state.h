#pragma once
// The back key's manager keeps the name of the screen that is showing; the panels here tell
// it by the names of its state setters. Without one in the scene the message only logs.
#include "platform/message.h"
#include "platform/world.h"

inline void SendBackKeyState(const char* setter) { eng::SendMessage(eng::W().Find("BackKeyMgr"), setter); }
