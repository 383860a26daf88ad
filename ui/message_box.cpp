/*
 * Runs a modal card whose text, buttons and back-key answer are set afresh for each showing. Show,
 * Ask and Notice all pass through Present, which prepares the box and then opens it through the
 * panel stack; Update plays the pop from the time of opening. BuildMessageBox makes the objects
 * once and ties the buttons to Ok and Cancel. Open called alone shows whatever text and buttons
 * were set last.
 */
#include "ui/message_box.h"

#include <algorithm>

#include "localization/language_data_load.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"
#include "ui/price_button.h"
#include "ui/veil.h"

namespace ui {
namespace {

// The buttons' captions in the language table.
constexpr int kOkText = 125, kCancelText = 83;
std::string Text(int id) { return LanguageDataLoad::Text("TRANS_" + std::to_string(id)); }

constexpr float kCardW = 580, kCardH = 330;
// A button's centre lies 62 above the card's bottom edge: -165 + 62 = -103, which leaves 28 free
// below a button 68 high.
constexpr float kButtonW = 200, kButtonH = 68, kButtonY = -kCardH / 2 + 62;

void PaintCard(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  c.FillRoundRect(x + 6, y + 10, w, h, 18, eng::Color{0, 0, 0, 90});
  hud::WoodPanel(c, x, y, w, h, 18);
  // The pale area ends 226 below the top of a card 330 high, and the buttons begin at 234, so the
  // two never touch.
  c.FillRoundRect(x + 16, y + 16, w - 32, h - 120, 12, hud::C(0xf3e2bc));
  c.FillRoundRect(x + 16, y + 16, w - 32, 6, 3, hud::C(0xffffff, 0.35f));
}

}  // namespace

void MessageBox::Show(const std::string& message) { Present(message, Buttons::Ok); }
void MessageBox::Ask(const std::string& message) { Present(message, Buttons::OkCancel); }
void MessageBox::Notice(const std::string& message) { Present(message, Buttons::None); }

void MessageBox::Present(const std::string& message, Buttons buttons) {
  eng::SetText(text, message);
  eng::GameObject* ok = okButton.get();
  eng::GameObject* cancel = cancelButton.get();
  const bool twoButtons = buttons == Buttons::OkCancel;
  if (cancel) cancel->SetActive(twoButtons);
  if (ok) {
    ok->SetActive(buttons != Buttons::None);
    // A lone OK is centred. With two, the centres lie at -120 and 120, which leaves a gap of 40
    // between buttons 200 wide.
    ok->localPosition.x = twoButtons ? -(kButtonW / 2 + 20) : 0;
  }
  // The back key answers as the box's last button does: Cancel when asked, OK when told;
  // a notice it just closes.
  PanelStack::Of(gameObject()).SetCloseButton(gameObject(), twoButtons                 ? cancel
                                                            : buttons == Buttons::Ok ? ok
                                                                                     : backButton.get());
  Open();
}

void MessageBox::Open() {
  // The box is modal: a field beneath it stops taking the keyboard.
  if (eng::TextInput* t = eng::TextInput::Focused()) t->Blur();
  PanelStack::Of(gameObject()).Open(gameObject());
  openedAt_ = eng::GameTime();
  // Sets the starting scale of 0.85 at once; otherwise the card could show for a frame at the full
  // size left by the last showing.
  Update();
}

void MessageBox::Close() { PanelStack::Of(gameObject()).Close(gameObject()); }

// Also false while an object above the box is switched off.
bool MessageBox::shown() const { return gameObject()->activeInHierarchy(); }

void MessageBox::Ok() {
  // Closing comes first so that a callback may show the box again with a new text; closing
  // afterwards would hide that one. The target is read after the callback, so a change the
  // callback makes to it counts.
  Close();
  if (onOk) onOk();
  if (eng::GameObject* t = target.get(); t && !okMessage.empty()) eng::SendMessage(t, okMessage);
}

// The back key ends here too after Ask, since the stack presses the Cancel button. A plain Close
// reports nothing to anyone.
void MessageBox::Cancel() {
  Close();
  if (onCancel) onCancel();
  if (eng::GameObject* t = target.get(); t && !cancelMessage.empty()) eng::SendMessage(t, cancelMessage);
}

void MessageBox::Update() {
  eng::GameObject* c = card.get();
  // A negative time means the box has not been opened yet, so the card keeps its scale.
  if (!c || openedAt_ < 0) return;
  // The card pops up from a little smaller, easing out.
  const float t = std::clamp(static_cast<float>(eng::GameTime() - openedAt_) / kPopSeconds, 0.0f, 1.0f);
  // Quick at first, then slower: halfway, at 0.06 s, t is 0.5 and the scale 0.85 + 0.15 * 0.75 =
  // 0.9625. Once the time is up, the clamp holds it at 1.
  const float s = 0.85f + 0.15f * (1 - (1 - t) * (1 - t));
  c->localScale = {s, s, 1};
}

MessageBox* BuildMessageBox(eng::World& w, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* veil = BuildVeil(w, name, parent);
  auto* box = veil->AddComponent<MessageBox>();
  eng::GameObject* card = hud::Node(w, "Card", veil, {0, 40, 0}, {kCardW, kCardH});
  hud::Paint(card, PaintCard);
  box->card = card;
  auto* text = hud::TextNode(w, "Label_Message", card, {0, 50, 0}, {kCardW - 70, kCardH - 150}, 28, 0x3a2418)
                   ->GetComponent<eng::Label>();
  text->shadow = false;
  text->wrap = true;  // a long message takes lines rather than shrinking
  box->text = text;

  PriceButtonParts ok = BuildCaptionButton(w, "Bn_" + name + "Ok", card, {0, kButtonY, 0}, {kButtonW, kButtonH}, Text(kOkText),
                                           0x4cae3a);
  PriceButtonParts cancel = BuildCaptionButton(w, "Bn_" + name + "Cancel", card, {kButtonW / 2 + 20, kButtonY, 0},
                                               {kButtonW, kButtonH}, Text(kCancelText), 0xc8402e);
  box->okButton = ok.button;
  box->okCaption = ok.caption;
  box->cancelButton = cancel.button;
  box->cancelCaption = cancel.caption;
  // The click handlers hold a reference rather than the bare pointer, so a click that comes after
  // the box is gone does nothing.
  eng::CompRef<MessageBox> self = box;
  ok.button->GetComponent<eng::Button>()->onClick.push_back([self] {
    if (MessageBox* b = self.get()) b->Ok();
  });
  cancel.button->GetComponent<eng::Button>()->onClick.push_back([self] {
    if (MessageBox* b = self.get()) b->Cancel();
  });
  // With no size and no image it offers nothing to see or tap; the stack clicks it directly when
  // the back key closes a notice.
  eng::GameObject* back = hud::Node(w, "Bn_" + name + "Back", veil, {}, {0, 0});
  hud::AddButton(back, false);
  back->GetComponent<eng::Button>()->onClick.push_back([self] {
    if (MessageBox* b = self.get()) b->Close();
  });
  box->backButton = back;
  // Registered once the whole box is built, because this switches the veil off unless it has a
  // tween that is shown. OK is the back key's answer only until Present chooses one.
  PanelStack::Of(w).Register(veil, ok.button, Cover::Screen);
  return box;
}

}  // namespace ui
