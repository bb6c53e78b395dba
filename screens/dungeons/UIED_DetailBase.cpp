/*
 * Fills the reward, monster and paid item panels of the event dungeon page from one dungeon
 * record, with a row per entry. Init leaves a panel hidden; UpdateInfo then rebuilds its list,
 * sets its visibility, provides enough rows, fills them and lays out the table, and UnInit gives
 * the rows up. Rewards and paid items take their rows from EnsureRows with a hidden template,
 * while the monster panel uses its template as the first row. Rows are kept between updates, so
 * each update has to reset what the previous record left in them.
 */
#include "screens/dungeons/UIED_DetailBase.h"

#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "screens/dungeons/DungeonRows.h"
#include "screens/dungeons/PAGE_EventDungeon.h"
#include "screens/dungeons/UIED_DungeonInfo.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

// ---- the base -----------------------------------------------------------------------------------

void UIED_DetailBase::Init(PAGE_EventDungeon& page) {
  mPage = &page;
  if (UITable* title = m_TitleTable.get()) title->Reposition();
  // Acts on the object directly, not through the virtual SetActive, so a panel's override has no
  // part in the initial hiding.
  gameObject().SetActive(false);
}

void UIED_DetailBase::SetActive(bool active) {
  if (gameObject().activeSelf() != active) gameObject().SetActive(active);
}

// ---- rewards ------------------------------------------------------------------------------------

void UIED_RewardContents::SetupExp(float exp) {
  // Set up without a reward on purpose: Tooltip_Draw takes a row for the exp row only when mExp is
  // above 0 and RewardData() is empty.
  Init(nullptr);
  SetupEmpty();
  mExp = exp;
  if (m_RewardRoot) m_RewardRoot->set_alpha(1.0f);
  if (UIIcon* icon = m_RewardIcon.get()) {
    icon->SetAlpha(1.0f);
    icon->Setup("icon_rewardtype_Exp");
  }
  if (m_RewardValue) m_RewardValue->set_text(std::nullopt);
}

void UIED_RewardContents::Tooltip_Draw(bool show) {
  // Rows with a real reward, or without exp, keep the base tooltip.
  if (mExp <= 0.0f || RewardData()) {
    UIRewardListItem::Tooltip_Draw(show);
    return;
  }
  if (!show || !m_TooltipEnabled) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  // A description key set on the row takes precedence over the default exp text.
  const std::string key =
      m_TooltipDescriptionKey.empty() ? "PAGE_EventDungeon_EXP" : m_TooltipDescriptionKey;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // The inner text is localized first and then placed into the color-set text.
  record->Setup(m_RewardRoot.get(),
                {GlobalData::GetLocalizeText("Reward_COLORSET", GlobalData::GetLocalizeText(key))});
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(record));
}

// Each entry has just one of its three parts filled, and UpdateInfo picks the row's look by which
// one it is.
std::vector<UIED_Rewards::RewardContainer> UIED_Rewards::Containers(
    const CS_EventDungeonData& data, const CS_EventDungeonData* main,
    const std::vector<CS_RewardData>& event_rewards) {
  std::vector<RewardContainer> list;
  if (data.reward_exp_value > 0)
    list.push_back({std::nullopt, std::nullopt, data.reward_exp_value});
  // Points at the chosen list so that it is not copied; source stays valid because data and main
  // outlive the call.
  const std::optional<std::vector<CS_EventDungeonRewardData>>* source = &data.reward_list;
  // The main dungeon's list needs reward_merge_parent and a main record. A linked record with its
  // own list shows the main's when merging and its own when not; the two lists are never joined.
  if ((data.is_linked_dungeon || !data.reward_list) && data.reward_merge_parent &&
      main != nullptr) {
    source = &main->reward_list;
  }
  if (*source) {
    for (const CS_EventDungeonRewardData& reward : **source)
      list.push_back({reward, std::nullopt, 0});
  }
  for (const CS_RewardData& reward : event_rewards) list.push_back({std::nullopt, reward, 0});
  return list;
}

void UIED_Rewards::Init(PAGE_EventDungeon& page) {
  UIED_DetailBase::Init(page);
  m_Template->gameObject().SetActive(false);
}

void UIED_Rewards::UnInit() {
  // A row's object may already be gone, hence the null test; a live row is uninitialised before
  // its object is destroyed.
  for (auto& row : mRewardContents) {
    if (UIED_RewardContents* r = row.get()) {
      r->UnInit();
      engine::Destroy(&r->gameObject());
    }
  }
  mRewardContents.clear();
  mCurrentList.clear();
}

void UIED_Rewards::UpdateInfo(const CS_EventDungeonData* data) {
  if (data == nullptr) {
    SetActive(false);
    return;
  }
  const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  const CS_EventDungeonData* main =
      data->is_linked_dungeon ? events.GetDungeonData(data->main_dungeon_idn) : nullptr;
  // A record that is not linked but has no reward list may also borrow from its main dungeon;
  // Containers decides whether it does.
  if (main == nullptr && !data->reward_list) main = events.GetDungeonData(data->main_dungeon_idn);
  // The running battle event's rewards follow the dungeon's.
  std::vector<CS_RewardData> eventRewards;
  if (const CS_BattleEventDescriptionData* event =
          UIED_DungeonInfo::CurrentBattleEvent(*data, TolvTime::REAL_TIME())) {
    if (event->event_reward_list) eventRewards = *event->event_reward_list;
  }
  mCurrentList = Containers(*data, main, eventRewards);
  SetActive(!mCurrentList.empty());
  // Must come before the loop, which indexes a row for each entry without checking.
  EnsureRows(*m_Template, mRewardContents, mCurrentList.size());
  PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
  for (std::size_t i = 0; i < mCurrentList.size(); ++i) {
    UIED_RewardContents& row = *mRewardContents[i];
    const RewardContainer& entry = mCurrentList[i];
    // Written for reward rows too, where it is 0: a row that showed exp for the last dungeon would
    // otherwise keep that value.
    row.mExp = entry.reward_exp_value;
    if (UISprite* mark = row.m_EventIcon.get()) mark->set_alpha(entry.event_reward ? 1.0f : 0.0f);
    if (entry.dungeon_reward) {
      // A copy, because the count is changed for display while the list keeps the server's number.
      CS_RewardData shown = *entry.dungeon_reward;
      const bool random = entry.dungeon_reward->is_random_count;
      // A random count is passed as 0 together with the random flag; a fixed count is shown after
      // the drop buff is applied.
      shown.reward_count =
          random ? 0 : buffs.CalcBuffValue(eGameBuffType::EventDungeonDrop, shown.reward_count);
      row.Init(&shown);
      row.set_IsRandomCount(random);
      row.Setup(shown);
    } else if (entry.event_reward) {
      row.Init(&*entry.event_reward);
      row.set_IsRandomCount(false);
      row.Setup(*entry.event_reward);
    } else {
      row.SetupExp(entry.reward_exp_value);
    }
  }
  m_RewardTable->Reposition();
}

// ---- monsters -----------------------------------------------------------------------------------

void UIED_MonsterContents::Setup(const CS_EventDungeonMonsterData& monster) {
  // The card is fetched once and reused by later calls. If none could be had, the reference stays
  // empty and the next Setup tries again.
  if (!mCardSmall) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardSmall = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", &gameObject());
    }
  }
  UI_CardSmall* card = mCardSmall.get();
  if (card == nullptr) return;
  card->transform().set_localScale(m_CardSmallScale);
  card->TooltipEnable = true;
  card->set_TooltipNameOnlyName(true);
  card->Setup(monster.monster_idn, monster.level, monster.enchant, monster.enchantplus, false);
}

void UIED_MonsterContents::UnInit() {
  if (UI_CardSmall* card = mCardSmall.get()) {
    // The card goes back to the manager rather than being destroyed; clearing the reference
    // afterwards makes the next Setup fetch a new one.
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(card);
  }
  mCardSmall = nullptr;
}

void UIED_MonsterContents::OnClick() {
  if (UI_CardSmall* card = mCardSmall.get()) card->Tooltip_Draw(true);
}

void UIED_Monsters::Init(PAGE_EventDungeon& page) {
  UIED_DetailBase::Init(page);
  if (m_Template) m_Template->gameObject().SetActive(false);
}

void UIED_Monsters::UnInit() {
  for (auto& row : mMonsterContents) {
    if (UIED_MonsterContents* content = row.get()) {
      content->UnInit();
      // The template is itself a row but belongs to the panel, so it only gives back its card; the
      // next UpdateInfo adds it again as the first row.
      if (content != m_Template.get()) engine::Destroy(&content->gameObject());
    }
  }
  mMonsterContents.clear();
  mMonsterList.clear();
}

std::vector<UI_CardSmall*> UIED_Monsters::ShownCards() const {
  std::vector<UI_CardSmall*> shown;
  for (const auto& row : mMonsterContents) {
    // Rows beyond the current monsters are hidden but keep their cards, so activity has to be
    // tested: after five monsters and then two, five rows exist and two are returned.
    if (row.get() != nullptr && row->gameObject().activeSelf() && row->CardSmall() != nullptr)
      shown.push_back(row->CardSmall());
  }
  return shown;
}

void UIED_Monsters::UpdateInfo(const CS_EventDungeonData* data) {
  // A null record becomes an empty list, so the panel and all its rows are hidden by the normal
  // path below.
  mMonsterList = data != nullptr ? data->monster_list : std::vector<CS_EventDungeonMonsterData>{};
  SetActive(!mMonsterList.empty());
  // The template is the first row; more rows are its copies under its parent.
  if (mMonsterContents.empty() && m_Template) mMonsterContents.emplace_back(m_Template.get());
  // Rows are added but never removed here: three monsters need the template and two copies, and a
  // later record with one monster just hides those copies.
  while (m_Template && mMonsterContents.size() < mMonsterList.size()) {
    engine::GameObject& copy =
        engine::Instantiate(m_Template->gameObject(), m_Template->transform().parent());
    mMonsterContents.emplace_back(copy.GetComponent<UIED_MonsterContents>());
  }
  for (std::size_t i = 0; i < mMonsterContents.size(); ++i) {
    UIED_MonsterContents* row = mMonsterContents[i].get();
    if (row == nullptr) continue;
    const bool shown = i < mMonsterList.size();
    row->gameObject().SetActive(shown);
    if (shown) row->Setup(mMonsterList[i]);
  }
  // Laid out last, once the visible rows are settled.
  m_MosterTable->Reposition();
}

// ---- paid game items ----------------------------------------------------------------------------

void UIED_PaidGameItem::Init(PAGE_EventDungeon& page) {
  UIED_DetailBase::Init(page);
  m_Template->gameObject().SetActive(false);
}

void UIED_PaidGameItem::UnInit() {
  for (auto& row : mItemContents) {
    if (UIRewardListItem* r = row.get()) {
      r->UnInit();
      engine::Destroy(&r->gameObject());
    }
  }
  mItemContents.clear();
  mCurrentList.clear();
}

void UIED_PaidGameItem::UpdateInfo(const CS_EventDungeonData* data) {
  // Clearing first lets a null record and a record without a paid item list end alike: no entries
  // and a hidden panel.
  mCurrentList.clear();
  if (data != nullptr && data->entrance_data.paid_gameitem_list)
    mCurrentList = *data->entrance_data.paid_gameitem_list;
  SetActive(!mCurrentList.empty());
  EnsureRows(*m_Template, mItemContents, mCurrentList.size());
  for (std::size_t i = 0; i < mCurrentList.size(); ++i) {
    // Paid items have no reward record, so the row is initialised with none and then set up from
    // the item's idn and count.
    mItemContents[i]->Init(nullptr);
    mItemContents[i]->Setup(eREWARD_TYPE::GameItem, mCurrentList[i].item_idn,
                            mCurrentList[i].item_count);
  }
  m_ItemTable->Reposition();
}
