#pragma once
#include <memory>

#include "platform/audio.h"

namespace eng {
// Sound through an SDL audio device and our own mixer; null when no audio device opens
// (the game then goes on silently).
std::unique_ptr<AudioOut> OpenMixerAudio();
}  // namespace eng
