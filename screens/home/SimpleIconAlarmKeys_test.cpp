#include "screens/home/SimpleIconAlarmKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/testing/Harness.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/Enums.h"
#include "screens/home/HomeAccountPort.h"
#include "screens/home/UISimpleIconAlarm.h"

namespace {

// An account whose answers a case sets.
class Account : public HomeAccountPort {
 public:
  std::set<std::string, std::less<>> locked;
  eMainExclamationFlag exclamation = eMainExclamationFlag::None;
  PointData sp;
  bool webNotice = false;
  bool newCard = false;
  bool keyCardIcon = false;
  int32_t level = 0;
  bool questionnaireClicked = false;
  std::string shopText;
  CS_UrlConfig questionnaire;

  bool IsLockedContent(std::string_view content, int32_t& unlock) override {
    unlock = 10;
    return locked.contains(content);
  }
  bool HasMainExclamationFlag(eMainExclamationFlag flag) override {
    return HasAnyFlag(exclamation, flag);
  }
  PointData GetPointData(ePOINT_TYPE type) override {
    return type == ePOINT_TYPE::SP ? sp : PointData{};
  }
  bool HasWebNoticeNew() override { return webNotice; }
  bool HasNewCardForKeyCardSet() override { return newCard; }
  eMainUI_EtcIconFlag MainUIEtcIconFlags() override {
    return keyCardIcon ? eMainUI_EtcIconFlag::KeyCardSet : eMainUI_EtcIconFlag::None;
  }
  const CS_UrlConfig* GetLinkUrl(eLinkURLType type) override {
    return type == eLinkURLType::Questionnaire ? &questionnaire : nullptr;
  }
  int32_t AccountLevel() override { return level; }
  bool QuestionnaireClicked() override { return questionnaireClicked; }
  std::string GetShopAlarmTextRandom() override { return shopText; }
};

TEST(SimpleIconAlarmKeysTest, EachKeyShowsExactlyWhenItsConditionHolds) {
  engine::testing::Harness h;
  UISimpleIconAlarm& alarm = engine::GameObject::Create("Alarm").AddComponent<UISimpleIconAlarm>();
  struct Case {
    const char* name;
    const char* key;
    void (*setup)(Account&);
    bool shows;
  };
  const auto full = [](Account& a) { a.sp = {.m_Point = 60, .m_MaxPoint = 60}; };
  const Case cases[] = {
      {"an unknown key never shows", "main_nothing", [](Account&) {}, false},
      {"keys compare exactly", "MAIN_NOTICE", [](Account& a) { a.webNotice = true; }, false},
      {"a new web notice", "main_notice", [](Account& a) { a.webNotice = true; }, true},
      {"no web notice", "main_notice", [](Account&) {}, false},
      {"world dungeon with full stamina", "main_WorldDungeon",
       [](Account& a) {
         a.exclamation = eMainExclamationFlag::WorldDungeon;
         a.sp = {.m_Point = 60, .m_MaxPoint = 60};
       },
       true},
      {"world dungeon, stamina not full", "main_WorldDungeon",
       [](Account& a) {
         a.exclamation = eMainExclamationFlag::WorldDungeon;
         a.sp = {.m_Point = 59, .m_MaxPoint = 60};
       },
       false},
      {"full stamina without the server's mark", "main_WorldDungeon", full, false},
      {"a shop text", "main_itemshop", [](Account& a) { a.shopText = "Sale!"; }, true},
      {"a shop text while the shop is locked", "main_itemshop",
       [](Account& a) {
         a.shopText = "Sale!";
         a.locked = {"ItemShop"};
       },
       false},
      {"questionnaire at its level", "main_questionnaire",
       [](Account& a) {
         a.questionnaire.int_value = 30;
         a.level = 30;
       },
       true},
      {"questionnaire a level short", "main_questionnaire",
       [](Account& a) {
         a.questionnaire.int_value = 30;
         a.level = 29;
       },
       false},
      {"questionnaire already clicked", "main_questionnaire",
       [](Account& a) {
         a.questionnaire.int_value = 30;
         a.level = 31;
         a.questionnaireClicked = true;
       },
       false},
      {"a new key card", "main_KeyCardSet", [](Account& a) { a.newCard = true; }, true},
      {"a new key card while the key-card icon stands apart", "main_KeyCardSet",
       [](Account& a) {
         a.newCard = true;
         a.keyCardIcon = true;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto account = std::make_unique<Account>();
    c.setup(*account);
    HomeAccountPort::Install(std::move(account));
    EXPECT_EQ(SimpleIconAlarmKeys::Evaluate(alarm, c.key, 0, 0), c.shows);
  }
  HomeAccountPort::Reset();
}

TEST(SimpleIconAlarmKeysTest, TheTableKnowsTheKeysTheHomePageUses) {
  for (const char* key :
       {"main_notice", "main_mission", "main_folderbutton", "card_folderbutton",
        "uevent_day_banner", "main_questionnaire", "main_itemshop", "main_guild"}) {
    EXPECT_TRUE(SimpleIconAlarmKeys::Contains(key)) << key;
  }
  EXPECT_FALSE(SimpleIconAlarmKeys::Contains(""));
}

}  // namespace
