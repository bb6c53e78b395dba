#include "player/SaveUserData.h"

#include <algorithm>
#include <charconv>

#include "app/GlobalData.h"
#include "app/TolvTime.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_ChattingConfig.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "player/SaveFile.h"
#include "player/SaveMainData.h"

namespace {

constexpr int32_t kMaxDeckIdx = 255;

// "1,2,3": the pieces that read as numbers (a damaged piece is dropped, never fatal).
std::vector<int32_t> ReadIntList(pugi::xml_node node, const char* name) {
  std::vector<int32_t> list;
  const std::string_view text = node.attribute(name).value();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    int32_t value = 0;
    const std::string_view piece = text.substr(start, end - start);
    if (std::from_chars(piece.data(), piece.data() + piece.size(), value).ec == std::errc()) list.push_back(value);
    start = end + 1;
  }
  return list;
}

std::string IntListText(const std::vector<int32_t>& list) {
  std::string text;
  for (const int32_t value : list) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

std::vector<SaveUserData::SaveDeckData> ReadDecks(pugi::xml_node parent) {
  std::vector<SaveUserData::SaveDeckData> decks;
  for (const pugi::xml_node node : parent.children("Deck")) {
    SaveUserData::SaveDeckData deck;
    const int32_t idx = WQX_XML::ParseAttribute(node, "Idx", 0);
    if (idx < 1 || idx > kMaxDeckIdx) continue;
    deck.deck_idx = static_cast<uint8_t>(idx);
    if (std::any_of(decks.begin(), decks.end(), [&](const auto& d) { return d.deck_idx == deck.deck_idx; })) continue;
    deck.deckname = WQX_XML::ParseAttribute(node, "Name", "");
    deck.card_idns = ReadIntList(node, "Cards");
    decks.push_back(std::move(deck));
  }
  return decks;
}

void WriteDecks(pugi::xml_node parent, const std::vector<SaveUserData::SaveDeckData>& decks) {
  for (const SaveUserData::SaveDeckData& deck : decks) {
    pugi::xml_node node = parent.append_child("Deck");
    WQX_XML::AddAttribute(node, "Idx", static_cast<int32_t>(deck.deck_idx));
    WQX_XML::AddAttribute(node, "Name", deck.deckname);
    WQX_XML::AddAttribute(node, "Cards", IntListText(deck.card_idns));
  }
}

uint8_t ReadDeckIdx(pugi::xml_node node, const char* name) {
  const int32_t idx = WQX_XML::ParseAttribute(node, name, 1);
  return static_cast<uint8_t>(idx >= 1 && idx <= kMaxDeckIdx ? idx : 1);
}

SaveUserData::SaveDeckData* FindDeck(std::vector<SaveUserData::SaveDeckData>& decks, int32_t idx) {
  for (SaveUserData::SaveDeckData& deck : decks) {
    if (deck.deck_idx == idx) return &deck;
  }
  return nullptr;
}

}  // namespace

// ---- file

bool SaveUserData::SaveDeckData::IsEmpty() const {
  return std::all_of(card_idns.begin(), card_idns.end(), [](int32_t idn) { return idn == 0; });
}

SaveUserData::SaveUserData() : mLocalize(GlobalData::g_DefaultLocalize()) {}

SaveUserData::SaveUserData(std::string login_id, LoginPlatform platform, int32_t world)
    : loginId_(std::move(login_id)), platform_(platform), world_(world), mLocalize(GlobalData::g_DefaultLocalize()) {
  if (!loginId_.empty()) path_ = SaveFile::DocumentPath(FileName(loginId_, platform_, world_));
}

std::string SaveUserData::FileName(std::string_view login_id, LoginPlatform platform, int32_t world) {
  std::string name = "save_" + SaveFile::NamePart(login_id) + "_" + std::string(KVL::EnumText::ToString(platform));
  if (world > 0) name += "_S" + std::to_string(world);
  return name + ".dat" + SaveFile::RegionSuffix();
}

void SaveUserData::Load() {
  const SaveFile::Loaded loaded = SaveFile::Load(path_, ROOT);
  writable_ = loaded.state != SaveFile::State::Stuck;
  if (loaded.state == SaveFile::State::Loaded) FromRoot(loaded.Root());
}

void SaveUserData::DoSave() {
  if (!doSaveEnable_) {
    dirty_ = true;
    return;
  }
  dirty_ = false;
  if (path_.empty() || !writable_) return;
  if (!SaveFile::Save(path_, ToDocument())) dirty_ = true;
}

void SaveUserData::DoSave(const std::string& platform_id, LoginPlatform platform) {
  loginId_ = platform_id;
  platform_ = platform;
  path_ = loginId_.empty() ? std::string() : SaveFile::DocumentPath(FileName(loginId_, platform_, world_));
  writable_ = true;
  DoSave();
}

pugi::xml_document SaveUserData::ToDocument() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(ROOT);

  pugi::xml_node app = root.append_child("App");
  WQX_XML::AddAttribute(app, "Localize", mLocalize);
  WQX_XML::AddAttribute(app, "FontName", mFontName);
  WQX_XML::AddAttribute(app, "RecoveryResource", mRecoveryResourceDirect);
  WQX_XML::AddAttribute(app, "AutoSelectedWorldIDN", mAutoSelectedWorldIDN);
  WQX_XML::AddAttribute(app, "PushToken", pushToken_);
  WQX_XML::AddAttribute(app, "QuestionnaireClicked", mQuestionnaireClicked);

  pugi::xml_node setting = root.append_child("Setting");
  WQX_XML::AddAttribute(setting, "MusicVolume", mMusicVolume);
  WQX_XML::AddAttribute(setting, "SoundVolume", mSoundVolume);
  WQX_XML::AddAttribute(setting, "BGMOff", mBGMOff);
  WQX_XML::AddAttribute(setting, "EffectSoundOff", mEffectSoundOff);
  WQX_XML::AddAttribute(setting, "Vibration", mVibration);
  WQX_XML::AddAttribute(setting, "LowQuality", mLowQuality);
  WQX_XML::AddAttribute(setting, "NotificationFlags", static_cast<int32_t>(mNotificationFlag));

  pugi::xml_node pointMix = root.append_child("PointMix");
  for (const PointMixData& check : pointMixChecks_) {
    pugi::xml_node data = pointMix.append_child("Data");
    WQX_XML::AddAttribute(data, "Type", check.point_type);
    WQX_XML::AddAttribute(data, "LastChecked", check.last_checked_time);
  }

  pugi::xml_node soulTower = root.append_child("SoulTower1");
  WQX_XML::AddAttribute(soulTower, "OpenPopupBeforeSoulTowerQuickClear", mOpenPopupBeforeSoulTowerQuickClear);
  WQX_XML::AddAttribute(soulTower, "OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear",
                        mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear);
  WQX_XML::AddAttribute(soulTower, "LastSelectedDeckIdx", static_cast<int32_t>(mSoulTowerLastSelectedDeckIdx));
  WriteDecks(soulTower, soulTowerDecks_);
  WQX_XML::AddAttribute(root.append_child("SoulTower2"), "LastSelectedFloor", mLastSelectedSoulTower2FLoor);
  WQX_XML::AddAttribute(root.append_child("ItemMix"), "OpenPopupBeforeItemMix", mOpenPopupBeforeItemMix);
  WQX_XML::AddAttribute(root.append_child("UEvent"), "ShowUEventProgressNotify", mShowUEventProgressNotify);

  pugi::xml_node battle = root.append_child("Battle");
  for (const BattleSetting& entry : battleSettings_) {
    pugi::xml_node mode = battle.append_child("Mode");
    WQX_XML::AddAttribute(mode, "Mode", entry.mode);
    WQX_XML::AddAttribute(mode, "Auto", entry.auto_battle);
    WQX_XML::AddAttribute(mode, "AutoFirstSkill", entry.auto_first_skill);
    WQX_XML::AddAttribute(mode, "Speed", entry.speed);
  }

  pugi::xml_node dialogue = root.append_child("ClientDialogue");
  WQX_XML::AddAttribute(dialogue, "Types", static_cast<int32_t>(mClientDialogue_));
  WQX_XML::AddAttribute(dialogue, "FlagV2", static_cast<int32_t>(mClientDialogueFlagV2_));
  pugi::xml_node unlocked = root.append_child("UnlockedPopup");
  for (const UnlockedPopupSavedData& entry : mUnlockedPopupList) {
    pugi::xml_node data = unlocked.append_child("Data");
    WQX_XML::AddAttribute(data, "Content", entry.content);
    WQX_XML::AddAttribute(data, "ShowUnlockPopup", entry.show_unlock_popup);
  }

  pugi::xml_node deck = root.append_child("CardDeck");
  WQX_XML::AddAttribute(deck, "LastSelectedDeckIdx", static_cast<int32_t>(mLastSelectedCardDeckIdx));
  WQX_XML::AddAttribute(deck, "LastSelectedDeckIdxOnDuel", static_cast<int32_t>(mLastSelectedCardDeckIdx_OnDuel));
  WQX_XML::AddAttribute(deck, "KeyCardFavorites", IntListText(keyCardFavorites_));
  pugi::xml_node eventDungeon = root.append_child("EventDungeon");
  WQX_XML::AddAttribute(eventDungeon, "LastSelectedDeckIdx", static_cast<int32_t>(mEventDungeonLastSelectedDeckIdx));
  WriteDecks(eventDungeon, eventDungeonDecks_);
  pugi::xml_node training = root.append_child("TrainingCenter");
  WQX_XML::AddAttribute(training, "LastSelectedDeckIdx", static_cast<int32_t>(mTrainingCenterLastSelectedDeckIdx));
  WriteDecks(training, trainingCenterDecks_);

  pugi::xml_node arena = root.append_child("Arena");
  WQX_XML::AddAttribute(arena, "LastSelectedDeckIdx", static_cast<int32_t>(mArenaLastSelectedDeckIdx));
  WriteDecks(arena, arenaDecks_);
  for (const PromotionStep& step : shownPromotions_) {
    pugi::xml_node node = arena.append_child("Promotion");
    WQX_XML::AddAttribute(node, "League", step.league);
    WQX_XML::AddAttribute(node, "Tier", step.tier);
    WQX_XML::AddAttribute(node, "Division", step.division);
  }
  pugi::xml_node arenaLab = root.append_child("ArenaLab");
  WQX_XML::AddAttribute(arenaLab, "Season", arenaLabSeason_);
  WQX_XML::AddAttribute(arenaLab, "Round", arenaLabRound_);
  WQX_XML::AddAttribute(arenaLab, "ShowedBanCards", IntListText(arenaLabShownBanCards_));

  pugi::xml_node raid = root.append_child("Raid");
  WQX_XML::AddAttribute(raid, "LastRaidIdn", lastRaidIdn_);
  WQX_XML::AddAttribute(raid, "LastRaidKey", lastRaidKey_);
  WQX_XML::AddAttribute(raid, "LastRaidContentServerID", lastRaidContentServerId_);
  WQX_XML::AddAttribute(raid, "LastRaidCardIdn", mLastRaidCardIdn);
  WQX_XML::AddAttribute(raid, "LastPlayedRaidContent", mLastPlayedRaidContent);

  pugi::xml_node chat = root.append_child("Chat");
  WQX_XML::AddAttribute(chat, "LastChannel", mLastChatChannel);
  WQX_XML::AddAttribute(chat, "LastFilterSelectIndex", mLastChatFilterSelectIndex);
  WQX_XML::AddAttribute(chat, "Transparency", mLastChatTransparency);
  WQX_XML::AddAttribute(chat, "FontPercentSize", mLastChatFontPercentSize);
  WQX_XML::AddAttribute(chat, "LastFilter", static_cast<int32_t>(mLastChatFilter));
  WQX_XML::AddAttribute(chat, "LastOption", static_cast<int32_t>(mLastChatOption));
  for (const ChattingFilter& filter : chattingFilters_) {
    pugi::xml_node node = chat.append_child("Filter");
    WQX_XML::AddAttribute(node, "IsDefault", filter.m_IsDefault);
    WQX_XML::AddAttribute(node, "Name", filter.m_FilterName);
    WQX_XML::AddAttribute(node, "Filter", static_cast<int32_t>(filter.m_FilterData));
    WQX_XML::AddAttribute(node, "InputMode", static_cast<int32_t>(filter.m_InputMoode));
  }
  for (const ChattingMacro& macro : chattingMacros_) {
    pugi::xml_node node = chat.append_child("Macro");
    WQX_XML::AddAttribute(node, "Index", macro.macro_index);
    WQX_XML::AddAttribute(node, "Text", macro.macro_message);
  }
  return doc;
}

void SaveUserData::FromRoot(pugi::xml_node root) {
  const SaveUserData d;  // the defaults
  const pugi::xml_node app = root.child("App");
  mLocalize = WQX_XML::ParseAttribute(app, "Localize", d.mLocalize);
  mFontName = WQX_XML::ParseAttribute(app, "FontName", d.mFontName);
  mRecoveryResourceDirect = WQX_XML::ParseAttribute(app, "RecoveryResource", d.mRecoveryResourceDirect);
  mAutoSelectedWorldIDN = WQX_XML::ParseAttribute(app, "AutoSelectedWorldIDN", d.mAutoSelectedWorldIDN);
  pushToken_ = WQX_XML::ParseAttribute(app, "PushToken", d.pushToken_);
  mQuestionnaireClicked = WQX_XML::ParseAttribute(app, "QuestionnaireClicked", d.mQuestionnaireClicked);

  const pugi::xml_node setting = root.child("Setting");
  mMusicVolume = std::clamp(WQX_XML::ParseAttribute(setting, "MusicVolume", d.mMusicVolume), 0.0f, 1.0f);
  mSoundVolume = std::clamp(WQX_XML::ParseAttribute(setting, "SoundVolume", d.mSoundVolume), 0.0f, 1.0f);
  mBGMOff = WQX_XML::ParseAttribute(setting, "BGMOff", d.mBGMOff);
  mEffectSoundOff = WQX_XML::ParseAttribute(setting, "EffectSoundOff", d.mEffectSoundOff);
  mVibration = WQX_XML::ParseAttribute(setting, "Vibration", d.mVibration);
  mLowQuality = WQX_XML::ParseAttribute(setting, "LowQuality", d.mLowQuality);
  mNotificationFlag = static_cast<eSettingNotificationFlag>(
      WQX_XML::ParseAttribute(setting, "NotificationFlags", static_cast<int32_t>(kAllNotificationFlags)));

  pointMixChecks_.clear();
  for (const pugi::xml_node data : root.child("PointMix").children("Data")) {
    const ePOINT_TYPE type = WQX_XML::ParseAttribute(data, "Type", ePOINT_TYPE::None);
    if (type == ePOINT_TYPE::None || GetPointMixData(type) != nullptr) continue;
    pointMixChecks_.push_back({type, WQX_XML::ParseAttribute(data, "LastChecked", KVL::DateTime::MinValue())});
  }

  const pugi::xml_node soulTower = root.child("SoulTower1");
  mOpenPopupBeforeSoulTowerQuickClear =
      WQX_XML::ParseAttribute(soulTower, "OpenPopupBeforeSoulTowerQuickClear", d.mOpenPopupBeforeSoulTowerQuickClear);
  mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear =
      WQX_XML::ParseAttribute(soulTower, "OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear", 0);
  mSoulTowerLastSelectedDeckIdx = ReadDeckIdx(soulTower, "LastSelectedDeckIdx");
  soulTowerDecks_ = ReadDecks(soulTower);
  mLastSelectedSoulTower2FLoor = WQX_XML::ParseAttribute(root.child("SoulTower2"), "LastSelectedFloor", 0);
  mOpenPopupBeforeItemMix = WQX_XML::ParseAttribute(root.child("ItemMix"), "OpenPopupBeforeItemMix", d.mOpenPopupBeforeItemMix);
  mShowUEventProgressNotify =
      WQX_XML::ParseAttribute(root.child("UEvent"), "ShowUEventProgressNotify", d.mShowUEventProgressNotify);

  battleSettings_.clear();
  for (const pugi::xml_node node : root.child("Battle").children("Mode")) {
    if (!WQX_XML::HasAttribute(node, "Mode")) continue;
    const eBattleMode mode = WQX_XML::ParseAttribute(node, "Mode", eBattleMode::_None_);
    if (mode == eBattleMode::_None_ || FindBattleSetting(mode) != nullptr) continue;
    battleSettings_.push_back({mode, WQX_XML::ParseAttribute(node, "Auto", false),
                               WQX_XML::ParseAttribute(node, "AutoFirstSkill", false),
                               WQX_XML::ParseAttribute(node, "Speed", 0)});
  }

  const pugi::xml_node dialogue = root.child("ClientDialogue");
  mClientDialogue_ = static_cast<eClientDialogueType>(WQX_XML::ParseAttribute(dialogue, "Types", 0));
  mClientDialogueFlagV2_ = static_cast<eClientDialogueFlagV2>(WQX_XML::ParseAttribute(dialogue, "FlagV2", 0));
  mUnlockedPopupList.clear();
  for (const pugi::xml_node data : root.child("UnlockedPopup").children("Data")) {
    std::string content = WQX_XML::ParseAttribute(data, "Content", "");
    if (content.empty() || IsUnlockedPopup(content)) continue;
    mUnlockedPopupList.push_back({std::move(content), WQX_XML::ParseAttribute(data, "ShowUnlockPopup", false)});
  }

  const pugi::xml_node deck = root.child("CardDeck");
  mLastSelectedCardDeckIdx = ReadDeckIdx(deck, "LastSelectedDeckIdx");
  mLastSelectedCardDeckIdx_OnDuel = ReadDeckIdx(deck, "LastSelectedDeckIdxOnDuel");
  keyCardFavorites_ = ReadIntList(deck, "KeyCardFavorites");
  const pugi::xml_node eventDungeon = root.child("EventDungeon");
  mEventDungeonLastSelectedDeckIdx = ReadDeckIdx(eventDungeon, "LastSelectedDeckIdx");
  eventDungeonDecks_ = ReadDecks(eventDungeon);
  const pugi::xml_node training = root.child("TrainingCenter");
  mTrainingCenterLastSelectedDeckIdx = ReadDeckIdx(training, "LastSelectedDeckIdx");
  trainingCenterDecks_ = ReadDecks(training);

  const pugi::xml_node arena = root.child("Arena");
  mArenaLastSelectedDeckIdx = ReadDeckIdx(arena, "LastSelectedDeckIdx");
  arenaDecks_ = ReadDecks(arena);
  shownPromotions_.clear();
  for (const pugi::xml_node node : arena.children("Promotion")) {
    shownPromotions_.push_back({WQX_XML::ParseAttribute(node, "League", eARENA_LEAGUE_TYPE::None),
                                WQX_XML::ParseAttribute(node, "Tier", eARENA_LEAGUE_TIER::Bronze),
                                WQX_XML::ParseAttribute(node, "Division", 0)});
  }
  const pugi::xml_node arenaLab = root.child("ArenaLab");
  arenaLabSeason_ = WQX_XML::ParseAttribute(arenaLab, "Season", 0);
  arenaLabRound_ = WQX_XML::ParseAttribute(arenaLab, "Round", 0);
  arenaLabShownBanCards_ = ReadIntList(arenaLab, "ShowedBanCards");

  const pugi::xml_node raid = root.child("Raid");
  lastRaidIdn_ = WQX_XML::ParseAttribute(raid, "LastRaidIdn", 0);
  lastRaidKey_ = WQX_XML::ParseAttribute<int64_t>(raid, "LastRaidKey", 0);
  lastRaidContentServerId_ = WQX_XML::ParseAttribute(raid, "LastRaidContentServerID", 0);
  mLastRaidCardIdn = WQX_XML::ParseAttribute(raid, "LastRaidCardIdn", 0);
  mLastPlayedRaidContent = WQX_XML::ParseAttribute(raid, "LastPlayedRaidContent", eRAID_CONTENT_TYPE::None);

  const pugi::xml_node chat = root.child("Chat");
  mLastChatChannel = WQX_XML::ParseAttribute(chat, "LastChannel", 0);
  mLastChatFilterSelectIndex = WQX_XML::ParseAttribute(chat, "LastFilterSelectIndex", 0);
  mLastChatTransparency = std::clamp(WQX_XML::ParseAttribute(chat, "Transparency", d.mLastChatTransparency), 0.0f, 1.0f);
  mLastChatFontPercentSize = WQX_XML::ParseAttribute(chat, "FontPercentSize", d.mLastChatFontPercentSize);
  mLastChatFilter = static_cast<uint16_t>(WQX_XML::ParseAttribute(chat, "LastFilter", static_cast<int32_t>(kAllChatBits)));
  mLastChatOption = static_cast<uint16_t>(WQX_XML::ParseAttribute(chat, "LastOption", static_cast<int32_t>(kAllChatBits)));
  chattingFilters_.clear();
  for (const pugi::xml_node node : chat.children("Filter")) {
    chattingFilters_.push_back(
        {WQX_XML::ParseAttribute(node, "IsDefault", false), WQX_XML::ParseAttribute(node, "Name", ""),
         static_cast<eCHATTING_MESSAGE_TYPE>(WQX_XML::ParseAttribute(node, "Filter", 0)),
         static_cast<eCHATTING_MESSAGE_TYPE>(WQX_XML::ParseAttribute(node, "InputMode", 0))});
  }
  chattingMacros_.clear();
  for (const pugi::xml_node node : chat.children("Macro")) {
    const int32_t index = WQX_XML::ParseAttribute(node, "Index", 0);
    std::string text = WQX_XML::ParseAttribute(node, "Text", "");
    if (index < 1 || text.empty()) continue;
    chattingMacros_.push_back({index, std::move(text)});
  }
  std::stable_sort(chattingMacros_.begin(), chattingMacros_.end(),
                   [](const ChattingMacro& a, const ChattingMacro& b) { return a.macro_index < b.macro_index; });
}

template <class T>
void SaveUserData::SetAndSave(T& field, const T& value) {
  if (field == value) return;
  field = value;
  DoSave();
}

// ---- settings

void SaveUserData::set_Localize(const std::string& localize) {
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
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (mMusicVolume == volume) return;
  SetAndSave(mMusicVolume, volume);
  SaveMainData::Instance().set_mMusicVolume(volume);
}
void SaveUserData::set_SoundVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (mSoundVolume == volume) return;
  SetAndSave(mSoundVolume, volume);
  SaveMainData::Instance().set_mSoundVolume(volume);
}
void SaveUserData::set_BGMOff(bool off) {
  if (mBGMOff == off) return;
  SetAndSave(mBGMOff, off);
  SaveMainData::Instance().set_mBGMOff(off);
}
void SaveUserData::set_EffectSoundOff(bool off) {
  if (mEffectSoundOff == off) return;
  SetAndSave(mEffectSoundOff, off);
  SaveMainData::Instance().set_mEffectSoundOff(off);
}
void SaveUserData::set_Vibration(bool on) {
  if (mVibration == on) return;
  SetAndSave(mVibration, on);
  SaveMainData::Instance().set_mVibration(on);
}
void SaveUserData::set_LowQuality(bool on) {
  if (mLowQuality == on) return;
  SetAndSave(mLowQuality, on);
  SaveMainData::Instance().set_mLowQuality(on);
}

// ---- notifications, confirmations and app

void SaveUserData::set_NotificationFlag(eSettingNotificationFlag flags) { SetAndSave(mNotificationFlag, flags); }
bool SaveUserData::HasNotificationFlag(eSettingNotificationFlag flag) const {
  return HasAnyFlag(mNotificationFlag, flag);
}
void SaveUserData::set_OpenPopupBeforeSoulTowerQuickClear(bool on) { SetAndSave(mOpenPopupBeforeSoulTowerQuickClear, on); }
void SaveUserData::set_OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear(int32_t season) {
  SetAndSave(mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear, season);
}
void SaveUserData::set_RecoveryResourceDirect(bool on) { SetAndSave(mRecoveryResourceDirect, on); }
void SaveUserData::set_OpenPopupBeforeItemMix(bool on) { SetAndSave(mOpenPopupBeforeItemMix, on); }
void SaveUserData::set_ShowUEventProgressNotify(bool on) { SetAndSave(mShowUEventProgressNotify, on); }
void SaveUserData::set_AutoSelectedWorldIDN(int32_t world) { SetAndSave(mAutoSelectedWorldIDN, world); }
void SaveUserData::set_mPushToken(const std::string& token) { SetAndSave(pushToken_, token); }
void SaveUserData::set_QuestionnaireClicked(bool clicked) { SetAndSave(mQuestionnaireClicked, clicked); }

// ---- point mix

bool SaveUserData::IsShowPointMixPopup(ePOINT_TYPE point_type, int32_t minutes) {
  const auto check = std::find_if(pointMixChecks_.begin(), pointMixChecks_.end(),
                                  [&](const PointMixData& c) { return c.point_type == point_type; });
  if (check == pointMixChecks_.end()) return true;
  if (minutes <= 0 || TolvTime::REAL_TIME() < check->last_checked_time.AddMinutes(minutes)) return false;
  pointMixChecks_.erase(check);
  DoSave();
  return true;
}

void SaveUserData::SetPointMixChecked(ePOINT_TYPE point_type, bool checked) {
  const auto check = std::find_if(pointMixChecks_.begin(), pointMixChecks_.end(),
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

SaveUserData::BattleSetting& SaveUserData::BattleSettingOf(eBattleMode mode) {
  for (BattleSetting& entry : battleSettings_) {
    if (entry.mode == mode) return entry;
  }
  battleSettings_.push_back({mode, false, false, 0});
  return battleSettings_.back();
}

bool SaveUserData::IsAutoBattle(eBattleMode mode) const {
  const BattleSetting* entry = FindBattleSetting(mode);
  return entry != nullptr && entry->auto_battle;
}
void SaveUserData::SetAutoBattle(eBattleMode mode, bool on) { SetAndSave(BattleSettingOf(mode).auto_battle, on); }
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
void SaveUserData::SetBattleSpeed(eBattleMode mode, int32_t index) { SetAndSave(BattleSettingOf(mode).speed, index); }

// ---- client dialogues

void SaveUserData::SetClientDialogueData(eClientDialogueType dialogues, eClientDialogueFlagV2 flags) {
  if (mClientDialogue_ == dialogues && mClientDialogueFlagV2_ == flags) return;
  mClientDialogue_ = dialogues;
  mClientDialogueFlagV2_ = flags;
  DoSave();
}

void SaveUserData::SendClientDialogueData() const {
  C2G_UpdateClientDialogue request;
  request.client_dialogues = mClientDialogue_;
  request.client_dialogue_flags_v2 = mClientDialogueFlagV2_;
  PlayerNetwork::Send(request);
}

bool SaveUserData::ExistClientDialogue(eClientDialogueType type) const { return HasAnyFlag(mClientDialogue_, type); }

void SaveUserData::AddClientDialogue(eClientDialogueType type, bool send) {
  if (type == eClientDialogueType::None || (mClientDialogue_ & type) == type) return;
  mClientDialogue_ |= type;
  DoSave();
  if (send) SendClientDialogueData();
}

void SaveUserData::RemoveClientDialogue(eClientDialogueType type) {
  mClientDialogue_ &= ~type;
  DoSave();
  SendClientDialogueData();
}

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
  std::erase_if(mUnlockedPopupList, [&](const UnlockedPopupSavedData& e) { return e.content == content; });
  if (mUnlockedPopupList.size() != before) DoSave();
}

// ---- decks

void SaveUserData::SetDeckIdx(uint8_t& field, uint8_t idx) {
  if (idx == 0) return;
  SetAndSave(field, idx);
}
void SaveUserData::set_LastSelectedCardDeckIdx(uint8_t idx) { SetDeckIdx(mLastSelectedCardDeckIdx, idx); }
void SaveUserData::set_LastSelectedCardDeckIdx_OnDuel(uint8_t idx) { SetDeckIdx(mLastSelectedCardDeckIdx_OnDuel, idx); }
void SaveUserData::set_EventDungeonLastSelectedDeckIdx(uint8_t idx) { SetDeckIdx(mEventDungeonLastSelectedDeckIdx, idx); }
void SaveUserData::set_SoulTowerLastSelectedDeckIdx(uint8_t idx) { SetDeckIdx(mSoulTowerLastSelectedDeckIdx, idx); }
void SaveUserData::set_ArenaLastSelectedDeckIdx(uint8_t idx) { SetDeckIdx(mArenaLastSelectedDeckIdx, idx); }
void SaveUserData::set_TrainingCenterLastSelectedDeckIdx(uint8_t idx) {
  SetDeckIdx(mTrainingCenterLastSelectedDeckIdx, idx);
}
void SaveUserData::set_LastSelectedSoulTower2FLoor(int32_t floor) { SetAndSave(mLastSelectedSoulTower2FLoor, floor); }

SaveUserData::SaveDeckData* SaveUserData::FindOrMakeDeck(std::vector<SaveDeckData>& decks, int32_t idx,
                                                         int32_t max_idx, std::string_view name_key) {
  if (idx < 1 || idx > std::min(max_idx, kMaxDeckIdx)) return nullptr;
  if (SaveDeckData* deck = FindDeck(decks, idx)) return deck;
  SaveDeckData deck;
  deck.deck_idx = static_cast<uint8_t>(idx);
  deck.deckname = GlobalData::GetLocalizeText(name_key, idx);
  decks.push_back(std::move(deck));
  const uint8_t made = decks.back().deck_idx;
  DoSave();
  return FindDeck(decks, made);
}

void SaveUserData::EventDungeonDeckInitial(int32_t max_count) {
  max_count = std::clamp(max_count, 0, kMaxDeckIdx);
  const size_t before = eventDungeonDecks_.size();
  std::erase_if(eventDungeonDecks_, [&](const SaveDeckData& deck) { return deck.deck_idx > max_count; });
  bool added = false;
  for (int32_t idx = 1; idx <= max_count; ++idx) {
    if (FindDeck(eventDungeonDecks_, idx) != nullptr) continue;
    SaveDeckData deck;
    deck.deck_idx = static_cast<uint8_t>(idx);
    deck.deckname = GlobalData::GetLocalizeText("PAGE_Support_EventDungeonDeckNameDefault", idx);
    eventDungeonDecks_.push_back(std::move(deck));
    added = true;
  }
  std::sort(eventDungeonDecks_.begin(), eventDungeonDecks_.end(),
            [](const SaveDeckData& a, const SaveDeckData& b) { return a.deck_idx < b.deck_idx; });
  if (added) DoSave();
  (void)before;
}

SaveUserData::SaveDeckData* SaveUserData::GetEventDungoneDeck(int32_t idx) { return FindDeck(eventDungeonDecks_, idx); }
SaveUserData::SaveDeckData* SaveUserData::GetEventDungeonSelected() {
  return GetEventDungoneDeck(mEventDungeonLastSelectedDeckIdx);
}
SaveUserData::SaveDeckData* SaveUserData::GetSoulTowerDeck(int32_t idx) {
  return FindOrMakeDeck(soulTowerDecks_, idx, kMaxDeckIdx, "COMMON_EmptyDeckName");
}
SaveUserData::SaveDeckData* SaveUserData::GetSoulTowerDeckSelected() { return GetSoulTowerDeck(mSoulTowerLastSelectedDeckIdx); }
SaveUserData::SaveDeckData* SaveUserData::GetArenaDeck(int32_t idx) {
  return FindOrMakeDeck(arenaDecks_, idx, SaveData::Limits().arena_deck_max, "PAGE_Arena_DefaultDeck");
}
SaveUserData::SaveDeckData* SaveUserData::GetArenaSelected() { return GetArenaDeck(mArenaLastSelectedDeckIdx); }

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
  return std::find(keyCardFavorites_.begin(), keyCardFavorites_.end(), card_idn) != keyCardFavorites_.end();
}

bool SaveUserData::ChangeKeyCardFavorite(int32_t card_idn) {
  const auto found = std::find(keyCardFavorites_.begin(), keyCardFavorites_.end(), card_idn);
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

void SaveUserData::set_LastRaidIdn(int32_t idn) { SetAndSave(lastRaidIdn_, idn); }
void SaveUserData::set_LastRaidKey(int64_t key) { SetAndSave(lastRaidKey_, key); }
void SaveUserData::set_mLastRaidContentServerID(int32_t id) { SetAndSave(lastRaidContentServerId_, id); }
void SaveUserData::set_LastRaidCardIdn(int32_t idn) { SetAndSave(mLastRaidCardIdn, idn); }
void SaveUserData::set_LastPlayedRaidContent(eRAID_CONTENT_TYPE type) { SetAndSave(mLastPlayedRaidContent, type); }

// ---- arena and arena lab

bool SaveUserData::IsAlreadyShowedPromotionPopup(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier,
                                                 int32_t division) const {
  const PromotionStep step{league, tier, division};
  return std::find(shownPromotions_.begin(), shownPromotions_.end(), step) != shownPromotions_.end();
}

void SaveUserData::SetShowPromotionPopup(eARENA_LEAGUE_TYPE league, eARENA_LEAGUE_TIER tier, int32_t division) {
  if (IsAlreadyShowedPromotionPopup(league, tier, division)) return;
  shownPromotions_.push_back({league, tier, division});
  DoSave();
}

bool SaveUserData::IsFirstEnterIntoArenaLabAtNewRound(int32_t season, int32_t round) {
  if (arenaLabSeason_ == season && arenaLabRound_ == round) return false;
  if (arenaLabSeason_ != season) arenaLabShownBanCards_.clear();
  arenaLabSeason_ = season;
  arenaLabRound_ = round;
  DoSave();
  return true;
}

void SaveUserData::AddArenaLabShowedBanCardList(const std::vector<int32_t>& card_idns) {
  bool added = false;
  for (const int32_t idn : card_idns) {
    if (std::find(arenaLabShownBanCards_.begin(), arenaLabShownBanCards_.end(), idn) != arenaLabShownBanCards_.end()) {
      continue;
    }
    arenaLabShownBanCards_.push_back(idn);
    added = true;
  }
  if (added) DoSave();
}

// ---- chat

void SaveUserData::set_LastConnectedChannel(int32_t channel) { SetAndSave(mLastChatChannel, channel); }
void SaveUserData::set_LastChatFilterSelectIndex(int32_t index) { SetAndSave(mLastChatFilterSelectIndex, index); }

float SaveUserData::LastChatTransparencyValue(const CS_ChattingConfig* config) const {
  const float minimum = config != nullptr ? config->option_transparency_min / 100.0f : 0.5f;
  return std::max(mLastChatTransparency, minimum);
}
void SaveUserData::set_LastChatTransparencyValue(float value) {
  SetAndSave(mLastChatTransparency, std::clamp(value, 0.0f, 1.0f));
}
void SaveUserData::set_LastChatFontPercentSizeValue(int32_t percent) { SetAndSave(mLastChatFontPercentSize, percent); }
void SaveUserData::set_LastChatFilter(uint16_t filter) { SetAndSave(mLastChatFilter, filter); }
void SaveUserData::set_LastChatOption(uint16_t option) { SetAndSave(mLastChatOption, option); }

SaveUserData::ChattingFilter* SaveUserData::ChattingFilterAt(int32_t index) {
  if (index < 0 || index >= ChattingFilterListCount()) return nullptr;
  return &chattingFilters_[static_cast<size_t>(index)];
}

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
  return filter.m_IsDefault ? GlobalData::GetLocalizeText(filter.m_FilterName) : filter.m_FilterName;
}

void SaveUserData::AddChattingFilter(bool is_default, const std::string& name, eCHATTING_MESSAGE_TYPE filter,
                                     eCHATTING_MESSAGE_TYPE input_mode) {
  chattingFilters_.push_back({is_default, name, filter, input_mode});
  DoSave();
}

void SaveUserData::ChangeChattingFilterData(int32_t index, eCHATTING_MESSAGE_TYPE filter) {
  if (ChattingFilter* tab = ChattingFilterAt(index)) SetAndSave(tab->m_FilterData, filter);
}

void SaveUserData::ChangeChattingInputMode(int32_t index, eCHATTING_MESSAGE_TYPE input_mode) {
  if (ChattingFilter* tab = ChattingFilterAt(index)) SetAndSave(tab->m_InputMoode, input_mode);
}

void SaveUserData::ChangeChattingFilterName(int32_t index, const std::string& name) {
  ChattingFilter* tab = ChattingFilterAt(index);
  if (tab == nullptr || tab->m_FilterName == name) return;
  tab->m_FilterName = name;
  tab->m_IsDefault = false;
  DoSave();
}

void SaveUserData::DeleteChattingFilter(int32_t index) {
  if (ChattingFilterAt(index) == nullptr) return;
  chattingFilters_.erase(chattingFilters_.begin() + index);
  DoSave();
}

void SaveUserData::SetMacroMessage(int32_t index, const std::string& text) {
  const auto same = std::find_if(chattingMacros_.begin(), chattingMacros_.end(), [&](const ChattingMacro& m) {
    return m.macro_index == index && m.macro_message == text;
  });
  if (same != chattingMacros_.end()) return;
  std::erase_if(chattingMacros_, [&](const ChattingMacro& m) { return m.macro_index == index; });
  if (!text.empty()) {
    chattingMacros_.push_back({index, text});
    std::stable_sort(chattingMacros_.begin(), chattingMacros_.end(),
                     [](const ChattingMacro& a, const ChattingMacro& b) { return a.macro_index < b.macro_index; });
  }
  DoSave();
}

std::string SaveUserData::GetMacroMessage(int32_t index) const {
  for (const ChattingMacro& macro : chattingMacros_) {
    if (macro.macro_index == index) return macro.macro_message;
  }
  return {};
}
