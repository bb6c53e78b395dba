// The account models' display texts and presentations: equipment abilities and kinds, card gauge
// times, costs against holdings, collection bonuses, deck guides, the play-time tooltip and
// profile pictures.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "data/CollectionInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"
#include "ui/PlayerPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

// The models, tables and ports under test are reached through static access, so what one test
// loads would still be there for the next. The fixture therefore does its cleaning up in the
// destructor, which runs after each test, even one that stopped at a failed ASSERT.
class PlayerAccountTextsTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so kit still exists while the tables are
  // cleared and the ports are reset.
  ~PlayerAccountTextsTest() override {
    KVL::ClientStringData::ClearInstance();
    EquipmentInfoManager::ClearInstance();
    CollectionInfoManager::ClearInstance();
    SkillInfoManager::ClearInstance();
    CardInfoManager::ClearInstance();
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
  }
  PlayerTestKit kit;
};

// ---- equipment

TEST_F(PlayerAccountTextsTest, EquipmentAbilitiesReadOneLinePerAbilityAtTheUpgrade) {
  // The sword fills ability slots 1 and 3 and leaves 2 out, so the text must skip a gap without
  // stopping or adding a blank line. Slot 3 has no upgrade value, so its number must not move with
  // the upgrade.
  LoadTable<EquipmentInfoManager>(
      R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" AbilityFunction_1="AddAttackPower" AbilityValue_1="50" )"
      R"(AbilityValueUpgrade_1="5" AbilityFunction_3="RatioAttackPower" AbilityValue_3="10"/>)"
      R"(<Row IDN="20" ID="Ruby" SocketType="Jewel" Grade="1"/>)");
  // {0} takes the colour code and {1} the value. The ratio text has no {0}, which is why its line
  // is expected without colour.
  LoadStringTable({{"TBL_ActFunction_AddAttackPower", "[{0}]ATK +{1}[-]"},
                   {"TBL_ActFunction_RatioAttackPower", "ATK +{1}%"},
                   {"TEXTCOLORCODE_PreSet_Green", "00FF00"},
                   {"COMMON_EquipType_Weapon", "Weapon"},
                   {"COMMON_EquipType_Jewel", "Jewel"}});
  const EquipmentInfo* sword = EquipmentInfoManager::Instance().GetInfoByIntKey(10);
  struct Case {
    int upgrade;
    bool links;
    const char* text;
  };
  // At upgrade 3 the flat ability reads 50 + 3 * 5 = 65, while the ratio stays at 10. With links
  // on, each line is wrapped whole, colour markup included, in a url that names its function.
  const Case cases[] = {
      {0, false, "[00FF00]ATK +50[-]\nATK +10%"},
      {3, false, "[00FF00]ATK +65[-]\nATK +10%"},
      {0, true,
       "[url=skilltag@AddAttackPower][00FF00]ATK +50[-][/url]\n[url=skilltag@RatioAttackPower]ATK "
       "+10%[/url]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerEquipData::GetAbilityDesc(sword, c.upgrade, c.links), c.text)
        << c.upgrade << " " << c.links;
  }
  // An item without abilities and a null item both give an empty text, so callers need no check of
  // their own.
  EXPECT_EQ(PlayerEquipData::GetAbilityDesc(EquipmentInfoManager::Instance().GetInfoByIntKey(20), 0,
                                            false),
            "");
  EXPECT_EQ(PlayerEquipData::GetAbilityDesc(nullptr, 0, false), "");
  EXPECT_EQ(PlayerEquipData::GetEquipmentType(sword), "Weapon");
  EXPECT_EQ(PlayerEquipData::GetEquipmentType(EquipmentInfoManager::Instance().GetInfoByIntKey(20)),
            "Jewel");
  EXPECT_EQ(PlayerEquipData::GetEquipmentType(nullptr), "");

  // The widgets ask by number.
  PlayerPorts::Install();
  // The port takes the item's number and looks the row up itself. Number 99 is not in the table
  // and must give an empty text, the same as a null item does above.
  EXPECT_EQ(PlayerPort::Get().GetAbilityDesc(10, 3, false), "[00FF00]ATK +65[-]\nATK +10%");
  EXPECT_EQ(PlayerPort::Get().GetAbilityDesc(99, 3, false), "");
  EXPECT_EQ(PlayerPort::Get().GetEquipmentType(10), "Weapon");
  EXPECT_EQ(PlayerPort::Get().GetEquipmentType(99), "");
}

// ---- card gauge times

TEST_F(PlayerAccountTextsTest, GaugeTimesReadAsSpeedAgainstTheBaseAndAsSeconds) {
  // The "0.##" pattern keeps at most two decimals and drops trailing zeros: 10 reads "10s" and
  // 6.666 reads "6.67s".
  LoadStringTable({{"Time_SecondMilli", "{0:0.##}s"}});
  G2C_AccountLoginAck login;
  login.card_config.card_active_time_base = 10;
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.SetupFromLogin(login);
  struct Case {
    float seconds;
    const char* speed;
    const char* desc;
  };
  // Speed is the base time over the actual time: 10 / 20 gives 50% and 10 / 4 gives 250%. Zero,
  // negative and infinite times have no speed and read "-". The seconds text is held between 0 and
  // 1000000000, so -3 reads "0s" and infinity still gives a finite number.
  const Case cases[] = {
      {10.0f, "100%", "10s"},
      {20.0f, "50%", "20s"},
      {10.0f / 1.5f, "150%", "6.67s"},
      {4.0f, "250%", "4s"},
      {0.0f, "-", "0s"},
      {-3.0f, "-", "0s"},
      {std::numeric_limits<float>::infinity(), "-", "1000000000s"},
  };
  for (const Case& c : cases) {
    // The speed needs the base stored at login and is asked of the instance; the seconds text
    // depends on its argument alone and is static.
    EXPECT_EQ(cards.ActiveTimeToString(c.seconds), c.speed) << c.seconds;
    EXPECT_EQ(PlayerCardData::ActiveTimeDesc(c.seconds), c.desc) << c.seconds;
  }
  // A second login replaces the base of the first, so the same 10 seconds that read 100% above now
  // have nothing to be compared with.
  cards.SetupFromLogin(G2C_AccountLoginAck{});  // no base: no speed
  EXPECT_EQ(cards.ActiveTimeToString(10.0f), "-");
}

// ---- costs against holdings

TEST_F(PlayerAccountTextsTest, ACostReadsHeldOverNeededRedWhileShort) {
  LoadStringTable({{"TEXTCOLORCODE_PreSet_Red", "FF0000"}});
  PlayerData& player = PlayerData::Instance();
  player.UpdatePoint(ePOINT_TYPE::Gold, 1500);
  struct Case {
    eREWARD_TYPE type;
    int32_t count;
    const char* text;
  };
  // Holding exactly the cost is enough: 1,500 of 1,500 stays uncoloured, and red starts only when
  // the holding is below the cost. The colour wraps the held number alone. An item that the
  // account does not hold counts as 0.
  const Case cases[] = {
      {eREWARD_TYPE::Gold, 1200, "1,500/1,200"},
      {eREWARD_TYPE::Gold, 1500, "1,500/1,500"},
      {eREWARD_TYPE::Gold, 2000, "[FF0000]1,500[-]/2,000"},
      {eREWARD_TYPE::GameItem, 3, "[FF0000]0[-]/3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(player.GetRewardCountDiffText(c.type, 7, c.count), c.text) << c.count;
  }
}

// ---- collections

class CollectionTextsTest : public PlayerAccountTextsTest {
 protected:
  // Rows that share an IDN build up one collection, so the five rows of IDN 1 give it two cards
  // and five bonuses. The base fixture is already constructed at this point, so kit exists before
  // the tables are loaded.
  CollectionTextsTest() {
    // 1 grants an exp buff, a flat and a percent function, a skill and gold; 2 a skill the
    // table lacks; 3 lists the same card as 1.
    LoadTable<CollectionInfoManager>(
        R"(<Row IDN="1" ID="Pair" Collect_Type="Card" Collect_IDN="11" Complete_ResultType="CollectionBuff" Complete_Type="CB_ExpUp" Complete_Value="15"/>)"
        R"(<Row IDN="1" Collect_Type="Card" Collect_IDN="12" Complete_ResultType="SkillFunction" Complete_Type="AddAttackPower" Complete_Value="45"/>)"
        R"(<Row IDN="1" Complete_ResultType="SkillFunction" Complete_Type="RatioMaxHP" Complete_Value="3.5"/>)"
        R"(<Row IDN="1" Complete_ResultType="Skill" Complete_Value="501"/>)"
        R"(<Row IDN="1" Complete_ResultType="Reward" Complete_Type="Gold" Complete_Count="500"/>)"
        R"(<Row IDN="2" ID="Lost" Collect_Type="Card" Collect_IDN="13" Complete_ResultType="Skill" Complete_Value="999"/>)"
        R"(<Row IDN="3" ID="Third" Collect_Type="Card" Collect_IDN="11"/>)");
    // Only skill 501 is loaded. Collection 2 grants 999, which leaves its tooltip with nothing to
    // show.
    LoadTable<SkillInfoManager>(R"(<Row IDN="501" ID="Rally"/>)");
    LoadStringTable({{"Tooltip_GameBuff_DungeonExpUp", "[FFCC00]EXP +{0}%[-]"},
                     {"TBL_ActFunction_AddAttackPower", "[{0}]ATK +{1}[-]"},
                     {"TBL_ActFunction_RatioMaxHP", "[{0}]HP +{1}%[-]"},
                     {"TEXTCOLORCODE_PreSet_Green", "00FF00"},
                     {"TBL_Skill_Name_Rally", "Rally"},
                     {"Reward_COLORSET", "[FFFFFF]{0}[-]"},
                     {"Reward_Gold", "{0} gold"},
                     {"TBL_Collection_Title_Pair", "The pair"},
                     {"TBL_Collection_Title_Third", "The third"}});
  }
  // Pass only 1, 2 or 3, the collections loaded by the constructor, because the result of the
  // lookup is dereferenced directly.
  static const CollectionInfo& Info(int idn) {
    return *CollectionInfoManager::Instance().GetInfoByIntKey(idn);
  }
};

TEST_F(CollectionTextsTest, CompletionTextsListEveryBonusAtTheShare) {
  const std::string full = PlayerCollectionData::GetCollectionCompleteTooltip(Info(1), 1.0f, false);
  // Splits the tooltip at its newlines. The piece after the last newline is added behind the loop,
  // so four newlines give five lines.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = full.find('\n', start)) != std::string::npos; start = end + 1) {
      out.push_back(full.substr(start, end - start));
    }
    out.push_back(full.substr(start));
    return out;
  }();
  // An ASSERT and not an EXPECT, because the checks below index the vector and must not run if it
  // is shorter.
  ASSERT_EQ(lines.size(), 5u) << full;
  EXPECT_EQ(lines[0], "[FFCC00]EXP +15%[-]");
  EXPECT_EQ(lines[1], "[url=skilltag@AddAttackPower][00FF00]ATK +45[-][/url]");
  EXPECT_EQ(lines[2], "[url=skilltag@RatioMaxHP][00FF00]HP +3.5%[-][/url]");
  EXPECT_EQ(lines[3], "[url=skill@501][u]Rally[/u][/url]");
  EXPECT_EQ(lines[4], "[FFFFFF]500 gold[-]");

  // At half the collection: percent values keep two decimals, flat ones none; no markup.
  const std::string half = PlayerCollectionData::GetCollectionCompleteTooltip(Info(1), 0.5f, true);
  // The values are 15 * 0.5 = 7.5, 45 * 0.5 = 22.5 cut to 22, and 3.5 * 0.5 = 1.75. The comparison
  // stops before the skill's line, since a skill has no value to scale.
  EXPECT_EQ(half.substr(0, half.find("\nRally")), "EXP +7.5%\nATK +22\nHP +1.75%") << half;
  EXPECT_EQ(half.find('['), std::string::npos) << half;

  // A skill the table lacks adds no line.
  EXPECT_EQ(PlayerCollectionData::GetCollectionCompleteTooltip(Info(2), 1.0f, false), "");
}

TEST_F(CollectionTextsTest, ValuesAtAShareAndSummedBonuses) {
  struct Case {
    float value;
    float ratio;
    bool plain;
    float expected;
  };
  // A share above 1 counts as 1, so 15 at 1.5 stays 15. A third of 10 is cut to 3.33, or to 3 when
  // plain is set, and a share of 0 gives 0.
  const Case cases[] = {{15.0f, 1.0f, false, 15.0f},      {15.0f, 1.5f, false, 15.0f},
                        {15.0f, 0.5f, false, 7.5f},       {10.0f, 1.0f / 3.0f, false, 3.33f},
                        {10.0f, 1.0f / 3.0f, true, 3.0f}, {10.0f, 0.0f, false, 0.0f}};
  for (const Case& c : cases) {
    // The tolerance absorbs float rounding yet is far below the 0.0033 between 3.33 and an uncut
    // 3.3333, so a missing cut to two decimals would still fail.
    EXPECT_NEAR(PlayerCollectionData::GetValueAtRatio(c.value, c.ratio, c.plain), c.expected, 1e-4)
        << c.value << " " << c.ratio;
  }
  using Buff = CollectionInfo::eCollectionBuffType;
  EXPECT_EQ(PlayerCollectionData::GetCollectionCompleted_Buff(Buff::CB_ExpUp, 30.0f),
            "[FFCC00]EXP +30%[-]");
  // A sum of zero or a bonus of type None gives no text, so a list of summed bonuses gets no empty
  // entry such as "EXP +0%".
  EXPECT_EQ(PlayerCollectionData::GetCollectionCompleted_Buff(Buff::CB_ExpUp, 0.0f), "");
  EXPECT_EQ(PlayerCollectionData::GetCollectionCompleted_Buff(Buff::None, 30.0f), "");
  EXPECT_EQ(
      PlayerCollectionData::GetCollectionCompleted_Func(eFUNCTION_TYPE::AddAttackPower, 90.0f),
      "[url=skilltag@AddAttackPower][00FF00]ATK +90[-][/url]");
  EXPECT_EQ(PlayerCollectionData::GetCollectionCompleted_Func(eFUNCTION_TYPE::None, 90.0f), "");
}

TEST_F(CollectionTextsTest, TheNamesTooltipListsTheCollectionsOfTheCard) {
  engine::testing::Harness h;
  RegisterTooltipTemplate();
  using Type = CollectionInfo::eCollectType;
  // Without the scene's tooltips nothing shows and nothing is in the way.
  PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(Type::Card, 11);

  // Tooltips can be shown only from here on; the call above ran without a manager and had to
  // return quietly.
  TooltipManager& tooltips = engine::GameObject::Create("Tooltips").AddComponent<TooltipManager>();
  tooltips.Init();
  ASSERT_NE(tooltips.FirstLayer(), nullptr);
  // Reads back what the first layer shows. The cast gives null both when no tooltip is open and
  // when another kind is, and either case reads as an empty list.
  auto shown = [&]() -> std::vector<std::string> {
    auto* record =
        dynamic_cast<TooltipDynamicTextProperty*>(tooltips.FirstLayer()->CurrentProperty());
    return record != nullptr ? record->mTexts : std::vector<std::string>{};
  };
  PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(Type::Card,
                                                              99);  // in none: nothing shows
  EXPECT_EQ(shown(), std::vector<std::string>{});
  PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(Type::Card, 11);
  // Collections 1 and 3 both contain card 11. Their titles arrive as one text joined by a newline,
  // not as two texts, and in the order of their idns.
  EXPECT_EQ(shown(), std::vector<std::string>{"The pair\nThe third"});
  // Empties the pool while the harness is still in scope, so no pooled record is left for a later
  // test.
  TooltipProperty::ClearPool();
}

// ---- deck guides

class RecordingGuides : public PlayerUiPort {
 public:
  // Stands in for the popup. A refused card returns false and leaves no record, while an accepted
  // one adds its idn and callback at the same index of the two vectors, so callbacks[i] belongs to
  // opened[i].
  bool OpenDeckGuide(const CS_CardDeckGuideConfig& guide, ButtonCallback closed) override {
    if (guide.card_idn == refused) return false;
    opened.push_back(guide.card_idn);
    callbacks.push_back(std::move(closed));
    return true;
  }
  // 0 refuses nothing here, because no guide in these tests has card 0.
  int32_t refused = 0;
  std::vector<int32_t> opened;
  std::vector<ButtonCallback> callbacks;
};

TEST_F(PlayerAccountTextsTest, DeckGuidesOpenOncePerCardWhileTheNewAdventurerEventRuns) {
  auto port = std::make_unique<RecordingGuides>();
  // Install takes ownership, so the test keeps a plain pointer for its checks. It is used only
  // while this port stays installed, and the fixture resets the port after the test body.
  RecordingGuides* ui = port.get();
  PlayerUiPort::Install(std::move(port));
  G2C_AccountLoginAck login;
  for (const int32_t card : {11, 12, 13}) {
    CS_CardDeckGuideConfig guide;
    guide.card_idn = card;
    guide.image_url = "http://img/guide" + std::to_string(card) + ".png";
    login.card_deckguide_config_list.push_back(guide);
  }
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.SetupFromLogin(login);
  // Card 12 comes both as a piece and as a card but may open only one guide, and card 14 has no
  // guide at all. The order matters too, since guides are expected to open in the order of the
  // rewards.
  const std::vector<CS_RewardData> rewards = {
      CS_RewardData::Make(eREWARD_TYPE::CardIDN, 11, 1),
      CS_RewardData::Make(eREWARD_TYPE::CardPieceIDN, 12, 1),
      CS_RewardData::Make(eREWARD_TYPE::CardIDN, 14, 1),
      CS_RewardData::Make(eREWARD_TYPE::CardIDN, 12, 1),
      CS_RewardData::Make(eREWARD_TYPE::CardIDN, 13, 1)};
  int called = 0;
  const auto callback = [&](int) { ++called; };

  EXPECT_FALSE(cards.CheckCardDeckGuide(rewards, callback));  // no event
  EXPECT_TRUE(ui->opened.empty());

  // The guides depend on this event. It closes three days after the kit's time, so it runs now and
  // is over when the clock moves four days on at the end of the test.
  CS_UEventDayMissionInfo event;
  event.uevent_idn = PlayerEventData::NEW_ADVENTURER_IDN;
  event.time_data.emplace().close_time = PlayerTestKit::kNow.AddDays(3);
  PlayerEventData::Instance().UpdateUEventDayMissionInfo({event}, true);

  ui->refused = 11;  // the first guide cannot open: the callback goes to the next that does
  EXPECT_TRUE(cards.CheckCardDeckGuide(rewards, callback));
  // Card 11 was refused, so it must not be remembered as shown; the next call has to offer it
  // again.
  EXPECT_EQ(ui->opened, (std::vector<int32_t>{12, 13}));
  ASSERT_EQ(ui->callbacks.size(), 2u);
  EXPECT_TRUE(ui->callbacks[0]);
  EXPECT_FALSE(ui->callbacks[1]);  // only the first popup that opened
  ui->refused = 0;
  // The same rewards now open only card 11. It is the first popup of this call to open, so it
  // receives this call's callback at index 2.
  EXPECT_TRUE(cards.CheckCardDeckGuide(rewards, callback));
  EXPECT_EQ(ui->opened, (std::vector<int32_t>{12, 13, 11}));  // 12 and 13 were shown already
  ASSERT_TRUE(ui->callbacks[2]);
  // Running the stored callback raises the counter, which shows that the popup got the caller's
  // own function and not just some non-empty one.
  ui->callbacks[2](-1);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(cards.CheckCardDeckGuide(rewards, callback));  // every guide shown

  // Logging out forgets which guides were shown. Without this step the last check would return
  // false for that reason and prove nothing about the closed event.
  cards.ClearFromLogout();
  cards.SetupFromLogin(login);
  TolvTime::set_SERVER_TIME(PlayerTestKit::kNow.AddDays(4));  // the event closed
  EXPECT_FALSE(cards.CheckCardDeckGuide(rewards, callback));
}

TEST_F(PlayerAccountTextsTest, DeckGuidesShownAtOneLoginShowAgainAfterTheNext) {
  auto port = std::make_unique<RecordingGuides>();
  RecordingGuides* ui = port.get();
  PlayerUiPort::Install(std::move(port));
  G2C_AccountLoginAck login;
  login.card_deckguide_config_list.emplace_back().card_idn = 11;
  // This event gets no time data, unlike the one in the test above, and still has to count as
  // running.
  CS_UEventDayMissionInfo event;
  event.uevent_idn = PlayerEventData::NEW_ADVENTURER_IDN;
  PlayerEventData::Instance().UpdateUEventDayMissionInfo({event}, true);
  PlayerCardData& cards = PlayerCardData::Instance();
  const std::vector<CS_RewardData> rewards = {CS_RewardData::Make(eREWARD_TYPE::CardIDN, 11, 1)};
  cards.SetupFromLogin(login);
  // A null callback is allowed: the guide opens and the result is true all the same.
  EXPECT_TRUE(cards.CheckCardDeckGuide(rewards, nullptr));
  EXPECT_FALSE(cards.CheckCardDeckGuide(rewards, nullptr));
  cards.ClearFromLogout();
  cards.SetupFromLogin(login);
  EXPECT_TRUE(cards.CheckCardDeckGuide(rewards, nullptr));
  // The guide opened once per login. The refused second call of the first login added nothing, or
  // there would be three entries.
  EXPECT_EQ(ui->opened, (std::vector<int32_t>{11, 11}));
}

// ---- play-time tooltip

TEST_F(PlayerAccountTextsTest, ThePlayTimeTooltipShowsTheStepAndBothTimes) {
  LoadStringTable({{"Main_AddictionTooltip_DescBase", "Online {0}, offline {1}"},
                   {"Time_Hour_Min", "{0}h {1}m"},
                   {"Time_Min", "{0}m"},
                   {"Time_Min_Second", "{0}m {1}s"},
                   {"Time_Second", "{0}s"}});
  PlayerData& player = PlayerData::Instance();
  // 3600 seconds online are past the 1800 at which step 1 begins, so the refresh must pick that
  // step. The update time is set to the present, so time that passes later counts from here.
  CS_AddictionUpdateData data;
  data.online_second = 3600;
  data.offline_second = 600;
  data.last_update_time = TolvTime::REAL_TIME();
  CS_AddictionStepData step;
  step.step = 1;
  step.state_text = "Tired";
  step.description = "Rewards are halved";
  step.begin_online_second = 1800;
  data.update_step_config_list = std::vector<CS_AddictionStepData>{step};
  player.UpdateAddictionUpdateData(data, true);
  player.AddictionRefreshInfo();

  const std::vector<std::string> before = player.AddictionTooltipTexts();
  // The texts are the step's state, the line with both times and the description, in that order;
  // the update below relies on the middle one.
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[0], "Tired");
  EXPECT_EQ(before[2], "Rewards are halved");
  TooltipDynamicTextProperty tooltip;
  tooltip.mTexts = before;
  // Two minutes pass with no new data from the server, so the online time must be carried on
  // locally: 3600 + 120 = 3720. The offline time stays at 600.
  kit.Advance(120);
  player.AddictionTooltipUpdate(&tooltip);
  ASSERT_EQ(tooltip.mTexts.size(), 3u);
  EXPECT_NE(tooltip.mTexts[1], before[1]) << "the online time moves on";
  // The expected text uses the same duration formatter as the game, so this checks the seconds
  // counted and not how they are written.
  EXPECT_EQ(tooltip.mTexts[1], "Online " + TolvTime::ParserDuration(3720) + ", offline " +
                                   TolvTime::ParserDuration(600));
  player.AddictionTooltipUpdate(nullptr);  // nothing open: nothing to do

  // Without a tooltip manager nothing opens, and nothing is handed back to keep.
  bool closed = false;
  // The close callback must stay uncalled as well, because a tooltip that never opened cannot
  // close.
  EXPECT_EQ(player.AddictionTooltipCreate(nullptr, [&] { closed = true; }), nullptr);
  EXPECT_FALSE(closed);
}

// ---- profile pictures

TEST_F(PlayerAccountTextsTest, ProfilePicturesComeFromTheUrlOrTheCardsSmallImage) {
  engine::testing::Harness h;
  LoadTable<CardInfoManager>(R"(<Row IDN="5" ID="c5" Grade="1" ImageID="1203"/>)");
  engine::GameObject& object = engine::GameObject::Create("Profile");
  object.AddComponent<UITexture>();
  // The default image is a child object with its own sprite, separate from the texture on the
  // profile object that carries the loader.
  engine::GameObject& fallback = engine::GameObject::Create("Default", &object.transform());
  fallback.AddComponent<UISprite>();
  auto& loader = object.AddComponent<WQYarrow_ImageLoader>();
  loader.m_DefaultImage = &fallback;

  // With no url the picture comes from the card: card 5 has ImageID 1203, which ends up in the
  // tag. The default image path stays empty in this case.
  PlayerData::LoadPlayerProfileImage(&loader, "", 5, false);
  EXPECT_EQ(loader.ImageTag(), "card_ISIZE_1203");
  EXPECT_TRUE(loader.m_DefaultImageResourcePath.empty());

  // A url wins even though card 5 has an image. The whole url becomes part of the tag, so two
  // different urls cannot share one.
  PlayerData::LoadPlayerProfileImage(&loader, "http://host/p/me.png", 5, true);
  EXPECT_EQ(loader.ImageTag(), "Profile_http://host/p/me.png");
  EXPECT_EQ(loader.ImageURL(), "http://host/p/me.png");
  EXPECT_EQ(loader.m_DefaultImageResourcePath, PlayerData::PROFILE_DEFAULT_IMAGE);

  // Neither a url nor a known card is given. The loader is still set up, but with an empty tag, so
  // the tag of the previous picture does not remain.
  PlayerData::LoadPlayerProfileImage(&loader, "", 99, false);  // a card the table lacks
  EXPECT_TRUE(loader.IsSetup());
  EXPECT_EQ(loader.ImageTag(), "");
  PlayerData::LoadPlayerProfileImage(nullptr, "http://host/p/me.png", 5,
                                     true);  // no loader: nothing
}

}  // namespace
