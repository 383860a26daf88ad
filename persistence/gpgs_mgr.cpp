/*
 * Talks to the game server for sign-in, score boards and one saved-game slot. An operation puts
 * its fields in a map, hands them to Exchange, and goes on in a callback that gets the
 * play::Reply. The session lives in token_, player_ and confirmed_, with token and name also
 * stored so that Start can restore it. cloudSlot_ holds the last known content of the slot, while
 * the stored kSlotVersionKey is the version from which this device's next save starts. Results
 * leave as SignInChange, as "Refresh" to panels, or as messages to the save screen.
 */
#include "persistence/gpgs_mgr.h"

#include "core/save_keys.h"
#include "core/texts.h"
#include "persistence/name_string_check.h"
#include "persistence/play_texts.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/settings.h"
#include "ui/panel_stack.h"

eng::CompRef<GpgsMgr> GpgsMgr::_gpgsMgr;
// Raised when the session begins and when it is forgotten. It carries no value, so listeners have
// to ask for the state, which is set before each Raise.
eng::Notification GpgsMgr::SignInChange;

namespace {

// The identifiers of the six boards: the settings, else the names of the game's table.
constexpr const char* kDefaultConquest[5] = {"leaderboard_conquest_of_olis", "leaderboard_conquest_of_ellond",
                                             "leaderboard_conquest_of_lothlonde", "leaderboard_conquest_of_einaland",
                                             "leaderboard_conquest_of_gondolien"};

void Show(const eng::ObjRef& o, bool on) {
  if (eng::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

const eng::MessageTable* GpgsMgr::Messages() const {
  // OverwriteCloud and DeleteSavedGame are not in the table, so they can be reached by a direct
  // call but not by a message.
  static const eng::MessageTable t{
      eng::Msg("SignIn", &GpgsMgr::SignIn),
      eng::Msg("SignInGo", &GpgsMgr::SignInGo),
      eng::Msg("SignInCancel", &GpgsMgr::SignInCancel),
      eng::Msg("SignOut", &GpgsMgr::SignOut),
      eng::Msg("ShowLeaderboardUI", &GpgsMgr::ShowLeaderboardUI),
      eng::Msg("submitHighScore", &GpgsMgr::submitHighScore),
      eng::Msg("submitConquestScore", &GpgsMgr::submitConquestScore),
      eng::Msg("ShowAchievementUI", &GpgsMgr::ShowAchievementUI),
      eng::Msg("UnlockAchievementA", &GpgsMgr::UnlockAchievementA),
      eng::Msg("UnlockAchievementB", &GpgsMgr::UnlockAchievementB),
      eng::Msg("IncrementAchievement", &GpgsMgr::IncrementAchievement),
      eng::Msg("ReportTime", &GpgsMgr::ReportTime),
      eng::Msg("SaveToCloud", &GpgsMgr::SaveToCloud),
      eng::Msg("LoadFromCloud", &GpgsMgr::LoadFromCloud),
      eng::Msg("ShowSavedGameSelectUI", &GpgsMgr::ShowSavedGameSelectUI),
      eng::Msg("OnSavedGameSelected", &GpgsMgr::OnSavedGameSelected)};
  return &t;
}

void GpgsMgr::Awake() {
  _gpgsMgr = this;
  // Registered in Awake so that play::T has its texts before Start or a button can ask for one.
  play::RegisterTexts();
}

void GpgsMgr::OnDestroy() {
  if (_gpgsMgr.get() == this) _gpgsMgr = nullptr;
}

void GpgsMgr::Start() {
  const eng::Settings& s = eng::CurrentSettings();
  _lbHighestLevelName = s.Get("games.leaderboard_highest_level", "leaderboard_highest_level");
  const std::vector<std::string> conquest = s.GetList("games.leaderboard_conquest");
  for (size_t i = 0; i < 5; ++i) {
    // Each position falls back by itself: a list of two entries whose second is empty gives board
    // 0 from the settings and boards 1 to 4 from the defaults.
    _lbConquestRankName[i] = i < conquest.size() && !conquest[i].empty() ? conquest[i] : kDefaultConquest[i];
  }
  // The client's configuration: saved games on, its diagnostics in the log.
  eng::Log(play::Call::Configured() ? "Play services: game server " + play::Call::ServerUrl()
                                    : "Play services: no game server is set (games.server_url); signed out");
  SilentSignIn();
}

// The stored session signs the player in without asking, once the server confirms it.
void GpgsMgr::SilentSignIn() {
  token_ = eng::Prefs().GetString(kTokenKey, "");
  // The name is loaded even without a token, because it outlives a sign-out and SignIn offers it
  // in the name field.
  player_ = eng::Prefs().GetString(kPlayerKey, "");
  if (token_.empty() || !play::Call::Configured()) return;
  Exchange("session", {{"token", token_}}, [this](const play::Reply& r) {
    if (r.status == play::Status::kSuccess) {
      confirmed_ = true;
      player_ = r.Get("name");
      eng::Log("Play services: signed in as " + player_);
      SignInChange.Raise();
    } else {
      // The stored token is kept after an ordinary failure such as an unreachable server, so the
      // next start tries again. If the server rejects the session itself, ExchangeRoutine has
      // already forgotten it before this callback runs.
      eng::Log(std::string("Play services: silent sign-in failed: ") + play::StatusName(r.status));
    }
  });
}

// Without a server, done runs before this method returns; otherwise it runs from a routine, later.
// Callers therefore have to set their state before the call, as SignInGo does with signingIn_ and
// ReportScore with pending_.
void GpgsMgr::Exchange(const std::string& op, std::map<std::string, std::string> fields,
                       std::function<void(const play::Reply&)> done) {
  if (!play::Call::Configured()) {
    done(play::Reply{play::Status::kInternalError, {}, {}, {}});
    return;
  }
  StartRoutine(ExchangeRoutine(op, std::move(fields), std::move(done)));
}

// The arguments are held by value since the routine goes on over many frames, after the caller has
// returned.
eng::Routine GpgsMgr::ExchangeRoutine(std::string op, std::map<std::string, std::string> fields,
                                      std::function<void(const play::Reply&)> done) {
  play::Call call(op, fields);
  while (!call.Done(eng::DeltaTime())) co_await eng::WaitFrame{};
  const play::Reply reply = call.Result();
  // The server no longer knows the session (signed out elsewhere, or a new database).
  if (reply.status == play::Status::kAuthenticationError && !token_.empty() && fields.count("token")) {
    // Only exchanges that sent a token get here, so a rejected password in "signin" cannot end a
    // session. The session is forgotten before done runs, so the callback already sees the
    // signed-out state.
    eng::Log("Play services: the session has ended; signed out");
    ForgetSession();
  }
  done(reply);
}

// ---- signing in and out ----

void GpgsMgr::SignIn() {
  if (eng::GameObject* panel = _panelSignIn.get()) {
    ShowSignInMessage(play::Call::Configured() ? "" : play::T(play::kNoServer));
    Show(_signInSpinner, false);
    if (eng::TextInput* pw = _inputPlayerPw.get()) pw->text.clear();
    // Fills in the last account's name only when the field is empty, so a name the player has
    // typed is kept. The password, in contrast, is cleared each time the panel opens.
    if (eng::TextInput* name = _inputPlayerName.get(); name && name->text.empty()) name->text = player_;
    ui::PanelStack::Of(panel).Open(panel);
  }
}

void GpgsMgr::ShowSignInMessage(const std::string& text) {
  if (eng::Label* l = _labelSignInMessage.get()) l->text = text;
}

void GpgsMgr::SignInGo() {
  // A second tap while a request is out is ignored. The callback resets the flag first, whatever
  // the answer is.
  if (signingIn_) return;
  const std::string name = _inputPlayerName ? _inputPlayerName->text : "";
  const std::string pw = _inputPlayerPw ? _inputPlayerPw->text : "";
  if (!play::Call::Configured()) return ShowSignInMessage(play::T(play::kNoServer));
  if (!NameStringCheck(name) || !NameStringCheck(pw)) return ShowSignInMessage(Text(111));
  // Set only after the checks above: an early return with the flag already up would block later
  // attempts, as no callback would come to lower it.
  signingIn_ = true;
  ShowSignInMessage("");
  Show(_signInSpinner, true);
  Exchange("signin", {{"name", name}, {"password", pw}}, [this](const play::Reply& r) {
    signingIn_ = false;
    Show(_signInSpinner, false);
    const std::string result = r.Get("result");
    // A success without a token is of no use for later exchanges, so it is not taken as a sign-in
    // and falls through to the last branch. The refusals are told apart by the "result" field, not
    // by the status.
    if (r.status == play::Status::kSuccess && !r.Get("token").empty()) {
      SignedIn(r.Get("name"), r.Get("token"));
      if (eng::TextInput* in = _inputPlayerPw.get()) in->text.clear();
      if (eng::GameObject* panel = _panelSignIn.get()) ui::PanelStack::Of(panel).Close(panel);
    } else if (result == "wrong_password") {
      ShowSignInMessage(play::T(play::kWrongPassword));
    } else if (result == "wait") {
      ShowSignInMessage(play::T(play::kWait));
    } else if (result == "bad_name") {
      ShowSignInMessage(Text(111));
    } else {
      eng::Log(std::string("Play services: sign-in failed: ") + play::StatusName(r.status));
      ShowSignInMessage(play::T(play::kUnreachable));
    }
  });
}

void GpgsMgr::SignInCancel() {
  if (eng::TextInput* in = _inputPlayerPw.get()) in->text.clear();
  if (eng::GameObject* panel = _panelSignIn.get()) ui::PanelStack::Of(panel).Close(panel);
}

void GpgsMgr::SignedIn(const std::string& player, const std::string& token) {
  token_ = token;
  player_ = player;
  // The server has just issued this token, so no further check is needed. The two values stored
  // next are what SilentSignIn reads at the next start.
  confirmed_ = true;
  eng::Prefs().SetString(kTokenKey, token);
  eng::Prefs().SetString(kPlayerKey, player);
  // Another account's slot: this device has read none of its versions yet.
  eng::Prefs().SetInt(kSlotVersionKey, 0);
  eng::Log("Play services: signed in as " + player);
  SignInChange.Raise();
}

// player_ and its stored key are left alone, so the next sign-in panel can offer the name.
void GpgsMgr::ForgetSession() {
  token_.clear();
  confirmed_ = false;
  eng::Prefs().DeleteKey(kTokenKey);
  SignInChange.Raise();
}

void GpgsMgr::SignOut() {
  if (!token_.empty() && play::Call::Configured()) {
    // The answer changes nothing here: the device forgets the session either way.
    Exchange("signout", {{"token", token_}}, [](const play::Reply&) {});
  }
  // Has to follow the exchange: the field map has its own copy of the token by now, whereas
  // clearing token_ first would make the test above skip the request.
  ForgetSession();
  eng::Log("Play services: signed out");
}

// ---- boards and achievements ----

void GpgsMgr::ShowLeaderboardUI() {
  if (IsSignedIn()) submitHighScore();
  else SignIn();
}

void GpgsMgr::submitHighScore() {
  // A missing or unreadable level counts as 0 and is still reported, unlike the conquest counts,
  // which are sent only above 0.
  ReportScore(_lbHighestLevelName, keys::ParseLong(eng::Prefs().GetString(keys::kMyLevelLong, "")).value_or(0));
  submitConquestScore();
  // The screen opens at once; it reloads when the reports are answered.
  if (eng::GameObject* panel = _panelLeaderboards.get()) {
    if (!ui::PanelStack::Of(panel).IsOpen(panel)) ui::PanelStack::Of(panel).Open(panel);
    eng::SendMessage(panel, "Refresh");
  }
}

void GpgsMgr::submitConquestScore() {
  // The index ties three things together: the stored key's suffix, the count and the board's name.
  // Counts of 3, 0, 7, 0, 0 report to boards 0 and 2 only.
  for (size_t i = 0; i < 5; ++i) {
    const std::string key = keys::kConquestContryCount + std::to_string(i);
    const long long count = keys::ParseLong(eng::Prefs().GetString(key, "")).value_or(0);
    if (count > 0) ReportScore(_lbConquestRankName[i], count);
  }
}

void GpgsMgr::ReportScore(const std::string& leaderboard, long long score) {
  if (!IsSignedIn()) return SignIn();
  // Counted before the exchange so that an immediate answer cannot take the counter below zero.
  // With the level and two conquest counts sent together it rises to 3, and the boards reload at
  // the third answer; a failed report counts down as well.
  ++pending_;
  Exchange("score", {{"token", token_}, {"board", leaderboard}, {"score", std::to_string(score)}},
           [this, leaderboard](const play::Reply& r) {
             if (r.status != play::Status::kSuccess) {
               eng::Log("Play services: score for " + leaderboard + " not taken: " + play::StatusName(r.status) +
                        (r.Get("reason").empty() ? "" : " (" + r.Get("reason") + ")"));
             }
             if (--pending_ == 0) BoardsRefresh();
           });
}

void GpgsMgr::BoardsRefresh() {
  eng::GameObject* panel = _panelLeaderboards.get();
  // A closed board is not reloaded; submitHighScore refreshes it when it opens it.
  if (panel && ui::PanelStack::Of(panel).IsOpen(panel)) eng::SendMessage(panel, "Refresh");
}

void GpgsMgr::ShowAchievementUI() {
  if (!IsSignedIn()) return SignIn();
  if (eng::GameObject* panel = _panelPlayAchievements.get()) ui::PanelStack::Of(panel).Open(panel);
}

// Nothing in the game unlocks the service's achievements: these only ask for a sign-in.
void GpgsMgr::UnlockAchievementA() {
  if (!IsSignedIn()) SignIn();
}
void GpgsMgr::UnlockAchievementB() {
  if (!IsSignedIn()) SignIn();
}
void GpgsMgr::IncrementAchievement(int) {
  if (!IsSignedIn()) SignIn();
}

// ---- the saved-games slot ----

void GpgsMgr::SaveToCloud() {
  if (!IsSignedIn()) return SignIn();
  m_saving = true;
  eng::Log(std::string("Saving progress to the cloud... filename: ") + m_saveName);
  // The stored version is the last one this device read or wrote, 0 if there is none. The server
  // compares it with its own to notice a save from elsewhere. m_saveData has to be filled before
  // this call.
  WriteSlot(eng::Prefs().GetInt(kSlotVersionKey, 0));
}

void GpgsMgr::OverwriteCloud() {
  if (!IsSignedIn()) return SignIn();
  m_saving = true;
  eng::Log(std::string("Saving progress to the cloud over the newer save... filename: ") + m_saveName);
  // Starts from the version the conflict answer brought. If this device last read version 4 and
  // the cloud holds 6, SaveToCloud sends 4 and gets a conflict, SlotAnswered records 6, and this
  // call sends 6.
  WriteSlot(cloudSlot_.version);
}

void GpgsMgr::WriteSlot(long long fromVersion) {
  Exchange("slot_write", {{"token", token_}, {"version", std::to_string(fromVersion)}, {"data", m_saveData}},
           [this](const play::Reply& r) {
             if (r.status == play::Status::kSuccess) {
               // No read follows a successful write: the slot is put together from m_saveData and
               // the version and time in the reply.
               cloudSlot_ = Slot{true, m_saveData, r.Long("version"), r.Long("written_at")};
               eng::Prefs().SetInt(kSlotVersionKey, static_cast<int>(cloudSlot_.version));
               eng::Log(std::string("Game ") + m_saveName + " written");
               return TellSaveScreen("CloudSaved");
             }
             // The conflict updates cloudSlot_ but not kSlotVersionKey. A plain SaveToCloud would
             // thus run into the conflict again, and only OverwriteCloud or a fresh read moves
             // past it.
             if (r.status == play::Status::kConflict) {
               // Another installation saved since this device last read: nothing is
               // overwritten until the player chooses.
               SlotAnswered(r);
               eng::Log("Error saving game: " + std::string(play::StatusName(r.status)) + " (the cloud holds version " +
                        std::to_string(cloudSlot_.version) + ")");
               return TellSaveScreen("CloudConflict");
             }
             eng::Log(std::string("Error saving game: ") + play::StatusName(r.status));
             TellSaveScreen("CloudFailed", play::StatusName(r.status));
           });
}

void GpgsMgr::SlotAnswered(const play::Reply& r) {
  // Version 0 stands for an empty slot, so a reply with no save gives exists = false.
  cloudSlot_.exists = r.Long("version") > 0;
  cloudSlot_.data = r.Get("data");
  cloudSlot_.version = r.Long("version");
  cloudSlot_.writtenAt = r.Long("written_at");
}

void GpgsMgr::LoadFromCloud() {
  if (!IsSignedIn()) return SignIn();
  m_saving = false;
  eng::Log("Loading game progress from the cloud.");
  ReadSlot([this](bool ok) {
    // ReadSlot has already told the save screen about the failure, so a message here would be a
    // second one.
    if (!ok) return;
    eng::Log("SaveGameLoaded, success=SUCCESS");
    ProcessCloudData(cloudSlot_.data);
  });
}

void GpgsMgr::ReadSlot(std::function<void(bool ok)> done) {
  // When nobody is signed in, done is not called at all; the sign-in panel opens instead.
  if (!IsSignedIn()) return SignIn();
  Exchange("slot_read", {{"token", token_}}, [this, done](const play::Reply& r) {
    if (r.status != play::Status::kSuccess) {
      eng::Log(std::string("Error reading game: ") + play::StatusName(r.status));
      TellSaveScreen("CloudFailed", play::StatusName(r.status));
      return done(false);
    }
    SlotAnswered(r);
    // What this device has now read is the version its next write starts from.
    eng::Prefs().SetInt(kSlotVersionKey, static_cast<int>(cloudSlot_.version));
    done(true);
  });
}

void GpgsMgr::ProcessCloudData(const std::string& bytes) {
  // An empty slot is a normal answer and has its own message. It could not go out as "CloudLoaded"
  // either, since TellSaveScreen drops an empty argument.
  if (bytes.empty()) {
    eng::Log("No data saved to the cloud yet...");
    return TellSaveScreen("CloudEmpty");
  }
  eng::Log("Decoding cloud data from bytes.");
  TellSaveScreen("CloudLoaded", bytes);
}

void GpgsMgr::DeleteSavedGame() {
  // The version comes from cloudSlot_, so the slot must have been read or written before it can be
  // deleted.
  if (!IsSignedIn() || !cloudSlot_.exists) return;
  Exchange("slot_delete", {{"token", token_}, {"version", std::to_string(cloudSlot_.version)}},
           [this](const play::Reply& r) {
             eng::Log(std::string("Play services: delete of the saved game: ") + play::StatusName(r.status));
             // Reads the slot again whatever the delete answered, so the panel shows what the
             // server really holds and the stored version follows it. The refresh is sent even if
             // that read fails.
             ReadSlot([this](bool) {
               if (eng::GameObject* panel = _panelSavedGames.get()) eng::SendMessage(panel, "Refresh");
             });
           });
}

void GpgsMgr::ShowSavedGameSelectUI() {
  if (!IsSignedIn()) return SignIn();
  eng::GameObject* panel = _panelSavedGames.get();
  if (!panel) return;
  // Opened before "Refresh" is sent, so the message reaches a panel that is already showing.
  ui::PanelStack::Of(panel).Open(panel);
  eng::SendMessage(panel, "Refresh");
}

void GpgsMgr::TellSaveScreen(const char* message, const std::string& arg) {
  // The screen is looked up by name at each call, because a reply can arrive after it has gone;
  // the result is then dropped.
  eng::GameObject* screen = eng::FindObject("SaveGameMgr");
  if (!screen) return;
  if (arg.empty()) eng::SendMessage(screen, message);
  else eng::SendMessage(screen, message, eng::Arg(arg));
}
