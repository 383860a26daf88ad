/*
 * Renders live objects as tab-separated text for the script's dump action. DumpScene walks the
 * children of the scene root and then of the persistent root, so the two roots themselves get no
 * line. Walk writes an object before its children, and DumpLine builds the line from whichever
 * components the object has. A missing component leaves its field out, so readers must go by key,
 * not by column.
 */
#include "platform/backends/headless/dump.h"

#include <cstdio>

#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text3d.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"

namespace eng {
namespace {
std::string Num(float v) {
  char buf[32];
  // Negative zero compares equal to 0 and so prints as 0, which keeps a meaningless sign out of
  // comparisons of dumps.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v) == 0 ? 0.0 : static_cast<double>(v));
  return buf;
}

void Walk(const GameObject& o, std::string& out) {
  out += DumpLine(o);
  out += '\n';
  for (auto& ch : o.children()) Walk(*ch, out);
}
}  // namespace

std::string EscapeDumpText(const std::string& t) {
  std::string r;
  r.reserve(t.size());
  for (char c : t) {
    // The backslash is doubled so that a typed backslash and n stay distinct from a line break,
    // which becomes one backslash and n.
    if (c == '\\') r += "\\\\";
    else if (c == '\n') r += "\\n";
    else if (c == '\t') r += "\\t";
    else r += c;
  }
  return r;
}

std::string DumpLine(const GameObject& o) {
  std::string s = o.Path();
  s += o.activeInHierarchy() ? "\t1" : "\t0";
  const Vec3& p = o.localPosition;
  s += "\tpos=" + Num(p.x) + "," + Num(p.y) + "," + Num(p.z);
  if (auto* l = o.GetComponent<Label>()) s += "\ttext=" + EscapeDumpText(l->text);
  else if (auto* t = o.GetComponent<Text3D>()) s += "\ttext=" + EscapeDumpText(t->text);
  // A password field as the screen shows it: a dump is a file, and must not keep the password.
  else if (auto* ti = o.GetComponent<TextInput>()) s += "\ttext=" + EscapeDumpText(ti->Shown());
  const ColorF* col = nullptr;
  const Image* img = o.GetComponent<Image>();
  // An image's colour wins over a label's on the same object, so a line has at most one color
  // field.
  if (img) col = &img->color;
  else if (auto* l = o.GetComponent<Label>()) col = &l->color;
  if (col) s += "\tcolor=" + Num(col->r) + "," + Num(col->g) + "," + Num(col->b) + "," + Num(col->a);
  if (img) s += "\tfill=" + Num(img->fillAmount);
  if (auto* b = o.GetComponent<Button>()) s += std::string("\tinteractable=") + (b->interactable ? "1" : "0");
  for (auto& c : o.components())
    if (c->Switchable()) s += "\tenabled." + std::string(c->ClassName()) + "=" + (c->enabled() ? "1" : "0");
  return s;
}

std::string DumpScene(const World& w) {
  std::string out;
  for (auto& ch : w.sceneRoot()->children()) Walk(*ch, out);
  for (auto& ch : w.persistentRoot()->children()) Walk(*ch, out);
  return out;
}

}  // namespace eng
