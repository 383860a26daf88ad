/*
 * Keeps the list of open panels in the order they were opened, last on top, and tells the keeper
 * which game state the screen is in. Registering a panel stores its close button, state and
 * parent, and hooks its tween if it has one. Opening and closing play that tween, or else switch
 * the object itself; both routes end in Noted, which updates the list, closes child panels and
 * reports the state. The back key, Toggle and CloseAll all work from this list.
 */
#include "ui/panel_stack.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/button.h"
#include "platform/widgets/tween.h"
#include "platform/world.h"

namespace ui {
namespace {

void AddBlocker(eng::GameObject* obj, bool veil) {
  // A blocker already there is reused, and its veil can only be turned on: registering again with
  // a lesser cover does not take it away.
  if (auto* b = obj->GetComponent<eng::Blocker>()) b->veil = b->veil || veil;
  else obj->AddComponent<eng::Blocker>(veil);
}

}  // namespace

PanelStack::PanelStack(eng::World& w) : world_(w) {
  w.SetBackKeyFallback([this] { PressTopClose(); });
}

PanelStack& PanelStack::Of(eng::World& w) { return w.Part<PanelStack>(); }

PanelStack& PanelStack::Of(const eng::GameObject* obj) {
  // With no object, or one outside a world, the current world's stack is used.
  return Of(obj && obj->world() ? *obj->world() : eng::W());
}

void PanelStack::Prune() {
  std::erase_if(panels_, [](const Entry& e) { return !e.panel; });
  std::erase_if(open_, [](const eng::ObjRef& r) { return !r; });
}

// An entry whose panel is destroyed holds null and would match a null argument, so prune or check
// for null first. The pointer returned lasts only until panels_ next changes.
PanelStack::Entry* PanelStack::Find(const eng::GameObject* panel) {
  for (Entry& e : panels_)
    if (e.panel.get() == panel) return &e;
  return nullptr;
}

void PanelStack::Track(eng::GameObject* panel, bool opened) {
  Prune();
  // Removed before it is added, so a panel is never listed twice and reopening moves it to the
  // top: with A, B open, opening A gives B, A.
  std::erase_if(open_, [panel](const eng::ObjRef& r) { return r.get() == panel; });
  if (opened) open_.emplace_back(panel);
}

// Every way of showing or hiding a panel ends here: the stack's own calls, and the panel's
// tween played by a button or a message.
void PanelStack::Noted(eng::GameObject* panel, bool opened) {
  Track(panel, opened);
  if (!opened) {
    // Its children first, the topmost first, so that the state ends at the parent's.
    std::vector<eng::ObjRef> children;
    // Gathered into a list of their own because each Close below changes open_. Grandchildren
    // follow when their own parent's closing is noted.
    for (const eng::ObjRef& r : open_)
      if (const Entry* e = Find(r.get()); e && e->parent.get() == panel) children.push_back(r);
    for (auto it = children.rbegin(); it != children.rend(); ++it) Close(it->get());
  }
  // Looked up only now, since closing the children prunes panels_ and can move its entries.
  const Entry* e = Find(panel);
  if (!e || !e->state || !keeper_) return;
  if (opened) {
    keeper_->ScreenStateChanged(*e->state);
  } else {
    const Entry* parent = e->parent ? Find(e->parent.get()) : nullptr;
    // Closing falls back to the parent's state, or to Main when there is no parent or it has no
    // state.
    keeper_->ScreenStateChanged(parent && parent->state ? *parent->state : GameState::Main);
  }
}

void PanelStack::Register(eng::GameObject* panel, eng::GameObject* closeButton, Cover cover,
                          std::optional<GameState> state, eng::GameObject* parent) {
  if (!panel) {
    eng::Log("PanelStack: a panel to register is missing");
    return;
  }
  Prune();
  Entry entry{panel, closeButton, parent, state};
  // Registering a panel again replaces its close button, parent and state instead of adding a
  // second entry.
  if (Entry* e = Find(panel)) *e = std::move(entry);
  else panels_.push_back(std::move(entry));
  if (cover != Cover::Parts) AddBlocker(panel, cover == Cover::Screen);

  eng::Tween* tween = panel->GetComponent<eng::Tween>();
  const bool shown = tween && tween->shown();
  if (tween) {
    tween->switchOffWhenHidden = true;
    // This is how the stack hears of a tween that something else plays; Open and Close rely on it
    // too and do not call Noted for such a panel.
    tween->onPlay = [this](eng::GameObject* obj, bool forward) { Noted(obj, forward); };
  }
  // A panel without a tween starts closed, even if it was active before. Track is used rather than
  // Noted, so registering reports no state to the keeper.
  panel->SetActive(shown);
  Track(panel, shown);
}

void PanelStack::SetCloseButton(eng::GameObject* panel, eng::GameObject* closeButton) {
  Prune();
  // May be changed at any time, as the message box does for each showing. With null, the back key
  // leaves the panel open.
  if (Entry* e = Find(panel)) e->closeButton = closeButton;
  else eng::Log("PanelStack: a close button for a panel that is not registered");
}

void PanelStack::Open(eng::GameObject* panel) {
  if (!panel) return;
  if (!Find(panel)) {
    eng::Log("PanelStack: " + panel->Path() + " opened without being registered");
    // Needed before the tween plays, or its opening would go unrecorded. Having no close button,
    // such a panel does not answer the back key.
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
  // An unregistered panel's tween has no hook from this stack, so the panel is switched off and
  // noted directly.
  if (eng::Tween* t = panel->GetComponent<eng::Tween>(); t && Find(panel)) {
    t->PlayBackward();
  } else {
    panel->SetActive(false);
    Noted(panel, false);
  }
}

void PanelStack::CloseAll(const eng::GameObject* except) {
  Prune();
  // A copy is walked, as each Close edits open_; going backward closes the topmost first.
  std::vector<eng::ObjRef> open = open_;
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (eng::GameObject* p = it->get(); p && p != except) Close(p);
}

void PanelStack::Toggle(eng::GameObject* panel) {
  if (!panel) return;
  // The others make way, but not the panels it opens over.
  std::vector<eng::ObjRef> open = open_;
  // Toggling a child panel leaves its open parent in place but closes its open siblings.
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (eng::GameObject* p = it->get(); p && p != panel && !IsAncestor(p, panel)) Close(p);
  if (IsOpen(panel)) Close(panel);
  else Open(panel);
}

bool PanelStack::IsAncestor(const eng::GameObject* ancestor, const eng::GameObject* panel) {
  // Follows the registered parents upward and stops at one that is missing or unregistered. A
  // panel is not its own ancestor, and parents must not form a loop, or this might not end.
  for (const Entry* e = Find(panel); e && e->parent; e = Find(e->parent.get()))
    if (e->parent.get() == ancestor) return true;
  return false;
}

bool PanelStack::AnyOpen() { return Top() != nullptr; }

// Asked every frame (what hides under panels): only the open list is pruned for it.
eng::GameObject* PanelStack::Top() {
  std::erase_if(open_, [](const eng::ObjRef& r) { return !r; });
  return open_.empty() ? nullptr : open_.back().get();
}

bool PanelStack::IsOpen(const eng::GameObject* panel) {
  Prune();
  // Goes by the list, not by what is visible: a panel still sliding out is closed once its
  // backward play is noted.
  return panel && std::any_of(open_.begin(), open_.end(), [panel](const eng::ObjRef& r) { return r.get() == panel; });
}

std::optional<GameState> PanelStack::StateOf(const eng::GameObject* panel) {
  Prune();
  const Entry* e = Find(panel);
  // Empty both for a panel without a state and for one not registered.
  return e ? e->state : std::nullopt;
}

eng::GameObject* PanelStack::CloseButtonOf(GameState state) {
  Prune();
  // If several panels share a state, the one registered first answers; those without a state never
  // match.
  for (const Entry& e : panels_)
    if (e.state == state) return e.closeButton.get();
  return nullptr;
}

bool PanelStack::PressTopClose() {
  eng::GameObject* top = Top();
  const Entry* e = top ? Find(top) : nullptr;
  eng::GameObject* close = e ? e->closeButton.get() : nullptr;
  if (!close) return false;
  // Clicks the button instead of closing the panel, so its handlers run as for a tap. Only the top
  // panel is tried: if it has no close button the result is false, and those beneath are left
  // alone.
  return world_.ClickButton(close);
}

void TogglesPanel(eng::Button* button, eng::GameObject* panel) {
  if (!button) return;
  // The panel is held by reference and its stack found at the click, so the button does nothing
  // once the panel is gone.
  button->onClick.push_back([self = eng::ObjRef(panel)] {
    if (eng::GameObject* p = self.get()) PanelStack::Of(p).Toggle(p);
  });
}

}  // namespace ui
