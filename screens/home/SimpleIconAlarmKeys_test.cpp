#include "screens/home/SimpleIconAlarmKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"
#include "screens/home/HomeAccount_test.h"
#include "screens/home/UISimpleIconAlarm.h"

namespace {

// The account a case sets up, given to the models as the login, its post notice and the models'
// own updates would give it.
struct Account {
  G2C_AccountLoginAck login;
  G2C_AccountLoginPostNotify post;
  int32_t sp = 0;
  int32_t spMax = -1;
  bool webNotice = false;
  bool newCard = false;
  bool questionnaireClicked = false;
  bool collectionNew = false;
  bool packageAlarm = false;
  bool piecesWaiting = false;
  bool piecesRefreshed = false;
  std::string shopText;

  void Lock(const std::string& content) {
    CS_ClientUnlockContent entry;
    entry.unlock_content = content;
    entry.unlocked_level = 10;
    post.locked_content_list.emplace().push_back(entry);
  }
  void Questionnaire(int32_t level) {
    CS_UrlConfig link;
    link.url_type = eLinkURLType::Questionnaire;
    link.int_value = level;
    login.app_config.url_list.emplace().push_back(link);
  }
  void Apply() const {
    home_testing::AccountModels::Login<PlayerCardData, PlayerShopData>(login);
    home_testing::AccountModels::LoginPost<PlayerCardData, PlayerShopData>(post);
    PlayerData& player = PlayerData::Instance();
    if (spMax >= 0) player.UpdatePointMax(ePOINT_TYPE::SP, spMax);
    player.UpdatePoint(ePOINT_TYPE::SP, sp);
    player.HasWebNoticeNew = webNotice;
    if (newCard) {
      CS_CardData card;
      card.card_idn = 9;
      PlayerCardData::Instance().UpdateCard(card);
    }
    if (questionnaireClicked) SaveData::Instance().set_QuestionnaireClicked(true);
    PlayerCollectionData::Instance().mNewUpdated = collectionNew;
    PlayerPackageData::Instance().HasPackagePageAlarm = packageAlarm;
    PlayerCardData::Instance().WaitingCardPieceExtractionRefresh = piecesWaiting;
    PlayerCardData::Instance().HasRefreshCardPieceExtraction = piecesRefreshed;
    if (!shopText.empty()) {
      CS_ItemShopShortAlarmData alarm;
      alarm.alarm_text = shopText;
      alarm.begin_time = TolvTime::REAL_TIME().AddDays(-1);
      alarm.end_time = TolvTime::REAL_TIME().AddDays(1);
      CS_ItemShopShortData shop;
      shop.alarm_data_list.emplace(1, alarm);
      PlayerShopData::Instance().mShopShortDatas.push_back(shop);
    }
  }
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
  const auto full = [](Account& a) {
    a.sp = 60;
    a.spMax = 60;
  };
  const Case cases[] = {
      {"an unknown key never shows", "main_nothing", [](Account&) {}, false},
      {"keys compare exactly", "MAIN_NOTICE", [](Account& a) { a.webNotice = true; }, false},
      {"a new web notice", "main_notice", [](Account& a) { a.webNotice = true; }, true},
      {"no web notice", "main_notice", [](Account&) {}, false},
      {"world dungeon with full stamina", "main_WorldDungeon",
       [](Account& a) {
         a.post.main_exclamationflag = eMainExclamationFlag::WorldDungeon;
         a.sp = 60;
         a.spMax = 60;
       },
       true},
      {"world dungeon, stamina not full", "main_WorldDungeon",
       [](Account& a) {
         a.post.main_exclamationflag = eMainExclamationFlag::WorldDungeon;
         a.sp = 59;
         a.spMax = 60;
       },
       false},
      {"full stamina without the server's mark", "main_WorldDungeon", full, false},
      {"a shop text", "main_itemshop", [](Account& a) { a.shopText = "Sale!"; }, true},
      {"a shop text while the shop is locked", "main_itemshop",
       [](Account& a) {
         a.shopText = "Sale!";
         a.Lock("ItemShop");
       },
       false},
      {"questionnaire at its level", "main_questionnaire",
       [](Account& a) {
         a.Questionnaire(30);
         a.login.level = 30;
       },
       true},
      {"questionnaire a level short", "main_questionnaire",
       [](Account& a) {
         a.Questionnaire(30);
         a.login.level = 29;
       },
       false},
      {"questionnaire already clicked", "main_questionnaire",
       [](Account& a) {
         a.Questionnaire(30);
         a.login.level = 31;
         a.questionnaireClicked = true;
       },
       false},
      {"a new card", "main_card", [](Account& a) { a.newCard = true; }, true},
      {"no new card", "main_card", [](Account&) {}, false},
      {"a completed collection not looked at", "main_collection",
       [](Account& a) { a.collectionNew = true; }, true},
      {"something new in the package group", "main_packagegroup",
       [](Account& a) { a.packageAlarm = true; }, true},
      {"card pieces wait for their extraction list", "cardpiece_wating_extracion_list",
       [](Account& a) { a.piecesWaiting = true; }, true},
      {"a refreshed extraction", "main_cardpiece_extraction",
       [](Account& a) { a.piecesRefreshed = true; }, true},
      {"a refreshed extraction while card pieces are locked", "main_cardpiece_extraction",
       [](Account& a) {
         a.piecesRefreshed = true;
         a.Lock("CardPiece");
       },
       false},
      {"a new key card", "main_KeyCardSet", [](Account& a) { a.newCard = true; }, true},
      {"a new key card while the key-card icon stands apart", "main_KeyCardSet",
       [](Account& a) {
         a.newCard = true;
         a.post.main_ui_etc_flags = eMainUI_EtcIconFlag::KeyCardSet;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell_testing::Calls calls;
    home_testing::AccountModels models(calls);
    Account account;
    c.setup(account);
    account.Apply();
    EXPECT_EQ(SimpleIconAlarmKeys::Evaluate(alarm, c.key, 0, 0), c.shows);
  }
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
