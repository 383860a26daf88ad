#pragma once
// The panels open over a screen, in the order they were opened: the last one is on top. One
// place to ask whether anything is open, which panel is on top, and to close it by the back
// key. A panel is registered once, where it is built:
//
//   eng::GameObject* panel = ...;                      // with its eng::Tween, if it slides
//   ui::PanelStack::Register(panel, closeButton);      // closed, and modal over its box
//
// Opening plays its tween forward (or switches it on) and pushes it; closing plays it back
// and pops it, and the panel is switched off once it is back at its start: a closed panel
// is neither drawn nor updated nor hit. Buttons that show and hide a panel through its tween
// (BN_Tween) keep the stack right on their own.
//
// Routines belong to their component and end when its object is switched off; and objects
// created under a closed panel wake (Awake, Start) only when it opens. Whatever must keep
// running while a panel is closed (timers, income) runs on a manager outside the panel.
namespace eng {
class GameObject;
}

namespace ui {

// What of the screen an open panel keeps presses from.
enum class Cover {
  Box,     // the panel object's own box
  Screen,  // the whole screen: a veil, for dialogs and popups with buttons
  Parts,   // the parts its builder marked with an eng::Blocker (a panel of odd shape)
};

class PanelStack {
 public:
  // Makes `panel` one of the stack's panels, closed unless its tween shows it; the back key
  // presses `closeButton` while the panel is on top (null: the key leaves it open).
  static void Register(eng::GameObject* panel, eng::GameObject* closeButton, Cover cover = Cover::Box);
  static void RegisterCloseButton(eng::GameObject* panel, eng::GameObject* closeButton);

  static void Open(eng::GameObject* panel);
  static void Close(eng::GameObject* panel);
  // Closes every open panel but `except`.
  static void CloseAll(const eng::GameObject* except = nullptr);

  static bool AnyOpen();
  static bool IsOpen(const eng::GameObject* panel);
  static eng::GameObject* Top();  // null when nothing is open

  // The back key's default: clicks the top panel's close button, as a tap on it would.
  // False (and nothing done) when nothing is open or the top panel has no close button.
  static bool PressTopClose();
};

}  // namespace ui
