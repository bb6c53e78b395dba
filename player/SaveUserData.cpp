/*
 * Changes the account's settings, choices and lists in memory and has DoSave persist them. Plain
 * setters go through SetAndSave, which skips equal values, while methods that edit a list or
 * several fields at once compare for themselves and call DoSave once at the end. The lists are
 * plain vectors searched from the front by their key (deck number, mode, point type, macro index),
 * so the methods here must keep such keys unique. Pointers and references handed out point into
 * those vectors and last only until the list next grows, shrinks or is sorted. Some calls that
 * read like queries, such as IsShowPointMixPopup, GetArenaDeck and
 * IsFirstEnterIntoArenaLabAtNewRound, can also change the save and write it.
 */
#include "player/SaveUserData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_ChattingConfig.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"

namespace {

// Finds a deck by its stored number, not by its position in the vector, and gives null when there
// is none. The result points into the vector, so adding, erasing or sorting decks makes it stale.
SaveUserData::SaveDeckData* FindDeck(std::vector<SaveUserData::SaveDeckData>& decks, int32_t idx) {
  for (SaveUserData::SaveDeckData& deck : decks) {
    if (deck.deck_idx == idx) return &deck;
  }
  return nullptr;
}

}  // namespace

// The field has to be a member of this save (or an element of one of its lists), because DoSave
// writes the whole object and not the field passed in. The comparison is exact, for floats too.
// Nothing is returned, so a caller that must act only on a change has to compare before calling.
template <class T>
void SaveUserData::SetAndSave(T& field, const T& value) {
  if (field == value) return;
  field = value;
  DoSave();
}

// ---- settings

void SaveUserData::set_Localize(const std::string& localize) {
  // Tested here as well as in SetAndSave, which does not report whether it wrote; without this the
  // device save would be set again for an unchanged value. The setters below that copy into
  // SaveMainData follow the same pattern.
  if (mLocalize == localize) return;
  SetAndSave(mLocalize, localize);
  SaveMainData::Instance().set_mLastLoadedLocalize(localize);
}
void SaveUserData::set_FontName(const std::string& font_name) {
  if (mFontName == font_name) return;
  SetAndSave(mFontName, font_name);
  SaveMainData::Instance().set_mLastLoadedFontName(font_name);
}
void SaveUserData::set_MusicVolume(float volume) {
  // Clamped before the comparison, so that out-of-range input equal to the stored limit counts as
  // no change: with 1.0 stored, a call with 1.7 becomes 1.0 and returns without writing.
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (sound_.musicVolume == volume) return;
  SetAndSave(sound_.musicVolume, volume);
  SaveMainData::Instance().set_mMusicVolume(volume);
}
void SaveUserData::set_SoundVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (sound_.soundVolume == volume) return;
  SetAndSave(sound_.soundVolume, volume);
  SaveMainData::Instance().set_mSoundVolume(volume);
}
void SaveUserData::set_BGMOff(bool off) {
  if (sound_.bgmOff == off) return;
  SetAndSave(sound_.bgmOff, off);
  SaveMainData::Instance().set_mBGMOff(off);
}
void SaveUserData::set_EffectSoundOff(bool off) {
  if (sound_.effectSoundOff == off) return;
  SetAndSave(sound_.effectSoundOff, off);
  SaveMainData::Instance().set_mEffectSoundOff(off);
}
void SaveUserData::set_Vibration(bool on) {
  if (sound_.vibration == on) return;
  SetAndSave(sound_.vibration, on);
  SaveMainData::Instance().set_mVibration(on);
}
void SaveUserData::set_LowQuality(bool on) {
  if (sound_.lowQuality == on) return;
  SetAndSave(sound_.lowQuality, on);
  SaveMainData::Instance().set_mLowQuality(on);
}

// ---- notifications, confirmations and app

void SaveUserData::set_NotificationFlag(eSettingNotificationFlag flags) {
  SetAndSave(mNotificationFlag, flags);
}
bool SaveUserData::HasNotificationFlag(eSettingNotificationFlag flag) const {
  return HasAnyFlag(mNotificationFlag, flag);
}
void SaveUserData::set_OpenPopupBeforeSoulTowerQuickClear(bool on) {
  SetAndSave(mOpenPopupBeforeSoulTowerQuickClear, on);
}
void SaveUserData::set_OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear(int32_t season) {
  SetAndSave(mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear, season);
}
void SaveUserData::set_RecoveryResourceDirect(bool on) {
  SetAndSave(mRecoveryResourceDirect, on);
}
void SaveUserData::set_OpenPopupBeforeItemMix(bool on) {
  SetAndSave(mOpenPopupBeforeItemMix, on);
}
void SaveUserData::set_ShowUEventProgressNotify(bool on) {
  SetAndSave(mShowUEventProgressNotify, on);
}
void SaveUserData::set_AutoSelectedWorldIDN(int32_t world) {
  SetAndSave(mAutoSelectedWorldIDN, world);
}
void SaveUserData::set_mPushToken(const std::string& token) {
  SetAndSave(pushToken_, token);
}
void SaveUserData::set_QuestionnaireClicked(bool clicked) {
  SetAndSave(mQuestionnaireClicked, clicked);
}

// ---- point mix

bool SaveUserData::IsShowPointMixPopup(ePOINT_TYPE point_type, int32_t minutes) {
  // There is at most one check per point type, since SetPointMixChecked refreshes an existing one
  // instead of adding a second.
  const auto check =
      std::find_if(pointMixChecks_.begin(), pointMixChecks_.end(),
                   [&](const PointMixData& c) { return c.point_type == point_type; });
  if (check == pointMixChecks_.end()) return true;
  // The order of the tests matters: at 0 minutes or below the check never expires, and the time is
  // not looked at. With 60 minutes and a check made at 10:00, 10:59 still gives false; at 11:00
  // the time is no longer less than the limit, so the check is dropped and the popup shows.
  if (minutes <= 0 || TolvTime::REAL_TIME() < check->last_checked_time.AddMinutes(minutes))
    return false;
  pointMixChecks_.erase(check);
  DoSave();
  return true;
}

// Checking again restarts the period from the present time. It saves on every call, even when
// there was no check to remove.
void SaveUserData::SetPointMixChecked(ePOINT_TYPE point_type, bool checked) {
  const auto check =
      std::find_if(pointMixChecks_.begin(), pointMixChecks_.end(),
                   [&](const PointMixData& c) { return c.point_type == point_type; });
  if (checked) {
    if (check == pointMixChecks_.end()) {
      pointMixChecks_.push_back({point_type, TolvTime::REAL_TIME()});
    } else {
      check->last_checked_time = TolvTime::REAL_TIME();
    }
  } else if (check != pointMixChecks_.end()) {
    pointMixChecks_.erase(check);
  }
  DoSave();
}

// Null when the type has no check. It does not look at the age, so a check that has run out is
// still returned until IsShowPointMixPopup drops it. The pointer goes stale once a check is added
// or removed.
const SaveUserData::PointMixData* SaveUserData::GetPointMixData(ePOINT_TYPE point_type) const {
  for (const PointMixData& check : pointMixChecks_) {
    if (check.point_type == point_type) return &check;
  }
  return nullptr;
}

// ---- battle

const SaveUserData::BattleSetting* SaveUserData::FindBattleSetting(eBattleMode mode) const {
  for (const BattleSetting& entry : battleSettings_) {
    if (entry.mode == mode) return &entry;
  }
  return nullptr;
}

// Gives the mode's entry to write to, adding one with the defaults when it is missing. Adding does
// not save by itself: switching auto battle off for a new mode leaves a default entry in memory
// but writes nothing, as false equals the default. The reference lasts only until another mode is
// added.
SaveUserData::BattleSetting& SaveUserData::BattleSettingOf(eBattleMode mode) {
  for (BattleSetting& entry : battleSettings_) {
    if (entry.mode == mode) return entry;
  }
  battleSettings_.push_back({mode, false, false, 0});
  return battleSettings_.back();
}

// Reads through FindBattleSetting rather than BattleSettingOf, so that asking about a mode never
// adds an entry; a mode without one reads as off.
bool SaveUserData::IsAutoBattle(eBattleMode mode) const {
  const BattleSetting* entry = FindBattleSetting(mode);
  return entry != nullptr && entry->auto_battle;
}
void SaveUserData::SetAutoBattle(eBattleMode mode, bool on) {
  SetAndSave(BattleSettingOf(mode).auto_battle, on);
}
bool SaveUserData::IsAutoFirstSkillBattle(eBattleMode mode) const {
  const BattleSetting* entry = FindBattleSetting(mode);
  return entry != nullptr && entry->auto_first_skill;
}
void SaveUserData::SetAutoFirstSkillBattle(eBattleMode mode, bool on) {
  SetAndSave(BattleSettingOf(mode).auto_first_skill, on);
}
int32_t SaveUserData::GetBattleSpeed(eBattleMode mode) const {
  const BattleSetting* entry = FindBattleSetting(mode);
  return entry == nullptr ? 0 : entry->speed;
}
void SaveUserData::SetBattleSpeed(eBattleMode mode, int32_t index) {
  SetAndSave(BattleSettingOf(mode).speed, index);
}

// ---- client dialogues

void SaveUserData::SetClientDialogueData(eClientDialogueType dialogues,
                                         eClientDialogueFlagV2 flags) {
  // Both values are compared and set together, so a change in both costs one write. Nothing is
  // sent from here, as the values came from the server in the first place.
  if (mClientDialogue_ == dialogues && mClientDialogueFlagV2_ == flags) return;
  mClientDialogue_ = dialogues;
  mClientDialogueFlagV2_ = flags;
  DoSave();
}

// Sends the full state of both fields rather than the one bit that changed, so callers must update
// the members first.
void SaveUserData::SendClientDialogueData() const {
  C2G_UpdateClientDialogue request;
  request.client_dialogues = mClientDialogue_;
  request.client_dialogue_flags_v2 = mClientDialogueFlagV2_;
  PlayerNetwork::Send(request);
}

bool SaveUserData::ExistClientDialogue(eClientDialogueType type) const {
  return HasAnyFlag(mClientDialogue_, type);
}

void SaveUserData::AddClientDialogue(eClientDialogueType type, bool send) {
  // A type made of several bits counts as present only when all of them are set: with 0b01 stored,
  // adding 0b11 still goes on and sets the second bit. None is refused explicitly; it changes no
  // bits.
  if (type == eClientDialogueType::None || (mClientDialogue_ & type) == type) return;
  mClientDialogue_ |= type;
  DoSave();
  if (send) SendClientDialogueData();
}

// Clearing a bit that is not set does no harm, but the file write and the message to the server
// still happen.
void SaveUserData::RemoveClientDialogue(eClientDialogueType type) {
  mClientDialogue_ &= ~type;
  DoSave();
  SendClientDialogueData();
}

// A flag of several bits is completed only when every bit is stored. A flag the configuration does
// not enable also reads as completed, so callers need no separate test for it; nothing is stored
// in that case, and the answer can change with the configuration.
bool SaveUserData::ClientDialogueFlagV2_Has(eClientDialogueFlagV2 flag) const {
  if ((mClientDialogueFlagV2_ & flag) == flag) return true;
  return !HasAnyFlag(PlayerData::Instance().mGameConfig().enabled_client_dialogue_flagv2s, flag);
}

void SaveUserData::ClientDialogueFlagV2_Complete(eClientDialogueFlagV2 flag) {
  mClientDialogueFlagV2_ |= flag;
  DoSave();
  SendClientDialogueData();
}

// ---- unlock popups

void SaveUserData::AddUnlockedPopup(const std::string& content, bool show_unlock_popup) {
  // The first entry for a content wins: a second call with another show_unlock_popup does not
  // update it. RemoveUnlockedPopup has to come first to change the mark.
  if (content.empty() || IsUnlockedPopup(content)) return;
  mUnlockedPopupList.push_back({content, show_unlock_popup});
  DoSave();
}

bool SaveUserData::IsUnlockedPopup(std::string_view content) const {
  return std::any_of(mUnlockedPopupList.begin(), mUnlockedPopupList.end(),
                     [&](const UnlockedPopupSavedData& e) { return e.content == content; });
}

void SaveUserData::RemoveUnlockedPopup(std::string_view content) {
  const auto before = mUnlockedPopupList.size();
  std::erase_if(mUnlockedPopupList,
                [&](const UnlockedPopupSavedData& e) { return e.content == content; });
  // The size tells whether an entry was erased, so removing an unknown content writes nothing.
  if (mUnlockedPopupList.size() != before) DoSave();
}

// ---- decks

void SaveUserData::SetDeckIdx(uint8_t& field, uint8_t idx) {
  // Deck numbers start at 1, so 0 means no deck and the former selection stays. The upper end is
  // not checked here; the deck getters check it when the selection is used.
  if (idx == 0) return;
  SetAndSave(field, idx);
}
void SaveUserData::set_LastSelectedCardDeckIdx(uint8_t idx) {
  SetDeckIdx(mLastSelectedCardDeckIdx, idx);
}
void SaveUserData::set_LastSelectedCardDeckIdx_OnDuel(uint8_t idx) {
  SetDeckIdx(mLastSelectedCardDeckIdx_OnDuel, idx);
}
void SaveUserData::set_EventDungeonLastSelectedDeckIdx(uint8_t idx) {
  SetDeckIdx(mEventDungeonLastSelectedDeckIdx, idx);
}
void SaveUserData::set_SoulTowerLastSelectedDeckIdx(uint8_t idx) {
  SetDeckIdx(mSoulTowerLastSelectedDeckIdx, idx);
}
void SaveUserData::set_ArenaLastSelectedDeckIdx(uint8_t idx) {
  SetDeckIdx(mArenaLastSelectedDeckIdx, idx);
}
void SaveUserData::set_TrainingCenterLastSelectedDeckIdx(uint8_t idx) {
  SetDeckIdx(mTrainingCenterLastSelectedDeckIdx, idx);
}
void SaveUserData::set_LastSelectedSoulTower2FLoor(int32_t floor) {
  SetAndSave(mLastSelectedSoulTower2FLoor, floor);
}

// Returns the deck of that number, making and saving it when it is missing, or null when the
// number is outside the range. Because it may append, a call can invalidate deck pointers obtained
// earlier from the same list.
SaveUserData::SaveDeckData* SaveUserData::FindOrMakeDeck(std::vector<SaveDeckData>& decks,
                                                         int32_t idx, int32_t max_idx,
                                                         std::string_view name_key) {
  // The range is tested before the search, so a stored deck above a lowered limit is not returned,
  // though it stays in the list. The cap at kMaxDeckIdx keeps the cast to one byte exact: with a
  // limit of 300, number 256 is refused instead of wrapping to 0.
  if (idx < 1 || idx > std::min(max_idx, kMaxDeckIdx)) return nullptr;
  if (SaveDeckData* deck = FindDeck(decks, idx)) return deck;
  SaveDeckData deck;
  deck.deck_idx = static_cast<uint8_t>(idx);
  // The name is resolved once, when the deck is made, and stored as text, so it does not follow a
  // later change of language.
  deck.deckname = GlobalData::GetLocalizeText(name_key, idx);
  decks.push_back(std::move(deck));
  const uint8_t made = decks.back().deck_idx;
  DoSave();
  // Looked up again by number after the save, so that the pointer returned refers to the list as
  // it stands then.
  return FindDeck(decks, made);
}

// For a max_count of 3 and stored decks 1 and 5, deck 5 is dropped, 2 and 3 are made, and the list
// ends as 1, 2, 3. Existing decks within the range keep their names and cards.
void SaveUserData::EventDungeonDeckInitial(int32_t max_count) {
  // A negative count becomes 0, which empties the list; the upper limit keeps each number within
  // its byte.
  max_count = std::clamp(max_count, 0, kMaxDeckIdx);
  const size_t before = eventDungeonDecks_.size();
  std::erase_if(eventDungeonDecks_,
                [&](const SaveDeckData& deck) { return deck.deck_idx > max_count; });
  bool added = false;
  for (int32_t idx = 1; idx <= max_count; ++idx) {
    if (FindDeck(eventDungeonDecks_, idx) != nullptr) continue;
    SaveDeckData deck;
    deck.deck_idx = static_cast<uint8_t>(idx);
    deck.deckname = GlobalData::GetLocalizeText("PAGE_Support_EventDungeonDeckNameDefault", idx);
    eventDungeonDecks_.push_back(std::move(deck));
    added = true;
  }
  // New decks were appended at the end, so a gap filled in the middle, such as 2 between 1 and 3,
  // needs sorting into place. The sort moves elements, so deck pointers taken before this call no
  // longer hold.
  std::sort(eventDungeonDecks_.begin(), eventDungeonDecks_.end(),
            [](const SaveDeckData& a, const SaveDeckData& b) { return a.deck_idx < b.deck_idx; });
  if (added) DoSave();
  (void)before;
}

// Unlike the getters of the other modes, this one never makes a deck: it gives null until
// EventDungeonDeckInitial has made that number.
SaveUserData::SaveDeckData* SaveUserData::GetEventDungoneDeck(int32_t idx) {
  return FindDeck(eventDungeonDecks_, idx);
}
SaveUserData::SaveDeckData* SaveUserData::GetEventDungeonSelected() {
  return GetEventDungoneDeck(mEventDungeonLastSelectedDeckIdx);
}
SaveUserData::SaveDeckData* SaveUserData::GetSoulTowerDeck(int32_t idx) {
  return FindOrMakeDeck(soulTowerDecks_, idx, kMaxDeckIdx, "COMMON_EmptyDeckName");
}
SaveUserData::SaveDeckData* SaveUserData::GetSoulTowerDeckSelected() {
  return GetSoulTowerDeck(mSoulTowerLastSelectedDeckIdx);
}
// The limit is read from the configuration on each call, so the same number can give a deck at one
// time and null at another.
SaveUserData::SaveDeckData* SaveUserData::GetArenaDeck(int32_t idx) {
  return FindOrMakeDeck(arenaDecks_, idx, SaveData::Limits().arena_deck_max,
                        "PAGE_Arena_DefaultDeck");
}
// Null when the stored selection lies above the present limit, so callers have to test the result.
SaveUserData::SaveDeckData* SaveUserData::GetArenaSelected() {
  return GetArenaDeck(mArenaLastSelectedDeckIdx);
}

// A missing deck is made and saved by GetArenaDeck first, so a new deck with cards calls DoSave
// twice. The order of the cards counts as part of the deck: the same cards in another order are a
// change.
void SaveUserData::ArenaDeckUpdate(int32_t idx, const std::vector<int32_t>& card_idns) {
  SaveDeckData* deck = GetArenaDeck(idx);
  if (deck == nullptr || deck->card_idns == card_idns) return;
  deck->card_idns = card_idns;
  DoSave();
}

SaveUserData::SaveDeckData* SaveUserData::GetTrainingCenterDeck(int32_t idx) {
  return FindOrMakeDeck(trainingCenterDecks_, idx, SaveData::Limits().training_center_deck_count,
                        "PAGE_TrainingCenter_DefaultDeck");
}
SaveUserData::SaveDeckData* SaveUserData::GetTrainingCenterSelected() {
  return GetTrainingCenterDeck(mTrainingCenterLastSelectedDeckIdx);
}

// ---- key cards

bool SaveUserData::IsKeyCardFavorite(int32_t card_idn) const {
  return std::find(keyCardFavorites_.begin(), keyCardFavorites_.end(), card_idn) !=
         keyCardFavorites_.end();
}

bool SaveUserData::ChangeKeyCardFavorite(int32_t card_idn) {
  const auto found = std::find(keyCardFavorites_.begin(), keyCardFavorites_.end(), card_idn);
  // Taken before the list is edited, because push_back may invalidate the iterator being compared.
  const bool added = found == keyCardFavorites_.end();
  if (added) {
    keyCardFavorites_.push_back(card_idn);
  } else {
    keyCardFavorites_.erase(found);
  }
  DoSave();
  return added;
}

// ---- raid

void SaveUserData::set_LastRaidIdn(int32_t idn) {
  SetAndSave(lastRaidIdn_, idn);
}
void SaveUserData::set_LastRaidKey(int64_t key) {
  SetAndSave(lastRaidKey_, key);
}
void SaveUserData::set_mLastRaidContentServerID(int32_t id) {
  SetAndSave(lastRaidContentServerId_, id);
}
void SaveUserData::set_LastRaidCardIdn(int32_t idn) {
  SetAndSave(mLastRaidCardIdn, idn);
}
void SaveUserData::set_LastOpenEffectWorldDungeonIDN(int32_t dungeon_idn) {
  SetAndSave(mLastOpenEffectWorldDungeonIDN, dungeon_idn);
}
void SaveUserData::set_LastPlayedDungeonIDN(int32_t dungeon_idn) {
  SetAndSave(mLastPlayedDungeonIDN, dungeon_idn);
}
void SaveUserData::set_LastPlayedHeavenialIDN(int32_t dungeon_idn) {
  SetAndSave(mLastPlayedHeavenialIDN, dungeon_idn);
}
void SaveUserData::set_LastPlayedRaidContent(eRAID_CONTENT_TYPE type) {
  SetAndSave(mLastPlayedRaidContent, type);
}

// ---- arena and arena lab

bool SaveUserData::IsAlreadyShowedPromotionPopup(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                                                 int32_t division) const {
  // All three fields must match, so the same tier and division in another league is a different
  // step and shows its own popup.
  const PromotionStep step{league, tier, division};
  return std::find(shownPromotions_.begin(), shownPromotions_.end(), step) !=
         shownPromotions_.end();
}

void SaveUserData::SetShowPromotionPopup(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                                         int32_t division) {
  if (IsAlreadyShowedPromotionPopup(league, tier, division)) return;
  shownPromotions_.push_back({league, tier, division});
  DoSave();
}

// Asking also records the round, so a second call with the same numbers gives false; call it once
// per entry and keep the result.
bool SaveUserData::IsFirstEnterIntoArenaLabAtNewRound(int32_t season, int32_t round) {
  if (arenaLabSeason_ == season && arenaLabRound_ == round) return false;
  // Must run before the season is overwritten below. Going from season 3 round 1 to round 2 keeps
  // the shown ban cards; going to season 4 clears them.
  if (arenaLabSeason_ != season) arenaLabShownBanCards_.clear();
  arenaLabSeason_ = season;
  arenaLabRound_ = round;
  DoSave();
  return true;
}

void SaveUserData::AddArenaLabShowedBanCardList(const std::vector<int32_t>& card_idns) {
  bool added = false;
  for (const int32_t idn : card_idns) {
    // Searches the list being extended, so repeats within card_idns are skipped too: with 5
    // stored, the input 5, 7, 7 adds a single 7 and causes one save.
    if (std::find(arenaLabShownBanCards_.begin(), arenaLabShownBanCards_.end(), idn) !=
        arenaLabShownBanCards_.end()) {
      continue;
    }
    arenaLabShownBanCards_.push_back(idn);
    added = true;
  }
  if (added) DoSave();
}

// ---- chat

void SaveUserData::set_LastConnectedChannel(int32_t channel) {
  SetAndSave(mLastChatChannel, channel);
}
void SaveUserData::set_LastChatFilterSelectIndex(int32_t index) {
  SetAndSave(mLastChatFilterSelectIndex, index);
}

// The minimum is applied on reading and the stored value stays as it was, so a changed
// configuration takes effect at once. With 0.1 stored and a configured minimum of 30, the result
// is 0.3; without a configuration it is 0.5.
float SaveUserData::LastChatTransparencyValue(const CS_ChattingConfig* config) const {
  const float minimum = config != nullptr ? config->option_transparency_min / 100.0f : 0.5f;
  return std::max(mLastChatTransparency, minimum);
}
void SaveUserData::set_LastChatTransparencyValue(float value) {
  SetAndSave(mLastChatTransparency, std::clamp(value, 0.0f, 1.0f));
}
void SaveUserData::set_LastChatFontPercentSizeValue(int32_t percent) {
  SetAndSave(mLastChatFontPercentSize, percent);
}
void SaveUserData::set_LastChatFilter(uint16_t filter) {
  SetAndSave(mLastChatFilter, filter);
}
void SaveUserData::set_LastChatOption(uint16_t option) {
  SetAndSave(mLastChatOption, option);
}

// The one bounds check for the methods that edit a tab; null for a negative index or one past the
// end. The pointer is good only until a tab is added or deleted.
SaveUserData::ChattingFilter* SaveUserData::ChattingFilterAt(int32_t index) {
  if (index < 0 || index >= ChattingFilterListCount()) return nullptr;
  return &chattingFilters_[static_cast<size_t>(index)];
}

// Tab indexes start at 0, so any negative without_index matches no tab. Without tabs the result is
// None.
eCHATTING_MESSAGE_TYPE SaveUserData::GetChattingAllFilters(int32_t without_index) const {
  eCHATTING_MESSAGE_TYPE all = eCHATTING_MESSAGE_TYPE::None;
  for (int32_t i = 0; i < ChattingFilterListCount(); ++i) {
    if (i != without_index) all |= chattingFilters_[static_cast<size_t>(i)].m_FilterData;
  }
  return all;
}

eCHATTING_MESSAGE_TYPE SaveUserData::GetChattingFilterData(int32_t index) const {
  if (index < 0 || index >= ChattingFilterListCount()) return eCHATTING_MESSAGE_TYPE::None;
  return chattingFilters_[static_cast<size_t>(index)].m_FilterData;
}

eCHATTING_MESSAGE_TYPE SaveUserData::GetChattingInputType(int32_t index) const {
  if (index < 0 || index >= ChattingFilterListCount()) return eCHATTING_MESSAGE_TYPE::None;
  return chattingFilters_[static_cast<size_t>(index)].m_InputMoode;
}

std::string SaveUserData::GetChattingFilterName(int32_t index) const {
  if (index < 0 || index >= ChattingFilterListCount()) return {};
  const ChattingFilter& filter = chattingFilters_[static_cast<size_t>(index)];
  // A default tab stores a localisation key, so its name follows the current language, while a tab
  // the player named is shown as typed.
  return filter.m_IsDefault ? GlobalData::GetLocalizeText(filter.m_FilterName)
                            : filter.m_FilterName;
}

// Appends the tab, so its index is the former count. Names are not checked for duplicates. With
// is_default set, the name must be a localisation key and not display text.
void SaveUserData::AddChattingFilter(bool is_default, const std::string& name,
                                     eCHATTING_MESSAGE_TYPE filter,
                                     eCHATTING_MESSAGE_TYPE input_mode) {
  chattingFilters_.push_back({is_default, name, filter, input_mode});
  DoSave();
}

void SaveUserData::ChangeChattingFilterData(int32_t index, eCHATTING_MESSAGE_TYPE filter) {
  // An index without a tab is ignored silently, and an equal filter writes nothing.
  if (ChattingFilter* tab = ChattingFilterAt(index)) SetAndSave(tab->m_FilterData, filter);
}

void SaveUserData::ChangeChattingInputMode(int32_t index, eCHATTING_MESSAGE_TYPE input_mode) {
  if (ChattingFilter* tab = ChattingFilterAt(index)) SetAndSave(tab->m_InputMoode, input_mode);
}

void SaveUserData::ChangeChattingFilterName(int32_t index, const std::string& name) {
  ChattingFilter* tab = ChattingFilterAt(index);
  if (tab == nullptr || tab->m_FilterName == name) return;
  tab->m_FilterName = name;
  // The new name is plain text; with the mark left on, GetChattingFilterName would look it up as a
  // localisation key.
  tab->m_IsDefault = false;
  DoSave();
}

void SaveUserData::DeleteChattingFilter(int32_t index) {
  // erase needs a valid position, so a bad index has to stop here. After the deletion each later
  // tab moves down by one index.
  if (ChattingFilterAt(index) == nullptr) return;
  chattingFilters_.erase(chattingFilters_.begin() + index);
  DoSave();
}

void SaveUserData::SetMacroMessage(int32_t index, const std::string& text) {
  const auto same = std::find_if(
      chattingMacros_.begin(), chattingMacros_.end(),
      [&](const ChattingMacro& m) { return m.macro_index == index && m.macro_message == text; });
  if (same != chattingMacros_.end()) return;
  // Erasing before adding keeps one macro per index, and with an empty text it is the whole
  // deletion. The new entry goes to the end and is then sorted into place: with macros 1 and 3
  // stored, setting 2 gives 1, 3, 2 and then 1, 2, 3.
  std::erase_if(chattingMacros_, [&](const ChattingMacro& m) { return m.macro_index == index; });
  if (!text.empty()) {
    chattingMacros_.push_back({index, text});
    std::stable_sort(chattingMacros_.begin(), chattingMacros_.end(),
                     [](const ChattingMacro& a, const ChattingMacro& b) {
                       return a.macro_index < b.macro_index;
                     });
  }
  DoSave();
}

// Returns a copy, empty when the index has no macro, so a deleted macro and one never set look the
// same to the caller.
std::string SaveUserData::GetMacroMessage(int32_t index) const {
  for (const ChattingMacro& macro : chattingMacros_) {
    if (macro.macro_index == index) return macro.macro_message;
  }
  return {};
}
