/*
 * Exercises an account's save from its setters down to the file on disk. The fixture loads one
 * guest account, counts file writes through a hook and keeps copies of the dialogue packets that
 * would be sent. Tests change the current save, compare the write count to see whether a change
 * was saved, and read the same file into a second object to see what survives a restart. The
 * current save, the device save and the hooks are global, so the fixture sets them up before each
 * test.
 */
#include "player/SaveUserData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/CS_ChattingConfig.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/SaveData.h"

namespace {

// The write counter covers each file that passes through AtomicFile, the account's save and the
// device save alike, so the expected counts depend on which of the two a setter writes.
class SaveUserDataTest : public ::testing::Test {
 protected:
  SaveUserDataTest() {
    // Runs once per file just before the rename; returning true lets the write go on, so the files
    // really exist and can be read back.
    AtomicFile::BeforeRename = [this](const std::string&) {
      ++writes;
      return true;
    };
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      // The packet arrives without its static type, so the type is compared before the cast. The
      // packet is stored as a copy, since the test looks at it after the call has ended.
      if (request.type == typeid(C2G_UpdateClientDialogue)) {
        sentDialogues.push_back(*static_cast<const C2G_UpdateClientDialogue*>(request.packet));
      }
      return true;
    };
    SaveMainData::Instance().LoadData();
    // These three values make up the file name, and Reloaded has to use the same ones to reach the
    // same file. The last argument asks for a fresh read, as a new login does.
    SaveData::LoadUserData("player-1", LoginPlatform::Guest, 3, true);
  }
  // The hook holds a pointer to this fixture, which must not be called once the fixture is gone.
  ~SaveUserDataTest() override { PlayerNetwork::Capture = nullptr; }

  SaveUserData& Save() { return SaveData::Instance(); }
  // The same account's save as the next start of the client reads it.
  SaveUserData Reloaded() {
    // A separate object instead of the current instance, so a value can only show up here if it
    // went through the file.
    SaveUserData again("player-1", LoginPlatform::Guest, 3);
    again.Load();
    return again;
  }

  PlayerTestKit kit;
  int writes = 0;
  std::vector<C2G_UpdateClientDialogue> sentDialogues;
};

TEST_F(SaveUserDataTest, ANewAccountStartsWithTheSettingsTableDefaults) {
  const SaveUserData& save = Save();
  EXPECT_FLOAT_EQ(save.MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(save.SoundVolume(), 1.0f);
  EXPECT_FALSE(save.BGMOff());
  EXPECT_FALSE(save.EffectSoundOff());
  EXPECT_FALSE(save.Vibration());
  EXPECT_FALSE(save.LowQuality());
  // 65535 is 0xFFFF: the low 16 bits are all set.
  EXPECT_EQ(static_cast<int>(save.NotificationFlag()), 65535);
  EXPECT_TRUE(save.HasNotificationFlag(eSettingNotificationFlag::ExternalPUSH));
  EXPECT_TRUE(save.OpenPopupBeforeSoulTowerQuickClear());
  EXPECT_TRUE(save.RecoveryResourceDirect());
  EXPECT_TRUE(save.OpenPopupBeforeItemMix());
  EXPECT_TRUE(save.ShowUEventProgressNotify());
  EXPECT_EQ(save.Localize(), GlobalData::g_DefaultLocalize());
  EXPECT_EQ(save.LastChatFontPercentSizeValue(), 100);
  EXPECT_EQ(save.LastChatFilter(), 0xFFFF);
  EXPECT_EQ(save.LastChatOption(), 0xFFFF);
  EXPECT_EQ(save.LastSelectedCardDeckIdx(), 1);
  // No entry exists for the mode yet, and the getter answers 0 instead of failing.
  EXPECT_EQ(save.GetBattleSpeed(eBattleMode::Arena), 0);
  EXPECT_EQ(save.LastOpenEffectWorldDungeonIDN(), 0);
  // Neither loading an account without a file nor the getters above cause a write.
  EXPECT_EQ(writes, 0);
}

TEST_F(SaveUserDataTest, EveryKindOfValueSurvivesARestartAndTheFileIsNotReadable) {
  // The first limit is for arena decks and the second for training decks; arena deck 3 below would
  // not fit under a limit of 2.
  SaveData::SetLimits({3, 2});
  SaveUserData& save = Save();
  save.set_Localize("ja");
  save.set_FontName("font_ja");
  save.set_MusicVolume(0.3f);
  save.set_Vibration(true);
  save.set_NotificationFlag(eSettingNotificationFlag::SPCharge);
  save.set_OpenPopupBeforeItemMix(false);
  save.set_OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear(12);
  save.set_AutoSelectedWorldIDN(3);
  save.set_mPushToken("user[_]device-token");
  save.set_QuestionnaireClicked(true);
  save.SetPointMixChecked(ePOINT_TYPE::SP, true);
  save.SetAutoBattle(eBattleMode::WorldDungeon, true);
  save.SetAutoFirstSkillBattle(eBattleMode::Arena, true);
  save.SetBattleSpeed(eBattleMode::Arena, 2);
  save.AddUnlockedPopup("Arena", true);
  save.set_LastSelectedCardDeckIdx(4);
  save.set_LastSelectedCardDeckIdx_OnDuel(2);
  save.EventDungeonDeckInitial(2);
  // Asking for deck 2 creates it, and the cards are then set straight through the pointer. No
  // setter sees that change, so it reaches the file only with a later save.
  save.GetSoulTowerDeck(2)->card_idns = {11, 12, 0};
  save.ArenaDeckUpdate(3, {21, 22, 23});
  save.GetTrainingCenterDeck(1);
  save.ChangeKeyCardFavorite(501);
  save.set_LastRaidIdn(8);
  // Larger than 32 bits can hold, so a key cut short on the way to or from the file would show.
  save.set_LastRaidKey(1234567890123LL);
  save.set_LastRaidCardIdn(77);
  save.set_LastOpenEffectWorldDungeonIDN(4);
  save.set_LastPlayedDungeonIDN(7);
  save.set_LastPlayedHeavenialIDN(9);
  save.set_LastPlayedRaidContent(eRAID_CONTENT_TYPE::GuildBoss);
  save.SetShowPromotionPopup(eARENA_LEAGUE_TYPE::Rookie, eARENA_LEAGUE_TIER::Gold, 2);
  save.IsFirstEnterIntoArenaLabAtNewRound(5, 1);
  save.AddArenaLabShowedBanCardList({31, 32});
  save.set_LastConnectedChannel(4);
  save.set_LastChatTransparencyValue(0.8f);
  save.AddChattingFilter(true, "UI_Chatting_Tab_All", eCHATTING_MESSAGE_TYPE::General,
                         eCHATTING_MESSAGE_TYPE::General);
  save.SetMacroMessage(2, "good game");
  save.set_LastSelectedSoulTower2FLoor(9);
  // Needed for values changed through a pointer; the setters alone do not guarantee that the last
  // state is on disk.
  save.DoSave();

  const std::string file = KVL::testing::TempFolder::ReadText(save.FilePath());
  // Both texts were stored above, so finding either one in the raw file would mean that it is
  // written as plain text.
  EXPECT_EQ(file.find("good game"), std::string::npos);
  EXPECT_EQ(file.find("device-token"), std::string::npos);

  const SaveUserData back = Reloaded();
  EXPECT_EQ(back.ToDocument().document_element().first_child().attribute("Localize").value(),
            std::string("ja"));
  EXPECT_EQ(back.FontName(), "font_ja");
  EXPECT_FLOAT_EQ(back.MusicVolume(), 0.3f);
  EXPECT_TRUE(back.Vibration());
  EXPECT_EQ(back.NotificationFlag(), eSettingNotificationFlag::SPCharge);
  EXPECT_FALSE(back.OpenPopupBeforeItemMix());
  EXPECT_EQ(back.OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear(), 12);
  EXPECT_EQ(back.AutoSelectedWorldIDN(), 3);
  EXPECT_EQ(back.mPushToken(), "user[_]device-token");
  EXPECT_TRUE(back.QuestionnaireClicked());
  ASSERT_NE(back.GetPointMixData(ePOINT_TYPE::SP), nullptr);
  EXPECT_EQ(back.GetPointMixData(ePOINT_TYPE::SP)->last_checked_time, PlayerTestKit::kNow);
  EXPECT_TRUE(back.IsAutoBattle(eBattleMode::WorldDungeon));
  EXPECT_TRUE(back.IsAutoFirstSkillBattle(eBattleMode::Arena));
  EXPECT_EQ(back.GetBattleSpeed(eBattleMode::Arena), 2);
  EXPECT_TRUE(back.IsUnlockedPopup("Arena"));
  EXPECT_EQ(back.LastSelectedCardDeckIdx(), 4);
  EXPECT_EQ(back.LastSelectedCardDeckIdx_OnDuel(), 2);
  EXPECT_EQ(back.mEventDungeonDeckList().size(), 2u);
  // Position 0 holds deck number 3, the only arena deck made in this test. The list is ordered by
  // position, not by deck number.
  EXPECT_EQ(back.mArenaDeckList().at(0).card_idns, (std::vector<int32_t>{21, 22, 23}));
  EXPECT_TRUE(back.IsKeyCardFavorite(501));
  EXPECT_EQ(back.mLastRaidIdn(), 8);
  EXPECT_EQ(back.mLastRaidKey(), 1234567890123LL);
  EXPECT_EQ(back.LastRaidCardIdn(), 77);
  EXPECT_EQ(back.LastOpenEffectWorldDungeonIDN(), 4);
  EXPECT_EQ(back.LastPlayedDungeonIDN(), 7);
  EXPECT_EQ(back.LastPlayedHeavenialIDN(), 9);
  EXPECT_EQ(back.LastPlayedRaidContent(), eRAID_CONTENT_TYPE::GuildBoss);
  EXPECT_TRUE(
      back.IsAlreadyShowedPromotionPopup(eARENA_LEAGUE_TYPE::Rookie, eARENA_LEAGUE_TIER::Gold, 2));
  // Only the division differs from the stored step, which shows that all three parts must match.
  EXPECT_FALSE(
      back.IsAlreadyShowedPromotionPopup(eARENA_LEAGUE_TYPE::Rookie, eARENA_LEAGUE_TIER::Gold, 1));
  EXPECT_EQ(back.mArenaLabLastShowedBanCardList(), (std::vector<int32_t>{31, 32}));
  EXPECT_EQ(back.LastConnectedChannel(), 4);
  EXPECT_FLOAT_EQ(back.LastChatTransparencyValue(nullptr), 0.8f);
  EXPECT_EQ(back.ChattingFilterListCount(), 1);
  EXPECT_EQ(back.GetMacroMessage(2), "good game");
  EXPECT_EQ(back.LastSelectedSoulTower2FLoor(), 9);
}

TEST_F(SaveUserDataTest, AFileWrittenBeforeTheOpeningEffectRecordLoadsWithNoneAndKeepsTheRest) {
  Save().set_LastRaidCardIdn(77);
  Save().set_LastOpenEffectWorldDungeonIDN(6);
  pugi::xml_document older = Save().ToDocument();
  // The assertion makes sure the element was there; otherwise the test would pass without having
  // removed anything.
  ASSERT_TRUE(older.document_element().remove_child("WorldDungeon"));
  SaveUserData back("player-1", LoginPlatform::Guest, 3);
  // Reads the altered tree directly, without a file in between.
  back.FromRoot(older.document_element());
  // The 6 set above went away with the element, so the value falls back to 0 while the rest of the
  // tree is still read.
  EXPECT_EQ(back.LastOpenEffectWorldDungeonIDN(), 0);
  EXPECT_EQ(back.LastRaidCardIdn(), 77);
}

TEST_F(SaveUserDataTest, SoundAndQualitySettersAlsoWriteTheDeviceSave) {
  Save().set_SoundVolume(0.4f);
  Save().set_LowQuality(true);
  Save().set_Localize("fr");
  EXPECT_FLOAT_EQ(SaveMainData::Instance().mSoundVolume(), 0.4f);
  EXPECT_TRUE(SaveMainData::Instance().mLowQuality());
  EXPECT_EQ(SaveMainData::Instance().mLastLoadedLocalize(), "fr");
  // Three setters times two files makes 6.
  EXPECT_EQ(writes, 6);  // each setter wrote both files once
  // Setting the value it already has must not write either file, so the count stays at 6.
  Save().set_SoundVolume(0.4f);
  EXPECT_EQ(writes, 6);
}

TEST_F(SaveUserDataTest, WhileSavingIsOffAWriteOnlyMarksTheSaveDirty) {
  SaveUserData& save = Save();
  save.set_DoSaveEnable(false);
  save.set_OpenPopupBeforeItemMix(false);
  save.set_ShowUEventProgressNotify(false);
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(save.IsDirty());
  save.set_DoSaveEnable(true);
  // Switching saving on writes nothing by itself. This one call writes both changes together,
  // hence a count of 1.
  save.DoSave();
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(save.IsDirty());
  EXPECT_FALSE(Reloaded().ShowUEventProgressNotify());
}

TEST_F(SaveUserDataTest, DeckNumbersIgnoreZeroAndSaveOnlyAChange) {
  SaveUserData& save = Save();
  struct Row {
    uint8_t written;
    uint8_t read;
    int writes;
  };
  // The rows build on each other, and the last column is the running total of writes. The deck
  // number starts at 1; 0 is ignored, so after 3 it still reads 3. Only the first 3 and the final
  // 2 change the value, giving 1 and then 2 writes.
  const Row rows[] = {{0, 1, 0}, {1, 1, 0}, {3, 3, 1}, {0, 3, 1}, {3, 3, 1}, {2, 2, 2}};
  for (const Row& row : rows) {
    save.set_SoulTowerLastSelectedDeckIdx(row.written);
    EXPECT_EQ(save.SoulTowerLastSelectedDeckIdx(), row.read) << int(row.written);
    EXPECT_EQ(writes, row.writes) << int(row.written);
  }
}

TEST_F(SaveUserDataTest, ModeDecksAreMadeInsideTheirLimitsWithTheirDefaultNames) {
  // Two arena decks and one training deck. In the rows below arena deck 3 and training deck 2 are
  // refused, while soul tower deck 5 is made, as these limits do not apply to it.
  SaveData::SetLimits({2, 1});
  SaveUserData& save = Save();
  struct Row {
    const char* mode;
    // A pointer to member function, so one table can drive the getters of all three modes.
    SaveUserData::SaveDeckData* (SaveUserData::*get)(int32_t);
    int idx;
    bool made;
  };
  const Row rows[] = {
      {"arena", &SaveUserData::GetArenaDeck, 0, false},
      {"arena", &SaveUserData::GetArenaDeck, 1, true},
      {"arena", &SaveUserData::GetArenaDeck, 2, true},
      {"arena", &SaveUserData::GetArenaDeck, 3, false},
      {"training", &SaveUserData::GetTrainingCenterDeck, 1, true},
      {"training", &SaveUserData::GetTrainingCenterDeck, 2, false},
      {"soul tower", &SaveUserData::GetSoulTowerDeck, 5, true},
      {"soul tower", &SaveUserData::GetSoulTowerDeck, 0, false},
  };
  for (const Row& row : rows) {
    const int before = writes;
    SaveUserData::SaveDeckData* deck = (save.*row.get)(row.idx);
    EXPECT_EQ(deck != nullptr, row.made) << row.mode << " " << row.idx;
    // Making a deck saves once; a refused number must leave the file alone. The count is compared
    // with the one from before the call because earlier rows have written too.
    EXPECT_EQ(writes, before + (row.made ? 1 : 0)) << row.mode << " " << row.idx;
    if (deck != nullptr) {
      EXPECT_EQ(deck->deck_idx, row.idx);
      EXPECT_TRUE(deck->IsEmpty());
      EXPECT_EQ((save.*row.get)(row.idx), deck);  // found again, not made twice
    }
  }
  // Without a string table the name is the key itself.
  EXPECT_EQ(save.GetArenaDeck(1)->deckname, "PAGE_Arena_DefaultDeck");
  // Deck 5 was made in the loop above, so this looks it up again and checks the name it was given
  // then.
  EXPECT_EQ(save.GetSoulTowerDeck(5)->deckname, "COMMON_EmptyDeckName");
}

TEST_F(SaveUserDataTest, EventDungeonDecksFollowTheMaximumAndSaveOnlyWhenOneIsAdded) {
  SaveUserData& save = Save();
  save.EventDungeonDeckInitial(3);
  EXPECT_EQ(save.mEventDungeonDeckList().size(), 3u);
  // Three decks are added, but the save is written once for the whole call.
  EXPECT_EQ(writes, 1);
  save.GetEventDungoneDeck(2)->card_idns = {1, 2, 3};
  // Lowering the maximum from 3 to 2 drops deck 3 and leaves the cards of deck 2 alone. Nothing
  // was added, so the count below is still 1.
  save.EventDungeonDeckInitial(2);
  EXPECT_EQ(save.mEventDungeonDeckList().size(), 2u);
  EXPECT_EQ(save.GetEventDungoneDeck(2)->card_idns, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(save.GetEventDungoneDeck(3), nullptr);
  EXPECT_EQ(writes, 1);
  save.set_EventDungeonLastSelectedDeckIdx(2);
  // Compares pointers: the selected deck is the list's own entry, not a copy.
  EXPECT_EQ(save.GetEventDungeonSelected(), save.GetEventDungoneDeck(2));
}

TEST_F(SaveUserDataTest, SavedDeckIsEmptyWhenItHoldsNoCardOrOnlyZeros) {
  const std::pair<std::vector<int32_t>, bool> rows[] = {
      {{}, true}, {{0, 0, 0}, true}, {{0, 5, 0}, false}};
  for (const auto& [cards, empty] : rows) {
    SaveUserData::SaveDeckData deck;
    deck.card_idns = cards;
    EXPECT_EQ(deck.IsEmpty(), empty);
  }
}

TEST_F(SaveUserDataTest, PointMixChecksExpireAfterTheirMinutes) {
  SaveUserData& save = Save();
  EXPECT_TRUE(save.IsShowPointMixPopup(ePOINT_TYPE::SP, 60));  // no check stored
  save.SetPointMixChecked(ePOINT_TYPE::SP, true);
  save.SetPointMixChecked(ePOINT_TYPE::Gold, true);
  struct Row {
    double advance;
    ePOINT_TYPE type;
    int minutes;
    bool show;
  };
  // The clock only moves forward, so the rows depend on their order. The SP check is 3599 seconds
  // old in the fourth row, just under 60 minutes (3600 seconds), and 3601 seconds old in the
  // fifth, where it expires.
  const Row rows[] = {
      {0, ePOINT_TYPE::SP, 60, false},   // younger than the minutes
      {0, ePOINT_TYPE::Gold, 0, false},  // 0 or less: for ever
      {0, ePOINT_TYPE::Gold, -5, false},
      {3599, ePOINT_TYPE::SP, 60, false},
      {2, ePOINT_TYPE::SP, 60, true},  // expired: dropped and shown
      {0, ePOINT_TYPE::SP, 60, true},  // dropped: shown again
      {86400 * 30, ePOINT_TYPE::Gold, 0, false},
  };
  for (const Row& row : rows) {
    kit.Advance(row.advance);
    EXPECT_EQ(save.IsShowPointMixPopup(row.type, row.minutes), row.show) << row.advance;
  }
  // The expired check was removed from the list, not merely skipped, while the gold one is still
  // stored until the call below.
  EXPECT_EQ(save.GetPointMixData(ePOINT_TYPE::SP), nullptr);
  save.SetPointMixChecked(ePOINT_TYPE::Gold, false);
  EXPECT_EQ(save.GetPointMixData(ePOINT_TYPE::Gold), nullptr);
}

TEST_F(SaveUserDataTest, ClientDialoguesAreSentWhenTheyChange) {
  SaveUserData& save = Save();
  // With false the dialogue is stored but not sent; it travels with the next packet, which carries
  // the full set.
  save.AddClientDialogue(eClientDialogueType::ItemShop, false);
  save.AddClientDialogue(eClientDialogueType::BonusBox, true);
  save.AddClientDialogue(eClientDialogueType::BonusBox, true);  // present: nothing
  EXPECT_TRUE(save.ExistClientDialogue(eClientDialogueType::ItemShop));
  save.RemoveClientDialogue(eClientDialogueType::ItemShop);
  EXPECT_FALSE(save.ExistClientDialogue(eClientDialogueType::ItemShop));
  // One packet for adding BonusBox and one for the removal. The repeated add sent nothing.
  ASSERT_EQ(sentDialogues.size(), 2u);
  EXPECT_EQ(sentDialogues[0].client_dialogues,
            eClientDialogueType::BonusBox | eClientDialogueType::ItemShop);
  EXPECT_EQ(sentDialogues[1].client_dialogues, eClientDialogueType::BonusBox);

  // Not enabled by the game configuration counts as done; enabled counts once completed.
  EXPECT_TRUE(save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::ArenaLabIntroduce1));
  G2C_AccountLoginAck login;
  // ArenaLabIntroduce covers the numbered flags used below, so enabling it makes them count as
  // open until each is completed.
  login.game_config.enabled_client_dialogue_flagv2s = eClientDialogueFlagV2::ArenaLabIntroduce;
  PlayerData::Instance().SetupFromLogin(login);
  EXPECT_FALSE(save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::ArenaLabIntroduce2));
  save.ClientDialogueFlagV2_Complete(eClientDialogueFlagV2::ArenaLabIntroduce2);
  EXPECT_TRUE(save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::ArenaLabIntroduce2));
  // Completing one flag leaves the other enabled ones open.
  EXPECT_FALSE(save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::ArenaLabIntroduce3));
  // Completing the flag sent the third packet; the two login and query steps before it sent none.
  ASSERT_EQ(sentDialogues.size(), 3u);
  EXPECT_EQ(sentDialogues[2].client_dialogue_flags_v2, eClientDialogueFlagV2::ArenaLabIntroduce2);
}

TEST_F(SaveUserDataTest, ChatTabsAndMacros) {
  SaveUserData& save = Save();
  save.AddChattingFilter(true, "UI_Chatting_Tab_All",
                         eCHATTING_MESSAGE_TYPE::General | eCHATTING_MESSAGE_TYPE::System,
                         eCHATTING_MESSAGE_TYPE::General);
  save.AddChattingFilter(false, "mine", eCHATTING_MESSAGE_TYPE::System,
                         eCHATTING_MESSAGE_TYPE::System);
  // The index names a tab to leave out of the union. With -1 none is left out, which gives General
  // and System; with 0 the first tab is left out and only the System of the second remains.
  EXPECT_EQ(save.GetChattingAllFilters(-1),
            eCHATTING_MESSAGE_TYPE::General | eCHATTING_MESSAGE_TYPE::System);
  EXPECT_EQ(save.GetChattingAllFilters(0), eCHATTING_MESSAGE_TYPE::System);
  // An index outside the list, too high or negative, gives None or an empty name instead of
  // reading past the end.
  EXPECT_EQ(save.GetChattingFilterData(5), eCHATTING_MESSAGE_TYPE::None);
  EXPECT_EQ(save.GetChattingInputType(-1), eCHATTING_MESSAGE_TYPE::None);
  EXPECT_EQ(save.GetChattingFilterName(7), "");
  // Renaming turns a default tab into one of the player's own, so its name is no longer treated as
  // a default one.
  save.ChangeChattingFilterName(0, "renamed");
  EXPECT_FALSE(save.ChattingFilterList()[0].m_IsDefault);
  EXPECT_EQ(save.GetChattingFilterName(0), "renamed");
  save.DeleteChattingFilter(1);
  EXPECT_EQ(save.ChattingFilterListCount(), 1);

  // Added in the order 3, 1, 2 on purpose: the list has to come out sorted by index.
  save.SetMacroMessage(3, "c");
  save.SetMacroMessage(1, "a");
  save.SetMacroMessage(2, "b");
  const int before = writes;
  save.SetMacroMessage(2, "b");  // same text: nothing
  EXPECT_EQ(writes, before);
  save.SetMacroMessage(3, "");  // empty: deleted
  // Macros 1 and 2 are left, so position 0 holds index 1 and position 1 holds the text "b".
  ASSERT_EQ(save.ChattingMacroList().size(), 2u);
  EXPECT_EQ(save.ChattingMacroList()[0].macro_index, 1);
  EXPECT_EQ(save.ChattingMacroList()[1].macro_message, "b");
  EXPECT_EQ(save.GetMacroMessage(3), "");

  CS_ChattingConfig config;
  // The setting is a percentage while the save holds a fraction: 70 becomes a lower bound of 0.7,
  // which lifts the stored 0.2.
  config.option_transparency_min = 70;
  save.set_LastChatTransparencyValue(0.2f);
  EXPECT_FLOAT_EQ(save.LastChatTransparencyValue(&config), 0.7f);
  // Without a configuration the lower bound is 0.5, so the same 0.2 now reads as 0.5.
  EXPECT_FLOAT_EQ(save.LastChatTransparencyValue(nullptr), 0.5f);
}

TEST_F(SaveUserDataTest, AnotherAccountSeesNothingOfTheFirstAndTheFirstKeepsItsChanges) {
  // With saving off the change stays in memory, so only the switch of account can bring it to
  // disk.
  Save().set_DoSaveEnable(false);
  Save().set_LastRaidCardIdn(42);  // dirty, not yet written
  SaveData::LoadUserData("player-2", LoginPlatform::Guest, 3, true);
  EXPECT_EQ(SaveData::ThisLoginID(), "player-2");
  EXPECT_EQ(Save().LastRaidCardIdn(), 0);
  // Reloaded still opens player-1's file, and the 42 there shows that the pending change was
  // written before the second account took over.
  EXPECT_EQ(Reloaded().LastRaidCardIdn(), 42);

  // The same save again is not read again, unless it is a new login.
  Save().set_LastRaidCardIdn(7);
  // Same account with false as the last argument: the object in memory is kept, and the 7 with it.
  SaveData::LoadUserData("player-2", LoginPlatform::Guest, 3, false);
  EXPECT_EQ(Save().LastRaidCardIdn(), 7);
}

TEST_F(SaveUserDataTest, FileNamesAreSafeForAnyLoginId) {
  struct Row {
    std::string id;
    LoginPlatform platform;
    int world;
    std::string name;
  };
  // World 0 adds no part to the name, world 4 adds "_S4". No region suffix shows in either name
  // under the test setup.
  const Row rows[] = {
      {"12345", LoginPlatform::Google, 0, "save_12345_Google.dat"},
      {"12345", LoginPlatform::Google, 4, "save_12345_Google_S4.dat"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SaveUserData::FileName(row.id, row.platform, row.world), row.name);
  // The id contains path separators and parent folders; a '/' left in the name would put the file
  // somewhere else.
  const std::string hostile = SaveUserData::FileName("../../x/y", LoginPlatform::Guest, 1);
  EXPECT_EQ(hostile.find('/'), std::string::npos);
  SaveData::LoadUserData("../../x/y", LoginPlatform::Guest, 1, true);
  Save().set_LastRaidIdn(1);
  // Checks the whole path, not just the name: the file has to lie directly in the documents
  // folder, and the next line proves that it was really written there.
  EXPECT_EQ(std::filesystem::path(Save().FilePath()).parent_path(),
            std::filesystem::path(kit.Doc("")).parent_path());
  EXPECT_TRUE(std::filesystem::exists(Save().FilePath()));
}

TEST_F(SaveUserDataTest, WithoutAnAccountNothingIsWritten) {
  // Leaves a current save that belongs to no account. The setter still works on it in memory.
  SaveData::Reset();
  SaveData::Instance().set_MusicVolume(0.1f);
  EXPECT_TRUE(SaveData::Instance().FilePath().empty());
  // The volume setter normally writes two files; with an empty path the account's half falls away.
  EXPECT_EQ(writes, 1);  // the device copy only
}

TEST_F(SaveUserDataTest, ACorruptSaveGivesDefaultsAndIsKeptAside) {
  const std::string path = Save().FilePath();
  // Replaces the file behind the loaded object's back; the load below rereads it because its last
  // argument is true.
  KVL::testing::TempFolder::WriteText(path, "\x10\x20 not a save");
  SaveData::LoadUserData("player-1", LoginPlatform::Guest, 3, true);
  EXPECT_FLOAT_EQ(Save().MusicVolume(), 1.0f);
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
  // Writes a new save under the normal name. The copy set aside must keep its exact bytes, so the
  // damaged data is still there afterwards.
  Save().set_MusicVolume(0.5f);
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(path + ".corrupt"), "\x10\x20 not a save");
}

}  // namespace
