/*
 * Keeps one text field's contents and focus, and draws it. A static reference names the focused
 * field, and Focus and Blur keep it in step with each field's own flag. Insert and Backspace edit
 * the UTF-8 text by whole code points and restart the caret's blink, which Draw reads at the
 * context's time.
 */
#include "platform/widgets/text_input.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/object_ref.h"
#include "platform/scene_objects.h"
#include "platform/widgets/button.h"

namespace eng {
namespace {

CompRef<TextInput>& FocusedRef() {
  static CompRef<TextInput> focused;
  return focused;
}

// Bytes after the first of a UTF-8 character look like 10xxxxxx: for C3 A9, A9 & C0 gives 80 but
// C3 & C0 gives C0.
bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!ContinuationByte(c)) ++n;
  return n;
}

// GameTime needs a current world; without one the blink counts from 0.
double Now() { return HasWorld() ? GameTime() : 0; }

}  // namespace

std::string TextInput::Shown() const { return password ? std::string(CodePoints(text), '*') : text; }

void TextInput::Focus() {
  TextInput* other = Focused();
  // The old field must drop its own flag, or it would go on drawing itself as focused.
  if (other && other != this) other->Blur();
  focused_ = true;
  caretStart_ = Now();
  FocusedRef() = this;
}

void TextInput::Blur() {
  focused_ = false;
  // Only the holder clears the shared reference: OnDisable calls this on unfocused fields too, and
  // they must not take the focus from another.
  if (FocusedRef().get() == this) FocusedRef() = CompRef<TextInput>();
}

TextInput* TextInput::Focused() {
  TextInput* t = FocusedRef().get();
  return t && t->focused_ && t->isActiveAndEnabled() ? t : nullptr;
}

void TextInput::Insert(std::string_view utf8) {
  size_t count = CodePoints(text);
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 1;
    while (i + len < utf8.size() && ContinuationByte(utf8[i + len])) ++len;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0x20 && lead != 0x7f) {
      // At the limit the rest of the input is dropped: with 31 of 32 characters present, "ab" adds
      // only the a. Control characters skipped above use up no room.
      if (count >= maxLength) break;
      text.append(utf8.substr(i, len));
      ++count;
    }
    i += len;
  }
  caretStart_ = Now();
}

void TextInput::Backspace() {
  if (text.empty()) return;
  // Steps back to the character's first byte: for 61 C3 A9, n goes from 2 to 1 and one byte is
  // left.
  size_t n = text.size() - 1;
  while (n > 0 && ContinuationByte(text[n])) --n;
  text.erase(n);
  caretStart_ = Now();
}

bool TextInput::CaretVisible(double t) const {
  if (!focused_) return false;
  const double since = t - caretStart_;
  // A time before the start counts as visible. At 1.3 s the remainder is 0.3 and the caret shows;
  // at 1.7 s it is hidden.
  return since < 0 || std::fmod(since, 1.0) < 0.5;
}

void TextInput::Update() {
  if (!focused_) return;
  const InputState& in = Input();
  if (!in.primaryDown) return;
  // A press on anything but this field ends the typing; the press on the field itself
  // keeps it (its release focuses it again anyway).
  Button* hit = HitTest(in.pointer);
  if (!hit || hit->gameObject() != gameObject()) Blur();
}

void TextInput::Draw(DrawContext& ctx) {
  const Point p = ctx.Centre(gameObject());
  const Vec2 sz = ctx.Size(gameObject());
  const float left = p.x - sz.x / 2, top = p.y - sz.y / 2;
  ctx.canvas.FillRoundRect(left, top, sz.x, sz.y, 10, Color{250, 244, 228, 255});
  ctx.canvas.StrokeRect(left, top, sz.x, sz.y, focused_ ? 3.0f : 2.0f,
                        focused_ ? Color{230, 160, 40, 255} : Color{120, 90, 60, 255});
  const std::string shown = Shown();
  const float textLeft = left + 14, room = sz.x - 28;
  if (shown.empty()) {
    if (!placeholder.empty())
      ctx.canvas.Text(placeholder, textLeft, p.y, fontSize, Color{150, 140, 120, 255}, TextAlign::Left, room);
  } else {
    ctx.canvas.Text(shown, textLeft, p.y, fontSize, Color{50, 35, 20, 255}, TextAlign::Left, room);
  }
  if (CaretVisible(ctx.time)) {
    // Text wider than the room is drawn shrunk to it, so the caret stops at its edge.
    const float width = shown.empty() ? 0 : std::min(ctx.canvas.MeasureText(shown, fontSize).x, room);
    const float h = fontSize * 1.1f;
    ctx.canvas.FillRect(textLeft + width + 2, p.y - h / 2, 3, h, Color{50, 35, 20, 255});
  }
}

}  // namespace eng
