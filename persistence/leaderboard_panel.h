#pragma once
// The boards screen (Panel_Leaderboards): a tab per board, the top rows, and the player's
// own row with the two rows on each side of it when the player is below the top. It asks
// the server whenever it is shown or refreshed, shows the kit's spinner meanwhile, and on a
// failure a message with a retry, never an empty board that looks final.
#include <array>
#include <vector>

#include "persistence/play_service_client.h"
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

class LeaderboardPanel : public eng::Component {
  IM_COMPONENT(LeaderboardPanel)
 public:
  static constexpr int kBoards = 6, kTopRows = 20, kNearRows = 5;

  // Set with the scene.
  std::array<eng::ObjRef, kTopRows> rows;    // LeaderboardRow_1 ... _20
  std::array<eng::ObjRef, kNearRows> near;   // the own row in the middle: LeaderboardRow_Me
  eng::ObjRef nearGroup, spinner, retry;
  eng::CompRef<eng::Label> message;

  int board() const { return board_; }
  // The identifier of board i: 0 the level, 1 to 5 the conquest boards of index 0 to 4.
  static std::string BoardId(int index);

  void ShowBoard(int index);
  void Refresh();
  void Retry() { Refresh(); }

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("Refresh", &LeaderboardPanel::Refresh),
                                     eng::Msg("Retry", &LeaderboardPanel::Retry),
                                     eng::Msg("ShowBoard", &LeaderboardPanel::ShowBoard)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  void Clear();
  void Fill(const play::Reply& reply);
  void Fail(const std::string& text);
  int board_ = 0;
  int asked_ = 0;  // answers to older requests are dropped
};

// Fills a row's three labels (and its mark for the player's own row); a row with no data
// is hidden.
void FillBoardRow(eng::GameObject* row, const play::BoardRow* data, bool own);
