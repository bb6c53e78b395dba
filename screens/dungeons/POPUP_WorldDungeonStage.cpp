/*
 * Lets the player choose a stage of one world dungeon and then start or sweep it. OpenPopup packs
 * its arguments into a record, Init reads that record, picks the first stage and clones one button
 * per stage, and ShowStage fills in all that depends on the choice. Clicks, finished sweeps,
 * rechecks and the one-second timer in Update lead back to ShowStage, which also refreshes the
 * count and SP cost that the ready and sweep handlers pass on. The builder at the end assembles
 * the template, which has to be registered under the popup's name.
 */
#include "screens/dungeons/POPUP_WorldDungeonStage.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/SaveData.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "screens/dungeons/PWDM_DungeonStage.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UI_Equip.h"

namespace {

// Tells whether at least one place of the deck is filled; places without a card hold 0 or less. A
// deck of {0, 0, 103} counts, while {0, 0, 0} or an empty list does not.
bool DeckHasCard(uint8_t deck) {
  for (int32_t idn : PlayerCardData::Instance().GetDeckCardList(deck)) {
    if (idn > 0) return true;
  }
  return false;
}

}  // namespace

// Runs again for each button on every ShowStage, so it sets both states in full and leaves nothing
// over from the last selection.
void UIWorldDungeonStageButton::Setup(POPUP_WorldDungeonStage& popup, uint8_t stage, bool enabled,
                                      bool selected) {
  mPopup = &popup;
  mStage = stage;
  mEnabled = enabled;
  m_Label->set_text(std::to_string(stage));
  m_Sprite->set_alpha(enabled ? 1.0f : 0.5f);
  // The colour carries its own alpha, so the alpha set just above is read back into it; a plain 1
  // here would undo the greying of a closed stage.
  m_Sprite->set_color(selected ? engine::Color(1.0f, 0.9f, 0.5f, m_Sprite->alpha())
                               : engine::Color(1, 1, 1, m_Sprite->alpha()));
}

void UIWorldDungeonStageButton::OnClicked() {
  if (!mPopup) return;
  // A closed stage plays its own sound and tells why; an open one leaves the sound to
  // OnStageClicked, so a click sounds once.
  if (!mEnabled) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    PlayerDungeonData::ShowAlarmToNeedClearPrevStage();
    return;
  }
  mPopup->OnStageClicked(mStage);
}

void POPUP_WorldDungeonStage::OpenPopup(int32_t dungeon_idn,
                                        std::optional<CS_WorldDungeonStageData> stage_data,
                                        bool is_new_open, eDUNGEON_DIFFICULTY difficulty,
                                        delegatePopupCallback callback, float block_alpha) {
  auto record = std::make_unique<PopupWorldDungeonStageProperty>();
  record->m_PopupName = kPopupName;
  record->m_DungeonIDN = dungeon_idn;
  record->m_StageData = std::move(stage_data);
  record->m_IsNewOpen = is_new_open;
  record->m_Difficulty = difficulty;
  record->m_Callback = std::move(callback);
  record->m_PopupBlockAlpha = block_alpha;
  // Without a popup manager the record is dropped at the end of this function and the callback
  // does not run.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_WorldDungeonStage::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The base takes over the property, so the record is read back through PropertyAs from here on;
  // the moved-from parameter is empty.
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupWorldDungeonStageProperty>();
  if (record == nullptr) return;
  mDungeonIDN = record->m_DungeonIDN;
  mDifficulty = record->m_Difficulty;
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  const DungeonInfo* info = DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
  // An unknown dungeon counts as having no stages: no buttons are made and the stage stays at 1.
  const int last = info != nullptr ? info->GetLastStage() : 0;
  m_Title->set_text(
      DungeonInfo::GetDungeonInfo(mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Name));
  // The stage asked for, else the highest open one (the next to play).
  mStageIDX = 1;
  // The loop runs to the end without a break, so the last open stage wins: with 1 to 4 of 10 open
  // it ends at 4, and with none open it keeps 1.
  for (int stage = 1; stage <= last; ++stage) {
    if (model.IsEnableEnterDungeon(mDungeonIDN, static_cast<uint8_t>(stage), mDifficulty)) {
      mStageIDX = static_cast<uint8_t>(stage);
    }
  }
  // A requested stage outside the dungeon is ignored, such as 12 of 10. One inside it is taken
  // even when it is not open yet.
  if (record->m_StageData && record->m_StageData->stage_idx >= 1 &&
      record->m_StageData->stage_idx <= last) {
    mStageIDX = record->m_StageData->stage_idx;
  }
  // The template stays in the grid as the pattern and is hidden; its copies start out hidden too,
  // hence the SetActive(true) on each.
  m_StageTemplate->gameObject().SetActive(false);
  for (int stage = 1; stage <= last; ++stage) {
    engine::GameObject& copy =
        engine::Instantiate(m_StageTemplate->gameObject(), &m_StageGrid->transform());
    copy.set_name("Stage_" + std::to_string(stage));
    copy.SetActive(true);
    // Buttons are appended in stage order, so index i belongs to stage i + 1; ShowStage relies on
    // this.
    mStageButtons.emplace_back(copy.GetComponent<UIWorldDungeonStageButton>());
  }
  m_StageGrid->Reposition();
  // Each drop slot holds an equipment icon from the widget pool, given back at UnInit.
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (const engine::Ref<PWDM_DungeonStageEquipItem>& slot : m_DropItems) {
      if (slot && slot->m_IconParent)
        prefabs->GetUI<UI_Equip>("UI_Equip", slot->m_IconParent.get());
      // Runs after the icon has been requested for the slot's parent. Without a PrefabManager
      // neither step happens.
      if (slot) slot->Init();
    }
  }
  ShowStage();
}

// Undoes Init. Clearing the list matters if the popup is initialised again: new buttons would
// otherwise be appended behind dead references and get the wrong stage numbers.
void POPUP_WorldDungeonStage::UnInit() {
  for (const engine::Ref<PWDM_DungeonStageEquipItem>& slot : m_DropItems) {
    if (slot) slot->UnInit();
  }
  for (auto& button : mStageButtons) {
    if (button) engine::Destroy(&button->gameObject());
  }
  mStageButtons.clear();
  PopupBase::UnInit();
}

// Takes the stage as given; the check that it is open lies in the button.
void POPUP_WorldDungeonStage::OnStageClicked(uint8_t stage) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mStageIDX = stage;
  ShowStage();
}

// Recomputes the whole view from mStageIDX, so it can be called at any time after Init to pick up
// changed player data.
void POPUP_WorldDungeonStage::ShowStage() {
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  for (size_t i = 0; i < mStageButtons.size(); ++i) {
    if (!mStageButtons[i]) continue;
    const auto stage = static_cast<uint8_t>(i + 1);
    mStageButtons[i]->Setup(*this, stage,
                            model.IsEnableEnterDungeon(mDungeonIDN, stage, mDifficulty),
                            stage == mStageIDX);
  }
  // Reads like "Name 3-7" for stage 7 of dungeon 3. The cast makes the stage a number, as uint8_t
  // is a character type.
  m_StageTitle->set_text(
      KVL::Format("{0} {1}-{2}",
                  DungeonInfo::GetDungeonInfo(mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Name),
                  mDungeonIDN, static_cast<int>(mStageIDX)));
  // When the stage has no data, the cost handed to the ready check stays at the largest int32
  // while the label shows -0.
  mUseSP = INT32_MAX;
  int32_t shownSP = 0;
  if (const auto row = DungeonInfoManager::Instance().GetStageInfo(mDungeonIDN, mStageIDX)) {
    shownSP = model.GetUseSP(*row, mDifficulty);
    if (const DungeonInfo* info = DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIDN)) {
      if (const DungeonStageInfo* stage = info->GetStageInfo(mStageIDX)) {
        mUseSP = stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, mDifficulty);
      }
    }
  }
  m_CostSPCountText->set_text(KVL::Format("-{0}", shownSP));
  const std::vector<DungeonDropEquipInfo> drops = PWDM_DungeonStage::DropEquipments(
      DungeonDropInfoManager::Instance().GetStageInfo(mDungeonIDN, mStageIDX), mDifficulty,
      [](std::string_view id) { return EquipmentInfoManager::Instance().GetGrade(id); });
  // Slots past the end of the list get an empty ID, which clears them: with two drops the third
  // and fourth slot are empty. Drops beyond the slots are not shown.
  for (size_t i = 0; i < m_DropItems.size(); ++i) {
    if (m_DropItems[i])
      m_DropItems[i]->Setup(i < drops.size() ? std::string_view(drops[i].EquipID)
                                             : std::string_view());
  }
  mCount = DungeonStageCount::Check(ePORTAL_CONTENS::WorldDungeon, mDungeonIDN, mStageIDX,
                                    mDifficulty, TolvTime::REAL_TIME());
  m_Buttons.Show(mCount);
}

void POPUP_WorldDungeonStage::OnReadyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  DungeonStageReady ready;
  ready.mode = eBattleMode::WorldDungeon;
  ready.count = mCount;
  ready.useSP = mUseSP;
  ready.deckHasCard = DeckHasCard(SaveData::Instance().LastSelectedCardDeckIdx());
  // The callbacks may run after the popup is gone, so they hold a Ref that they test first, not a
  // bare this.
  engine::Ref<POPUP_WorldDungeonStage> self(this);
  ready.go = [self](std::optional<CS_RewardData> item) {
    if (!self) return;
    // Copied out before the close, since the popup's members should not be relied on once it is
    // closing.
    const int32_t dungeon = self->mDungeonIDN;
    const uint8_t stage = self->mStageIDX;
    const eDUNGEON_DIFFICULTY difficulty = self->mDifficulty;
    self->CloseDontCallback();
    DungeonStageReady::OnStageReady(eBattleMode::WorldDungeon, dungeon, stage, difficulty, item,
                                    {});
  };
  ready.recheck = [self] {
    if (self) self->ShowStage();
  };
  ready.OnReadyClicked();
}

// Built anew for each click, so it carries the count from the latest ShowStage.
DungeonStageSweep POPUP_WorldDungeonStage::Sweep() {
  DungeonStageSweep sweep;
  sweep.mode = eBattleMode::WorldDungeon;
  sweep.count = mCount;
  engine::Ref<POPUP_WorldDungeonStage> self(this);
  sweep.done = [self] {
    if (self) self->ShowStage();
  };
  return sweep;
}

void POPUP_WorldDungeonStage::OnSweep_1_Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Sweep().OnSweepOnce();
}

void POPUP_WorldDungeonStage::OnSweep_2_Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Sweep().OnSweepMany();
}

// Uses unscaled time, so the check goes on while game time is slowed or stopped. The view is
// rebuilt just when the count says it is out of date.
void POPUP_WorldDungeonStage::Update() {
  mOneSecond += engine::Time::unscaledDeltaTime();
  if (mOneSecond < 1.0f) return;
  mOneSecond = 0.0f;
  if (mCount.NeedsRecheck(TolvTime::REAL_TIME())) ShowStage();
}

namespace {

using namespace template_parts;

void BuildWorldDungeonStage(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_WorldDungeonStage>(b, POPUP_WorldDungeonStage::kPopupName, 900, 640);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 270, 0}), 600, 40, 3);
  engine::TemplateNode grid = Child(frame, "Stages", {-300, 150, 0});
  UIGrid& stages = grid.Add<UIGrid>();
  stages.cellWidth = 110.0f;
  popup.m_StageGrid = &stages;
  engine::TemplateNode stage = Child(grid, "StageTemplate");
  UISprite& sprite = Widget<UISprite>(stage, 100, 80, 4);
  Collider(sprite);
  UIWorldDungeonStageButton& button = stage.Add<UIWorldDungeonStageButton>();
  button.m_Sprite = &sprite;
  button.m_Label = &Widget<UILabel>(Child(stage, "Label"), 90, 40, 5);
  // The handler is bound by name, so the string has to match a method listed in the class's
  // ENGINE_METHODS.
  EventDelegate::Add(stage.Add<UIButton>().onClick, EventDelegate(&button, "OnClicked"));
  popup.m_StageTemplate = &button;
  popup.m_StageTitle = &Widget<UILabel>(Child(frame, "StageTitle", {0, 40, 0}), 600, 40, 3);
  popup.m_CostSPCountText = &Widget<UILabel>(Child(frame, "CostSP", {0, -20, 0}), 200, 36, 3);
  engine::TemplateNode drops = Child(frame, "Drops", {-180, -90, 0});
  // The slots sit at 0, 120, 240 and 360 from a parent at -180, so the row runs from -180 to 180
  // and is centred in the frame.
  for (int k = 0; k < 4; ++k) {
    engine::TemplateNode slot =
        Child(drops, "Drop_" + std::to_string(k + 1), {120.0f * static_cast<float>(k), 0, 0});
    PWDM_DungeonStageEquipItem& item = slot.Add<PWDM_DungeonStageEquipItem>();
    item.m_IconParent = &Child(slot, "Icon").object();
    popup.m_DropItems.emplace_back(&item);
  }
  BuildDungeonStageButtons(frame, popup, popup.m_Buttons);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {410, 280, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_WorldDungeonStageTemplate() {
  // The same constant names the template and the record in OpenPopup, which keeps the two in step.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_WorldDungeonStage::kPopupName), BuildWorldDungeonStage);
}
