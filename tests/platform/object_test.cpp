// Objects: copying a tree (references into it follow the copy), deferred destruction,
// finding by name, path and tag.
#include "platform/game_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object_ref.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text3d.h"
#include "platform/world.h"
#include "support/hook_probe.h"
#include "support/scene_fixture.h"

namespace {

using imtest::HookProbe;
using imtest::Journal;

class Marker : public eng::Component {
  IM_COMPONENT(Marker)
 public:
  int value = 0;
};

// The reference fields a copied row holds: its own labels, its parent list, a shared manager.
class Links : public eng::Component {
  IM_COMPONENT(Links)
 public:
  eng::ObjRef self, child, grandchild, outside, none;
  std::vector<eng::ObjRef> list;
  eng::CompRef<Marker> markerInTree, markerOutside;
  int count = 0;
};

class ObjectTest : public imtest::SceneFixture {
 protected:
  // Row ─ Label ─ Icon(Marker), with Links on Row and on Icon; Manager(Marker) outside.
  void BuildRow() {
    manager = eng::CreateObject(world(), "Manager");
    managerMarker = manager->AddComponent<Marker>();
    row = eng::CreateObject(world(), "Row");
    row->tag = "Row";
    row->localPosition = {1, 2, 3};
    row->localScale = {2, 2, 1};
    row->size = {300, 80};
    label = eng::CreateObject(world(), "Label", row);
    icon = eng::CreateObject(world(), "Icon", label);
    icon->SetActive(false);
    iconMarker = icon->AddComponent<Marker>();
    iconMarker->value = 9;
    links = row->AddComponent<Links>();
    links->self = row;
    links->child = label;
    links->grandchild = icon;
    links->outside = manager;
    links->list = {label, icon, manager, row};
    links->markerInTree = iconMarker;
    links->markerOutside = managerMarker;
    links->count = 4;
    links->SetEnabled(false);
    auto* up = icon->AddComponent<Links>();
    up->self = row;  // a reference up to the copied root
  }
  eng::GameObject *manager = nullptr, *row = nullptr, *label = nullptr, *icon = nullptr;
  Marker *managerMarker = nullptr, *iconMarker = nullptr;
  Links* links = nullptr;
};

TEST_F(ObjectTest, CopyPointsReferencesIntoTheTreeAtTheCopy) {
  BuildRow();
  eng::GameObject* copy = eng::Instantiate(row);
  ASSERT_NE(copy, nullptr);
  eng::GameObject* cLabel = copy->FindChild("Label");
  ASSERT_NE(cLabel, nullptr);
  eng::GameObject* cIcon = cLabel->FindChild("Icon");
  ASSERT_NE(cIcon, nullptr);
  EXPECT_NE(cLabel, label);
  EXPECT_NE(cIcon, icon);

  const Links* c = copy->GetComponent<Links>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->self.get(), copy);
  EXPECT_EQ(c->child.get(), cLabel);
  EXPECT_EQ(c->grandchild.get(), cIcon);
  EXPECT_EQ(c->outside.get(), manager);  // outside the tree: unchanged
  EXPECT_EQ(c->none.get(), nullptr);
  ASSERT_EQ(c->list.size(), 4u);
  EXPECT_EQ(c->list[0].get(), cLabel);
  EXPECT_EQ(c->list[1].get(), cIcon);
  EXPECT_EQ(c->list[2].get(), manager);
  EXPECT_EQ(c->list[3].get(), copy);
  EXPECT_EQ(c->markerInTree.get(), cIcon->GetComponent<Marker>());
  EXPECT_EQ(c->markerOutside.get(), managerMarker);
  EXPECT_EQ(cIcon->GetComponent<Links>()->self.get(), copy);

  // The original's references are untouched.
  EXPECT_EQ(links->child.get(), label);
  EXPECT_EQ(links->list[1].get(), icon);
  EXPECT_EQ(links->markerInTree.get(), iconMarker);
}

TEST_F(ObjectTest, CopyCarriesFieldsStateAndPlace) {
  BuildRow();
  eng::GameObject* panel = eng::CreateObject(world(), "Panel");
  eng::GameObject* beside = eng::Instantiate(row);
  eng::GameObject* under = eng::Instantiate(row, panel);

  EXPECT_EQ(beside->parent(), row->parent());  // by default beside the original
  EXPECT_EQ(under->parent(), panel);
  for (eng::GameObject* copy : {beside, under}) {
    EXPECT_EQ(copy->name, "Row");
    EXPECT_EQ(copy->tag, "Row");
    EXPECT_EQ(copy->localPosition, (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(copy->localScale, (eng::Vec3{2, 2, 1}));
    EXPECT_EQ(copy->size, (eng::Vec2{300, 80}));
    const Links* c = copy->GetComponent<Links>();
    EXPECT_EQ(c->count, 4);
    EXPECT_FALSE(c->enabled());
    eng::GameObject* cIcon = copy->FindDescendant("Icon");
    EXPECT_FALSE(cIcon->activeSelf());
    EXPECT_EQ(cIcon->GetComponent<Marker>()->value, 9);
    EXPECT_EQ(cIcon->components().size(), 2u);
  }
  EXPECT_EQ(eng::Instantiate(nullptr), nullptr);
  EXPECT_TRUE(Logged("missing"));
}

TEST_F(ObjectTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  Journal journal;
  eng::GameObject* box = eng::CreateObject(world(), "Box");
  auto* probe = box->AddComponent<HookProbe>(&journal);
  probe->noteFrames = true;
  eng::GameObject* lid = eng::CreateObject(world(), "Lid", box);
  lid->AddComponent<HookProbe>(&journal);
  // A destroy asked for while destroying still happens in the same frame.
  eng::GameObject* other = eng::CreateObject(world(), "Other");
  other->AddComponent<HookProbe>(&journal);
  lid->GetComponent<HookProbe>()->react = [this, other](HookProbe&, std::string_view hook) {
    if (hook == "OnDestroy") eng::DestroyObject(other);
  };
  RunFrames(1);
  journal.clear();
  const eng::ObjRef boxRef = box, lidRef = lid, otherRef = other;
  const size_t before = world().ObjectCount();

  eng::DestroyObject(box);
  eng::DestroyObject(box);  // twice is once
  EXPECT_EQ(boxRef.get(), box);
  EXPECT_TRUE(box->destroyPending());
  EXPECT_TRUE(journal.empty());
  RunFrames(1);

  EXPECT_EQ(boxRef.get(), nullptr);
  EXPECT_EQ(lidRef.get(), nullptr);
  EXPECT_EQ(otherRef.get(), nullptr);
  EXPECT_EQ(journal, (Journal{"Box.FixedUpdate", "Box.Update",  // its last frame still runs
                              "Box.OnDisable", "Box.OnDestroy", "Lid.OnDisable", "Lid.OnDestroy",
                              "Other.OnDisable", "Other.OnDestroy"}));
  EXPECT_EQ(world().ObjectCount(), before - 3);
  eng::DestroyObject(nullptr);
  RunFrames(1);
}

TEST_F(ObjectTest, ReferenceToADestroyedObjectStaysNullWhenItsSlotIsReused) {
  eng::ObjRef old = eng::CreateObject(world(), "Old");
  eng::DestroyObject(old.get());
  RunFrames(1);
  std::vector<eng::GameObject*> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(eng::CreateObject(world(), "New"));
  EXPECT_EQ(old.get(), nullptr);
  eng::CompRef<Marker> gone = eng::CreateObject(world(), "Holder")->AddComponent<Marker>();
  eng::DestroyObject(gone->gameObject());
  RunFrames(1);
  EXPECT_EQ(gone.get(), nullptr);
}

// Copies of a pooling template come back from the pool: a destroyed copy reads as null
// everywhere, and the next copy is what a new copy would be, hooks and references included.
TEST_F(ObjectTest, PooledCopyIsANewCopyAgain) {
  BuildRow();
  row->poolCopies = true;
  Journal journal;
  row->AddComponent<HookProbe>(&journal, "row");
  eng::GameObject* first = eng::Instantiate(row);
  RunFrames(1);
  // The copy's life changes it every way it can be changed.
  first->name = "Renamed";
  first->localPosition = {9, 9, 9};
  first->FindDescendant("Icon")->SetActive(true);
  first->FindDescendant("Icon")->GetComponent<Marker>()->value = 1;
  first->GetComponent<Links>()->count = 0;
  first->GetComponent<Links>()->list.clear();
  first->GetComponent<Links>()->SetEnabled(true);
  const eng::ObjRef oldRoot = first, oldIcon = first->FindDescendant("Icon");
  const eng::CompRef<Marker> oldMarker = first->FindDescendant("Icon")->GetComponent<Marker>();
  eng::DestroyObject(first);
  RunFrames(1);
  EXPECT_EQ(oldRoot.get(), nullptr);
  EXPECT_EQ(oldIcon.get(), nullptr);
  EXPECT_EQ(oldMarker.get(), nullptr);
  EXPECT_EQ(eng::FindWithTag("Row").size(), 1u);  // the pool is out of the scene

  journal.clear();
  eng::GameObject* copy = eng::Instantiate(row);
  EXPECT_EQ(copy, first);  // from the pool
  EXPECT_EQ(copy->parent()->children().back().get(), copy);  // last, as a new copy
  EXPECT_EQ(copy->name, "Row");
  EXPECT_EQ(copy->localPosition, (eng::Vec3{1, 2, 3}));
  eng::GameObject* cIcon = copy->FindDescendant("Icon");
  EXPECT_FALSE(cIcon->activeSelf());
  EXPECT_EQ(cIcon->GetComponent<Marker>()->value, 9);
  const Links* c = copy->GetComponent<Links>();
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(c->count, 4);
  ASSERT_EQ(c->list.size(), 4u);
  EXPECT_EQ(c->list[1].get(), cIcon);
  EXPECT_EQ(c->list[2].get(), manager);
  EXPECT_EQ(c->list[3].get(), copy);
  EXPECT_EQ(c->markerInTree.get(), cIcon->GetComponent<Marker>());
  EXPECT_EQ(cIcon->GetComponent<Links>()->self.get(), copy);
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"row.Awake", "row.OnEnable", "row.Start"}));

  // A copy that lost the template's shape is not kept: the next copy has the shape again.
  eng::CreateObject(world(), "Extra", copy);
  eng::DestroyObject(copy);
  RunFrames(1);
  EXPECT_EQ(eng::Instantiate(row)->children().size(), 1u);
}

// Final classes are told apart by their class tags, others by their bases; a copy's
// components, new or from the pool, carry their class's tag.
TEST_F(ObjectTest, GetComponentFindsEachClassInItsCopiesToo) {
  eng::GameObject* fx = eng::CreateObject(world(), "Fx");
  fx->poolCopies = true;
  Marker* marker = fx->AddComponent<Marker>();
  eng::Image* image = fx->AddComponent<eng::Image>();
  eng::Label* label = fx->AddComponent<eng::Label>();
  EXPECT_EQ(fx->GetComponent<eng::Label>(), label);
  EXPECT_EQ(fx->GetComponent<eng::Image>(), image);
  EXPECT_EQ(fx->GetComponent<eng::Text3D>(), nullptr);
  EXPECT_EQ(fx->GetComponent<Marker>(), marker);
  EXPECT_EQ(fx->GetComponent<eng::Component>(), marker);  // a base: the first that is one
  for (int round = 0; round < 2; ++round) {  // a new copy, then one from the pool
    eng::GameObject* copy = eng::Instantiate(fx);
    ASSERT_EQ(copy->components().size(), 3u);
    EXPECT_EQ(copy->GetComponent<eng::Label>(), copy->components()[2].get());
    EXPECT_EQ(copy->GetComponent<eng::Image>(), copy->components()[1].get());
    EXPECT_EQ(copy->GetComponent<eng::Text3D>(), nullptr);
    eng::DestroyObject(copy);
    RunFrames(1);
  }
}

TEST_F(ObjectTest, FindByNamePathAndTag) {
  eng::GameObject* ui = eng::CreateObject(world(), "UI");
  eng::GameObject* shop = eng::CreateObject(world(), "Shop", ui);
  eng::GameObject* buy = eng::CreateObject(world(), "Bn_Buy", shop);
  buy->tag = "Button";
  eng::GameObject* hidden = eng::CreateObject(world(), "Hidden", ui);
  hidden->SetActive(false);
  hidden->tag = "Button";
  eng::GameObject* keeper = eng::CreateObject(world(), "Keeper");
  eng::DontDestroyOnLoad(keeper);

  struct Case {
    const char* query;
    eng::GameObject* found;
  };
  const Case cases[] = {{"Bn_Buy", buy},        {"UI/Shop/Bn_Buy", buy}, {"Shop/Bn_Buy", nullptr},
                        {"Hidden", hidden},     {"Keeper", keeper},      {"UI/Nothing", nullptr},
                        {"Nothing", nullptr},   {"UI", ui}};
  for (const Case& c : cases) EXPECT_EQ(world().FindByNameOrPath(c.query), c.found) << c.query;
  EXPECT_EQ(eng::FindWithTag("Button"), (std::vector<eng::GameObject*>{buy, hidden}));
  EXPECT_EQ(buy->Path(), "UI/Shop/Bn_Buy");
}

}  // namespace
