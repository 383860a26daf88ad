#pragma once
// Marks the component that walks a hero on the field: SystemMgr switches it on in each new
// hero it copies from a template (whose own stays off). The field's walker implements it.
class HeroWalk {
 public:
  virtual ~HeroWalk() = default;
};
