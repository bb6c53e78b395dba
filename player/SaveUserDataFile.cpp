// SaveUserData's file: the save's name and path, reading it and writing it. Apart from the
// settings and lists in SaveUserData.cpp, so that each unit holds one half of the save's code.
#include "player/SaveUserData.h"

#include <algorithm>
#include <charconv>

#include "base/GlobalData.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/EnumNames.h"
#include "player/SaveFile.h"

namespace {

// "1,2,3": the pieces that read as numbers (a damaged piece is dropped, never fatal).
std::vector<int32_t> ReadIntList(pugi::xml_node node, const char* name) {
  std::vector<int32_t> list;
  // The view points into text owned by the node's document, so nothing here may outlive that
  // document. An absent attribute has an empty value in pugixml, which skips the loop and gives an
  // empty list.
  const std::string_view text = node.attribute(name).value();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    // The last number has no comma after it, so its piece runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    int32_t value = 0;
    const std::string_view piece = text.substr(start, end - start);
    // Only the error code is checked, not how far the parse got: "12x" yields 12, while " 5", an
    // empty piece and a number too big for int32_t are dropped. A dropped piece closes the gap, so
    // "11,,13" becomes {11, 13} and 13 moves up one position.
    if (std::from_chars(piece.data(), piece.data() + piece.size(), value).ec == std::errc())
      list.push_back(value);
    // After the last piece this is one past the size, which ends the loop before substr could be
    // called with it.
    start = end + 1;
  }
  return list;
}

// Counterpart of ReadIntList: {11, 12, 0} becomes "11,12,0". Zeros are written like other numbers
// because a card's position in a deck would shift without them. An empty list gives an empty text,
// which reads back as an empty list.
std::string IntListText(const std::vector<int32_t>& list) {
  std::string text;
  for (const int32_t value : list) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

// Reads the "Deck" children of one section; the soul tower, event dungeon, training center and
// arena sections share it. Decks keep the order of the file, so a position in the result is not
// the deck number.
std::vector<SaveUserData::SaveDeckData> ReadDecks(pugi::xml_node parent) {
  std::vector<SaveUserData::SaveDeckData> decks;
  for (const pugi::xml_node node : parent.children("Deck")) {
    SaveUserData::SaveDeckData deck;
    // Parsed as int32_t and range-checked before the cast to uint8_t. Casting first would turn 257
    // into 1 and let a damaged number pass as a real deck.
    const int32_t idx = WQX_XML::ParseAttribute(node, "Idx", 0);
    // An element without "Idx" reads as 0 and is dropped here too.
    if (idx < 1 || idx > SaveUserData::kMaxDeckIdx) continue;
    deck.deck_idx = static_cast<uint8_t>(idx);
    // Deck numbers stay unique within a list: when two elements carry the same one, the first in
    // the file wins.
    if (std::any_of(decks.begin(), decks.end(),
                    [&](const auto& d) { return d.deck_idx == deck.deck_idx; }))
      continue;
    deck.deckname = WQX_XML::ParseAttribute(node, "Name", "");
    deck.card_idns = ReadIntList(node, "Cards");
    decks.push_back(std::move(deck));
  }
  return decks;
}

// Appends straight to the section's own element, beside its attributes. The names "Deck", "Idx",
// "Name" and "Cards" must match those in ReadDecks, or saved decks would be lost on the next load.
void WriteDecks(pugi::xml_node parent, const std::vector<SaveUserData::SaveDeckData>& decks) {
  for (const SaveUserData::SaveDeckData& deck : decks) {
    pugi::xml_node node = parent.append_child("Deck");
    WQX_XML::AddAttribute(node, "Idx", static_cast<int32_t>(deck.deck_idx));
    WQX_XML::AddAttribute(node, "Name", deck.deckname);
    WQX_XML::AddAttribute(node, "Cards", IntListText(deck.card_idns));
  }
}

// Reads a last selected deck number. An absent attribute and a number outside 1 to kMaxDeckIdx
// both become 1, so the cast never cuts a value. It does not check that a deck with that number
// exists.
uint8_t ReadDeckIdx(pugi::xml_node node, const char* name) {
  const int32_t idx = WQX_XML::ParseAttribute(node, name, 1);
  return static_cast<uint8_t>(idx >= 1 && idx <= SaveUserData::kMaxDeckIdx ? idx : 1);
}

}  // namespace

// True for a deck with no entries as well, since all_of holds on an empty range. {0, 0, 0} is
// empty, {0, 5, 0} is not.
bool SaveUserData::SaveDeckData::IsEmpty() const {
  return std::all_of(card_idns.begin(), card_idns.end(), [](int32_t idn) { return idn == 0; });
}

// Leaves the login id and path unset, so DoSave on such an object writes no file. FromRoot also
// builds one to get at the default values.
SaveUserData::SaveUserData() : mLocalize(GlobalData::g_DefaultLocalize()) {}

SaveUserData::SaveUserData(std::string login_id, LoginPlatform platform, int32_t world)
    : loginId_(std::move(login_id)),
      platform_(platform),
      world_(world),
      mLocalize(GlobalData::g_DefaultLocalize()) {
  // Uses the members, not the parameters: login_id has been moved from by now. An empty login id
  // leaves the path empty, which DoSave takes as "do not write". The file itself is not read until
  // Load.
  if (!loginId_.empty()) path_ = SaveFile::DocumentPath(FileName(loginId_, platform_, world_));
}

// Builds the name from account, platform and world, so each combination has its own file: "12345"
// on Google in world 4 gives "save_12345_Google_S4.dat" plus the region suffix. The login id goes
// through NamePart first because it may hold characters such as '/' that would change the folder.
std::string SaveUserData::FileName(std::string_view login_id, LoginPlatform platform,
                                   int32_t world) {
  std::string name =
      "save_" + SaveFile::NamePart(login_id) + "_" + std::string(KVL::EnumText::ToString(platform));
  // World 0 or below adds nothing, so the name then carries no world part.
  if (world > 0) name += "_S" + std::to_string(world);
  return name + ".dat" + SaveFile::RegionSuffix();
}

// Fills the members only when a file was really loaded; in the other states they keep the values
// they had, which are the defaults on a new object.
void SaveUserData::Load() {
  const SaveFile::Loaded loaded = SaveFile::Load(path_, ROOT);
  // Stuck blocks DoSave from writing to this path, so the file there is not replaced by the values
  // in memory. The other states leave writing allowed, also when nothing was loaded.
  writable_ = loaded.state != SaveFile::State::Stuck;
  if (loaded.state == SaveFile::State::Loaded) FromRoot(loaded.Root());
}

void SaveUserData::DoSave() {
  // While saving is switched off, a call only records that something changed. Switching it on
  // again does not write by itself in this function: a later DoSave call writes the whole state at
  // once.
  if (!doSaveEnable_) {
    dirty_ = true;
    return;
  }
  // Cleared before the path check, so an object without an account does not stay dirty over a file
  // it will never have.
  dirty_ = false;
  if (path_.empty() || !writable_) return;
  // A failed write raises the flag again, because the file does not hold the current values.
  if (!SaveFile::Save(path_, ToDocument())) dirty_ = true;
}

// Moves the values in memory to another account's file: id, platform and path change, while the
// world and the settings stay. Load is not called, so the values in memory are what gets written
// under the new name. The file under the former name is not touched here.
void SaveUserData::DoSave(const std::string& platform_id, LoginPlatform platform) {
  loginId_ = platform_id;
  platform_ = platform;
  path_ = loginId_.empty() ? std::string()
                           : SaveFile::DocumentPath(FileName(loginId_, platform_, world_));
  // The flag described the former path, so a Stuck result there must not block the new one.
  writable_ = true;
  // From here the usual rules hold: with saving switched off this only marks the save dirty, and
  // with an empty id it writes nothing.
  DoSave();
}

// Builds the whole tree anew from the members, without looking at the file on disk. Each element
// and attribute name here has its partner in FromRoot; a name changed on one side alone makes that
// value fall back to its default at the next load.
pugi::xml_document SaveUserData::ToDocument() const {
  pugi::xml_document doc;
  // The same name is passed to SaveFile::Load as the expected root.
  pugi::xml_node root = doc.append_child(ROOT);

  pugi::xml_node app = root.append_child("App");
  WQX_XML::AddAttribute(app, "Localize", mLocalize);
  WQX_XML::AddAttribute(app, "FontName", mFontName);
  WQX_XML::AddAttribute(app, "RecoveryResource", mRecoveryResourceDirect);
  WQX_XML::AddAttribute(app, "AutoSelectedWorldIDN", mAutoSelectedWorldIDN);
  WQX_XML::AddAttribute(app, "PushToken", pushToken_);
  WQX_XML::AddAttribute(app, "QuestionnaireClicked", mQuestionnaireClicked);

  pugi::xml_node setting = root.append_child("Setting");
  sound_.Write(setting);
  // Flag sets are stored as plain integers and cast back on load, so the bit values of the enum
  // are part of the file format.
  WQX_XML::AddAttribute(setting, "NotificationFlags", static_cast<int32_t>(mNotificationFlag));

  pugi::xml_node pointMix = root.append_child("PointMix");
  for (const PointMixData& check : pointMixChecks_) {
    pugi::xml_node data = pointMix.append_child("Data");
    WQX_XML::AddAttribute(data, "Type", check.point_type);
    WQX_XML::AddAttribute(data, "LastChecked", check.last_checked_time);
  }

  pugi::xml_node soulTower = root.append_child("SoulTower1");
  WQX_XML::AddAttribute(soulTower, "OpenPopupBeforeSoulTowerQuickClear",
                        mOpenPopupBeforeSoulTowerQuickClear);
  WQX_XML::AddAttribute(soulTower, "OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear",
                        mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear);
  WQX_XML::AddAttribute(soulTower, "LastSelectedDeckIdx",
                        static_cast<int32_t>(mSoulTowerLastSelectedDeckIdx));
  // The decks become children of the element that also holds the section's attributes, which is
  // why ReadDecks gets that same element.
  WriteDecks(soulTower, soulTowerDecks_);
  WQX_XML::AddAttribute(root.append_child("SoulTower2"), "LastSelectedFloor",
                        mLastSelectedSoulTower2FLoor);
  pugi::xml_node worldDungeon = root.append_child("WorldDungeon");
  WQX_XML::AddAttribute(worldDungeon, "LastOpenEffectIDN", mLastOpenEffectWorldDungeonIDN);
  WQX_XML::AddAttribute(worldDungeon, "LastPlayedIDN", mLastPlayedDungeonIDN);
  WQX_XML::AddAttribute(root.append_child("HeavenialDungeon"), "LastPlayedIDN",
                        mLastPlayedHeavenialIDN);
  WQX_XML::AddAttribute(root.append_child("ItemMix"), "OpenPopupBeforeItemMix",
                        mOpenPopupBeforeItemMix);
  WQX_XML::AddAttribute(root.append_child("UEvent"), "ShowUEventProgressNotify",
                        mShowUEventProgressNotify);

  pugi::xml_node battle = root.append_child("Battle");
  // Only modes with a stored entry get an element. FromRoot therefore creates no entry for the
  // others.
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
  WQX_XML::AddAttribute(deck, "LastSelectedDeckIdx",
                        static_cast<int32_t>(mLastSelectedCardDeckIdx));
  WQX_XML::AddAttribute(deck, "LastSelectedDeckIdxOnDuel",
                        static_cast<int32_t>(mLastSelectedCardDeckIdx_OnDuel));
  WQX_XML::AddAttribute(deck, "KeyCardFavorites", IntListText(keyCardFavorites_));
  pugi::xml_node eventDungeon = root.append_child("EventDungeon");
  WQX_XML::AddAttribute(eventDungeon, "LastSelectedDeckIdx",
                        static_cast<int32_t>(mEventDungeonLastSelectedDeckIdx));
  WriteDecks(eventDungeon, eventDungeonDecks_);
  pugi::xml_node training = root.append_child("TrainingCenter");
  WQX_XML::AddAttribute(training, "LastSelectedDeckIdx",
                        static_cast<int32_t>(mTrainingCenterLastSelectedDeckIdx));
  WriteDecks(training, trainingCenterDecks_);

  pugi::xml_node arena = root.append_child("Arena");
  WQX_XML::AddAttribute(arena, "LastSelectedDeckIdx",
                        static_cast<int32_t>(mArenaLastSelectedDeckIdx));
  WriteDecks(arena, arenaDecks_);
  // Promotions sit next to the "Deck" children of the arena. Both readers ask for children by
  // name, so the two kinds do not get mixed up.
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
  // Tabs are written without a number of their own: their place in the list is their index, so the
  // order of the elements matters.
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
  // Fallbacks come from a fresh object, not from the current members; otherwise a value absent
  // from the tree would keep what this object held before the load.
  const SaveUserData d;  // the defaults
  const pugi::xml_node app = root.child("App");
  mLocalize = WQX_XML::ParseAttribute(app, "Localize", d.mLocalize);
  mFontName = WQX_XML::ParseAttribute(app, "FontName", d.mFontName);
  mRecoveryResourceDirect =
      WQX_XML::ParseAttribute(app, "RecoveryResource", d.mRecoveryResourceDirect);
  mAutoSelectedWorldIDN =
      WQX_XML::ParseAttribute(app, "AutoSelectedWorldIDN", d.mAutoSelectedWorldIDN);
  pushToken_ = WQX_XML::ParseAttribute(app, "PushToken", d.pushToken_);
  mQuestionnaireClicked =
      WQX_XML::ParseAttribute(app, "QuestionnaireClicked", d.mQuestionnaireClicked);

  const pugi::xml_node setting = root.child("Setting");
  sound_ = SoundSettings::Read(setting);
  mNotificationFlag = static_cast<eSettingNotificationFlag>(WQX_XML::ParseAttribute(
      setting, "NotificationFlags", static_cast<int32_t>(kAllNotificationFlags)));

  // Must be emptied before the loop, as GetPointMixData below searches this same list; an entry
  // left from before would make the one in the file look like a duplicate.
  pointMixChecks_.clear();
  for (const pugi::xml_node data : root.child("PointMix").children("Data")) {
    const ePOINT_TYPE type = WQX_XML::ParseAttribute(data, "Type", ePOINT_TYPE::None);
    // Keeps one check per point type: the first one wins, and an unset type is dropped.
    if (type == ePOINT_TYPE::None || GetPointMixData(type) != nullptr) continue;
    pointMixChecks_.push_back(
        {type, WQX_XML::ParseAttribute(data, "LastChecked", KVL::DateTime::MinValue())});
  }

  const pugi::xml_node soulTower = root.child("SoulTower1");
  mOpenPopupBeforeSoulTowerQuickClear = WQX_XML::ParseAttribute(
      soulTower, "OpenPopupBeforeSoulTowerQuickClear", d.mOpenPopupBeforeSoulTowerQuickClear);
  mOpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear = WQX_XML::ParseAttribute(
      soulTower, "OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear", 0);
  mSoulTowerLastSelectedDeckIdx = ReadDeckIdx(soulTower, "LastSelectedDeckIdx");
  soulTowerDecks_ = ReadDecks(soulTower);
  mLastSelectedSoulTower2FLoor =
      WQX_XML::ParseAttribute(root.child("SoulTower2"), "LastSelectedFloor", 0);
  // Files written before the element existed have played no opening effect.
  mLastOpenEffectWorldDungeonIDN =
      WQX_XML::ParseAttribute(root.child("WorldDungeon"), "LastOpenEffectIDN", 0);
  mLastPlayedDungeonIDN = WQX_XML::ParseAttribute(root.child("WorldDungeon"), "LastPlayedIDN", 0);
  mLastPlayedHeavenialIDN =
      WQX_XML::ParseAttribute(root.child("HeavenialDungeon"), "LastPlayedIDN", 0);
  mOpenPopupBeforeItemMix = WQX_XML::ParseAttribute(root.child("ItemMix"), "OpenPopupBeforeItemMix",
                                                    d.mOpenPopupBeforeItemMix);
  mShowUEventProgressNotify = WQX_XML::ParseAttribute(
      root.child("UEvent"), "ShowUEventProgressNotify", d.mShowUEventProgressNotify);

  battleSettings_.clear();
  for (const pugi::xml_node node : root.child("Battle").children("Mode")) {
    // An entry that does not name its mode cannot be assigned to one and is skipped.
    if (!WQX_XML::HasAttribute(node, "Mode")) continue;
    const eBattleMode mode = WQX_XML::ParseAttribute(node, "Mode", eBattleMode::_None_);
    // FindBattleSetting sees the entries added so far, so a second element for the same mode is
    // ignored and the first keeps its values.
    if (mode == eBattleMode::_None_ || FindBattleSetting(mode) != nullptr) continue;
    battleSettings_.push_back({mode, WQX_XML::ParseAttribute(node, "Auto", false),
                               WQX_XML::ParseAttribute(node, "AutoFirstSkill", false),
                               WQX_XML::ParseAttribute(node, "Speed", 0)});
  }

  const pugi::xml_node dialogue = root.child("ClientDialogue");
  mClientDialogue_ =
      static_cast<eClientDialogueType>(WQX_XML::ParseAttribute(dialogue, "Types", 0));
  mClientDialogueFlagV2_ =
      static_cast<eClientDialogueFlagV2>(WQX_XML::ParseAttribute(dialogue, "FlagV2", 0));
  mUnlockedPopupList.clear();
  for (const pugi::xml_node data : root.child("UnlockedPopup").children("Data")) {
    std::string content = WQX_XML::ParseAttribute(data, "Content", "");
    // Names are unique and not empty. The test has to come before the move below, which leaves
    // content without its text.
    if (content.empty() || IsUnlockedPopup(content)) continue;
    mUnlockedPopupList.push_back(
        {std::move(content), WQX_XML::ParseAttribute(data, "ShowUnlockPopup", false)});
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
  // Unlike the lists above, promotions are taken as they come, without a check for duplicates.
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
  // The type is spelled out because a plain 0 would make the template deduce int, and a key such
  // as 1234567890123 does not fit in 32 bits.
  lastRaidKey_ = WQX_XML::ParseAttribute<int64_t>(raid, "LastRaidKey", 0);
  lastRaidContentServerId_ = WQX_XML::ParseAttribute(raid, "LastRaidContentServerID", 0);
  mLastRaidCardIdn = WQX_XML::ParseAttribute(raid, "LastRaidCardIdn", 0);
  mLastPlayedRaidContent =
      WQX_XML::ParseAttribute(raid, "LastPlayedRaidContent", eRAID_CONTENT_TYPE::None);

  const pugi::xml_node chat = root.child("Chat");
  mLastChatChannel = WQX_XML::ParseAttribute(chat, "LastChannel", 0);
  mLastChatFilterSelectIndex = WQX_XML::ParseAttribute(chat, "LastFilterSelectIndex", 0);
  // Limits a damaged or edited value to the range 0 to 1: 1.7 becomes 1.0 and -0.2 becomes 0.0.
  mLastChatTransparency = std::clamp(
      WQX_XML::ParseAttribute(chat, "Transparency", d.mLastChatTransparency), 0.0f, 1.0f);
  mLastChatFontPercentSize =
      WQX_XML::ParseAttribute(chat, "FontPercentSize", d.mLastChatFontPercentSize);
  // Read as int32_t and cut to 16 bits; without the attribute all chat bits are set, so a fresh
  // save filters nothing out by default.
  mLastChatFilter = static_cast<uint16_t>(
      WQX_XML::ParseAttribute(chat, "LastFilter", static_cast<int32_t>(kAllChatBits)));
  mLastChatOption = static_cast<uint16_t>(
      WQX_XML::ParseAttribute(chat, "LastOption", static_cast<int32_t>(kAllChatBits)));
  chattingFilters_.clear();
  for (const pugi::xml_node node : chat.children("Filter")) {
    chattingFilters_.push_back(
        {WQX_XML::ParseAttribute(node, "IsDefault", false),
         WQX_XML::ParseAttribute(node, "Name", ""),
         static_cast<eCHATTING_MESSAGE_TYPE>(WQX_XML::ParseAttribute(node, "Filter", 0)),
         static_cast<eCHATTING_MESSAGE_TYPE>(WQX_XML::ParseAttribute(node, "InputMode", 0))});
  }
  chattingMacros_.clear();
  for (const pugi::xml_node node : chat.children("Macro")) {
    const int32_t index = WQX_XML::ParseAttribute(node, "Index", 0);
    std::string text = WQX_XML::ParseAttribute(node, "Text", "");
    // Macro numbers start at 1, and an empty text stands for no macro, so neither kind of leftover
    // enters the list.
    if (index < 1 || text.empty()) continue;
    chattingMacros_.push_back({index, std::move(text)});
  }
  // Brings the macros into index order whatever the order in the file. The sort is stable, so
  // entries that share an index keep their file order.
  std::stable_sort(
      chattingMacros_.begin(), chattingMacros_.end(),
      [](const ChattingMacro& a, const ChattingMacro& b) { return a.macro_index < b.macro_index; });
}
