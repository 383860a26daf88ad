#pragma once
// The options panel's sign-in badge: the player's name while signed in to the play services
// (else "Not signed in"), and of the two buttons beside it the one that applies: sign in or
// sign out.
#include "platform/component.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

namespace shell {

class PlayBadge : public eng::Component {
  IM_COMPONENT(PlayBadge)
 public:
  eng::CompRef<eng::Label> name;
  eng::ObjRef signIn, signOut;

  ~PlayBadge() override;
  void Start() override;
  void OnDestroy() override;
  void Show();
  bool Switchable() const override { return false; }

 private:
  void Unsubscribe();
  // A copy subscribes on its own start.
  struct Subscription {
    eng::Notification::Token token = 0;
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }
  } subscription_;
};

}  // namespace shell
