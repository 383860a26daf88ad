/*
 * Builds a hidden notice line and, each frame, shows or hides it according to whether the store
 * still has writes pending, with a timed retry in between.
 */
#include "core/store_notice.h"

#include "core/texts.h"

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/pref_store.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/scene_objects.h"

using namespace eng;

namespace {
constexpr int kNoticeText = 129;  // not saved yet: the save file cannot be written
}  // namespace

// The component sits on the holder, not on the line it switches: Show looks the line up as a child
// by kLabelName.
StoreNotice* StoreNotice::Build(World& w, GameObject* parent, float localY) {
  GameObject* holder = eng::CreateObject(w, kObjectName, parent);
  GameObject* line = eng::CreateObject(w, kLabelName, holder);
  line->localPosition = {0, localY, 0};
  line->size = {470, 34};
  auto* plate = line->AddComponent<Image>(ColorF{0.09f, 0.06f, 0.05f, 0.86f});
  plate->radius = 17;
  auto* label = line->AddComponent<Label>(Text(kNoticeText), 19,
                                          ColorF{1.0f, 0.84f, 0.55f, 1});
  label->shadow = false;
  line->SetActive(false);
  return holder->AddComponent<StoreNotice>();
}

void StoreNotice::Start() { Show(Prefs().WritesPending()); }

void StoreNotice::Update() {
  PrefStore& prefs = Prefs();
  if (prefs.WritesPending()) {
    sinceRetry_ += DeltaTime();
    if (sinceRetry_ >= kRetrySeconds) {
      sinceRetry_ = 0;
      prefs.RetryPendingWrites();
    }
  } else {
    // A later failure then waits a full kRetrySeconds before its first retry.
    sinceRetry_ = 0;
  }
  // Asked again after the retry, so a successful one hides the notice in the same frame.
  Show(prefs.WritesPending());
}

void StoreNotice::Show(bool on) {
  GameObject* line = gameObject()->FindChild(kLabelName);
  if (line && line->activeSelf() != on) line->SetActive(on);
}
