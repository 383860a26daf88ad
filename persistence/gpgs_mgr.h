#pragma once
// The play-services manager: signs the player in on the game server and keeps the session,
// submits the level and the conquest counters to the boards and opens their screens, and
// reads and writes the one saved-games slot for the cloud save. It lives in the main scene
// and in the backup scene, registered as _gpgsMgr. Every exchange runs as a routine that
// polls its request once a frame; a request made while signed out opens the sign-in.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "persistence/play_service_client.h"
#include "platform/component.h"
#include "platform/message.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"

class GpgsMgr : public eng::Component {
  IM_COMPONENT(GpgsMgr)
 public:
  // The session is the device's own, as a phone keeps an app's: it never goes into a backup,
  // a cloud-save text or an export, and is never logged.
  static constexpr const char* kTokenKey = "GamesToken";
  static constexpr const char* kPlayerKey = "GamesPlayer";
  // The slot version this device last read or wrote: a write from an older one is refused.
  static constexpr const char* kSlotVersionKey = "GamesSlotVersion";
  static constexpr const char* kSlotName = "game_save_name";

  static eng::CompRef<GpgsMgr> _gpgsMgr;
  // Raised when the player signs in or out (the options panel's badge listens).
  static eng::Notification SignInChange;

  std::string _lbHighestLevelName;
  std::array<std::string, 5> _lbConquestRankName;
  std::string m_saveName = kSlotName;
  std::string m_saveData = "zeph";
  bool m_saving = false;

  // The sign-in panel's parts, set with the scene.
  eng::ObjRef _panelSignIn, _signInSpinner;
  eng::CompRef<eng::TextInput> _inputPlayerName, _inputPlayerPw;
  eng::CompRef<eng::Label> _labelSignInMessage;
  // The service's own screens, set with the scene.
  eng::ObjRef _panelLeaderboards, _panelPlayAchievements, _panelSavedGames;

  // The slot as the last read, write or refused write found it.
  struct Slot {
    bool exists = false;
    std::string data;
    long long version = 0;
    long long writtenAt = 0;
  };
  const Slot& cloudSlot() const { return cloudSlot_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsSignedIn() const { return !token_.empty() && confirmed_; }
  const std::string& PlayerName() const { return player_; }
  const std::string& Token() const { return token_; }
  int Pending() const { return pending_; }

  void SignIn();
  void SignInGo();
  void SignInCancel();
  void SignOut();
  void ShowLeaderboardUI();
  void submitHighScore();
  void submitConquestScore();
  void ReportScore(const std::string& leaderboard, long long score);
  void ShowAchievementUI();
  void UnlockAchievementA();
  void UnlockAchievementB();
  void IncrementAchievement(int steps);
  void ReportTime(int) {}

  void SaveToCloud();
  void LoadFromCloud();
  // Overwrites the slot from the version a refused write found (the player chose this
  // device's save over the cloud's).
  void OverwriteCloud();
  void DeleteSavedGame();
  void ShowSavedGameSelectUI();
  void OnSavedGameSelected() {}
  // Reads the slot for the chooser; done(ok) when the answer is in.
  void ReadSlot(std::function<void(bool ok)> done);

  // One exchange with the server; done runs in the frame its answer arrives. A signed-out
  // answer forgets the session.
  void Exchange(const std::string& op, std::map<std::string, std::string> fields,
                std::function<void(const play::Reply&)> done);

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }

 private:
  eng::Routine ExchangeRoutine(std::string op, std::map<std::string, std::string> fields,
                               std::function<void(const play::Reply&)> done);
  void SilentSignIn();
  void SignedIn(const std::string& player, const std::string& token);
  void ForgetSession();
  void ShowSignInMessage(const std::string& text);
  void WriteSlot(long long fromVersion);
  void SlotAnswered(const play::Reply& r);
  void ProcessCloudData(const std::string& bytes);
  void TellSaveScreen(const char* message, const std::string& arg = "");
  void BoardsRefresh();

  std::string token_, player_;
  bool confirmed_ = false;  // the server knows the token (silent or interactive sign-in)
  bool signingIn_ = false;
  int pending_ = 0;         // score reports not yet answered
  Slot cloudSlot_;
};
