// Handlers run in the order added; removed ones are not called, also mid-raise.
#include "platform/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

TEST(NotificationTest, RunsHandlersInOrderAndSkipsRemovedOnes) {
  eng::Notification n;
  Journal out;
  n.Add([&] { out.push_back("a"); });
  const auto b = n.Add([&] { out.push_back("b"); });
  n.Add([&] { out.push_back("c"); });
  n.Raise();
  EXPECT_EQ(out, (Journal{"a", "b", "c"}));

  out.clear();
  n.Remove(b);
  n.Remove(b);
  n.Remove(12345);
  n.Raise();
  EXPECT_EQ(out, (Journal{"a", "c"}));
  EXPECT_EQ(n.size(), 2u);
}

TEST(NotificationTest, HandlersMayChangeTheListWhileItRuns) {
  eng::Notification n;
  Journal out;
  eng::Notification::Token second = 0, self = 0;
  n.Add([&] {
    out.push_back("first");
    n.Remove(second);  // not called in this raise either
    n.Add([&] { out.push_back("added"); });  // only from the next raise
  });
  second = n.Add([&] { out.push_back("second"); });
  self = n.Add([&] {
    out.push_back("once");
    n.Remove(self);
  });
  n.Raise();
  EXPECT_EQ(out, (Journal{"first", "once"}));
  out.clear();
  n.Raise();
  EXPECT_EQ(out, (Journal{"first", "added"}));
}

}  // namespace
