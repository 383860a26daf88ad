/*
 * Loads one board at a time from the server into row objects that were built with the scene.
 * ShowBoard picks the board and calls Refresh, which clears the screen, sends the request through
 * GpgsMgr and ends in Fill or Fail. The counter asked_ ties an answer to its request, so an
 * overtaken answer leaves the rows alone.
 */
#include "persistence/leaderboard_panel.h"

#include "core/number_text.h"
#include "persistence/gpgs_mgr.h"
#include "persistence/play_texts.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace {

void SetText(eng::GameObject* row, const char* child, const std::string& text) {
  if (eng::GameObject* o = row->FindChild(child))
    if (eng::Label* l = o->GetComponent<eng::Label>()) l->text = text;
}

}  // namespace

void FillBoardRow(eng::GameObject* row, const play::BoardRow* data, bool own) {
  if (!row) return;
  row->SetActive(data != nullptr);
  if (!data) return;
  SetText(row, "Label_Rank", std::to_string(data->rank));
  SetText(row, "Label_PlayerName", data->name);
  SetText(row, "Label_Score", GroupedText(data->score));
  if (eng::GameObject* mark = row->FindChild("Mark")) mark->SetActive(own);
}

std::string LeaderboardPanel::BoardId(int index) {
  GpgsMgr* mgr = GpgsMgr::_gpgsMgr.get();
  if (!mgr) return "";
  // Boards 1 to 5 read places 0 to 4: index 3 gives (3 - 1) % 5 = 2.
  return index == 0 ? mgr->_lbHighestLevelName : mgr->_lbConquestRankName[(index - 1) % 5];
}

void LeaderboardPanel::ShowBoard(int index) {
  if (index < 0 || index >= kBoards) return;
  board_ = index;
  Refresh();
}

void LeaderboardPanel::Clear() {
  for (eng::ObjRef& r : rows) FillBoardRow(r.get(), nullptr, false);
  for (eng::ObjRef& r : near) FillBoardRow(r.get(), nullptr, false);
  if (eng::GameObject* g = nearGroup.get()) g->SetActive(false);
  if (eng::GameObject* r = retry.get()) r->SetActive(false);
  if (eng::Label* m = message.get()) m->text.clear();
}

void LeaderboardPanel::Refresh() {
  Clear();
  GpgsMgr* mgr = GpgsMgr::_gpgsMgr.get();
  if (!mgr || !mgr->IsSignedIn()) return Fail(play::T(play::kNotSignedIn));
  if (eng::GameObject* s = spinner.get()) s->SetActive(true);
  // Captured by value: after two quick taps the first answer carries 1, finds asked_ at 2 and is
  // dropped.
  const int asked = ++asked_;
  eng::CompRef<LeaderboardPanel> self(this);
  mgr->Exchange("board", {{"token", mgr->Token()}, {"board", BoardId(board_)}}, [self, asked](const play::Reply& r) {
    LeaderboardPanel* p = self.get();
    if (!p || asked != p->asked_) return;
    if (eng::GameObject* s = p->spinner.get()) s->SetActive(false);
    if (r.status != play::Status::kSuccess) {
      eng::Log(std::string("Play services: the board did not load: ") + play::StatusName(r.status));
      return p->Fail(play::T(play::kBoardFailed));
    }
    p->Fill(r);
  });
}

void LeaderboardPanel::Fail(const std::string& text) {
  // Clear leaves the spinner alone, so it is hidden here too: on the signed-out path one from an
  // earlier request may still be turning.
  if (eng::GameObject* s = spinner.get()) s->SetActive(false);
  if (eng::Label* m = message.get()) m->text = text;
  if (eng::GameObject* r = retry.get()) r->SetActive(true);
}

void LeaderboardPanel::Fill(const play::Reply& reply) {
  const GpgsMgr* mgr = GpgsMgr::_gpgsMgr.get();
  const std::string me = mgr ? mgr->PlayerName() : "";
  size_t shown = 0;
  for (const std::string& text : reply.top) {
    play::BoardRow row;
    // The place advances only for a row that parses, so a malformed one leaves no gap.
    if (shown >= rows.size() || !play::ParseRow(text, &row)) continue;
    FillBoardRow(rows[shown++].get(), &row, row.name == me);
  }
  if (shown == 0) {
    if (eng::Label* m = message.get()) m->text = play::T(play::kNoScores);
  }
  // Below the top: the player's row in the middle of its neighbours.
  const long long own = reply.Long("rank");
  // A missing rank reads as 0, so a player without a score stops here as well.
  if (own <= kTopRows || reply.near.empty()) return;
  if (eng::GameObject* g = nearGroup.get()) g->SetActive(true);
  for (const std::string& text : reply.near) {
    play::BoardRow row;
    if (!play::ParseRow(text, &row)) continue;
    // A neighbour within the top is shown there already.
    const long long slot = row.rank - own + kNearRows / 2;
    // With own at 57, rank 55 lands in slot 0, 57 in slot 2 and 59 in slot 4. With own at 21,
    // ranks 19 and 20 are skipped and their slots stay hidden.
    if (row.rank > kTopRows && slot >= 0 && slot < kNearRows) FillBoardRow(near[slot].get(), &row, row.rank == own);
  }
}
