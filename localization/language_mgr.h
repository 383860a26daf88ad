#pragma once
// Fills the text widget of its own object from the language table.
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

class LanguageMgr : public eng::Component {
  IM_COMPONENT(LanguageMgr)
 public:
  LanguageMgr() = default;
  explicit LanguageMgr(std::string textId) : _textId(std::move(textId)) {}
  ~LanguageMgr() override;

  std::string _textId;  // set per label with the scene
  eng::CompRef<eng::Label> _uiLabel;

  void Start() override;
  void OnDestroy() override;
  void ChangeLanguage();

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("ChangeLanguage", &LanguageMgr::ChangeLanguage)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  void Unsubscribe();
  // A copied label subscribes on its own start; it must not carry the original's token.
  struct Subscription {
    eng::Notification::Token token = 0;
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }
  } _subscription;
};
