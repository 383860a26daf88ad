#pragma once
// A message box: a card on a full-screen veil with a text and one button (OK) or two
// (OK and Cancel). A button closes the box, then reports: its callback, and its message
// to `target` when one is set. The box opens and closes only through Open() and Close().
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

namespace eng {
class GameObject;
class Label;
class World;
}  // namespace eng

namespace ui {

class MessageBox : public eng::Component {
  IM_COMPONENT(MessageBox)
 public:
  static constexpr float kPopSeconds = 0.12f;

  eng::CompRef<eng::Label> text;
  eng::CompRef<eng::Label> okCaption, cancelCaption;
  eng::ObjRef card, okButton, cancelButton;
  eng::ObjRef backButton;  // no size: the back key's while no button shows
  std::function<void()> onOk, onCancel;
  eng::ObjRef target;  // set with the scene; none: no messages
  std::string okMessage, cancelMessage;

  // The text with the OK button alone.
  void Show(const std::string& message);
  // The text with OK and Cancel.
  void Ask(const std::string& message);
  // The text alone, for a box its caller closes after a while: a button there would invite a
  // press that lands, once the box has closed by itself, on whatever lay beneath it. The back
  // key still closes it.
  void Notice(const std::string& message);
  void Open();
  void Close();
  bool shown() const;

  void Ok();
  void Cancel();
  void Update() override;
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("Show", &MessageBox::Show), eng::Msg("Ask", &MessageBox::Ask),
                                     eng::Msg("Close", &MessageBox::Close)};
    return &t;
  }

 private:
  enum class Buttons { None, Ok, OkCancel };
  void Present(const std::string& message, Buttons buttons);
  double openedAt_ = -1;
};

// The box, closed: the veil `name` carrying the component, its card "Card" with
// "Label_Message", and the buttons "Bn_" + name + "Ok", "Bn_" + name + "Cancel" and
// "Bn_" + name + "Back" (the back key's, of no size).
MessageBox* BuildMessageBox(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr);

}  // namespace ui
