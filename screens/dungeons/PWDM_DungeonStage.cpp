/*
 * Fills and drives the panel for one stage at one difficulty. Init binds the page and the deck
 * widget and leaves the panel hidden, so it has to come before Setup, which rebuilds title, cost,
 * lists and daily count when the choice changes, then opens the panel through SetShow. Moving to a
 * neighbouring stage goes through the page instead of calling Setup here. The daily count in
 * mCount is shared: the buttons, ready and the sweeps all work from it, and Update renews it when
 * it goes out of date. UnInit gives back the widgets and drops the page.
 */
#include "screens/dungeons/PWDM_DungeonStage.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "data/CardInfo.h"
#include "data/CardInfoManager.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/DungeonStageInfo.h"
#include "data/EquipmentInfo.h"
#include "data/EquipmentInfoManager.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDungeonData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDetailPort.h"
#include "screens/dungeons/DungeonRows.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"

namespace {
// Seconds the alpha fade takes. The slide itself is a spring governed by kSlideStrength, so the
// two need not end together.
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideStrength = 8.0f;
constexpr float kBossMarkRise = 48.0f;
}  // namespace

// The battle mode is settled first because the deck widget receives it before its own Init and
// first refresh. The two callbacks hold a reference to the panel and test it, so a tap reported
// after the panel is gone does nothing.
void PWDM_DungeonStage::Init(ePORTAL_CONTENS contents, PAGE_WorldDungeonMap& page) {
  mDungeonContents = contents;
  mBattleMode = contents == ePORTAL_CONTENS::Heavenial ? eBattleMode::HeavenialDungeon
                                                       : eBattleMode::WorldDungeon;
  mPageMap = &page;
  if (m_DropTemplate) m_DropTemplate->gameObject().SetActive(false);
  if (m_BossMark) m_BossMark->gameObject().SetActive(false);
  if (m_CardDeck) {
    engine::Ref<PWDM_DungeonStage> self(this);
    m_CardDeck->set_BattleMode(mBattleMode);
    m_CardDeck->Init(
        [self](int32_t idn) {
          if (self) self->OnCardClicked(idn);
        },
        [self](uint8_t deck) {
          if (self) self->OnChangeDeck(deck);
        },
        *this);
    m_CardDeck->OnRefresh(SaveData::Instance().LastSelectedCardDeckIdx());
  }
  mIsOpen = true;
  // Closed at once, with is_init set so that the page is not asked to move its map while it is
  // still setting up.
  SetShow(false, true, true);
}

// The story is closed on each call, opening included, so a text from an earlier dungeon never
// stays up beside a new stage. The collider follows the target state immediately, even while the
// fade and slide are still running, so a closing panel stops catching taps from the first frame.
void PWDM_DungeonStage::SetShow(bool show, bool instant, bool is_init) {
  ShowStory(false);
  mIsOpen = show;
  m_ClickerCollider->set_enabled(show);
  const float alpha = show ? 1.0f : 0.0f;
  engine::GameObject* mark = show ? m_ShowPosition.get() : m_HidePosition.get();
  if (instant) {
    m_Panel->set_alpha(alpha);
    if (m_StageMoveRoot) m_StageMoveRoot->set_alpha(alpha);
    if (m_PositionObj && mark != nullptr) {
      // A slide still under way would carry the panel off its mark.
      if (auto* spring = m_PositionObj->GetComponent<SpringPosition>()) spring->set_enabled(false);
      m_PositionObj->transform().set_localPosition(mark->transform().localPosition());
    }
  } else {
    TweenAlpha::Begin(m_Panel->gameObject(), kSlideSeconds, alpha);
    if (m_StageMoveRoot) TweenAlpha::Begin(m_StageMoveRoot->gameObject(), kSlideSeconds, alpha);
    if (m_PositionObj && mark != nullptr) {
      SpringPosition::Begin(*m_PositionObj, mark->transform().localPosition(), kSlideStrength);
    }
  }
  // Beyond this point the map moves too. With a root width of 1280 and a panel 480 wide the page
  // gets (1280 - 480) * 0.5 = 400 as offset and 480 as the covered width; closing passes zero for
  // both.
  if (is_init || !mPageMap) return;
  const float frame = static_cast<float>(m_Panel->width());
  if (show) {
    mPageMap->DoStageMoveToMapCenter(false, instant, mDungeonIDN, mStageIDX,
                                     (mPageMap->m_RootWidth - frame) * 0.5f, frame);
  } else {
    mPageMap->DoStageMoveToMapCenter(true, instant, mDungeonIDN, mStageIDX, 0, 0);
  }
}

void PWDM_DungeonStage::Setup(int32_t dungeon_idn, uint8_t stage_idx,
                              eDUNGEON_DIFFICULTY difficulty) {
  // Choosing the same stage and difficulty again skips the rebuild and just reopens the panel. The
  // previous and next buttons are still checked below, since the stage may have been completed in
  // the meantime.
  if (dungeon_idn != mDungeonIDN || stage_idx != mStageIDX || difficulty != mDifficulty) {
    mDungeonIDN = dungeon_idn;
    mStageIDX = stage_idx;
    mDifficulty = difficulty;
    // Heavenial dungeons are numbered from 1001 but titled from 1: dungeon 1012, stage 3 reads
    // "12-3" after its name, while dungeon 12 keeps its number.
    const int32_t number = dungeon_idn < 1001 ? dungeon_idn : dungeon_idn - 1000;
    m_DungeonTitle->set_text(KVL::Format(
        "{0} {1}-{2}",
        DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name), number,
        static_cast<int>(stage_idx)));
    // Without a stage row the cost given to the ready check stays at the largest int32 rather than
    // zero, so missing data does not look like a free stage. The label uses the separate shownSP,
    // which then reads "-0".
    mUseSP = 2147483647;
    int32_t shownSP = 0;
    mMonsterList.clear();
    mDropEquipmentList.clear();
    const DungeonInfo* info = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
    // Must be known before the lists are built: Monsters uses it to put the boss in front, and
    // ShowLists to name and mark the first card.
    mIsBossStage = info != nullptr && stage_idx == info->GetLastStage();
    if (const DungeonStageInfo* stage = info != nullptr ? info->GetStageInfo(stage_idx) : nullptr) {
      mUseSP = stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, difficulty);
      mMonsterList = Monsters(*stage, difficulty, mIsBossStage);
    }
    mDropEquipmentList = DropEquipments(
        DungeonDropInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx), difficulty,
        [](std::string_view id) { return EquipmentInfoManager::Instance().GetGrade(id); });
    // Both lists have to be filled by now, because the widgets are built from mMonsterList and
    // mDropEquipmentList.
    ShowLists();
    if (const auto row = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx)) {
      shownSP = PlayerDungeonData::Instance().GetUseSP(*row, difficulty);
    }
    m_CostSPCountText->set_text(KVL::Format("-{0}", shownSP));
    // The tip beside the cost shows while an entry discount is active.
    UIGameBuffTip::HideUI(m_CostSPCountText.get());
    // Static because its address is handed over; the list therefore outlives this call.
    static const std::vector<eGameBuffType> kEntryDiscount = {
        eGameBuffType::DungeonEnterSPDiscount};
    UIGameBuffTip::CheckGameBuffTip(m_CostSPCountText.get(), shownSP, false, &kEntryDiscount);
    CheckDailyPlayCountAndSweep();
  }
  SetShow(true);
  CheckStagePrevNextBtn();
}

// The boss is recognised by address, not by its values: if the difficulty's list holds the same
// entry it is skipped there and appears once, while a separate entry with equal data stays. Off a
// boss stage the boss is null and the list keeps its table order. The entries are copied, so the
// result does not depend on the table rows.
std::vector<DungeonMonsterInfo> PWDM_DungeonStage::Monsters(const DungeonStageInfo& stage,
                                                            eDUNGEON_DIFFICULTY difficulty,
                                                            bool boss_stage) {
  std::vector<DungeonMonsterInfo> list;
  const DungeonMonsterInfo* boss = boss_stage ? stage.GetBossMonster(difficulty) : nullptr;
  if (boss != nullptr) list.push_back(*boss);
  for (const DungeonMonsterInfo* monster : stage.GetMonsterDataList(difficulty)) {
    if (monster != boss) list.push_back(*monster);
  }
  return list;
}

std::vector<DungeonDropEquipInfo> PWDM_DungeonStage::DropEquipments(
    const DungeonDropStageInfo* drops, eDUNGEON_DIFFICULTY difficulty,
    const std::function<int(std::string_view)>& grade) {
  std::vector<DungeonDropEquipInfo> list;
  if (drops == nullptr) return list;
  std::set<std::string> seen;
  for (const DungeonDropEquipInfo& entry : drops->DropEquipList) {
    // The difficulty test comes before the duplicate test, so an entry that is too hard does not
    // use up its equipment's place and a later, easier entry for the same equipment can still be
    // listed.
    if (static_cast<int>(entry.Difficulty) > static_cast<int>(difficulty)) continue;
    if (!seen.insert(entry.EquipID).second) continue;
    list.push_back(entry);
  }
  // Grades 5, 4, 5 with rates 30, 10, 5 come out as grade 5 at 5, grade 5 at 30, then grade 4 at
  // 10. Entries equal in both keep their table order, as the sort is stable. The rate compared is
  // that of the first entry kept for the equipment.
  std::stable_sort(list.begin(), list.end(),
                   [&](const DungeonDropEquipInfo& a, const DungeonDropEquipInfo& b) {
                     const int ga = grade(a.EquipID);
                     const int gb = grade(b.EquipID);
                     if (ga != gb) return ga > gb;
                     return a.EquipRate < b.EquipRate;
                   });
  return list;
}

void PWDM_DungeonStage::ShowLists() {
  // Monsters: a small card each, the boss marked by its place at the front.
  PrefabManager* prefabs = PrefabManager::Instance();
  // Cards are added up to the longest list seen and kept for later stages. The break on a null
  // card matters: the count would not grow and the loop would never end.
  while (m_MonsterTable && prefabs != nullptr && mMonsterCards.size() < mMonsterList.size()) {
    UI_CardSmall* card =
        prefabs->GetUI<UI_CardSmall>("UI_CardSmall", &m_MonsterTable->gameObject());
    if (card == nullptr) break;
    card->transform().set_localScale({0.7f, 0.7f, 1});
    card->set_TooltipNameOnlyName(true);
    mMonsterCards.emplace_back(card);
  }
  for (std::size_t i = 0; i < mMonsterCards.size(); ++i) {
    UI_CardSmall* card = mMonsterCards[i].get();
    if (card == nullptr) continue;
    const DungeonMonsterInfo* monster = i < mMonsterList.size() ? &mMonsterList[i] : nullptr;
    const CardInfo* row =
        monster != nullptr ? CardInfoManager::Instance().GetInfoByStrKey(monster->MobID) : nullptr;
    // Cards past the end of the list, and those whose monster has no card row, are hidden rather
    // than removed. With five cards from an earlier stage and three monsters now, the cards at
    // index 3 and 4 go dark.
    card->gameObject().SetActive(row != nullptr);
    if (row != nullptr) {
      card->set_name(i == 0 && mIsBossStage ? "Boss" : KVL::Format("Monster_{0}", i + 1));
      card->Setup(row->IDN, monster->MobLv, monster->MobEnchant, monster->MobEnchantPlus, false);
    }
  }
  // The table is laid out before the mark is placed, because ShowBossMark reads the first card's
  // position.
  if (m_MonsterTable) m_MonsterTable->Reposition();
  ShowBossMark();

  // Drops: one equipment each; an equipment the table does not know is left out.
  if (!m_DropTemplate || !m_DropTable) return;
  std::vector<const EquipmentInfo*> shown;
  for (const DungeonDropEquipInfo& entry : mDropEquipmentList) {
    if (const EquipmentInfo* equipment =
            EquipmentInfoManager::Instance().GetInfoByStrKey(entry.EquipID)) {
      shown.push_back(equipment);
    }
  }
  // Known equipment is collected first so that the rows are counted from what can be shown: six
  // drops with one unknown ask for five rows. The rows must exist before the loop below indexes
  // them.
  EnsureRows(*m_DropTemplate, mDropRows, shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    mDropRows[i]->Init(nullptr);
    mDropRows[i]->Setup(eREWARD_TYPE::EquipmentIDN, shown[i]->IDN, 1);
  }
  m_DropTable->Reposition();
}

void PWDM_DungeonStage::ShowBossMark() {
  UISprite* mark = m_BossMark.get();
  if (mark == nullptr) return;
  UI_CardSmall* first = mMonsterCards.empty() ? nullptr : mMonsterCards.front().get();
  // On a boss stage the first card can still be hidden, when its monster has no card row; the mark
  // then hides with it instead of floating over an empty place.
  const bool boss = mIsBossStage && first != nullptr && first->gameObject().activeSelf();
  mark->gameObject().SetActive(boss);
  if (!boss || !m_MonsterTable) return;
  // The mark sits above the boss's card, in the panel beside the monsters' row.
  engine::Vector3 at = m_MonsterTable->transform().localPosition();
  const engine::Vector3 card = first->transform().localPosition();
  // The card's position is relative to the table, so the two are added: a table at (100, -40) and
  // a card at (0, 0) put the mark at (100, 8). This relies on the mark and the table sharing a
  // parent and on the table being unscaled.
  at.x += card.x;
  at.y += card.y + kBossMarkRise;
  mark->transform().set_localPosition(at);
}

// The two kinds of widget end differently: monster cards came from PrefabManager and are released
// to it, while drop rows are copies owned here and are destroyed. Clearing mPageMap turns later
// page calls into no-ops, since each use tests it.
void PWDM_DungeonStage::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (auto& card : mMonsterCards) {
      if (UI_CardSmall* c = card.get()) prefabs->ReleaseUI(c);
    }
  }
  mMonsterCards.clear();
  for (auto& row : mDropRows) {
    if (UIRewardListItem* r = row.get()) {
      r->UnInit();
      engine::Destroy(&r->gameObject());
    }
  }
  mDropRows.clear();
  if (m_CardDeck) m_CardDeck->UnInit();
  mPageMap = nullptr;
}

void PWDM_DungeonStage::OnChangeDeck(uint8_t deck) {
  SaveData::Instance().set_LastSelectedCardDeckIdx(deck);
}

void PWDM_DungeonStage::OnCardDeckEditClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mPageMap) mPageMap->SaveCurrentIDNAndStageAndDifficulty(mDungeonIDN, mStageIDX, mDifficulty);
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_CardManagement", {mBattleMode});
}

void PWDM_DungeonStage::OnCardClicked(int32_t card_idn) {
  // Card numbers start at 1, so zero or less means an empty slot. The choice is saved before
  // leaving for the card page.
  if (card_idn < 1) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    if (mPageMap)
      mPageMap->SaveCurrentIDNAndStageAndDifficulty(mDungeonIDN, mStageIDX, mDifficulty);
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_CardManagement", {mBattleMode});
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!m_CardDeck) return;
  CardDetailPort::Request request;
  request.card_idn = card_idn;
  request.mode = mBattleMode;
  request.deck = m_CardDeck->NowSelectDeck();
  // The detail window's callbacks hold the deck widget and not this panel. Once it is gone,
  // previous and next return the number they were given, so the window stays on its card.
  engine::Ref<PWDM_DungeonStageCardDeck> deck(m_CardDeck.get());
  request.refresh = [deck] {
    if (deck) deck->OnRefresh();
  };
  request.prev = [deck](int32_t idn) { return deck ? deck->GetPrevCardIDN(idn) : idn; };
  request.next = [deck](int32_t idn) { return deck ? deck->GetNextCardIDN(idn) : idn; };
  request.closed = [deck](int btn_id, const ValueArray&) {
    // A close reported with button -1 leaves the deck as it is; other buttons redraw it, as the
    // cards may have changed.
    if (deck && btn_id != -1) deck->OnRefresh();
  };
  CardDetailPort::Get().OpenCardDetail(std::move(request));
}

namespace {

int32_t FirstDungeon(ePORTAL_CONTENS contents) {
  return contents == ePORTAL_CONTENS::Heavenial ? 1001 : 1;
}

}  // namespace

void PWDM_DungeonStage::CheckStagePrevNextBtn() {
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  m_StagePrevBtn->SetActive(!(mStageIDX == 1 && mDungeonIDN == FirstDungeon(mDungeonContents)));
  const CS_WorldDungeonStageData* record =
      PlayerDungeonData::Instance().GetStageData(mDungeonIDN, mStageIDX, mDifficulty);
  const int32_t highest = model.GetMaxDungeonIDN(mDungeonContents, eDUNGEON_DIFFICULTY::Normal);
  // If dungeon 3 is the highest and has 10 stages, 3-10 has no next button, while 3-9 has one once
  // it is completed at the panel's difficulty.
  const bool lastOfHighest = mDungeonIDN >= highest &&
                             mStageIDX >= DungeonInfoManager::Instance().GetLastStage(mDungeonIDN);
  m_StageNextBtn->SetActive(record != nullptr && record->is_complete && !lastOfHighest);
}

void PWDM_DungeonStage::OnStageMovePrevClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  const DungeonInfoManager& tables = DungeonInfoManager::Instance();
  int32_t dungeon = mDungeonIDN;
  int32_t stage = mStageIDX;
  const int32_t first = FirstDungeon(mDungeonContents);
  // Steps back before testing, so the current stage is never its own answer. From 3-1 it goes to
  // the last stage of dungeon 2, say 2-10, then 2-9 and so on until one can be entered. Reaching
  // the first stage, or a gap in the dungeon table, ends the search with the panel unchanged.
  while (!(dungeon == first && stage == 1)) {
    if (stage > 1) {
      --stage;
    } else {
      --dungeon;
      if (!tables.ContainsIntKey(dungeon)) return;
      stage = tables.GetLastStage(dungeon);
    }
    if (model.IsEnableEnterDungeon(dungeon, static_cast<uint8_t>(stage), mDifficulty)) {
      if (mPageMap)
        mPageMap->OnDungeonStageClicked(dungeon, static_cast<uint8_t>(stage), mDifficulty);
      return;
    }
  }
}

void PWDM_DungeonStage::OnStageMoveNextClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  const DungeonInfoManager& tables = DungeonInfoManager::Instance();
  const int32_t highest = model.GetMaxDungeonIDN(mDungeonContents, mDifficulty);
  int32_t dungeon = mDungeonIDN;
  int32_t stage = mStageIDX;
  // Each turn raises the stage or moves to the next dungeon, so the search ends at an enterable
  // stage or once the highest dungeon is passed. The stage is counted in a wider type than it is
  // passed in: 256 would turn into 0 in the uint8_t cast, hence the stop above 255.
  for (;;) {
    if (stage < tables.GetLastStage(dungeon)) {
      ++stage;
    } else {
      ++dungeon;
      stage = 1;
      if (dungeon > highest) return;
    }
    if (stage > 255) return;
    if (model.IsEnableEnterDungeon(dungeon, static_cast<uint8_t>(stage), mDifficulty)) {
      if (mPageMap)
        mPageMap->OnDungeonStageClicked(dungeon, static_cast<uint8_t>(stage), mDifficulty);
      return;
    }
  }
}

// Takes a fresh count for the current choice and the present time and redraws the buttons from it.
// Setup, Update, a finished sweep and the ready check's recheck all come through here, which keeps
// mCount and the buttons in step.
void PWDM_DungeonStage::CheckDailyPlayCountAndSweep() {
  mCount = DungeonStageCount::Check(mDungeonContents, mDungeonIDN, mStageIDX, mDifficulty,
                                    TolvTime::REAL_TIME());
  m_Buttons.Show(mCount);
}

void PWDM_DungeonStage::OnReadyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  DungeonStageReady ready;
  ready.mode = mBattleMode;
  ready.count = mCount;
  ready.useSP = mUseSP;
  bool hasCard = false;
  // The deck the panel shows is the one that fights.
  const std::vector<int32_t> deck = m_CardDeck
                                        ? m_CardDeck->CardIDNCached()
                                        : PlayerCardData::Instance().GetDeckCardList(
                                              SaveData::Instance().LastSelectedCardDeckIdx());
  // Empty slots are numbers of zero or less, so {0, 0, 512, 0} counts as having a card and {0, 0,
  // 0, 0} does not.
  for (int32_t idn : deck) {
    hasCard = hasCard || idn > 0;
  }
  ready.deckHasCard = hasCard;
  engine::Ref<PWDM_DungeonStage> self(this);
  // Runs when the ready check lets the player go, perhaps after a dialog, and reads the stage from
  // the panel at that moment, not at the tap. The choice is stored with the page before the stage
  // is readied.
  ready.go = [self](std::optional<CS_RewardData> item) {
    if (!self) return;
    if (self->mPageMap)
      self->mPageMap->SaveCurrentIDNAndStageAndDifficulty(self->mDungeonIDN, self->mStageIDX,
                                                          self->mDifficulty);
    DungeonStageReady::OnStageReady(self->mBattleMode, self->mDungeonIDN, self->mStageIDX,
                                    self->mDifficulty, item, {self->mBattleMode});
  };
  ready.recheck = [self] {
    if (self) self->CheckDailyPlayCountAndSweep();
  };
  ready.OnReadyClicked();
}

// Built anew for each tap so that it carries the latest mCount. Once the sweep is done the count
// is taken again, since a sweep uses up plays.
DungeonStageSweep PWDM_DungeonStage::Sweep() {
  DungeonStageSweep sweep;
  sweep.mode = mBattleMode;
  sweep.count = mCount;
  engine::Ref<PWDM_DungeonStage> self(this);
  sweep.done = [self] {
    if (!self) return;
    self->CheckDailyPlayCountAndSweep();
    // The sweep's answer names the deck that swept.
    if (self->m_CardDeck)
      self->m_CardDeck->OnRefresh(SaveData::Instance().LastSelectedCardDeckIdx());
  };
  return sweep;
}

void PWDM_DungeonStage::OnSweep_1_Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Sweep().OnSweepOnce();
}

void PWDM_DungeonStage::OnSweep_2_Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Sweep().OnSweepMany();
}

void PWDM_DungeonStage::OnStoryClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ShowStory(!mIsShowStory);
}

void PWDM_DungeonStage::OnStoryClosedClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ShowStory(false);
}

// The button sprites and the panel are switched both ways, but the text is looked up just on
// opening, for the dungeon shown at that time. The scroll returns to its start after the new text
// is set, not before, so it works with the new content.
void PWDM_DungeonStage::ShowStory(bool show) {
  mIsShowStory = show;
  const int state = show ? 1 : 0;
  if (UISpriteMulti* sprite = m_StoryBtnSprite.get()) sprite->set_activeIndex(state);
  if (UISpriteMulti* icon = m_StoryBtnIconSprite.get()) icon->set_activeIndex(state);
  if (UIWidget* panel = m_StoryPanel.get()) panel->set_alpha(show ? 1.0f : 0.0f);
  if (!show) return;
  if (LocalizeText* text = m_StoryText.get()) {
    text->SetText(DungeonInfo::GetDungeonInfoOnlyKey(
        mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Description));
  }
  if (UIScrollView* scroll = m_StoryScroll.get()) scroll->ResetPosition();
}

void PWDM_DungeonStage::OnBGClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_D");
  if (mPageMap) mPageMap->BackToTheBGOnHeavenial();
}

void PWDM_DungeonStage::Update() {
  // Unscaled time keeps the check running when the game's time scale is changed or zero. The sum
  // restarts from zero: 0.98 + 0.05 triggers one check and the extra 0.03 is dropped, so a long
  // frame causes one check and not several.
  tmp_one_sec += engine::Time::unscaledDeltaTime();
  if (tmp_one_sec < 1.0f) return;
  tmp_one_sec = 0.0f;
  if (mCount.NeedsRecheck(TolvTime::REAL_TIME())) CheckDailyPlayCountAndSweep();
}
