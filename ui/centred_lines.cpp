/*
 * Shifts a label's object by half the height of its extra lines, from the place read at Start: two
 * breaks at size 20 and factor 1.3 give 26.
 */
#include "ui/centred_lines.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/widgets/label.h"

void CentredLines::Start() {
  _baseY = gameObject()->localPosition.y;
  _label = gameObject()->GetComponent<eng::Label>();
}

void CentredLines::Update() {
  const eng::Label* label = _label.get();
  if (!label) return;
  if (label->text != _counted) {
    _counted = label->text;
    _breaks = std::count(_counted.begin(), _counted.end(), '\n');
  }
  gameObject()->localPosition.y = _baseY + static_cast<float>(_breaks) * label->fontSize * _lineFactor / 2;
}
