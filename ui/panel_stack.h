#pragma once
// The panels open over a screen, in the order they were opened: the last one is on top. One
// stack per world (PanelStack::Of), the one place to ask whether anything is open, which
// panel is on top, and which screen state shows. A panel is registered once, where it is
// built:
//
//   eng::GameObject* panel = ...;                // with its eng::Tween, if it slides
//   ui::PanelStack::Of(w).Register(panel, closeButton, ui::Cover::Box, GameState::Shop);
//
// Opening plays its tween forward (or switches it on) and pushes it; closing plays it back
// and pops it, and the panel is switched off once it is back at its start: a closed panel
// is neither drawn nor updated nor hit. Buttons that show and hide a panel through its tween
// (BN_Tween) keep the stack right on their own. Closing a panel closes the panels opened
// over it as its children first.
//
// Routines belong to their component and end when its object is switched off; and objects
// created under a closed panel wake (Awake, Start) only when it opens. Whatever must keep
// running while a panel is closed (timers, income) runs on a manager outside the panel.
#include <optional>
#include <vector>

#include "platform/object_ref.h"
#include "ui/screen_state.h"

namespace eng {
class Button;
class GameObject;
class World;
}  // namespace eng

namespace ui {

// What of the screen an open panel keeps presses from.
enum class Cover {
  Box,     // the panel object's own box
  Screen,  // the whole screen: a veil, for dialogs and popups with buttons
  Parts,   // the parts its builder marked with an eng::Blocker (a panel of odd shape)
};

// Told the screen state whenever a panel with one opens (its state) or closes (its parent's
// state, or Main): the main scene's back-key manager.
class ScreenStateKeeper {
 public:
  virtual void ScreenStateChanged(GameState state) = 0;

 protected:
  ~ScreenStateKeeper() = default;
};

class PanelStack {
 public:
  // Made with the world on first use; it takes the back key when no screen owns it.
  explicit PanelStack(eng::World& w);
  PanelStack(const PanelStack&) = delete;
  PanelStack& operator=(const PanelStack&) = delete;
  static PanelStack& Of(eng::World& w);
  static PanelStack& Of(const eng::GameObject* obj);  // the stack of the object's world

  // Makes `panel` one of the stack's panels, closed unless its tween shows it (again for the
  // same panel: its entry is replaced).
  //   closeButton  what the back key presses while the panel is on top (null: the key
  //                leaves it open)
  //   state        its screen state while it is open; none for popups and dialogs, which
  //                leave the state as it is
  //   parent       the panel it opens over: it closes with it, and its closing returns to
  //                the parent's state (Main without a parent)
  void Register(eng::GameObject* panel, eng::GameObject* closeButton, Cover cover = Cover::Box,
                std::optional<GameState> state = std::nullopt, eng::GameObject* parent = nullptr);
  void SetCloseButton(eng::GameObject* panel, eng::GameObject* closeButton);

  void Open(eng::GameObject* panel);
  void Close(eng::GameObject* panel);
  // Closes every open panel but `except`.
  void CloseAll(const eng::GameObject* except = nullptr);
  // An opener's tap: the other panels make way (but its parents), then the panel opens, or
  // closes when it was open.
  void Toggle(eng::GameObject* panel);

  bool AnyOpen();
  bool IsOpen(const eng::GameObject* panel);
  eng::GameObject* Top();  // null when nothing is open

  std::optional<GameState> StateOf(const eng::GameObject* panel);
  // The close button of the panel registered with `state` (null when none is).
  eng::GameObject* CloseButtonOf(GameState state);
  // Null: no one is told (the keeper's scene has gone).
  void SetStateKeeper(ScreenStateKeeper* keeper) { keeper_ = keeper; }
  ScreenStateKeeper* stateKeeper() const { return keeper_; }

  // The back key's default: clicks the top panel's close button, as a tap on it would.
  // False (and nothing done) when nothing is open or the top panel has no close button.
  bool PressTopClose();

 private:
  struct Entry {
    eng::ObjRef panel, closeButton, parent;
    std::optional<GameState> state;
  };
  void Prune();
  Entry* Find(const eng::GameObject* panel);
  bool IsAncestor(const eng::GameObject* ancestor, const eng::GameObject* panel);
  void Track(eng::GameObject* panel, bool opened);
  void Noted(eng::GameObject* panel, bool opened);

  eng::World& world_;
  // References, not pointers: the objects of an unloaded scene read as null and drop out.
  std::vector<Entry> panels_;
  std::vector<eng::ObjRef> open_;  // bottom to top
  ScreenStateKeeper* keeper_ = nullptr;
};

// Makes a tap on `button` toggle `panel` (PanelStack::Toggle).
void TogglesPanel(eng::Button* button, eng::GameObject* panel);

}  // namespace ui
