// The item-mix tab on the inventory page: which categories it lists and chooses after the event
// answer, how a recipe row reads its tries, the refusals before a mix, the confirmation's check box
// and the answers.
#include "screens/inventory/UIPageInventoryItemMix.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/GameItemInfoManager.h"
#include "data/ItemMixInfoManager.h"
#include "engine/ui/UIPath.h"
#include "kvl/data/EnumNames.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "player/PlayerItemMixData.h"
#include "player/PlayerUiPort.h"
#include "player/PlayerUseItemData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/inventory/InventoryScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "ui/GachaScreensPort.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"

namespace {

using inventory_testing::InventoryScene;
using C = eINVENTORY_CONTENTS;

// Category 10 (ordinary): recipe 1 (gold, order 2) and recipe 2 (daily once, order 1). Category 20
// (ordinary): recipe 3, unlimited, with a card and a use item. Category 50 (event): recipe 4.
constexpr const char* kRecipes =
    R"(<?xml version="1.0" encoding="utf-8"?><DataList data_id="TBL_ItemMix">)"
    R"(<Row IDN="1" CategoryIDN="10" ListOrder="2" ReqItemType_1="Gold" ReqItemCount_1="100" RewardType="Gem" RewardCount="1"/>)"
    R"(<Row IDN="2" CategoryIDN="10" ListOrder="1" CountResetType="Daily" CountMax="1" ReqItemType_1="Gold" ReqItemCount_1="20000" RewardType="Gem" RewardCount="2"/>)"
    R"(<Row IDN="3" CategoryIDN="20" ReqItemType_1="CardIDN" ReqItemValue_1="101" ReqItemCount_1="1" ReqItemType_2="UseItem" ReqItemValue_2="301" ReqItemCount_2="1" RewardType="Gold" RewardCount="5"/>)"
    R"(<Row IDN="4" CategoryType="Event" CategoryIDN="50" ReqItemType_1="Gold" ReqItemCount_1="1" RewardType="Gold" RewardCount="9"/>)"
    R"(</DataList>)";

// Times are offsets in hours from now, so a negative begin means the event has started: Event(50,
// -1, 1) is running, Event(50, 1, 2) lies ahead and Event(50, -2, -1) is over.
CS_ItemMixEventData Event(int32_t category, double fromHours, double toHours) {
  CS_ItemMixEventData e;
  e.mix_category_idn = category;
  e.begin_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(fromHours);
  e.end_time = TolvTime::REAL_TIME() + KVL::TimeSpan::FromHours(toHours);
  return e;
}

// The models' toasts go where the screens' own do, as in the client.
class ToastsAsAlarms : public PlayerUiPort {
 public:
  // Without an alarm manager the text is dropped; with one it ends up in the label that Toast()
  // reads, so refusals raised by the models and by the screens are checked the same way.
  void ShowToast(const std::string& text) override {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(text);
  }
};

class ItemMixTabTest : public ::testing::Test {
 protected:
  // Runs before each test. The scene has to start first, and the recipes are loaded here so that a
  // test can still replace the table before it calls Open.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PlayerUiPort::Install(std::make_unique<ToastsAsAlarms>());
    // The page memory is reached through a static accessor and would carry over from one test to
    // the next, so it is emptied here.
    PAGE_Inventory::PageInventoryMemory() = {};
    ItemMixInfoManager::Instance().ImmediateLoad(kRecipes);
  }

  // Logs in (gold 15,200, card 101, use item 1 in the bag's first slot), opens the tab and answers
  // its event request with those events.
  void Open(std::vector<CS_ItemMixEventData> events, int32_t requested = 0, int32_t keyCard = 0,
            bool noPointMix = false) {
    // Login goes through its three stages in order: points, key card and bag first, then the
    // cards, then the inventory's top flags. The recipes are later checked against this data. A
    // key card of 0 stands for no key card, and gold of 15,200 covers recipe 1 (100) but not
    // recipe 2 (20,000).
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.level = 12;
    login.point_data.gold = 15200;
    login.key_card_idn = keyCard;
    if (noPointMix) login.game_config.gameconfig_flags = eGameConfigFlag::DisableItemMixPointMix;
    CS_UseItemData item;
    item.useitem_idn = 301;
    item.useitem_count = 3;
    login.useitem_list = {item};
    // Recipe 3 needs use item 301, and the bag's first slot holds that same item. This is what
    // makes the bag check refuse the recipe.
    CS_UseItemBagData bag;
    bag.useitem_idn_1 = 301;
    login.useitem_bag_data = bag;
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack login2;
    CS_CardData card;
    card.card_idn = 101;
    card.level = 1;
    login2.card_data_list = {card};
    PlayerDataBaseManager::SetupFromLogin2(login2);
    G2C_AccountLoginPostNotify post;
    post.inventory_ui_top_flags = eInventoryUI_Top::_ALL_;
    PlayerDataBaseManager::SetupFromLoginPost(post);
    // Recording has to begin before the page loads, because showing the tab already sends the
    // first event request.
    s_.CaptureRequests();
    if (english_) LoadEnglishStringTable();  // the scene empties it again
    if (!texts_.empty()) AddToStringTable(texts_);
    // The second argument is the category to open on, with 0 for no request. A failed ASSERT here
    // ends only this helper, not the test that called it, so the caller would go on with tab still
    // null.
    ASSERT_TRUE(s_.Load("PAGE_Inventory", {C::ItemMix, requested}));
    tab = h_.Find<UIPageInventoryItemMix>("**/PAGE_Inventory/ItemMix");
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(s_.Sent("C2G_ItemMixEventGet").size(), 1u) << "the first show asks for the events";
    // The network handler stores the events before the tab hears the answer.
    PlayerItemMixData::Instance().UpdateItemMixEventData(true, events);
    // The acknowledgement carries nothing: the tab takes the events from PlayerItemMixData, which
    // is why they are stored just before this answer.
    s_.Answer("C2G_ItemMixEventGet", G2C_ItemMixEventGetAck{});
    h_.Frames(2);
  }
  // The IDNs keep the order in which the tab lists its recipes, so comparing them checks the
  // sorting as well as the contents.
  std::vector<int32_t> Shown() const {
    std::vector<int32_t> idns;
    for (const ItemMixInfo* r : tab->MixDataList()) idns.push_back(r->IDN);
    return idns;
  }
  std::string Toast() const { return s_.Label("**/Alarm/Frame/Text"); }

  engine::testing::Harness h_;
  InventoryScene s_{h_};
  UIPageInventoryItemMix* tab = nullptr;
  bool english_ = false;                                    // the shown texts are the player's
  std::vector<std::pair<std::string, std::string>> texts_;  // more texts for the table
};

// Each case compares the category list, the choice, the recipes and the follow-up request. For
// category 10 the recipes are expected as {2, 1}, because recipe 2 has list order 1 and recipe 1
// has list order 2.
TEST_F(ItemMixTabTest, TheEventAnswerListsEventCategoriesFirstAndChoosesTheRequestedOrTheFirst) {
  struct Case {
    const char* what;
    std::vector<CS_ItemMixEventData> events;
    int32_t requested;
    std::vector<int32_t> categories;
    int32_t chosen;
    std::vector<int32_t> recipes;
    bool refetch;  // an ended event makes the first tick ask again
  };
  // Category 60 has an event running now but no recipe in the table, so it must not be listed. An
  // event for category 50 that starts in an hour must not be listed either, though its recipe
  // exists.
  const std::vector<Case> cases = {
      {"no events: the ordinary ones", {}, 0, {10, 20}, 10, {2, 1}, false},
      {"an event on now comes first", {Event(50, -1, 1)}, 0, {50, 10, 20}, 50, {4}, false},
      {"two events list their category twice",
       {Event(50, -1, 1), Event(50, -2, 2)},
       0,
       {50, 50, 10, 20},
       50,
       {4},
       false},
      {"future and unknown events stay out",
       {Event(50, 1, 2), Event(60, -1, 1)},
       0,
       {10, 20},
       10,
       {2, 1},
       false},
      {"an ended event stays out", {Event(50, -2, -1)}, 0, {10, 20}, 10, {2, 1}, true},
      {"a listed request is chosen", {}, 20, {10, 20}, 20, {3}, false},
      {"an unlisted request falls back to the first", {}, 50, {10, 20}, 10, {2, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.events, c.requested);
    EXPECT_EQ(tab->CategoryIDNList(), c.categories);
    EXPECT_EQ(tab->CurrentSelectCategoryIDN(), c.chosen);
    EXPECT_EQ(Shown(), c.recipes) << "by list order, then table order";
    // Time checking stops while a request is on its way. After an ended event the second request
    // has already gone out within the two frames Open runs, so the flag is false and two requests
    // are counted; otherwise it is true with one request.
    EXPECT_EQ(tab->IsTimeCheck(), !c.refetch);
    EXPECT_EQ(s_.Sent("C2G_ItemMixEventGet").size(), c.refetch ? 2u : 1u);
    // Leaving for another page makes the next case's load show the tab afresh, and clearing the
    // recorded requests lets its counts start from zero again.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    s_.requests.clear();
  }
}

// The icon text holds only the variable part of the sprite's name: "potion" for category 10 must
// become "icon_itemmix_potion".
TEST_F(ItemMixTabTest, ACategoryRowShowsTheIconItsTextNamesAndARecipeItsRunCaption) {
  english_ = true;
  texts_ = {{"TBL_ItemMix_IconID_10", "potion"}, {"TBL_ItemMix_Name_10", "Potions"}};
  Open({});
  const std::string row = "**/PAGE_Inventory/ItemMix/Root/Categories/";
  UIInventoryItemMixCategoryContent* first = nullptr;
  // The rows are found by object name but recognised by the category they hold, so the test does
  // not depend on which row object shows category 10.
  for (int i = 0; i < 4 && first == nullptr; ++i) {
    auto* content =
        h_.Find<UIInventoryItemMixCategoryContent>(row + "Category_" + std::to_string(i));
    if (content != nullptr && content->CategoryIDN() == 10) first = content;
  }
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->m_CategoryIcon.get(), nullptr);
  EXPECT_EQ(first->m_CategoryIcon->IconName(), "icon_itemmix_potion") << "an icon, not a label";
  EXPECT_EQ(first->m_CategoryName->text(), "Potions");
  EXPECT_EQ(s_.Label("**/PAGE_Inventory/ItemMix/Root/Recipes/Mix_2/Btn_Run/Text"), "Mix");
  // The string table is shared, and other tests here compare raw text keys such as
  // "PAGE_Inventory_TryType_Always". The English texts must therefore not stay loaded.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(ItemMixTabTest, WithoutCategoriesBothCoversShowAndNothingIsChosen) {
  english_ = true;
  // Replaces the recipes loaded in SetUp, and does so before Open because the category list is
  // built from this table.
  ItemMixInfoManager::Instance().ImmediateLoad(R"(<DataList data_id="TBL_ItemMix"></DataList>)");
  Open({});
  EXPECT_EQ(s_.Label("**/PAGE_Inventory/ItemMix/Root/NoCategory"), "No mixes are available now.");
  EXPECT_EQ(s_.Label("**/PAGE_Inventory/ItemMix/Root/NoChoice"), "Choose a category.");
  KVL::ClientStringData::ClearInstance();
  EXPECT_TRUE(tab->CategoryIDNList().empty());
  // 0 is the value for no chosen category, so no recipe may be listed with it.
  EXPECT_EQ(tab->CurrentSelectCategoryIDN(), 0);
  EXPECT_FLOAT_EQ(tab->m_DeActivedItemMixWidget->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(tab->m_DeSelectedCategoryWidget->alpha(), 1.0f);
  EXPECT_TRUE(tab->MixDataList().empty());
}

// A recipe's materials and result are reward icons; a point material's long press tells the
// amount needed beside the amount held.
TEST_F(ItemMixTabTest, MaterialsAreRewardIconsAndAPointMaterialTellsItsAmountsWhenHeld) {
  Open({});
  auto* row = h_.Find<UIInventoryItemMixDataContent>("**/ItemMix/**/Mix_1");
  ASSERT_NE(row, nullptr);
  // Recipe 1 has a single material, 100 gold. The first slot must carry it as reward data and the
  // second must carry none.
  ASSERT_TRUE(row->m_MixMaterial[0]->RewardData().has_value());
  EXPECT_EQ(row->m_MixMaterial[0]->RewardData()->reward_type, eREWARD_TYPE::Gold);
  EXPECT_EQ(row->m_MixMaterial[0]->RewardData()->reward_count, 100) << "a point keeps its amount";
  EXPECT_FALSE(row->m_MixMaterial[1]->RewardData().has_value()) << "no second material";
  ASSERT_TRUE(row->m_MixRewardItem->RewardData().has_value());
  EXPECT_EQ(row->m_MixRewardItem->RewardData()->reward_type, eREWARD_TYPE::Gem);
  const CS_RewardData gold = *row->m_MixMaterial[0]->RewardData();
  // The expected text is built from the same localisation calls, the needed amount first and the
  // held amount second. The check therefore holds whether the table gives real texts or bare keys.
  // For recipe 1 the amounts are 100 and the gold held after login.
  const std::string expected = GlobalData::GetLocalizeText(
      "PAGE_Inventory_ItemMixMaterialPoint",
      GlobalData::GetRewardText(gold.reward_type, gold.reward_value, 100),
      GlobalData::GetRewardText(gold.reward_type, gold.reward_value,
                                PlayerData::Instance().GetHaveItemCount(gold)));
  // The press goes to the material's own object through its path, so the test also covers the way
  // from the touch to the tooltip rather than calling the callback itself.
  h_.Hold(UIPath::PathOf(&row->m_MixMaterial[0]->gameObject()), 1.0f);
  // The cast gives null when another kind of tooltip is showing, which the assertion below then
  // reports.
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr);
  ASSERT_EQ(tooltip->mTexts.size(), 1u);
  EXPECT_EQ(tooltip->mTexts[0], expected);
}

TEST_F(ItemMixTabTest, ARecipeRowShowsItsTriesItsShortMaterialsAndGreysOutWhenSpent) {
  Open({});
  // Recipe 2 (daily, once) was mixed today; recipe 1 is unlimited.
  CS_ItemMixData done;
  done.mix_idn = 2;
  done.mix_count = 1;
  // The count belongs to a day, so the time of the last mix has to be now for it to use up today's
  // single try.
  done.last_mix_time = TolvTime::REAL_TIME();
  PlayerItemMixData::Instance().UpdateItemMixedData(done);
  // Storing the count does not by itself stand for a redrawn row; the refresh sets the rows up
  // again from the stored data.
  tab->Refresh();
  h_.Frames(1);
  auto* daily = h_.Find<UIInventoryItemMixDataContent>("**/ItemMix/**/Mix_2");
  auto* always = h_.Find<UIInventoryItemMixDataContent>("**/ItemMix/**/Mix_1");
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(always, nullptr);
  // One mix out of a daily maximum of one leaves no try, so the row shows the disabled text and
  // its run button is greyed out.
  EXPECT_EQ(daily->m_TryCountText->text(), "PAGE_Inventory_TryType_Daily_Disable");
  EXPECT_TRUE(daily->m_ItemMixRunDisable->IsDisabled());
  EXPECT_EQ(always->m_TryCountText->text(), "PAGE_Inventory_TryType_Always");
  EXPECT_FALSE(always->m_ItemMixRunDisable->IsDisabled());
  // The label gives just the amount needed, even though the 15,200 gold held falls short of
  // 20,000.
  EXPECT_EQ(daily->m_MixMaterialCountLabel[0]->text(), "20000");
  EXPECT_FALSE(daily->m_MixMaterialCountLabel[1]->gameObject().activeSelf())
      << "a slot without a material";
  struct Case {
    const char* reset;
    int max;
    UIInventoryItemMixDataContent::eMixTryType type;
  };
  using T = UIInventoryItemMixDataContent::eMixTryType;
  // The reset type is decided before the maximum: a daily recipe stays Daily even with a maximum
  // of 0. Without a daily reset, a maximum of 3 gives Consume and 0 gives Always.
  for (const Case& c :
       {Case{"Daily", 0, T::Daily}, Case{"None", 3, T::Consume}, Case{"None", 0, T::Always}}) {
    ItemMixInfo recipe;
    recipe.CountResetType = std::string(c.reset) == "Daily" ? eItemMixCountResetType::Daily
                                                            : eItemMixCountResetType::None;
    recipe.CountMax = c.max;
    EXPECT_EQ(UIInventoryItemMixDataContent::TryType(recipe), c.type) << c.reset << " " << c.max;
  }
}

// The gacha screens' reward list, as the box covers open it.
class RecordingRewardLists : public GachaScreensPort {
 public:
  // Static, because the port object is handed over to Install and the test has no pointer to it
  // afterwards. Entries outlive the object, so a test clears the list before using it.
  static inline std::vector<std::string> opened;
  void OpenGachaRewardList(eREWARD_TYPE type, int32_t value, std::string title,
                           delegatePopupCallback, std::string) override {
    opened.push_back(KVL::EnumText::ToString(type) + " " + std::to_string(value) + " " + title);
  }
  // The item type is put in front of the entry, which tells calls of this method apart from those
  // of the plain reward list.
  void OpenGachaRewardListGameItem(eGameItemType item, eREWARD_TYPE type, int32_t value,
                                   std::string title, delegatePopupCallback) override {
    opened.push_back(KVL::EnumText::ToString(item) + " " + KVL::EnumText::ToString(type) + " " +
                     std::to_string(value) + " " + title);
  }
};

TEST_F(ItemMixTabTest, ABoxCoverOpensTheListOfWhatItsBoxCanGive) {
  RecordingRewardLists::opened.clear();
  GachaScreensPort::Install(std::make_unique<RecordingRewardLists>());
  // The chest stands for a gift box through its own reward type and option value. The option is
  // 12.5 but the list takes an integer, so the recorded value is 12.
  GameItemInfoManager::Instance().ImmediateLoad(
      R"(<?xml version="1.0" encoding="utf-8"?><DataList data_id="TBL_GameItem">)"
      R"(<Row IDN="77" ID="Chest" ItemType="Openable" RewardType="GiftBox" OptionValue="12.5"/></DataList>)");
  ItemMixInfoManager::Instance().ImmediateLoad(
      R"(<?xml version="1.0" encoding="utf-8"?><DataList data_id="TBL_ItemMix">)"
      R"(<Row IDN="5" CategoryIDN="10" ListOrder="1" ReqItemType_1="Gold" ReqItemCount_1="1" RewardType="GiftBox" RewardValue="5" RewardCount="1"/>)"
      R"(<Row IDN="6" CategoryIDN="10" ListOrder="2" ReqItemType_1="Gold" ReqItemCount_1="1" RewardType="GachaIDN" RewardValue="9" RewardCount="1"/>)"
      R"(<Row IDN="7" CategoryIDN="10" ListOrder="3" ReqItemType_1="Gold" ReqItemCount_1="1" RewardType="GameItem" RewardValue="77" RewardCount="1"/>)"
      R"(</DataList>)");
  // Names are given for the gift box and the gacha but not for game item 77, whose title is
  // therefore expected as its bare key.
  LoadStringTable({{"TBL_GiftBox_Name_5", "Bronze box"}, {"TBL_Gacha_Name_9", "Ticket"}});
  Open({});
  for (const char* row : {"**/ItemMix/**/Mix_5", "**/ItemMix/**/Mix_6", "**/ItemMix/**/Mix_7"}) {
    auto* content = h_.Find<UIInventoryItemMixDataContent>(row);
    ASSERT_NE(content, nullptr) << row;
    // Calls the handler directly, so this checks which list is opened and not whether the cover
    // can be touched.
    content->OnMultiRewardCoverClicked();
  }
  EXPECT_EQ(RecordingRewardLists::opened,
            (std::vector<std::string>{"GiftBox 5 Bronze box", "GachaIDN 9 Ticket",
                                      "Openable GiftBox 12 TBL_GameItem_Name_77"}));
  GachaScreensPort::Reset();
}

TEST_F(ItemMixTabTest, AMixIsRefusedInTheOrderOfItsChecks) {
  struct Case {
    const char* what;
    int32_t keyCard;
    bool noPointMix;
    int32_t category;
    int32_t recipe;
    const char* toast;
  };
  // The first case breaks two rules at once: card 101 is the key card and item 301 is in the bag.
  // The key card's message must win. With no key card, the same recipe reaches the bag check. The
  // last case needs 20,000 gold against 15,200 and has point mixing switched off, so the shortage
  // is refused outright.
  const std::vector<Case> cases = {
      {"the key card as material", 101, false, 20, 3, "PAGE_Inventory_ItemMix_KeyCard"},
      {"a use item in the bag", 0, false, 20, 3, "PAGE_Inventory_EquipedUseItem"},
      {"short of gold without point mixing", 0, true, 10, 2, "ITEM_MIX_ERROR_ReqItemNotEnough"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recipe's own category is requested, so the recipe is among those listed when the mix is
    // asked for.
    Open({}, c.category, c.keyCard, c.noPointMix);
    tab->OnItemMixExcute(c.recipe);
    h_.Frames(2);
    EXPECT_EQ(Toast(), c.toast);
    // A refusal has to stop the mix on the client; no request may reach the server.
    EXPECT_TRUE(s_.Sent("C2G_ItemMixExecute").empty());
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    s_.requests.clear();
  }
}

TEST_F(ItemMixTabTest, TheConfirmationsCheckBoxTurnsTheQuestionOffAndYesSendsTheMix) {
  Open({});
  SaveUserData& save = SaveData::Instance();
  // The question must be on at the start, or no box would open and the taps below would have
  // nothing to hit.
  ASSERT_TRUE(save.OpenPopupBeforeItemMix());
  tab->OnItemMixExcute(1);
  const std::string box = "UIRoot/PopupRoot/POPUP_Message";
  ASSERT_TRUE(h_.RunUntil([&] { return h_.Find<POPUP_Message>(box) != nullptr; }, 120,
                          "the confirmation opened"));
  h_.Frames(30);
  h_.Tap(box + "/Frame/SubBox/CheckBox");
  EXPECT_FALSE(save.OpenPopupBeforeItemMix());
  EXPECT_EQ(Toast(), "PAGE_Inventory_ItemMix_CanChangeOnSettingPopup");
  h_.Tap(box + "/Frame/SubBox/CheckBox");
  EXPECT_TRUE(save.OpenPopupBeforeItemMix()) << "each touch flips it";
  // The third touch leaves the setting off: on, off, on, off. The second mix at the end of the
  // test depends on this.
  h_.Tap(box + "/Frame/SubBox/CheckBox");
  h_.Seconds(3.0f);  // the toast fades
  // The first of the two buttons is yes; the request is expected only after the box has closed.
  s_.TapClosing(box + "/Frame/Buttons2/Btn1");
  h_.Seconds(1.0f);
  ASSERT_EQ(s_.Sent("C2G_ItemMixExecute").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_ItemMixExecute").back()->As<C2G_ItemMixExecute>().mix_idn, 1);
  EXPECT_FALSE(tab->IsTimeCheck()) << "no tick while the mix is on its way";

  // Asked no more: the next mix goes out at once.
  tab->OnItemMixExcute(1);
  h_.Frames(2);
  // The count rises from one to two with no box to answer, and although the first request has not
  // been answered yet.
  EXPECT_EQ(s_.Sent("C2G_ItemMixExecute").size(), 2u);
}

TEST_F(ItemMixTabTest, AFailedMixShowsItsReasonAndTheNextTickFetchesTheEventsAgain) {
  Open({});
  // With the question off, the mix goes straight from the checks to the request, and the test
  // needs no popup handling.
  SaveData::Instance().set_OpenPopupBeforeItemMix(false);
  tab->OnItemMixExcute(1);
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_ItemMixExecute").size(), 1u);
  G2C_ItemMixExecuteAck ack;
  ack.result = eItemMixExecuteResult::ItemMixMaxCount;
  ack.mix_idn = 1;
  s_.Answer("C2G_ItemMixExecute", ack);
  // The text key is the common error prefix followed by the name of the result.
  EXPECT_EQ(Toast(), "ITEM_MIX_ERROR_ItemMixMaxCount");
  // Just over one second, so that the once-a-second tick is sure to come round after the failure.
  h_.Seconds(1.2f);
  const auto fetches = s_.Sent("C2G_ItemMixEventGet");
  // One request comes from opening the tab and one from the tick. The second must be forced, so
  // that the events are asked for anew.
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_TRUE(fetches.back()->As<C2G_ItemMixEventGet>().need_forced);
}

TEST_F(ItemMixTabTest, ARepeatableMixOffersAnotherTryInItsRewardBox) {
  Open({});
  SaveData::Instance().set_OpenPopupBeforeItemMix(false);
  tab->OnItemMixExcute(1);
  h_.Frames(2);
  G2C_ItemMixExecuteAck ack;
  ack.result = eItemMixExecuteResult::Success;
  ack.mix_idn = 1;
  ack.real_reward_list = std::vector<CS_RewardData>{CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 1)};
  s_.Answer("C2G_ItemMixExecute", ack);
  // Leaves time for the reward box to come up after the answer; the recipe to repeat is remembered
  // by then.
  h_.Seconds(1.5f);
  EXPECT_EQ(tab->TempPrevMixIDN(), 1) << "recipe 1 has no limit";
  // Stands in for pressing the box's button with id 1, by calling the handler the box would call.
  tab->OnPopupCloseReTryCallback(1);
  h_.Frames(2);
  EXPECT_EQ(s_.Sent("C2G_ItemMixExecute").size(), 2u) << "mixed again";
  // The remembered recipe is used up by the retry, so one reward box leads to one further mix
  // until a new answer offers it again.
  EXPECT_EQ(tab->TempPrevMixIDN(), 0);
}

}  // namespace

namespace {

// The mix emitters, each a second and a half long.
class MixFx : public SoundPort {
 public:
  // The returned length is what the tab waits for before it shows the rewards. The object and the
  // name may both be null, in which case the record leaves those parts empty.
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject* on, std::string* name) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter) + "@" +
                     (on != nullptr ? on->name() : "") + " as " + (name != nullptr ? *name : ""));
    return 1.5f;
  }
  inline static std::vector<std::string> played;
};

TEST_F(ItemMixTabTest, TheMixPlaysTheEmitterOfItsMaterialCountOnItsRowAndShowsTheRewardsAfterIt) {
  MixFx::played.clear();
  // Installed before the tab opens, so the mix effect is played through this recorder and gets its
  // length of 1.5 seconds.
  SoundPort::Install(std::make_unique<MixFx>());
  Open({});
  SaveData::Instance().set_OpenPopupBeforeItemMix(false);
  tab->OnItemMixExcute(1);
  h_.Frames(2);
  G2C_ItemMixExecuteAck ack;
  ack.result = eItemMixExecuteResult::Success;
  ack.mix_idn = 1;
  ack.real_reward_list = std::vector<CS_RewardData>{CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 1)};
  s_.Answer("C2G_ItemMixExecute", ack);
  h_.Frames(1);
  const ItemMixInfo* recipe = ItemMixInfoManager::Instance().GetInfoByIntKey(1);
  ASSERT_NE(recipe, nullptr);
  // The emitter is chosen by the number of materials in the recipe: a list of one gives "Act_1", a
  // list of two gives "Act_2".
  const std::string emitter = "Act_" + std::to_string(recipe->ReqItemList.size());
  ASSERT_EQ(MixFx::played.size(), 1u);
  EXPECT_EQ(MixFx::played[0], "UI_ItemMix/" + emitter + "@Effect as " + emitter)
      << "a copy under the emitter's own name";
  // One frame and 1.2 seconds are still short of the emitter's 1.5, so no recipe may be offered
  // again yet.
  h_.Seconds(1.2f);
  EXPECT_EQ(tab->TempPrevMixIDN(), 0) << "the reward box waits for the emitter's end";
  EXPECT_TRUE(h_.RunUntil([&] { return tab->TempPrevMixIDN() == 1; }, 120,
                          "the reward box after the effect"));
}

// Counts the button sounds, one per handled click.
class ClickSounds : public SoundPort {
 public:
  // Other sounds are ignored, so whatever else a tap sets off does not change the count.
  void PlayOneShot(std::string_view sound) override {
    if (sound == "UI_Button_A") ++count;
  }
  inline static int count = 0;
};

// The touch's own click reaches the row's component; a button on the row calling it too would
// handle each tap twice.
TEST_F(ItemMixTabTest, OneTapOnACategoryRowChoosesItWithOneClick) {
  Open({});
  // Category 10 must be the chosen one first; otherwise tapping category 20 would not show that
  // the tap changed the choice.
  ASSERT_EQ(tab->CurrentSelectCategoryIDN(), 10);
  UIInventoryItemMixCategoryContent* other = nullptr;
  // Goes through the scroll view's own rows and picks the one by its category, since a row may
  // lack the component or hold another category.
  for (DP2ListItemBase* row : tab->m_CategoryScrollView->GetList()) {
    auto* content = row->ItemComponent<UIInventoryItemMixCategoryContent>();
    if (content != nullptr && content->CategoryIDN() == 20) other = content;
  }
  ASSERT_NE(other, nullptr);
  // The counter is cleared and installed only after Open, so sounds from opening the tab cannot be
  // counted as clicks.
  ClickSounds::count = 0;
  SoundPort::Install(std::make_unique<ClickSounds>());
  // A real touch on the row's path is needed here: calling OnClick directly could not reveal a
  // second handler on the same tap.
  h_.Tap(UIPath::PathOf(&other->gameObject()));
  h_.Frames(2);
  EXPECT_EQ(tab->CurrentSelectCategoryIDN(), 20);
  EXPECT_EQ(ClickSounds::count, 1);
  SoundPort::Reset();
}

}  // namespace
