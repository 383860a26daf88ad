#pragma once
// Progress as text: the options panel copies the cloud-save text to the clipboard, and reads
// one back from it with the same checks as the cloud save. A pasted text is shown (level and
// gold) in Panel_ImportProgress and applied, in one batch, only when the player confirms;
// then the game scene starts again from the store.
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

namespace eng {
class World;
}
namespace ui {
class MessageBox;
}

class ProgressTextMgr : public eng::Component {
  IM_COMPONENT(ProgressTextMgr)
 public:
  // Set with the scene.
  eng::ObjRef _panelImportProgress;
  eng::CompRef<eng::Label> _importInfo;
  eng::CompRef<ui::MessageBox> _messageBox;

  void ExportProgress();
  void ImportProgress();
  void ImportProgressOk();
  void ImportProgressCancel();

  const std::string& pending() const { return pending_; }

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("ExportProgress", &ProgressTextMgr::ExportProgress),
                                     eng::Msg("ImportProgress", &ProgressTextMgr::ImportProgress),
                                     eng::Msg("ImportProgressOk", &ProgressTextMgr::ImportProgressOk),
                                     eng::Msg("ImportProgressCancel", &ProgressTextMgr::ImportProgressCancel)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  void Tell(const std::string& text);
  std::string pending_;
};

// Panel_ImportProgress and the manager's object, in the main scene.
ProgressTextMgr* BuildProgressText(eng::World& w);
