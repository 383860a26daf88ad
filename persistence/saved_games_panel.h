#pragma once
// The saved-games chooser (Panel_SavedGames, "Select saved game"): at most five saves, no
// new save offered, a delete button on each row behind a confirmation. Choosing a row is
// answered and ignored. The game keeps one slot, so one row at the most is filled.
#include <array>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

namespace ui {
class MessageBox;
}

class SavedGamesPanel : public eng::Component {
  IM_COMPONENT(SavedGamesPanel)
 public:
  static constexpr int kShown = 5;
  static constexpr const char* kTitle = "Select saved game";

  // Set with the scene.
  std::array<eng::ObjRef, kShown> rows;  // SavedGame_<n>, with Label_SaveInfo and Bn_DeleteSavedGame_<n>
  eng::ObjRef spinner;
  eng::CompRef<eng::Label> message;
  eng::CompRef<ui::MessageBox> confirm;

  void Refresh();
  void AskDelete(int row);
  void OnSavedGameSelected(int) {}

  // "Level 12 · 1,234 · 2026-12-24 10:00:00" for a cloud-save text and its time.
  static std::string Describe(const std::string& text, long long writtenAt);

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("Refresh", &SavedGamesPanel::Refresh),
                                     eng::Msg("AskDelete", &SavedGamesPanel::AskDelete)};
    return &t;
  }
  bool Switchable() const override { return false; }
};
