#pragma once
// SaveUserData: the per-account save "save_{id}_{platform}.dat" (per world
// "save_{id}_{platform}_S{world}.dat", with the region suffix after ".dat"; root element
// "SaveUserData"): the player's settings, saved decks, confirmations, battle and chat settings and
// the other choices that stay on the device. The login id is made safe for a file name first.
//
//   SaveUserData& save = SaveData::Instance();              // the current account's save
//   save.set_MusicVolume(0.5f);                             // writes the file when it changed
//   save.set_DoSaveEnable(false); ...; save.set_DoSaveEnable(true); if (save.IsDirty())
//   save.DoSave();
//
// Rules:
// - Every setter that sees a change writes the file at once; while DoSaveEnable is false a write
//   only marks the save dirty.
// - The sound and quality setters also copy the value into the device save (SaveMainData).
// - A save made without an account (before any login) has no file and writes nothing.
// - A new account starts with the defaults of the settings table: volumes 1, mutes, vibration and
//   low quality off, every notification kind on (65535), the four confirmations on.
//
// Sections: file (SaveUserDataFile.cpp); settings; notifications and app; point mix; battle;
// client dialogues; unlock popups; decks; key cards; raid; arena and arena lab; chat.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "player/SoundSettings.h"

#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"

struct CS_ChattingConfig;

class SaveUserData {
 public:
  // Deck numbers run from 1 to this; a number is one byte on file.
  static constexpr int32_t kMaxDeckIdx = 255;
  struct SaveDeckData {
    uint8_t deck_idx = 0;
    std::string deckname;
    std::vector<int32_t> card_idns;
    // No card idns, or only zeros.
    bool IsEmpty() const;
  };
  struct PointMixData {
    ePOINT_TYPE point_type{};
    KVL::DateTime last_checked_time;
  };
  struct UnlockedPopupSavedData {
    std::string content;
    bool show_unlock_popup = false;
  };
  struct BattleSetting {
    eBattleMode mode{};
    bool auto_battle = false;
    bool auto_first_skill = false;
    int32_t speed = 0;
  };
  struct PromotionStep {
    eARENA_LEAGUE_TYPE league{};
    eARENA_LEAGUE_TIER tier{};
    int32_t division = 0;
    bool operator==(const PromotionStep&) const = default;
  };
  struct ChattingFilter {
    bool m_IsDefault = false;  // the name is a localisation key
    std::string m_FilterName;
    eCHATTING_MESSAGE_TYPE m_FilterData{};
    eCHATTING_MESSAGE_TYPE m_InputMoode{};
  };
  struct ChattingMacro {
    int32_t macro_index = 0;
    std::string macro_message;
  };

  static constexpr const char* ROOT = "SaveUserData";
  static constexpr uint16_t kAllNotificationFlags = 65535;
  static constexpr uint16_t kAllChatBits = 0xFFFF;

  // ---- file
  // The empty save of no account.
  SaveUserData();
  SaveUserData(std::string login_id, LoginPlatform platform, int32_t world);

  static std::string FileName(std::string_view login_id, LoginPlatform platform, int32_t world);
  const std::string& LoginID() const { return loginId_; }
  LoginPlatform Platform() const { return platform_; }
  int32_t WorldIDN() const { return world_; }
  // The file's path; empty for the save of no account.
  const std::string& FilePath() const { return path_; }
  // Reads the file: defaults for a missing or unreadable file (set aside, see SaveFile).
  void Load();
  bool DoSaveEnable() const { return doSaveEnable_; }
  void set_DoSaveEnable(bool enable) { doSaveEnable_ = enable; }
  bool IsDirty() const { return dirty_; }
  // Writes the file when saving is enabled, else marks the save dirty.
  void DoSave();
  // Re-points the save at the account's new platform id (a migration) and writes it there.
  void DoSave(const std::string& platform_id, LoginPlatform platform);
  // The document that DoSave writes.
  pugi::xml_document ToDocument() const;
  // The save's values from a document's root element; what is absent keeps its default.
  void FromRoot(pugi::xml_node root);

  // ---- settings (also copied into the device save)
  const std::string& Localize() const { return mLocalize; }
  void set_Localize(const std::string& localize);
  const std::string& FontName() const { return mFontName; }
  void set_FontName(const std::string& font_name);
  const SoundSettings& Sound() const { return sound_; }
  float MusicVolume() const { return sound_.musicVolume; }
  void set_MusicVolume(float volume);
  float SoundVolume() const { return sound_.soundVolume; }
  void set_SoundVolume(float volume);
  bool BGMOff() const { return sound_.bgmOff; }
  void set_BGMOff(bool off);
  bool EffectSoundOff() const { return sound_.effectSoundOff; }
  void set_EffectSoundOff(bool off);
  bool Vibration() const { return sound_.vibration; }
  void set_Vibration(bool on);
  bool LowQuality() const { return sound_.lowQuality; }
  void set_LowQuality(bool on);

  // ---- notifications, confirmations and app
  eSettingNotificationFlag NotificationFlag() const { return mNotificationFlag; }
  void set_NotificationFlag(eSettingNotificationFlag flags);
  bool HasNotificationFlag(eSettingNotificationFlag flag) const;
  bool OpenPopupBeforeSoulTowerQuickClear() const { return mOpenPopupBeforeSoulTowerQuickClear; }
  void set_OpenPopupBeforeSoulTowerQuickClear(bool on);
  // The season whose missing-record warning the player switched off; 0 for none.
  int32_t OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear() const {
    return mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear;
  }
  void set_OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear(int32_t season);
  bool RecoveryResourceDirect() const { return mRecoveryResourceDirect; }
  void set_RecoveryResourceDirect(bool on);
  bool OpenPopupBeforeItemMix() const { return mOpenPopupBeforeItemMix; }
  void set_OpenPopupBeforeItemMix(bool on);
  bool ShowUEventProgressNotify() const { return mShowUEventProgressNotify; }
  void set_ShowUEventProgressNotify(bool on);
  int32_t AutoSelectedWorldIDN() const { return mAutoSelectedWorldIDN; }
  void set_AutoSelectedWorldIDN(int32_t world);
  const std::string& mPushToken() const { return pushToken_; }
  void set_mPushToken(const std::string& token);
  bool QuestionnaireClicked() const { return mQuestionnaireClicked; }
  void set_QuestionnaireClicked(bool clicked);

  // ---- point mix: the player's "use automatically" checks per point type
  // True without a check of that type; with one, false while it is younger than the minutes
  // (for ever at 0 or below), else the check is dropped (and saved) and true.
  bool IsShowPointMixPopup(ePOINT_TYPE point_type, int32_t minutes);
  // True stores or refreshes the check at TolvTime's REAL_TIME, false removes it; saves.
  void SetPointMixChecked(ePOINT_TYPE point_type, bool checked);
  const PointMixData* GetPointMixData(ePOINT_TYPE point_type) const;

  // ---- battle settings per mode
  bool IsAutoBattle(eBattleMode mode) const;
  void SetAutoBattle(eBattleMode mode, bool on);
  bool IsAutoFirstSkillBattle(eBattleMode mode) const;
  void SetAutoFirstSkillBattle(eBattleMode mode, bool on);
  // 0 when none is stored.
  int32_t GetBattleSpeed(eBattleMode mode) const;
  void SetBattleSpeed(eBattleMode mode, int32_t index);

  // ---- client dialogues: the introductions seen (bits kept on the server too)
  eClientDialogueType mClientDialogue() const { return mClientDialogue_; }
  eClientDialogueFlagV2 mClientDialogueFlagV2() const { return mClientDialogueFlagV2_; }
  // The server's record of both (the login notification); not a change of the player's.
  void SetClientDialogueData(eClientDialogueType dialogues, eClientDialogueFlagV2 flags);
  // Sends both to the server (C2G_UpdateClientDialogue).
  void SendClientDialogueData() const;
  bool ExistClientDialogue(eClientDialogueType type) const;
  // Adds the type when absent and, when asked, sends the state.
  void AddClientDialogue(eClientDialogueType type, bool send);
  // Removes the type and sends the state.
  void RemoveClientDialogue(eClientDialogueType type);
  // Completed, or not enabled by the game configuration.
  bool ClientDialogueFlagV2_Has(eClientDialogueFlagV2 flag) const;
  // Marks it completed and sends the state.
  void ClientDialogueFlagV2_Complete(eClientDialogueFlagV2 flag);

  // ---- content-unlock popups still to show
  const std::vector<UnlockedPopupSavedData>& UnlockedPopupList() const {
    return mUnlockedPopupList;
  }
  // Queues a content's unlock popup once; saves when added.
  void AddUnlockedPopup(const std::string& content, bool show_unlock_popup);
  bool IsUnlockedPopup(std::string_view content) const;
  void RemoveUnlockedPopup(std::string_view content);

  // ---- decks: saved decks of the modes whose decks stay on the device
  // Deck numbers are bytes from 1; a write of 0 is ignored, a change saves.
  uint8_t LastSelectedCardDeckIdx() const { return mLastSelectedCardDeckIdx; }
  void set_LastSelectedCardDeckIdx(uint8_t idx);
  uint8_t LastSelectedCardDeckIdx_OnDuel() const { return mLastSelectedCardDeckIdx_OnDuel; }
  void set_LastSelectedCardDeckIdx_OnDuel(uint8_t idx);
  uint8_t EventDungeonLastSelectedDeckIdx() const { return mEventDungeonLastSelectedDeckIdx; }
  void set_EventDungeonLastSelectedDeckIdx(uint8_t idx);
  uint8_t SoulTowerLastSelectedDeckIdx() const { return mSoulTowerLastSelectedDeckIdx; }
  void set_SoulTowerLastSelectedDeckIdx(uint8_t idx);
  uint8_t ArenaLastSelectedDeckIdx() const { return mArenaLastSelectedDeckIdx; }
  void set_ArenaLastSelectedDeckIdx(uint8_t idx);
  uint8_t TrainingCenterLastSelectedDeckIdx() const { return mTrainingCenterLastSelectedDeckIdx; }
  void set_TrainingCenterLastSelectedDeckIdx(uint8_t idx);
  int32_t LastSelectedSoulTower2FLoor() const { return mLastSelectedSoulTower2FLoor; }
  void set_LastSelectedSoulTower2FLoor(int32_t floor);
  // The last world dungeon whose opening effect the map has played (0: none yet), so that a
  // newly opened dungeon plays it once on this device.
  int32_t LastOpenEffectWorldDungeonIDN() const { return mLastOpenEffectWorldDungeonIDN; }
  void set_LastOpenEffectWorldDungeonIDN(int32_t dungeon_idn);
  // The world and heavenial dungeons whose battle began last (0: none yet).
  int32_t LastPlayedDungeonIDN() const { return mLastPlayedDungeonIDN; }
  void set_LastPlayedDungeonIDN(int32_t dungeon_idn);
  int32_t LastPlayedHeavenialIDN() const { return mLastPlayedHeavenialIDN; }
  void set_LastPlayedHeavenialIDN(int32_t dungeon_idn);

  // Event dungeon: keeps decks 1..max_count, making the missing ones (named by
  // "PAGE_Support_EventDungeonDeckNameDefault"), and saves when it made one.
  void EventDungeonDeckInitial(int32_t max_count);
  SaveDeckData* GetEventDungoneDeck(int32_t idx);
  SaveDeckData* GetEventDungeonSelected();
  const std::vector<SaveDeckData>& mEventDungeonDeckList() const { return eventDungeonDecks_; }
  // Soul tower: a missing deck numbered 1..255 is made ("COMMON_EmptyDeckName") and saved.
  SaveDeckData* GetSoulTowerDeck(int32_t idx);
  SaveDeckData* GetSoulTowerDeckSelected();
  // Arena: a missing deck 1..deck_max of the arena configuration is made ("PAGE_Arena_DefaultDeck")
  // and saved; none outside.
  SaveDeckData* GetArenaDeck(int32_t idx);
  SaveDeckData* GetArenaSelected();
  // Stores the card idns of an arena deck (made when missing) and saves.
  void ArenaDeckUpdate(int32_t idx, const std::vector<int32_t>& card_idns);
  const std::vector<SaveDeckData>& mArenaDeckList() const { return arenaDecks_; }
  // Training centre: a missing deck 1..card_deck_count of the training configuration is made
  // ("PAGE_TrainingCenter_DefaultDeck") and saved; none outside.
  SaveDeckData* GetTrainingCenterDeck(int32_t idx);
  SaveDeckData* GetTrainingCenterSelected();

  // ---- key cards
  bool IsKeyCardFavorite(int32_t card_idn) const;
  // Toggles and saves; true when it was added.
  bool ChangeKeyCardFavorite(int32_t card_idn);

  // ---- raid
  int32_t mLastRaidIdn() const { return lastRaidIdn_; }
  void set_LastRaidIdn(int32_t idn);
  int64_t mLastRaidKey() const { return lastRaidKey_; }
  void set_LastRaidKey(int64_t key);
  int32_t mLastRaidContentServerID() const { return lastRaidContentServerId_; }
  void set_mLastRaidContentServerID(int32_t id);
  int32_t LastRaidCardIdn() const { return mLastRaidCardIdn; }
  void set_LastRaidCardIdn(int32_t idn);
  eRAID_CONTENT_TYPE LastPlayedRaidContent() const { return mLastPlayedRaidContent; }
  void set_LastPlayedRaidContent(eRAID_CONTENT_TYPE type);

  // ---- arena and arena lab
  bool IsAlreadyShowedPromotionPopup(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                                     int32_t division) const;
  void SetShowPromotionPopup(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier, int32_t division);
  // True once per new round (saved); a new season also clears the shown ban cards.
  bool IsFirstEnterIntoArenaLabAtNewRound(int32_t season, int32_t round);
  const std::vector<int32_t>& mArenaLabLastShowedBanCardList() const {
    return arenaLabShownBanCards_;
  }
  void AddArenaLabShowedBanCardList(const std::vector<int32_t>& card_idns);

  // ---- chat
  int32_t LastConnectedChannel() const { return mLastChatChannel; }
  void set_LastConnectedChannel(int32_t channel);
  int32_t LastChatFilterSelectIndex() const { return mLastChatFilterSelectIndex; }
  void set_LastChatFilterSelectIndex(int32_t index);
  // At least option_transparency_min / 100 of the configuration, or 0.5 without one.
  float LastChatTransparencyValue(const CS_ChattingConfig* config) const;
  void set_LastChatTransparencyValue(float value);
  int32_t LastChatFontPercentSizeValue() const { return mLastChatFontPercentSize; }
  void set_LastChatFontPercentSizeValue(int32_t percent);
  uint16_t LastChatFilter() const { return mLastChatFilter; }
  void set_LastChatFilter(uint16_t filter);
  uint16_t LastChatOption() const { return mLastChatOption; }
  void set_LastChatOption(uint16_t option);
  const std::vector<ChattingFilter>& ChattingFilterList() const { return chattingFilters_; }
  int32_t ChattingFilterListCount() const { return static_cast<int32_t>(chattingFilters_.size()); }
  // The OR of every tab's filter but the one at without_index (-1: none left out).
  eCHATTING_MESSAGE_TYPE GetChattingAllFilters(int32_t without_index) const;
  // None past the end.
  eCHATTING_MESSAGE_TYPE GetChattingFilterData(int32_t index) const;
  eCHATTING_MESSAGE_TYPE GetChattingInputType(int32_t index) const;
  // The tab's name, localised for a default tab; empty past the end.
  std::string GetChattingFilterName(int32_t index) const;
  void AddChattingFilter(bool is_default, const std::string& name, eCHATTING_MESSAGE_TYPE filter,
                         eCHATTING_MESSAGE_TYPE input_mode);
  void ChangeChattingFilterData(int32_t index, eCHATTING_MESSAGE_TYPE filter);
  void ChangeChattingInputMode(int32_t index, eCHATTING_MESSAGE_TYPE input_mode);
  // A different name also ends the tab's default mark.
  void ChangeChattingFilterName(int32_t index, const std::string& name);
  void DeleteChattingFilter(int32_t index);
  // In ascending macro_index order.
  const std::vector<ChattingMacro>& ChattingMacroList() const { return chattingMacros_; }
  // Replaces the macro of that index (an empty text deletes it); nothing for the same text.
  void SetMacroMessage(int32_t index, const std::string& text);
  std::string GetMacroMessage(int32_t index) const;

 private:
  template <class T>
  void SetAndSave(T& field, const T& value);
  void SetDeckIdx(uint8_t& field, uint8_t idx);
  BattleSetting& BattleSettingOf(eBattleMode mode);
  const BattleSetting* FindBattleSetting(eBattleMode mode) const;
  SaveDeckData* FindOrMakeDeck(std::vector<SaveDeckData>& decks, int32_t idx, int32_t max_idx,
                               std::string_view name_key);
  ChattingFilter* ChattingFilterAt(int32_t index);

  std::string loginId_;
  LoginPlatform platform_ = LoginPlatform::None;
  int32_t world_ = 0;
  std::string path_;
  bool doSaveEnable_ = true;
  bool dirty_ = false;
  bool writable_ = true;

  std::string mLocalize;
  std::string mFontName;
  SoundSettings sound_;
  eSettingNotificationFlag mNotificationFlag =
      static_cast<eSettingNotificationFlag>(kAllNotificationFlags);
  bool mOpenPopupBeforeSoulTowerQuickClear = true;
  int32_t mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear = 0;
  bool mRecoveryResourceDirect = true;
  bool mOpenPopupBeforeItemMix = true;
  bool mShowUEventProgressNotify = true;
  int32_t mAutoSelectedWorldIDN = 0;
  std::string pushToken_;
  bool mQuestionnaireClicked = false;
  std::vector<PointMixData> pointMixChecks_;
  std::vector<BattleSetting> battleSettings_;
  eClientDialogueType mClientDialogue_{};
  eClientDialogueFlagV2 mClientDialogueFlagV2_{};
  std::vector<UnlockedPopupSavedData> mUnlockedPopupList;
  uint8_t mLastSelectedCardDeckIdx = 1;
  uint8_t mLastSelectedCardDeckIdx_OnDuel = 1;
  uint8_t mEventDungeonLastSelectedDeckIdx = 1;
  uint8_t mSoulTowerLastSelectedDeckIdx = 1;
  uint8_t mArenaLastSelectedDeckIdx = 1;
  uint8_t mTrainingCenterLastSelectedDeckIdx = 1;
  int32_t mLastSelectedSoulTower2FLoor = 0;
  int32_t mLastOpenEffectWorldDungeonIDN = 0;
  int32_t mLastPlayedDungeonIDN = 0;
  int32_t mLastPlayedHeavenialIDN = 0;
  std::vector<SaveDeckData> eventDungeonDecks_;
  std::vector<SaveDeckData> soulTowerDecks_;
  std::vector<SaveDeckData> arenaDecks_;
  std::vector<SaveDeckData> trainingCenterDecks_;
  std::vector<int32_t> keyCardFavorites_;
  int32_t lastRaidIdn_ = 0;
  int64_t lastRaidKey_ = 0;
  int32_t lastRaidContentServerId_ = 0;
  int32_t mLastRaidCardIdn = 0;
  eRAID_CONTENT_TYPE mLastPlayedRaidContent{};
  std::vector<PromotionStep> shownPromotions_;
  int32_t arenaLabSeason_ = 0;
  int32_t arenaLabRound_ = 0;
  std::vector<int32_t> arenaLabShownBanCards_;
  int32_t mLastChatChannel = 0;
  int32_t mLastChatFilterSelectIndex = 0;
  float mLastChatTransparency = 1.0f;
  int32_t mLastChatFontPercentSize = 100;
  uint16_t mLastChatFilter = kAllChatBits;
  uint16_t mLastChatOption = kAllChatBits;
  std::vector<ChattingFilter> chattingFilters_;
  std::vector<ChattingMacro> chattingMacros_;
};
