/*
 * Shows the products of an item draw in one of two layouts and builds the template both come from.
 * OpenPopup packs the draw into a property record; Init fills the widgets and loads the effects
 * from it, and Begin starts the coroutine for the chosen layout. With several products the slots
 * drop in sealed, and UpdateSeal swaps the open-all button for the finish buttons once no seal is
 * left. Init has to run first, since mSingle and the effect ids it stores steer Begin, Close and
 * UnInit. Close halts the effects, while UnInit stops the tasks and releases what was loaded.
 */
#include "screens/gacha/POPUP_GachaShopItemResult.h"

#include <memory>
#include <string>

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/media/tween/FlitterMini.h"
#include "screens/gacha/GachaResultTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"

namespace {

bool HasFlag(eGachaShopFlag flags, eGachaShopFlag flag) {
  return HasAnyFlag(flags, flag);
}

}  // namespace

// Copies all arguments into the record, which outlives this call. A null goods pointer is allowed
// and leaves m_GachaGoods unset, so Init falls back to the default pack effect. If there is no
// PopupManager, the record is destroyed on return and nothing opens.
void POPUP_GachaShopItemResult::OpenPopup(const CS_GachaShopGoods* goods,
                                          const std::vector<CS_GachaProductReward>& products,
                                          const std::optional<CS_RewardApplyData>& apply,
                                          const std::optional<std::vector<CS_RewardData>>& bonus,
                                          float discount, eGachaShopFlag flags,
                                          delegatePopupCallback callback) {
  auto record = std::make_unique<GachaShopItemResultProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (goods != nullptr) record->m_GachaGoods = *goods;
  record->m_GachaProductList = products;
  record->m_RewardApplyData = apply;
  record->m_BonusShowList = bonus;
  record->m_ContinueDiscount = discount;
  record->m_GachaFlags = flags;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Tells how many pieces a drawn card was turned into, or 0 when the product stays as it is. The
// index test comes first, so the later tests never read past the list. For example, a card with
// CPMake 10 gives 10 if TurnedToPieces holds for it and 0 if not; a card id without CardInfo also
// gives 0.
int POPUP_GachaShopItemResult::PieceCount(const std::vector<CS_GachaProductReward>& products,
                                          size_t index,
                                          const std::optional<CS_RewardApplyData>& apply) {
  if (index >= products.size() || !IsCard(products[index]) ||
      !TurnedToPieces(products, index, apply))
    return 0;
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(products[index].reward_value);
  return card != nullptr ? card->CPMake : 0;
}

void POPUP_GachaShopItemResult::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The record can be read from here on, because the base Init above has just taken it over.
  // Without a record of the right type the widgets stay as the template made them.
  const GachaShopItemResultProperty* prop = Prop();
  if (prop == nullptr) return;
  const bool disableContinue = HasFlag(prop->m_GachaFlags, eGachaShopFlag::DisableContinue);
  m_PackageAllOpenButton->set_alpha(0.0f);
  // The button is switched on or off before Reposition, so the grid lays out the final set of
  // buttons.
  m_FinishContinueBtn->SetActive(!disableContinue);
  m_FinishButtonGrid->Reposition();
  m_FinishButtons->set_alpha(0.0f);
  // An empty list also counts as single: sizes 0 and 1 take the one-item layout, 2 and more the
  // grid. That is why front() below is guarded.
  mSingle = prop->m_GachaProductList.size() < 2;
  if (mSingle) {
    if (!prop->m_GachaProductList.empty()) {
      const CS_GachaProductReward& product = prop->m_GachaProductList.front();
      m_OneItemRewardListItem->Init(
          *this, product, PieceCount(prop->m_GachaProductList, 0, prop->m_RewardApplyData));
      m_ItemText->set_text(GlobalData::GetRewardText(&product, false));
    }
    // Starts invisible; the "Open" sequence played after Begin fades this group in.
    m_SingeGachaGroup->set_alpha(0.0f);
    m_PackageGachaGroup->set_alpha(0.0f);
    LoadEffect(SINGLE_GACHA_EFFECT_ID, m_FrontEffectPanel.get());
  } else {
    m_SingeGachaGroup->set_alpha(0.0f);
    m_PackageGachaGroup->set_alpha(1.0f);
    mItemRewardList.clear();
    std::vector<UIGachaShopItemReward*> slots;
    // Children without a reward component are passed over. The order of the child list decides
    // which product goes where: slot i shows product i.
    for (engine::Transform* child : m_PackageGrid->GetChildList()) {
      if (auto* slot = child->gameObject().GetComponent<UIGachaShopItemReward>())
        slots.push_back(slot);
    }
    // Limits the filled slots by both the slots present and the products drawn. If it gives 3,
    // slots 0 to 2 are filled and the others are switched off and kept out of mItemRewardList, so
    // later loops never meet them.
    const size_t shown = ShownSlots(kPopupName, slots.size(), prop->m_GachaProductList.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      UIGachaShopItemReward* slot = slots[i];
      if (i >= shown) {
        slot->gameObject().SetActive(false);
        continue;
      }
      slot->Init(*this, prop->m_GachaProductList[i],
                 PieceCount(prop->m_GachaProductList, i, prop->m_RewardApplyData));
      mItemRewardList.emplace_back(slot);
      engine::GameObject& animated =
          slot->m_Tween ? slot->m_Tween->gameObject() : slot->gameObject();
      // Scaled to nothing, so the slot can't be seen until its drop animation plays.
      animated.transform().set_localScale(engine::Vector3::zero);
    }
    // The chosen id is kept in a member because Begin, the opening task, Close and UnInit must all
    // name the same effect that is loaded here.
    mPackOpenEffect = prop->m_GachaGoods && !prop->m_GachaGoods->pack_open_effect.empty()
                          ? prop->m_GachaGoods->pack_open_effect
                          : PACKAGE_GACHA_EFFECT_ID;
    LoadEffect(mPackOpenEffect, m_BackGroundEffectPanel.get());
    LoadEffect(SLOT_CLICKED_EFFECT_ID, m_FrontEffectPanel.get());
    LoadEffect(GOOD_EQUIPMENT_EFFECT_ID, m_FrontEffectPanel.get());
    if (HasFlag(prop->m_GachaFlags, eGachaShopFlag::UseBackEffectNew)) {
      // A non-empty mBackEffectID records that the back effect was loaded; Begin tests it before
      // setting the render queue.
      mBackEffectID = GOOD_EQUIPMENT_BACK_EFFECT_ID;
      LoadEffect(GOOD_EQUIPMENT_BACK_EFFECT_ID, m_FrontEffectPanel.get());
    }
  }
  SoundPort::Get().Load("UI_ItemDrop");
  if (!disableContinue)
    SetupContinueDiscount("POPUP_GachaResult_ContinueDiscount", prop->m_ContinueDiscount);
}

void POPUP_GachaShopItemResult::Begin() {
  PopupBase::Begin();
  const GachaShopItemResultProperty* prop = Prop();
  if (prop == nullptr) return;
  SoundPort& fx = SoundPort::Get();
  // The effects take their render queue from the panel they belong to, so they are drawn at that
  // panel's place among the widgets.
  const int front = RenderQueueOf(m_FrontEffectPanel.get());
  if (mSingle) {
    fx.UpdateRenderQueue(SINGLE_GACHA_EFFECT_ID, front);
    // The single item is shown open from the start; there is no seal to click in this layout.
    if (!prop->m_GachaProductList.empty()) m_OneItemRewardListItem->SetSeal(false, true);
    StartTask(PlaySingleGachaBackGroundEffect());
    return;
  }
  fx.UpdateRenderQueue(mPackOpenEffect, RenderQueueOf(m_BackGroundEffectPanel.get()));
  fx.UpdateRenderQueue(SLOT_CLICKED_EFFECT_ID, front);
  fx.UpdateRenderQueue(GOOD_EQUIPMENT_EFFECT_ID, front);
  if (!mBackEffectID.empty()) fx.UpdateRenderQueue(mBackEffectID, front);
  StartTask(PlayPackageGachaBoxOpenEffect());
}

// Runs two things side by side: the fade of the form, whose end callback shows the buttons, and
// the effect, whose length this task waits out before it plays "Finish" and shows the bonus. The
// callback captures a Ref to the buttons and not the popup, and tests it before use.
engine::Task POPUP_GachaShopItemResult::PlaySingleGachaBackGroundEffect() {
  SoundPort& fx = SoundPort::Get();
  engine::Ref<UIWidget> finish = m_FinishButtons;
  // The form comes in with its "Open" sequence; the buttons show when it ends.
  if (!m_SingleGachaTween->Play("Open", [finish] {
        if (finish) finish->set_alpha(1.0f);
      })) {
    // Play returned false, so no callback will come. Both groups are shown directly, or the player
    // would face an invisible form that the back key can't close either.
    m_SingeGachaGroup->set_alpha(1.0f);
    m_FinishButtons->set_alpha(1.0f);
  }
  // The play call returns the length of "Act" in seconds, and that is the wait. A result of 1.5
  // starts "Finish" 1.5 seconds later.
  co_await engine::WaitSeconds{fx.PlayEffectEmitterStaticName(SINGLE_GACHA_EFFECT_ID, "Act")};
  fx.PlayEffectEmitterStaticName(SINGLE_GACHA_EFFECT_ID, "Finish");
  if (const GachaShopItemResultProperty* prop = Prop())
    ShowBonusRewards(prop->m_BonusShowList, prop->m_RewardApplyData);
}

// Walks mItemRewardList across several waits, so the list must not change while this task runs;
// UnInit stops the tasks before it clears the list.
engine::Task POPUP_GachaShopItemResult::PlayPackageGachaBoxOpenEffect() {
  SoundPort& fx = SoundPort::Get();
  co_await engine::WaitSeconds{fx.PlayEffectEmitterStaticName(mPackOpenEffect, "Act")};
  fx.PlayEffectEmitterStaticName(mPackOpenEffect, "Finish");
  // One after another: each slot drops in once the one before it has landed.
  for (const auto& slot : mItemRewardList) {
    if (!slot) continue;
    fx.PlayOneShot("UI_ItemDrop");
    // Clicks stay off until the last slot has landed, so no seal can be opened while slots are
    // still dropping.
    slot->SetSealClickEnable(false);
    FlitterMiniContainer* tween = slot->m_Tween.get();
    if (tween == nullptr) continue;
    if (std::shared_ptr<FlitterMiniAnim> appear = tween->GetAnim("GachaAppear10")) {
      if (std::shared_ptr<FlitterMini> move = appear->GetTweenByCustomID("MoveTo")) {
        // The sequence has the same name in all slots but each slot has its own grid cell, so the
        // MoveTo step is given this slot's current local position just before it plays.
        FlitterMini::AddArgument(move->TweenArguments(), "position",
                                 tween->transform().localPosition());
      }
    }
    auto landed = std::make_shared<bool>(false);
    // If the sequence can't start, the loop moves on. Waiting would never end, since nothing would
    // set the flag.
    if (!tween->Play("GachaAppear10", [landed] { *landed = true; })) continue;
    const bool* down = landed.get();  // no owner in the wait's condition (see FlyIn)
    // The raw pointer stays valid because this coroutine's own landed variable keeps the bool
    // alive during the wait.
    co_await engine::WaitUntil([down] { return *down; });
  }
  for (const auto& slot : mItemRewardList) {
    if (!slot) continue;
    slot->SetSealClickEnable(true);
    slot->PlaySealBackEffect();
  }
  FadeIn(*m_PackageAllOpenButton, 0.5f);
  co_await engine::NextFrame{};
}

// Brings the buttons in line with the seals. With one of three slots still sealed, the open-all
// button shows and the finish buttons are hidden; once the last is open they change places and the
// bonus rewards are shown. Since HandleBackKeyClicked reads the alpha of the finish buttons, this
// also decides when the back key works.
void POPUP_GachaShopItemResult::UpdateSeal() {
  if (gacha_result_parts::AnySealed(mItemRewardList)) {
    m_PackageAllOpenButton->set_alpha(1.0f);
    m_FinishButtons->set_alpha(0.0f);
    return;
  }
  m_PackageAllOpenButton->set_alpha(0.0f);
  m_FinishButtons->set_alpha(1.0f);
  if (const GachaShopItemResultProperty* prop = Prop())
    ShowBonusRewards(prop->m_BonusShowList, prop->m_RewardApplyData);
}

void POPUP_GachaShopItemResult::OnAllOpenClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  StartTask(AllOpenItem());
}

engine::Task POPUP_GachaShopItemResult::AllOpenItem() {
  // The slots are opened with a pause between them, and the buttons are refreshed after the whole
  // run has finished.
  co_await gacha_result_parts::OpenEach(mItemRewardList, ALL_OPEN_TIME_DEALAY);
  UpdateSeal();
}

void POPUP_GachaShopItemResult::OnContinueClicked() {
  const GachaShopItemResultProperty* prop = Prop();
  // Tests the flag again, although Init already hides the button, so a call by another route can't
  // continue a draw that forbids it.
  if (prop == nullptr || HasFlag(prop->m_GachaFlags, eGachaShopFlag::DisableContinue)) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The button id has to be in the record before Close, as it is how the callback can tell
  // continue from a plain close. The default close sound is turned off because the click sound has
  // just been played.
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

void POPUP_GachaShopItemResult::HandleBackKeyClicked() {
  // Ignores the back key until the finish buttons are visible, so the player can't leave in the
  // middle of the opening or with seals unopened.
  if (m_FinishButtons->alpha() > 0.0f) Close();
}

// Halts the effects of the layout in use before the base closes the popup. They are halted here
// but destroyed later, in UnInit.
void POPUP_GachaShopItemResult::Close() {
  SoundPort& fx = SoundPort::Get();
  if (mSingle) {
    fx.HaltEffect(SINGLE_GACHA_EFFECT_ID);
  } else {
    fx.HaltEffect(mPackOpenEffect);
    fx.HaltEffect(GOOD_EQUIPMENT_EFFECT_ID);
    fx.HaltEffect(GOOD_EQUIPMENT_BACK_EFFECT_ID);
  }
  PopupBase::Close();
}

void POPUP_GachaShopItemResult::UnInit() {
  PopupBase::UnInit();
  // The package opening task keeps its place in mItemRewardList while it waits, so it must be
  // stopped before the list is cleared below.
  StopAllTasks();
  m_OneItemRewardListItem->UnInit();
  for (const auto& slot : mItemRewardList) {
    if (slot) slot->UnInit();
  }
  mItemRewardList.clear();
  SoundPort& fx = SoundPort::Get();
  fx.Unload("UI_ItemDrop");
  // Covers the effects of both layouts, whichever was used. Init sets mPackOpenEffect just for
  // several products, so the empty test skips an id that was never chosen.
  for (const std::string& effect :
       {std::string(SINGLE_GACHA_EFFECT_ID), mPackOpenEffect, std::string(GOOD_EQUIPMENT_EFFECT_ID),
        std::string(GOOD_EQUIPMENT_BACK_EFFECT_ID), std::string(SLOT_CLICKED_EFFECT_ID)}) {
    if (!effect.empty()) fx.DestroyEffect(effect);
  }
}

// ---- the template

namespace {

using namespace gacha_result_parts;

// Builds one slot, used both for the grid and for the single item. The tween sits on the slot's
// own node, so the zero scale set by Init hides the whole slot. Without the sealed flag there is
// no seal node, and so no collider or button to click.
UIGachaShopItemReward& ItemSlot(const engine::TemplateNode& slot, bool sealed) {
  UIGachaShopItemReward& reward = slot.Add<UIGachaShopItemReward>();
  Widget<UIWidget>(slot, 180, 200, 4);
  FlitterMiniContainer& tween = slot.Add<FlitterMiniContainer>();
  tween.m_TweenAnimDataList = {AppearSequence()};
  reward.m_Tween = &tween;
  engine::TemplateNode row = Child(slot, "Reward");
  UIRewardListItem& item = row.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(row, 150, 150, 5);
  item.m_RewardParent = &Child(row, "Parent").object();
  engine::TemplateNode icon = Child(row, "Icon");
  Widget<UISprite>(icon, 130, 130, 6);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  template_parts::RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(row, "Value", {0, -90, 0}), 170, 30, 7);
  item.m_AddWidgetDepth = 5;
  reward.m_RewardListItem = &item;
  engine::TemplateNode piece = Child(slot, "PieceMark", {60, 80, 0});
  UISprite& mark = Widget<UISprite>(piece, 50, 30, 44);
  mark.set_spriteName("img_gachashop_piece_mark");
  reward.m_CardPieceChanged = &mark;
  if (sealed) {
    engine::TemplateNode seal = Child(slot, "Seal");
    Collider(Widget<UISprite>(seal, 160, 180, 40));
    reward.m_SealFrameIcon = &seal.Add<UIIcon>();
    // The handler is bound by its name as a string, so renaming OnSealClicked without changing
    // this text breaks the click and not the build.
    EventDelegate::Add(seal.Add<UIButton>().onClick, EventDelegate(&reward, "OnSealClicked"));
  }
  return reward;
}

void BuildItemResult(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GachaShopItemResult>(b, POPUP_GachaShopItemResult::kPopupName, 1440, 960);
  popup.m_CloseWhenFrameOutside = false;
  popup.m_BackGroundEffectPanel = &EffectPanel(frame, "BackEffect", 1);
  popup.m_FrontEffectPanel = &EffectPanel(frame, "FrontEffect", 20);
  engine::TemplateNode single = Child(frame, "Single");
  popup.m_SingeGachaGroup = &Widget<UIWidget>(single, 800, 600, 2);
  FlitterMiniContainer& open = single.Add<FlitterMiniContainer>();
  // This is the "Open" sequence that the single layout plays: a fade to alpha 1 in 0.3 seconds. It
  // ignores the time scale, so it also ends, and shows the buttons, while the game is slowed or
  // paused.
  FlitterMiniData fade;
  fade.registType = FlitterMiniData::eRegistType::FadeTo;
  fade.time = 0.3f;
  fade.ignoretimescale = true;
  fade.floatValue = 1.0f;
  open.m_TweenAnimDataList = {Sequence("Open", fade)};
  popup.m_SingleGachaTween = &open;
  popup.m_OneItemRewardListItem = &ItemSlot(Child(single, "Item", {0, 60, 0}), false);
  popup.m_ItemText = &Widget<UILabel>(Child(single, "ItemText", {0, -140, 0}), 700, 50, 8);
  engine::TemplateNode package = Child(frame, "Package");
  popup.m_PackageGachaGroup = &Widget<UIWidget>(package, 1300, 800, 2);
  engine::TemplateNode gridNode = Child(package, "Grid", {-480, 150, 0});
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.cellWidth = 240.0f;
  grid.cellHeight = 260.0f;
  grid.maxPerLine = 5;
  // Sorting goes by node name, so names must sort in draw order. "Slot_00" to "Slot_09" do; an
  // index of 10 would give "Slot_010", which comes before "Slot_02".
  grid.sorting = UIGrid::Sorting::Alphabetic;
  popup.m_PackageGrid = &grid;
  // The start positions repeat the grid's own layout of five cells per row, 240 by 260. Slot 7 is
  // in column 2 of row 1, at x 480 and y -260.
  for (int i = 0; i < kPackageSlots; ++i) {
    ItemSlot(
        Child(gridNode, "Slot_0" + std::to_string(i), {240.0f * (i % 5), -260.0f * (i / 5), 0}),
        true);
  }
  // Needed as an argument of ResultButtons; the popup itself doesn't keep this panel.
  engine::Ref<UIPanel> panel;
  ResultButtons(frame, popup, panel, popup.m_PackageAllOpenButton, popup.m_FinishButtons,
                popup.m_FinishButtonGrid, popup.m_FinishContinueBtn, "OnCloseClicked");
}

}  // namespace

// The path is made from the same kPopupName that OpenPopup writes into the record, so the opened
// name and the registered template stay in step.
void RegisterPOPUP_GachaShopItemResultTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GachaShopItemResult::kPopupName), BuildItemResult);
}
