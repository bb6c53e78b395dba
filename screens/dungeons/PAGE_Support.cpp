/*
 * Prepares a battle: the page reads the battle mode from its parameters, fills the deck pager and
 * the supporter list for it, and picks the row of start buttons. PostInit has to run before Begin,
 * because it sets the mode and initialises the two children that Begin then uses. The chosen deck
 * number is kept per mode through card_decks, while the card whose detail is open sits in a static
 * record that a newly built page can still read.
 */
#include "screens/dungeons/PAGE_Support.h"

#include <string>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "framework/core/WQX_Text.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDeckStore.h"
#include "screens/card_deck/CardDetailPort.h"
#include "screens/dialogue/DialogueManager.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

// The mode goes out as element 0, the same place ModeOf reads it from on this page.
void LoadCardManagement(eBattleMode mode) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_CardManagement", {mode});
}

}  // namespace

PAGE_Support::CSupportMemory& PAGE_Support::SupportMemory() {
  static CSupportMemory memory;
  return memory;
}

eBattleMode PAGE_Support::ModeOf(const ValueArray& parameters) {
  if (parameters.empty()) return eBattleMode::WorldDungeon;
  const eBattleMode* mode = parameters[0].As<eBattleMode>();
  return mode != nullptr ? *mode : eBattleMode::WorldDungeon;
}

ValueArray PAGE_Support::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {};
  const eBattleMode mode = WQX_Text::SafeParse(parameter, eBattleMode::WorldDungeon);
  // The world dungeon needs no parameter, because ModeOf turns an empty array into it. Text that
  // fails to parse ends here too, through the fallback.
  if (mode == eBattleMode::WorldDungeon) return {};
  return {mode};
}

bool PAGE_Support::IsMercenaryLocked(eBattleMode mode) {
  if (mode == eBattleMode::GuildRaidBoss2) return true;
  if (mode != eBattleMode::RaidGuildCrackBoss) return false;
  // A crack boss takes mercenaries only when its raid's config says so.
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const CS_GuildCrackBossRaidConfig* config =
      guild.FindCrackBossConfig(guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN);
  // A raid without a config counts as locked. Otherwise the bit test decides: a mask without the
  // flag gives 0 and locks the tab.
  return config == nullptr ||
         (static_cast<int>(config->flags) &
          static_cast<int>(eGuildCrackBossRaidConfigFlag::MercenaryEnable)) == 0;
}

engine::Task PAGE_Support::PostInit() {
  // The deck, the lock and the saved number all depend on the mode, so it is read first. The saved
  // deck number is repaired before Begin asks for it.
  mBattleMode = ModeOf(Params());
  SoundPort::Get().Load(kStartSound);
  card_decks::RepairLastSelected(mBattleMode);
  const bool mercenaryLocked = IsMercenaryLocked(mBattleMode);
  m_Deck->Init(*this, mBattleMode);
  m_SupportList->Init(*this);
  m_SupportList->SetupLock(UIPageSupportSupporterList::eListTabType::Mercenary, mercenaryLocked);
  co_await engine::NextFrame{};
}

void PAGE_Support::Begin() {
  PageBase::Begin();
  m_Deck->OnRefresh(card_decks::LastSelected(mBattleMode));
  // The page's tutorial script decides what is due once the deck shows.
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CheckAllDialogue();
  m_SupportList->Begin();
  // When IsFromPageMain is set, the remembered card has to be dropped before the check below, or
  // its detail would open again.
  if (GameMain* main = GameMain::Instance(); main != nullptr && main->IsFromPageMain) {
    SupportMemory().OpenPopupCardDetailCardIDN = 0;
  }
  if (SupportMemory().OpenPopupCardDetailCardIDN > 0)
    OpenPopupCardDetail(SupportMemory().OpenPopupCardDetailCardIDN);
}

void PAGE_Support::UnInit() {
  SoundPort::Get().Unload(kStartSound);
  m_Deck->UnInit();
  m_SupportList->UnInit();
  PageBase::UnInit();
}

void PAGE_Support::Refresh() {
  PageBase::Refresh();
  m_Deck->OnRefresh(m_Deck->NowSelectDeck());
  OnListRefresh(m_Deck->NowSelectDeck());
}

bool PAGE_Support::ProcessWhenPageBack() {
  PlayerFriendData::Instance().ClearSupportCardList();
  return PageBase::ProcessWhenPageBack();
}

void PAGE_Support::OnListRefresh(uint8_t deck) {
  card_decks::SetLastSelected(mBattleMode, deck);
  m_SupportList->UpdateDungeonLevel();
}

void PAGE_Support::OnCardClicked(int32_t card_idn) {
  if (card_idn < 1) {
    SoundPort::Get().PlayOneShot("UI_Button_B");
    LoadCardManagement(mBattleMode);
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OpenPopupCardDetail(card_idn);
}

void PAGE_Support::OpenPopupCardDetail(int32_t card_idn) {
  SupportMemory().OpenPopupCardDetailCardIDN = card_idn;
  CardDetailPort::Request request;
  request.card_idn = card_idn;
  request.mode = mBattleMode;
  request.deck = m_Deck->NowSelectDeck();
  // The popup may outlive the page: every handler checks that the page is still there.
  engine::Ref<PAGE_Support> self(this);
  request.refresh = [self] {
    if (self) self->Refresh();
  };
  // With the page gone, the same id comes back, so the popup is given no other card to step to.
  request.prev = [self](int32_t idn) { return self ? self->m_Deck->GetPrevCardIDN(idn) : idn; };
  request.next = [self](int32_t idn) { return self ? self->m_Deck->GetNextCardIDN(idn) : idn; };
  request.closed = [self](int btn_id, const ValueArray& params) {
    if (self) {
      self->CardDetailPopupClose(btn_id, params);
    } else {
      // The record is static and can be cleared without the page; left set, it could make the next
      // page open the detail again.
      SupportMemory().OpenPopupCardDetailCardIDN = 0;
    }
  };
  CardDetailPort::Get().OpenCardDetail(std::move(request));
}

void PAGE_Support::CardDetailPopupClose(int btn_id, const ValueArray& params) {
  SupportMemory().OpenPopupCardDetailCardIDN = 0;
  // The size is tested before index 1 is read, since a shorter array has no position. A value
  // there that is not a uint8_t starts no animation.
  if (btn_id != 0 || params.size() < 2) return;
  if (const uint8_t* position = params[1].As<uint8_t>()) m_Deck->CardUnEquipAni(*position);
}

void PAGE_Support::OnDeckEditClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  LoadCardManagement(mBattleMode);
}

void PAGE_Support::OnClickedChangeKeyCard() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerData::Instance().OpenPopupChangeKeyCard(nullptr);
}

void PAGE_Support::OnClickedChangeUseItem() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = "POPUP_UseItem";
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void PAGE_Support::CheckMenu() {
  if (mBattleMode != eBattleMode::SoulTower2) return;
  GameMain* main = GameMain::Instance();
  if (UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr)
    menu->SetPointShow(0, ePOINT_TYPE::TP, true);
}

// Every test has to pass. With a star maximum of 3 and the unlock flag set, 2 stars fail and 3
// pass; without that flag 1 star is enough. A chosen supporter (an id other than 0) rules the loop
// out.
bool PAGE_Support::IsLoopBattleAllowed(eBattleMode mode) {
  if (mode != eBattleMode::WorldDungeon && mode != eBattleMode::HeavenialDungeon) return false;
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  const auto& config = dungeon.DungeonConfig();
  if (!config) return false;
  const auto has = [&](eDungeonConfigHasFlag flag) {
    return (static_cast<int32_t>(config->has_flags) & static_cast<int32_t>(flag)) != 0;
  };
  if (!has(eDungeonConfigHasFlag::CanLoopBattle)) return false;
  if (dungeon.LAST_SELECTED_STAGE_STARS < 1) return false;
  if (dungeon.LAST_SELECTED_SUPPORT_IDN != 0) return false;
  if (has(eDungeonConfigHasFlag::LoopUnlockWhenStageStarMax) &&
      dungeon.LAST_SELECTED_STAGE_STARS < static_cast<int32_t>(config->dungeon_result_star_max)) {
    return false;
  }
  if (mode == eBattleMode::HeavenialDungeon) {
    if (const CS_WorldDungeonStageData* stage =
            dungeon.GetStageData(dungeon.LAST_SELECTED_DUNGEON_IDN, dungeon.LAST_SELECTED_STAGE_IDX,
                                 dungeon.LAST_SELECTED_DIFFICULTY)) {
      const int32_t limit = dungeon.GetDungeonDifficultyDailyMax(ePORTAL_CONTENS::Heavenial,
                                                                 dungeon.LAST_SELECTED_DUNGEON_IDN,
                                                                 dungeon.LAST_SELECTED_DIFFICULTY);
      // With a daily limit of 3, a count of 2 passes and 3 refuses. Missing stage data skips this
      // test instead of refusing the loop.
      if (PlayerDungeonData::IsLimitedEnterCount(limit) && stage->daily_play_count >= limit)
        return false;
    }
  }
  return true;
}

void PAGE_Support::UpdateStartButtons() {
  // The source of the answer depends on the region, but a true result keeps the loop row hidden
  // even when IsLoopBattleAllowed passes.
  const bool tutorial =
      GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})
          ? (static_cast<int32_t>(SaveData::Instance().mClientDialogue()) &
             static_cast<int32_t>(eClientDialogueType::AutoBattle)) != 0
          : PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
  const bool loop = IsLoopBattleAllowed(mBattleMode) && !tutorial;
  loopBattleContent->SetActive(loop);
  normalBattleContent->SetActive(!loop);
  // Every call ends with the flag off, even with the loop row on show, so a loop battle has to set
  // it after the last update.
  BattleData::Instance().mLoopBattle = false;
}
