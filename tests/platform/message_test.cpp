// Operations called by name: every component of the object that has the name runs it,
// arguments arrive converted to the operation's parameter, routines start as routines.
#include "platform/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "support/scene_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Two unrelated classes that both answer "Ping", plus one that answers nothing.
class PingA : public eng::Component {
  IM_COMPONENT(PingA)
 public:
  // Stays null until a test assigns it, and Ping uses it unchecked, so it must be set before the
  // first send.
  Journal* out = nullptr;
  void Ping() { out->push_back("A"); }
  const eng::MessageTable* Messages() const override {
    // A function-local static: built on the first call and shared by all instances, so the
    // returned pointer outlives the call. The entry names a member function, not an object.
    static const eng::MessageTable t{eng::Msg("Ping", &PingA::Ping)};
    return &t;
  }
};

class PingB : public eng::Component {
  IM_COMPONENT(PingB)
 public:
  Journal* out = nullptr;
  void Ping() { out->push_back("B"); }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("Ping", &PingB::Ping)};
    return &t;
  }
};

// Leaves Messages() as inherited, so it stands for a component with no operations of its own.
class Deaf : public eng::Component {
  IM_COMPONENT(Deaf)
};

// One operation per argument kind; each stores what it received.
class Receiver : public eng::Component {
  IM_COMPONENT(Receiver)
 public:
  // The starting values of these fields differ from those the conversion cases expect, so an
  // operation that never ran can't pass; obj is the exception and gets its start value in the
  // test.
  int i = -1;
  float f = -1;
  bool b = false;
  std::string s = "unset";
  eng::GameObject* obj = nullptr;
  std::vector<std::string> routineSteps;

  void TakeInt(int v) { i = v; }
  void TakeFloat(float v) { f = v; }
  void TakeBool(bool v) { b = v; }
  void TakeString(const std::string& v) { s = v; }
  void TakeObject(eng::GameObject* v) { obj = v; }
  eng::Routine Blink() {
    routineSteps.push_back("on");
    co_await eng::WaitSeconds{0.5f};
    routineSteps.push_back("off");
  }
  // Taken by value, so the coroutine keeps its own copy even after the sender's argument is gone.
  eng::Routine BlinkFor(float seconds) {
    routineSteps.push_back("on");
    co_await eng::WaitSeconds{seconds};
    routineSteps.push_back("off");
  }

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{
        eng::Msg("TakeInt", &Receiver::TakeInt),       eng::Msg("TakeFloat", &Receiver::TakeFloat),
        eng::Msg("TakeBool", &Receiver::TakeBool),     eng::Msg("TakeString", &Receiver::TakeString),
        eng::Msg("TakeObject", &Receiver::TakeObject), eng::Msg("Blink", &Receiver::Blink),
        eng::Msg("BlinkFor", &Receiver::BlinkFor)};
    return &t;
  }
};

// A derived class's table extends its base's and may replace an entry.
class BaseOps : public eng::Component {
  IM_COMPONENT(BaseOps)
 public:
  Journal* out = nullptr;
  void Open() { out->push_back("base Open"); }
  void Close() { out->push_back("base Close"); }
  const eng::MessageTable* Messages() const override { return Table(); }
  // Static, so a derived class can name this table without an instance and without going through
  // the virtual Messages().
  static const eng::MessageTable* Table() {
    static const eng::MessageTable t{eng::Msg("Open", &BaseOps::Open),
                                     eng::Msg("Close", &BaseOps::Close)};
    return &t;
  }
};

class DerivedOps : public BaseOps {
  IM_COMPONENT(DerivedOps)
 public:
  // Neither overrides nor hides Close(): a direct C++ call to Close() still writes "base Close".
  // Only the table entry below links the name "Close" to this function.
  void Close2() { out->push_back("derived Close"); }
  void Lock() { out->push_back("derived Lock"); }
  const eng::MessageTable* Messages() const override {
    // Calling BaseOps::Table() here makes sure the base table is built before this one refers to
    // it. "Open" has no entry of its own and comes from there.
    static const eng::MessageTable t{BaseOps::Table(),
                                     {eng::Msg("Close", &DerivedOps::Close2),
                                      eng::Msg("Lock", &DerivedOps::Lock)}};
    return &t;
  }
};

class MessageTest : public imtest::SceneFixture {};

TEST_F(MessageTest, EveryComponentWithTheNameRunsItInComponentOrder) {
  Journal out;
  eng::GameObject* obj = eng::CreateObject(world(), "Target");
  // Deaf in the middle and PingB twice show that neither a component without the name nor a class
  // that has already answered ends the walk.
  obj->AddComponent<PingB>()->out = &out;
  obj->AddComponent<Deaf>();
  obj->AddComponent<PingA>()->out = &out;
  obj->AddComponent<PingB>()->out = &out;

  EXPECT_TRUE(eng::SendMessage(obj, "Ping"));
  EXPECT_EQ(out, (Journal{"B", "A", "B"}));
  EXPECT_TRUE(eng::LogLines().empty());
}

TEST_F(MessageTest, OneArgumentArrivesConvertedToTheParameter) {
  eng::GameObject* other = eng::CreateObject(world(), "Other");
  // A std::function rather than a plain function pointer, because one of the checks captures the
  // object it compares with.
  struct Case {
    const char* message;
    eng::Arg arg;
    std::function<bool(const Receiver&)> received;
  };
  // Numbers and text convert both ways: "12" becomes 12 and 42 becomes "42". A float is cut, not
  // rounded, so 2.9 gives 2; an empty argument gives a null object.
  const Case cases[] = {
      {"TakeInt", 7, [](const Receiver& r) { return r.i == 7; }},
      {"TakeInt", -3, [](const Receiver& r) { return r.i == -3; }},
      {"TakeInt", std::string("12"), [](const Receiver& r) { return r.i == 12; }},
      {"TakeInt", 2.9f, [](const Receiver& r) { return r.i == 2; }},
      {"TakeFloat", 2.5f, [](const Receiver& r) { return r.f == 2.5f; }},
      {"TakeFloat", 3, [](const Receiver& r) { return r.f == 3.0f; }},
      {"TakeBool", 1, [](const Receiver& r) { return r.b; }},
      {"TakeString", std::string("Gold"), [](const Receiver& r) { return r.s == "Gold"; }},
      {"TakeString", 42, [](const Receiver& r) { return r.s == "42"; }},
      {"TakeObject", eng::ObjRef(other), [other](const Receiver& r) { return r.obj == other; }},
      {"TakeObject", eng::Arg{}, [](const Receiver& r) { return r.obj == nullptr; }},
  };
  for (const Case& c : cases) {
    // A fresh receiver for each case, so a value left by an earlier one can't satisfy the check.
    eng::GameObject* obj = eng::CreateObject(world(), "Target");
    auto* r = obj->AddComponent<Receiver>();
    r->obj = obj;  // so that "received null" is seen
    EXPECT_TRUE(eng::SendMessage(obj, c.message, c.arg)) << c.message;
    EXPECT_TRUE(c.received(*r)) << c.message << " with argument #" << c.arg.index();
  }
}

TEST_F(MessageTest, RoutineOperationStartsAsRoutineRunningToItsFirstWait) {
  eng::GameObject* obj = eng::CreateObject(world(), "Target");
  auto* r = obj->AddComponent<Receiver>();

  eng::SendMessage(obj, "Blink");
  // No frame has run yet, so "on" must have been written during the send itself.
  EXPECT_EQ(r->routineSteps, (std::vector<std::string>{"on"}));
  EXPECT_EQ(r->RoutineCount(), 1u);
  // The counts fit frames of 1/60 s: 29 frames are about 0.483 s, still short of the 0.5 s wait,
  // and the 30th completes it.
  RunFrames(29);
  EXPECT_EQ(r->routineSteps.size(), 1u);
  RunFrames(1);
  EXPECT_EQ(r->routineSteps, (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(r->RoutineCount(), 0u);

  // With an argument: the routine gets it.
  r->routineSteps.clear();
  eng::SendMessage(obj, "BlinkFor", 0.1f);
  // 0.1 s is 6 such frames, so the routine must still be waiting after 5.
  RunFrames(5);
  EXPECT_EQ(r->routineSteps.size(), 1u);
  RunFrames(1);
  EXPECT_EQ(r->routineSteps.size(), 2u);
}

TEST_F(MessageTest, UnknownMessageLogsAndChangesNothing) {
  Journal out;
  eng::GameObject* parent = eng::CreateObject(world(), "Panel");
  eng::GameObject* obj = eng::CreateObject(world(), "Row", parent);
  obj->AddComponent<PingA>()->out = &out;
  auto* r = obj->AddComponent<Receiver>();

  // The 5 would suit TakeInt, but only the name selects an operation, so i keeps its -1.
  EXPECT_FALSE(eng::SendMessage(obj, "Pong", 5));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(r->i, -1);
  EXPECT_EQ(r->RoutineCount(), 0u);
  // Must stop the test on failure, since the next lines index the first entry. Two components lack
  // the name, yet one send logs one line.
  ASSERT_EQ(eng::LogLines().size(), 1u);
  EXPECT_NE(eng::LogLines()[0].find("Pong"), std::string::npos);
  EXPECT_NE(eng::LogLines()[0].find("Panel/Row"), std::string::npos);

  // The quiet form (button taps send "OnClick" to whoever wants it) logs nothing.
  eng::ClearLogLines();
  EXPECT_FALSE(eng::SendMessageQuiet(obj, "OnClick"));
  EXPECT_TRUE(eng::LogLines().empty());
}

TEST_F(MessageTest, MissingObjectLogs) {
  EXPECT_FALSE(eng::SendMessage(nullptr, "StateReset"));
  ASSERT_EQ(eng::LogLines().size(), 1u);
  EXPECT_NE(eng::LogLines()[0].find("StateReset"), std::string::npos);

  // A reference to an object destroyed since reads null, and is reported the same way.
  eng::ObjRef gone = eng::CreateObject(world(), "Gone");
  // Destruction waits for the end of the frame, so one has to run before the reference reads null.
  eng::DestroyObject(gone.get());
  RunFrames(1);
  eng::ClearLogLines();
  EXPECT_FALSE(eng::SendMessage(gone.get(), "StateReset"));
  EXPECT_TRUE(eng::LogContains("missing"));
}

TEST_F(MessageTest, DerivedTableExtendsAndReplacesBaseEntries) {
  Journal out;
  eng::GameObject* obj = eng::CreateObject(world(), "Door");
  obj->AddComponent<DerivedOps>()->out = &out;
  for (const char* m : {"Open", "Close", "Lock"}) eng::SendMessage(obj, m);
  // A single "derived Close" shows that the base entry was replaced rather than run as well.
  EXPECT_EQ(out, (Journal{"base Open", "derived Close", "derived Lock"}));
}

}  // namespace
