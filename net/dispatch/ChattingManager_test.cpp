#include "net/dispatch/ChattingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/data/ClientStringData.h"
#include "kvl/data/DateTime.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/ChatTestKit_test.h"
#include "net/messages/CS_ChattingConfig.h"
#include "net/messages/Enums.h"

namespace {

// Keeps the system lines it is given; the configuration is the test's.
class SystemLines : public chat_testing::QuietChat {
 public:
  struct Line {
    std::string text;
    bool notification;
    eCHATTING_MESSAGE_TYPE filter;
  };
  void PushMessageSystem(const std::string& text, bool notification,
                         eCHATTING_MESSAGE_TYPE filter) override {
    lines.push_back({text, notification, filter});
  }
  const CS_ChattingConfig* ChattingConfig() const override { return config; }

  std::vector<Line> lines;
  const CS_ChattingConfig* config = nullptr;
};

class ChattingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadStringTable({{"UI_Chatting_ConnectBattleChannel", "Joined the battle channel"},
                     {"UI_Chatting_DisconnectBattleChannel", "Left the battle channel"}});
    // 2026-03-07 21:05:09 UTC, shown at UTC+9 on the device.
    KVL::DateTime::SetClock([] { return KVL::DateTime(2026, 3, 7, 21, 5, 9).Ticks(); });
    KVL::DateTime::SetLocalOffset(KVL::TimeSpan::FromHours(9));
  }
  void TearDown() override {
    KVL::DateTime::SetClock({});
    KVL::DateTime::SetLocalOffset(std::nullopt);
    KVL::ClientStringData::ClearInstance();
  }
};

// Joining and leaving the battle channel each leave one line under the battle filter, without a
// notification, stamped with the device's local time unless the chat configuration turns it off.
TEST_F(ChattingManagerTest, TheBattleChannelLeavesAStampedSystemLineOnEnterAndLeave) {
  CS_ChattingConfig plain;
  CS_ChattingConfig noTime;
  noTime.has_flags = eChattingConfigHasFlags::DisableEnterBattleTime;
  struct Case {
    bool enter;
    const CS_ChattingConfig* config;
    const char* text;
  } cases[] = {
      {true, nullptr, "Joined the battle channel (03-08 06:05:09)"},
      {false, nullptr, "Left the battle channel (03-08 06:05:09)"},
      {true, &plain, "Joined the battle channel (03-08 06:05:09)"},
      {true, &noTime, "Joined the battle channel"},
      {false, &noTime, "Left the battle channel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SystemLines chat;
    chat.config = c.config;
    chat.EnterBattleChannel(c.enter);
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0].text, c.text);
    EXPECT_FALSE(chat.lines[0].notification);
    EXPECT_EQ(chat.lines[0].filter, eCHATTING_MESSAGE_TYPE::Battle);
  }
}

}  // namespace
