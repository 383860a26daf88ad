#pragma once
// The first-run dialogue: seven lines in the device language, typed one character at a time;
// the player moves on with the next button, and after the last line the game begins.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {
class SoundDataAssetLink;
class TypeWriterEffect;
}  // namespace eng

class IntroMgr : public eng::Component {
  IM_COMPONENT(IntroMgr)
 public:
  // Set with the scene.
  eng::ObjRef _preLoading;    // carries the loader to the main scene
  eng::ObjRef _messageGroup;  // the dialogue box
  eng::ObjRef _dialogNextBn;  // the next button

  std::vector<std::string> _dialogText;  // the seven lines, filled at start
  eng::CompRef<eng::TypeWriterEffect> _typeWriter;
  eng::CompRef<eng::SoundDataAssetLink> _soundDataAssetLink;
  bool _next = false;

  void Start() override;
  // The next button: the line on screen has been read.
  void NextMessage();
  eng::Routine Dialogue();

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("NextMessage", &IntroMgr::NextMessage)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  void StartMusic();
};
