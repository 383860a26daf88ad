#pragma once
// A component that writes each hook it receives into a journal as "<object>.<Hook>", and
// can react to a hook (to destroy, activate or copy something at that exact moment).
// Per-frame and per-step hooks are counted rather than written, unless noteFrames is set.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/widgets/box_trigger.h"

namespace imtest {

using Journal = std::vector<std::string>;

class HookProbe : public eng::Component {
  IM_COMPONENT(HookProbe)
 public:
  explicit HookProbe(Journal* j = nullptr, std::string label = {})
      : journal(j), label_(std::move(label)) {}

  Journal* journal;
  bool noteFrames = false;
  std::function<void(HookProbe&, std::string_view hook)> react;
  int updates = 0;
  int fixedUpdates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (noteFrames) Note("Update");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (noteFrames) Note("FixedUpdate");
  }
  void OnTriggerEnter2D(eng::BoxTrigger2D* other) override {
    Note("Enter:" + (other ? other->gameObject()->name : std::string("?")));
  }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook) {
    if (journal) journal->push_back(Who() + "." + hook);
    if (react) react(*this, hook);
  }
  std::string Who() const {
    return label_.empty() ? (gameObject() ? gameObject()->name : "?") : label_;
  }
  std::string label_;
};

}  // namespace imtest
