#pragma once
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class Label;
}

// Keeps the text block of its object's label centred on the place the scene gave it: a label
// draws its first line there, so a text of several lines is moved up by half the extra lines.
class CentredLines : public eng::Component {
  IM_COMPONENT(CentredLines)
 public:
  float _lineFactor = 1.3f;  // line step as a multiple of the font size

  void Start() override;
  void Update() override;

 private:
  float _baseY = 0;
  eng::CompRef<eng::Label> _label;  // found at start
  // The text whose lines were last counted, and their breaks: a banner's text changes a few
  // times a minute, and is compared each frame rather than counted again.
  std::string _counted;
  long _breaks = 0;
};
