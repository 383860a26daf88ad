#pragma once
#include <string>

#include "platform/component.h"

namespace eng {

// Scene loader: sits switched off on an object until another component switches it on,
// then loads the scene named in _sceneName (once).
class PreLoading : public Component {
  IM_COMPONENT(PreLoading)
 public:
  PreLoading() { SetEnabled(false); }
  explicit PreLoading(std::string scene) : _sceneName(std::move(scene)) { SetEnabled(false); }
  std::string _sceneName;
  void OnEnable() override;

 private:
  bool _loading = false;
};

}  // namespace eng
