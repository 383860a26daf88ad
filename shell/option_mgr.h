#pragma once
// The options panel: the player's id and the build version, the contact mail, the maker's
// page in the store, the way to the data backup scene and the language choice.
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

class OptionMgr : public eng::Component {
  IM_COMPONENT(OptionMgr)
 public:
  static constexpr const char* kMailSubject = "[To Pelliston_KLD_A]..";
  static constexpr int kNoContactText = 128;  // no contact address is set
  static constexpr const char* kGameDataScene = "GameDataSave";

  // Set with the scene (the addresses from the settings).
  std::string _publisherUrlAndroid, _publisherUrlIos;
  eng::CompRef<eng::Label> txUserId;
  std::string _contactAddress;
  eng::ObjRef _preLoadingGameData;  // the loader of the backup scene, switched off
  eng::CompRef<eng::Label> _labelLanguageNote;
  eng::CompRef<eng::Label> _labelNotation;  // the name of the notation figures are drawn in
  static constexpr int kNotationNameId = 138;  // full, short, scientific: 138 to 140

  void Start() override;
  void CreateUserId();
  void ShowBuildVersions();
  void CreditsMailto();
  void GoGameDataSceneMove();
  void GoMoreGame();
  // The next notation for the figures (kept under Notation); the button names it.
  void ChangeNotation();
  void ShowNotation();
  void OpenStatisticsPanel();

  // Percent-encoding of UTF-8 text for a link, with spaces as "%20" and never "+".
  static std::string MyEscapeURL(const std::string& url);
  // "mailto:" + address + the escaped fixed subject and an empty body.
  static std::string MailtoLink(const std::string& address);

  // The language the choice buttons show as picked: the stored choice, else the one loaded.
  const std::string& ChosenLanguage() const { return _chosenLanguage; }
  void ReadLanguageChoice();

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("CreateUserId", &OptionMgr::CreateUserId),
                                     eng::Msg("ShowBuildVersions", &OptionMgr::ShowBuildVersions),
                                     eng::Msg("CreditsMailto", &OptionMgr::CreditsMailto),
                                     eng::Msg("GoGameDataSceneMove", &OptionMgr::GoGameDataSceneMove),
                                     eng::Msg("GoMoreGame", &OptionMgr::GoMoreGame),
                                     eng::Msg("ChangeNotation", &OptionMgr::ChangeNotation),
                                     eng::Msg("OpenStatisticsPanel", &OptionMgr::OpenStatisticsPanel)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  std::string _chosenLanguage;
};
