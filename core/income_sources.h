#pragma once
// Gold a second from the folders above core (the buildings and kingdoms), for the income
// readout under the purse. A manager there implements IncomeSource and adds itself to its
// world's IncomeSources when it wakes; it drops out when its object goes.
#include <vector>

#include "platform/object_ref.h"

namespace eng {
class Component;
class GameObject;
class World;
}  // namespace eng

class IncomeSource {
 public:
  // What the source pays into the purse a second now, the income multiplier included.
  virtual double GoldPerSecond() const = 0;

 protected:
  ~IncomeSource() = default;
};

class IncomeSources {
 public:
  explicit IncomeSources(eng::World&) {}
  static IncomeSources& Of(eng::World& w);
  static IncomeSources& Of(const eng::GameObject* obj);  // the sources of the object's world

  // `owner` is the component that implements `source`: once it is gone, it counts no more.
  void Add(eng::Component* owner, const IncomeSource* source);
  // The sum of every source still there.
  double GoldPerSecond() const;

 private:
  struct Entry {
    eng::CompRef<eng::Component> owner;
    const IncomeSource* source;
  };
  std::vector<Entry> entries_;
};
