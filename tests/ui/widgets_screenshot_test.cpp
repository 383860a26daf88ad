// The interface kit on a throwaway scene, checked against its pictures (tests/pictures/).
#include <gtest/gtest.h>

#include <string>

#include "localization/language_data_load.h"
#include "ui/hud_parts.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "support/scene_fixture.h"
#include "ui/message_box.h"
#include "ui/panel_frame.h"
#include "ui/price_button.h"
#include "ui/scroll_list.h"
#include "ui/spinner.h"
#include "ui/text_field.h"
#include "ui/toggle.h"
#include "support/picture_check.h"

namespace {

// Builds one scene holding the interface kit's widgets and compares it with stored pictures as the
// test takes it from state to state. SetUp loads the language table first, then the kit scene,
// whose builder leaves pointers to the parts the test drives in the fixture's fields. The steps
// build on each other: the text typed for the first picture stays in its field, and the message
// box is closed before the loading panel opens. The spinner turns with game time, so changing how
// long a step runs can change the pictures after it.
class WidgetsScreenshotTest : public imtest::SceneFixture {
 protected:
  void SetUp() override {
    // The language table first, as the game's start-up scene loads it, so that the kit's
    // texts read from it (the message box's buttons) say what they say in the game.
    RegisterScene("Table", [](eng::World& w) {
      eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData =
          LoadShippedLanguageDocument();
    });
    LoadSceneNow("Table");
    RunFrames(1);
    RegisterScene("Kit", [this](eng::World& w) { BuildKit(w); });
    LoadSceneNow("Kit");
    RunSeconds(0.5);
  }

  void BuildKit(eng::World& w) {
    eng::GameObject* bg = hud::Node(w, "Backdrop", nullptr, {}, {720, 1280});
    bg->AddComponent<eng::Image>(eng::ColorF{0.24f, 0.18f, 0.12f, 1}, eng::ImageShape::Rect);

    // A panel with its frame and a list of price buttons.
    eng::GameObject* panel = hud::Node(w, "Panel_Kit", nullptr, {0, 200, 0}, {720, 560});
    ui::PanelFrameLook look;
    look.bodyTop = 270;
    look.bodyBottom = -240;
    ui::AddPanelFrame(w, panel, "Bn_CloseKitPanel", "Interface kit", look);
    // The list fills the frame's body exactly: 510 tall and centred at 15, it runs from 15 + 255 =
    // 270 down to 15 - 255 = -240, the look's bodyTop and bodyBottom. Change one and the other
    // must follow.
    eng::GameObject* listObj = hud::Node(w, "KitList", panel, {0, 15, 0}, {720, 510});
    list = listObj->AddComponent<ui::ScrollList>();
    list->spacing = 4;
    list->padding = 6;
    eng::GameObject* tpl = hud::Node(w, "KitRow", listObj, {}, {704, 90});
    tpl->AddComponent<eng::Image>(eng::ColorF{0.35f, 0.23f, 0.13f, 1});
    hud::TextNode(w, "Label_Name", tpl, {-150, 0, 0}, {360, 40}, 26, 0xfff4dc, eng::TextAlign::Left);
    tpl->SetActive(false);
    list->templateRow = tpl;
    for (int k = 0; k < 9; ++k) {
      eng::GameObject* row = list->AddRow("KitRow" + std::to_string(k));
      row->FindChild("Label_Name")->GetComponent<eng::Label>()->text = "Row " + std::to_string(k + 1);
      // Rows 2, 5 and 8 cost rubies and the even rows are affordable, which gives all four
      // mixtures: row 0 gold and affordable, 1 gold and not, 2 ruby and affordable, 5 ruby and
      // not.
      const bool ruby = k % 3 == 2;
      ui::PriceButtonParts b = ui::BuildPriceButton(w, "Bn_Buy", row, {250, 0, 0}, {176, 58}, "Buy",
                                                    ruby ? ui::Currency::Ruby : ui::Currency::Gold,
                                                    ruby ? "25" : std::to_string((k + 1) * 1500));
      if (ruby) b.look->face = 0xd8405a;
      b.look->affordable = k % 2 == 0;
    }

    // Below the panel: toggles, text fields, a spinner and a caption button.
    ui::BuildToggle(w, "Bn_ToggleOn", nullptr, {-250, -200, 0}, {96, 48}, true);
    ui::BuildToggle(w, "Bn_ToggleOff", nullptr, {-120, -200, 0}, {96, 48}, false);
    ui::BuildSpinner(w, "Spinner", nullptr, {200, -200, 0}, 96);
    name = ui::BuildTextField(w, "Input_Name", nullptr, {0, -310, 0}, {480, 64}, "Save id");
    ui::BuildTextField(w, "Input_Password", nullptr, {0, -400, 0}, {480, 64}, "Password", true)->text = "secret";
    ui::BuildTextField(w, "Input_Empty", nullptr, {0, -490, 0}, {480, 64}, "Password again", true);
    ui::BuildCaptionButton(w, "Bn_Kit", nullptr, {0, -580, 0}, {240, 68}, "Back up", 0x3a78c8);
    box = ui::BuildMessageBox(w, "Panel_KitMessage");
    loading = ui::BuildLoadingPanel(w, "Panel_KitLoading", nullptr, "Loading...");
  }

  void Shot(const std::string& name) {
    // EXPECT rather than ASSERT, so one picture that differs does not keep the later ones from
    // being compared.
    EXPECT_TRUE(imtest::PictureMatches(world(), name));
  }

  ui::ScrollList* list = nullptr;
  eng::TextInput* name = nullptr;
  ui::MessageBox* box = nullptr;
  eng::GameObject* loading = nullptr;
};

TEST_F(WidgetsScreenshotTest, EveryWidget) {
  Tap(name->gameObject());
  name->Insert("Miner_42");
  RunSeconds(0.1);
  // The insert restarted the blink 0.1 s ago. A hidden caret would spoil the picture, so the test
  // stops here with the plainer reason.
  ASSERT_TRUE(name->CaretVisible(time()));
  Shot("widgets_kit");
  // Nine rows of 90 with gaps of 4 and padding of 6 make 854 px in a box of 510, so the offset can
  // reach 344 and 130 stops partway.
  list->ScrollTo(130);
  RunSeconds(0.3);
  Shot("widgets_list_part");
  list->ScrollToEnd();
  Shot("widgets_list_end");
  box->Show("The backup was stored on the server.");
  RunSeconds(0.3);
  Shot("widgets_message_one");
  // Asked while the first message is still up: the same box goes from one button to two without a
  // Close between.
  box->Ask("Restore the backup of\n2026-12-01 12:00:00?");
  RunSeconds(0.3);
  Shot("widgets_message_two");
  box->Close();
  loading->SetActive(true);
  RunSeconds(0.4);
  Shot("widgets_loading");
}

}  // namespace
