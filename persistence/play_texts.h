#pragma once
// The play services' and the cloud save's own texts, which the language document has no id
// for, in the twelve languages; shown through the language table like any other text.
#include <string>

namespace play {

// Makes the texts known to the language table (once; later calls do nothing).
void RegisterTexts();
// The text of a name below in the loaded language.
std::string T(const char* id);

inline constexpr const char* kPlayerName = "PLAY_PlayerName";
inline constexpr const char* kSignOut = "PLAY_SignOut";
inline constexpr const char* kNotSignedIn = "PLAY_NotSignedIn";
inline constexpr const char* kWrongPassword = "PLAY_WrongPassword";
inline constexpr const char* kWait = "PLAY_Wait";
inline constexpr const char* kUnreachable = "PLAY_Unreachable";
inline constexpr const char* kNoServer = "PLAY_NoServer";
inline constexpr const char* kBoardFailed = "PLAY_BoardFailed";
inline constexpr const char* kRetry = "PLAY_Retry";
inline constexpr const char* kNoScores = "PLAY_NoScores";
inline constexpr const char* kLocked = "PLAY_Locked";
inline constexpr const char* kReachLevel = "PLAY_ReachLevel";
inline constexpr const char* kDeleteSave = "PLAY_DeleteSave";
inline constexpr const char* kNoSaves = "PLAY_NoSaves";
inline constexpr const char* kThisDevice = "PLAY_ThisDevice";
inline constexpr const char* kCloud = "PLAY_Cloud";
inline constexpr const char* kConflict = "PLAY_Conflict";
inline constexpr const char* kKeepCloud = "PLAY_KeepCloud";
inline constexpr const char* kKeepDevice = "PLAY_KeepDevice";
inline constexpr const char* kExport = "PLAY_Export";
inline constexpr const char* kImport = "PLAY_Import";
inline constexpr const char* kCopied = "PLAY_Copied";
inline constexpr const char* kBadText = "PLAY_BadText";
inline constexpr const char* kApplyImport = "PLAY_ApplyImport";
inline constexpr const char* kSaveToCloud = "PLAY_SaveToCloud";
inline constexpr const char* kLoadFromCloud = "PLAY_LoadFromCloud";
inline constexpr const char* kSavedGames = "PLAY_SavedGames";
inline constexpr const char* kCurrentProgress = "PLAY_CurrentProgress";
inline constexpr const char* kApply = "PLAY_Apply";
inline constexpr const char* kBackToGame = "PLAY_BackToGame";
inline constexpr const char* kSavedToCloud = "PLAY_SavedToCloud";
inline constexpr const char* kNoCloudData = "PLAY_NoCloudData";
inline constexpr const char* kLoaded = "PLAY_Loaded";
inline constexpr const char* kSaveFailed = "PLAY_SaveFailed";
inline constexpr const char* kSavedAt = "PLAY_SavedAt";
inline constexpr const char* kClipboardEmpty = "PLAY_ClipboardEmpty";

}  // namespace play
