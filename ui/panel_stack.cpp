#include "ui/panel_stack.h"

#include <algorithm>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_ref.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/tween.h"
#include "platform/world.h"

namespace ui {
namespace {

struct Entry {
  eng::ObjRef panel;
  eng::ObjRef closeButton;
};

// References, not pointers: the objects of an unloaded scene (or of a world torn down
// between tests) read as null and drop out.
struct State {
  std::vector<Entry> panels;
  std::vector<eng::ObjRef> open;  // bottom to top
};

State& S() {
  static State s;
  return s;
}

void Prune() {
  State& s = S();
  std::erase_if(s.panels, [](const Entry& e) { return !e.panel; });
  std::erase_if(s.open, [](const eng::ObjRef& r) { return !r; });
}

Entry* Find(const eng::GameObject* panel) {
  for (Entry& e : S().panels)
    if (e.panel.get() == panel) return &e;
  return nullptr;
}

// Every way of showing or hiding a panel ends here: the stack's own calls, and the panel's
// tween played by a button or a message.
void Noted(eng::GameObject* panel, bool opened) {
  Prune();
  auto& open = S().open;
  std::erase_if(open, [panel](const eng::ObjRef& r) { return r.get() == panel; });
  if (opened) open.emplace_back(panel);
}

void AddBlocker(eng::GameObject* obj, bool veil) {
  if (auto* b = obj->GetComponent<eng::Blocker>()) b->veil = b->veil || veil;
  else obj->AddComponent<eng::Blocker>(veil);
}

}  // namespace

void PanelStack::Register(eng::GameObject* panel, eng::GameObject* closeButton, Cover cover) {
  if (!panel) {
    eng::Log("PanelStack: a panel to register is missing");
    return;
  }
  Prune();
  if (Entry* e = Find(panel)) e->closeButton = closeButton;
  else S().panels.push_back({panel, closeButton});
  if (cover != Cover::Parts) AddBlocker(panel, cover == Cover::Screen);

  eng::Tween* tween = panel->GetComponent<eng::Tween>();
  const bool shown = tween && tween->shown();
  if (tween) {
    tween->switchOffWhenHidden = true;
    tween->onPlay = Noted;
  }
  panel->SetActive(shown);
  Noted(panel, shown);

  if (eng::World::HasCurrent() && !eng::W().HasBackKeyHandler())
    eng::W().SetBackKeyHandler([] { PressTopClose(); });
}

void PanelStack::RegisterCloseButton(eng::GameObject* panel, eng::GameObject* closeButton) {
  Prune();
  if (Entry* e = Find(panel)) e->closeButton = closeButton;
  else eng::Log("PanelStack: a close button for a panel that is not registered");
}

void PanelStack::Open(eng::GameObject* panel) {
  if (!panel) return;
  if (!Find(panel)) {
    eng::Log("PanelStack: " + panel->Path() + " opened without being registered");
    Register(panel, nullptr);
  }
  if (eng::Tween* t = panel->GetComponent<eng::Tween>()) {
    t->PlayForward();
  } else {
    panel->SetActive(true);
    Noted(panel, true);
  }
}

void PanelStack::Close(eng::GameObject* panel) {
  if (!panel) return;
  if (eng::Tween* t = panel->GetComponent<eng::Tween>(); t && Find(panel)) {
    t->PlayBackward();
  } else {
    panel->SetActive(false);
    Noted(panel, false);
  }
}

void PanelStack::CloseAll(const eng::GameObject* except) {
  Prune();
  std::vector<eng::ObjRef> open = S().open;
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (eng::GameObject* p = it->get(); p && p != except) Close(p);
}

bool PanelStack::AnyOpen() { return Top() != nullptr; }

bool PanelStack::IsOpen(const eng::GameObject* panel) {
  Prune();
  const auto& open = S().open;
  return panel && std::any_of(open.begin(), open.end(), [panel](const eng::ObjRef& r) { return r.get() == panel; });
}

eng::GameObject* PanelStack::Top() {
  Prune();
  const auto& open = S().open;
  return open.empty() ? nullptr : open.back().get();
}

bool PanelStack::PressTopClose() {
  eng::GameObject* top = Top();
  const Entry* e = top ? Find(top) : nullptr;
  eng::GameObject* close = e ? e->closeButton.get() : nullptr;
  if (!close || !eng::World::HasCurrent()) return false;
  return eng::W().ClickButton(close);
}

}  // namespace ui
