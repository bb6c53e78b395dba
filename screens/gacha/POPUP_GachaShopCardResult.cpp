/*
 * Shows the cards of a finished draw, as one large card or as a grid of sealed slots. OpenPopup
 * copies the draw into a property record; Init reads it back, picks one of the two layouts, loads
 * the effects and keeps the buttons out of sight. Begin then puts the effects into the right
 * render queue and starts the task that plays the reveal. In the grid, UpdateSeal decides after an
 * opening whether the finish buttons and the bonus may appear. Close halts the effects and UnInit
 * stops the tasks, then gives back what Init loaded, so a new effect needs its place in each of
 * these steps.
 */
#include "screens/gacha/POPUP_GachaShopCardResult.h"

#include <memory>
#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/media/tween/FlitterMini.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/gacha/GachaResultTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

bool HasFlag(eGachaShopFlag flags, eGachaShopFlag flag) {
  return HasAnyFlag(flags, flag);
}

}  // namespace

// Everything is copied into the record, so the caller's data need not outlive the call. Null goods
// leave m_GachaGoods empty, and the grid then falls back to the standard pack effect. Without a
// PopupManager the record is dropped on return and this method never runs the callback.
void POPUP_GachaShopCardResult::OpenPopup(const CS_GachaShopGoods* goods,
                                          const std::vector<CS_GachaProductReward>& products,
                                          const std::optional<CS_RewardApplyData>& apply,
                                          const std::optional<std::vector<CS_RewardData>>& bonus,
                                          float discount, eGachaShopFlag flags,
                                          delegatePopupCallback callback) {
  auto record = std::make_unique<GachaShopCardResultProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (goods != nullptr) record->m_GachaGoods = *goods;
  record->m_GachaProductList = products;
  record->m_RewardApplyData = apply;
  record->m_BonusShowList = bonus;
  record->m_ContinueDiscount = discount;
  record->m_RewardOnly = false;
  record->m_GachaFlags = flags;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Builds the whole view but starts nothing; Begin does that. With no property of the right type it
// stops right after the base Init.
void POPUP_GachaShopCardResult::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const GachaShopCardResultProperty* prop = Prop();
  if (prop == nullptr) return;
  // Cleared here because UnInit can stop AllOpenItem halfway, before that task resets the flag
  // itself.
  _all_open_item_processing = false;
  SoundPort::Get().Load("UI_CardTurnOver");
  const bool disableContinue = HasFlag(prop->m_GachaFlags, eGachaShopFlag::DisableContinue);
  // The button is switched before the grid is laid out again, so that the grid arranges the
  // buttons that are really left.
  m_FinishContinueBtn->SetActive(!disableContinue);
  m_FinishButtonGrid->Reposition();
  // Zero products count as single too: sizes 0 and 1 take the single layout, 2 and more the grid.
  mSingle = prop->m_GachaProductList.size() < 2;
  if (mSingle) {
    SetupSingle(*prop);
  } else {
    SetupPackage(*prop);
  }
  if (!disableContinue)
    SetupContinueDiscount("POPUP_GachaShopResult_ContinueDiscount", prop->m_ContinueDiscount);
  // This alpha covers all the buttons until the reveal task raises it to 1. HandleBackKeyClicked
  // reads it as well, so the back key does nothing before that.
  m_ButtonsPanel->set_alpha(0.0f);
}

// Prepares the one-card view: picks the parent, the effect and the subtitle by whether the card
// turned into pieces, then creates the card. Both mileage frames start hidden, and
// PlaySingleGachaEffect shows the fitting one later.
void POPUP_GachaShopCardResult::SetupSingle(const GachaShopCardResultProperty& prop) {
  m_SingleGacha->set_alpha(1.0f);
  m_PackageGacha->set_alpha(0.0f);
  m_BigCardMileageFrame->set_alpha(0.0f);
  m_SmallCardMileageFrame->set_alpha(0.0f);
  m_PackageAllOpenButton->set_alpha(0.0f);
  // Set visible at once, since there is no seal to wait for; the panel's zero alpha from Init
  // still hides them during the effect.
  m_FinishButtons->set_alpha(1.0f);
  if (prop.m_GachaProductList.empty()) return;  // nothing drawn: nothing to reveal
  const CS_GachaProductReward& product = prop.m_GachaProductList.front();
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(product.reward_value);
  engine::GameObject* parent = m_BigCardParent.get();
  // A draw without apply data is asked through a default-constructed one, so the check needs no
  // branch of its own.
  if (prop.m_RewardApplyData.value_or(CS_RewardApplyData{}).IsCardToPiece(product.reward_value)) {
    parent = m_SmallCardParent.get();
    mSingleBackGroundEffectID = SINGLE_CARD_TO_PIECE_EFFECT_ID;
    // The subtitle names the number of pieces, taken from the card's CPMake, or 0 when the card
    // table does not know the id.
    m_SubTitleText->SetText("POPUP_GachaShopResult_CardAlreadyHave",
                            std::vector<LocalizeText::Param>{card != nullptr ? card->CPMake : 0});
  } else {
    mIsSingleCardIsBig = true;
    // A special effect value is appended to the effect id: 2 gives "UI_CardMake2", while 0 keeps
    // plain "UI_CardMake". An effect must exist under each id that can come out of this.
    mSingleBackGroundEffectID = SINGLE_CARD_EFFECT_ID;
    if (product.special_effect_value != 0)
      mSingleBackGroundEffectID += std::to_string(product.special_effect_value);
    m_SubTitleText->UpdateText("");
  }
  // Has to come after the branch above, because mIsSingleCardIsBig picks the label. The text is
  // filled now though its frame is still hidden.
  if (product.mileage_reward) {
    UILabel& text = mIsSingleCardIsBig ? *m_BigCardMileageText : *m_SmallCardMileageText;
    text.set_text(GlobalData::GetLocalizeText("POPUP_GachaShopResult_GainMileage",
                                              product.mileage_reward->reward_count));
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mCardLarge = prefabs->GetUI<UI_CardLarge>("UI_CardLarge", parent);
    if (mCardLarge) {
      mCardLarge->AddWidgetsDepth(30, 50);
      mCardLarge->Setup(card, 1, 0, 0, false);
      // The click handler holds a ref and tests it, so a click that arrives after the popup is
      // gone is ignored.
      engine::Ref<POPUP_GachaShopCardResult> self(this);
      mCardLarge->ClickEnable(true, [self](UIBase& widget) {
        if (self) self->OnGachaCardClicked(widget);
      });
    }
  }
  LoadEffect(mSingleBackGroundEffectID, m_FrontEffectPanel.get());
}

// Fills the grid slots with the products in order and loads the effects of the pack, the good
// cards and the turning card. Slots without a product are switched off and stay out of
// mCardRewardList, which is the list that the fly-in, the open-all button and the seal check go
// by.
void POPUP_GachaShopCardResult::SetupPackage(const GachaShopCardResultProperty& prop) {
  mCardRewardList.clear();
  const std::vector<engine::Transform*> slots = m_PackageGrid->GetChildList();
  // Bounds the index into m_GachaProductList below, so it must never exceed the number of
  // products.
  const size_t shown = ShownSlots(kPopupName, slots.size(), prop.m_GachaProductList.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    auto* slot = slots[i]->gameObject().GetComponent<UIGachaShopCardReward>();
    if (slot == nullptr) continue;
    if (i >= shown) {
      // A slot with no product stays out of sight and never counts as sealed.
      slot->gameObject().SetActive(false);
      continue;
    }
    // The slot gets the popup itself to report back to. Whether a card turned into pieces is asked
    // by its position in the draw, not by its id alone.
    slot->Init(*this, prop.m_GachaProductList[i],
               TurnedToPieces(prop.m_GachaProductList, i, prop.m_RewardApplyData));
    mCardRewardList.emplace_back(slot);
    // Zero scale keeps the slot invisible until FlyIn brings it in.
    slot->transform().set_localScale(engine::Vector3::zero);
  }
  m_SingleGacha->set_alpha(0.0f);
  m_PackageGacha->set_alpha(1.0f);
  m_PackageAllOpenButton->set_alpha(0.0f);
  m_FinishButtons->set_alpha(0.0f);
  if (!prop.m_RewardOnly) {
    // The pack effect named by the goods wins; with no goods or an empty name the standard one is
    // used. In reward-only mode this block is skipped and mPackOpenEffect is not set, which is why
    // Begin and Close test it for empty.
    mPackOpenEffect = prop.m_GachaGoods && !prop.m_GachaGoods->pack_open_effect.empty()
                          ? prop.m_GachaGoods->pack_open_effect
                          : PACKAGE_CARD_PACK_OPEN;
    LoadEffect(mPackOpenEffect, m_FrontEffectPanel.get());
  }
  // Slots read this through BackEffectID(). It is set after their Init has run, so a slot must not
  // fetch it there.
  mBackEffectID = PACKAGE_CARD_GOOD_EFFET_ID;
  LoadEffect(PACKAGE_CARD_GOOD_EFFET_ID, m_FrontEffectPanel.get());
  if (HasFlag(prop.m_GachaFlags, eGachaShopFlag::UseBackEffectNew)) {
    mBackEffectID = PACKAGE_CARD_GOOD_BACK_EFFET_ID;
    LoadEffect(PACKAGE_CARD_GOOD_BACK_EFFET_ID, m_FrontEffectPanel.get());
  }
  LoadEffect(TURN_CARD_EFFECT_ID, m_FrontEffectPanel.get());
}

// Moves each loaded effect to the render queue of the front panel before the reveal task plays it,
// so that it is drawn at that panel's layer.
void POPUP_GachaShopCardResult::Begin() {
  PopupBase::Begin();
  const GachaShopCardResultProperty* prop = Prop();
  if (prop == nullptr) return;
  SoundPort& fx = SoundPort::Get();
  const int queue = RenderQueueOf(m_FrontEffectPanel.get());
  if (mSingle) {
    fx.UpdateRenderQueue(mSingleBackGroundEffectID, queue);
    StartTask(PlaySingleGachaEffect());
    return;
  }
  if (!mPackOpenEffect.empty()) fx.UpdateRenderQueue(mPackOpenEffect, queue);
  fx.UpdateRenderQueue(PACKAGE_CARD_GOOD_EFFET_ID, queue);
  if (HasFlag(prop->m_GachaFlags, eGachaShopFlag::UseBackEffectNew))
    fx.UpdateRenderQueue(PACKAGE_CARD_GOOD_BACK_EFFET_ID, queue);
  fx.UpdateRenderQueue(TURN_CARD_EFFECT_ID, queue);
  StartTask(AppearPackageItem());
}

// Playing an emitter returns its length in seconds, and the task waits that long before the
// closing effect and the buttons. The bonus comes last, so it does not cover the card while it is
// being revealed.
engine::Task POPUP_GachaShopCardResult::PlaySingleGachaEffect() {
  SoundPort& fx = SoundPort::Get();
  co_await engine::WaitSeconds{fx.PlayEffectEmitterStaticName(mSingleBackGroundEffectID, "Act")};
  fx.PlayEffectEmitterStaticName(mSingleBackGroundEffectID, "Finish");
  m_ButtonsPanel->set_alpha(1.0f);
  const GachaShopCardResultProperty* prop = Prop();
  if (prop == nullptr) co_return;
  if (!prop->m_GachaProductList.empty() && prop->m_GachaProductList.front().mileage_reward) {
    (mIsSingleCardIsBig ? *m_BigCardMileageFrame : *m_SmallCardMileageFrame).set_alpha(1.0f);
  }
  ShowBonusRewards(prop->m_BonusShowList, prop->m_RewardApplyData);
}

// Plays the pack opening unless the record is reward-only, lets the slots fly in, and only then
// makes the seals clickable, so no card can be opened while it is still moving.
engine::Task POPUP_GachaShopCardResult::AppearPackageItem() {
  const GachaShopCardResultProperty* prop = Prop();
  if (prop == nullptr) co_return;
  if (!prop->m_RewardOnly)
    co_await engine::WaitSeconds{
        SoundPort::Get().PlayEffectEmitterStaticName(mPackOpenEffect, "Act")};
  co_await gacha_result_parts::FlyIn(mCardRewardList);
  for (const auto& slot : mCardRewardList) {
    if (!slot) continue;
    slot->SetSealClickEnable(true);
    slot->PlaySealBackEffect();
  }
  // The panel becomes visible, but of its two groups just the open-all button shows; the finish
  // buttons wait for UpdateSeal.
  m_ButtonsPanel->set_alpha(1.0f);
  FadeIn(*m_PackageAllOpenButton, 0.5f);
  co_await engine::NextFrame{};
}

// Looks at all slots afresh instead of counting openings. With three slots and two opened,
// AnySealed is still true and the open-all button stays; after the third the finish buttons
// replace it and the bonus is shown.
void POPUP_GachaShopCardResult::UpdateSeal() {
  const GachaShopCardResultProperty* prop = Prop();
  if (gacha_result_parts::AnySealed(mCardRewardList)) {
    m_PackageAllOpenButton->set_alpha(1.0f);
    m_FinishButtons->set_alpha(0.0f);
    return;
  }
  m_PackageAllOpenButton->set_alpha(0.0f);
  m_FinishButtons->set_alpha(1.0f);
  if (prop != nullptr) ShowBonusRewards(prop->m_BonusShowList, prop->m_RewardApplyData);
}

// The click sounds on every tap, but while the slots are being opened no second task is started.
void POPUP_GachaShopCardResult::OnAllOpenClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (_all_open_item_processing) return;
  StartTask(AllOpenItem());
}

// Opens the slots one after another with a pause between them. The flag drops after UpdateSeal, so
// the button stays locked until the view has switched over.
engine::Task POPUP_GachaShopCardResult::AllOpenItem() {
  _all_open_item_processing = true;
  co_await gacha_result_parts::OpenEach(mCardRewardList, ALL_OPEN_TIME_DEALAY);
  UpdateSeal();
  _all_open_item_processing = false;
}

// Offers the deck guide for the drawn cards, leaving out those that became pieces. When
// continuing, the next draw is started on exactly one of two ways: by the guide's callback if the
// guide opened, or else through button id 1, on which the opener repeats the draw. Setting both
// would draw twice.
void POPUP_GachaShopCardResult::OnCheckCardDeckGuide(bool is_continue) {
  GachaShopCardResultProperty* prop = PropertyAs<GachaShopCardResultProperty>();
  if (prop == nullptr) return;
  std::vector<CS_RewardData> cards;
  const CS_RewardApplyData apply = prop->m_RewardApplyData.value_or(CS_RewardApplyData{});
  for (const CS_GachaProductReward& product : prop->m_GachaProductList) {
    if (!apply.IsCardToPiece(product.reward_value)) cards.push_back(product);
  }
  const bool opened = PlayerCardData::Instance().CheckCardDeckGuide(cards, [is_continue](int) {
    if (is_continue) PlayerData::Instance().GachaPurchaseContinue();
  });
  if (is_continue && !opened) prop->SetCallbackBtnID(1);
}

// The flag is tested here again and not just through the hidden button. The usual closing sound is
// turned off because the click has already sounded. The guide check must run before Close, since
// it may write the button id that the closing popup reports.
void POPUP_GachaShopCardResult::OnContinueClicked() {
  const GachaShopCardResultProperty* prop = Prop();
  if (prop == nullptr || HasFlag(prop->m_GachaFlags, eGachaShopFlag::DisableContinue)) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  set_DefaultPlaySoundWhenClosed(false);
  OnCheckCardDeckGuide(true);
  Close();
}

// Passing false means that neither the guide's callback nor the button id leads to another draw.
void POPUP_GachaShopCardResult::OnPopupCloseClicked() {
  Close();
  OnCheckCardDeckGuide(false);
}

// Both alphas are needed: in the grid the panel is visible while seals remain, but the finish
// buttons are not, so the back key cannot skip unopened cards.
void POPUP_GachaShopCardResult::HandleBackKeyClicked() {
  if (m_ButtonsPanel->alpha() > 0.0f && m_FinishButtons->alpha() > 0.0f) Close();
}

void POPUP_GachaShopCardResult::OnGachaCardClicked(UIBase& widget) {
  auto* card = engine::AsComponent<UI_CardLarge>(&widget);
  if (card == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  POPUP_CardBookDetail::OpenPopup(card->CardIDN(), false, nullptr, nullptr);
}

// Halts the effects of the layout in use. The collection notification is switched on by hand here
// because AutoEnableCollectionNotificaiton returns false for this popup.
void POPUP_GachaShopCardResult::Close() {
  SoundPort& fx = SoundPort::Get();
  if (mSingle) {
    fx.HaltEffect(mSingleBackGroundEffectID);
  } else {
    if (!mPackOpenEffect.empty()) fx.HaltEffect(mPackOpenEffect);
    fx.HaltEffect(PACKAGE_CARD_GOOD_EFFET_ID);
    fx.HaltEffect(PACKAGE_CARD_GOOD_BACK_EFFET_ID);
  }
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledCollectionNotification(true);
  PopupBase::Close();
}

// The tasks are stopped before the slots are released, since AppearPackageItem and AllOpenItem
// walk the same list and would otherwise go on over it.
void POPUP_GachaShopCardResult::UnInit() {
  PopupBase::UnInit();
  StopAllTasks();
  for (const auto& slot : mCardRewardList) {
    if (slot) slot->UnInit();
  }
  mCardRewardList.clear();
  SoundPort& fx = SoundPort::Get();
  fx.Unload("UI_CardTurnOver");
  if (mCardLarge) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardLarge.get());
  }
  mCardLarge = nullptr;
  // Covers the effects of both layouts in one pass; ids that were never set are empty and skipped.
  for (const std::string& effect :
       {mSingleBackGroundEffectID, mPackOpenEffect, std::string(PACKAGE_CARD_GOOD_EFFET_ID),
        std::string(PACKAGE_CARD_GOOD_BACK_EFFET_ID), std::string(TURN_CARD_EFFECT_ID)}) {
    if (!effect.empty()) fx.DestroyEffect(effect);
  }
}

// ---- the template

namespace {

using namespace gacha_result_parts;

// Builds the widget tree and stores its nodes in the popup's refs. Init and the tasks use these
// refs without null tests, so each must be filled here.
void BuildCardResult(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GachaShopCardResult>(b, POPUP_GachaShopCardResult::kPopupName, 1440, 960);
  // A tap beside the frame must not close the popup, or it would cut the reveal short.
  popup.m_CloseWhenFrameOutside = false;
  popup.m_FrontEffectPanel = &EffectPanel(frame, "FrontEffect", 20);
  engine::TemplateNode single = Child(frame, "Single");
  popup.m_SingleGacha = &Widget<UIWidget>(single, 1200, 800, 2);
  popup.m_BigCardParent = &Child(single, "BigCard", {0, 40, 0}).object();
  popup.m_BigCardMileageFrame =
      &MileageFrame(single, "BigMileage", {0, -300, 0}, popup.m_BigCardMileageText);
  popup.m_SmallCardParent = &Child(single, "SmallCard", {0, 60, 0}).object();
  popup.m_SmallCardMileageFrame =
      &MileageFrame(single, "SmallMileage", {0, -220, 0}, popup.m_SmallCardMileageText);
  engine::TemplateNode subtitle = Child(single, "SubTitle", {0, -280, 0});
  Widget<UILabel>(subtitle, 900, 50, 40);
  popup.m_SubTitleText = &subtitle.Add<LocalizeText>();
  engine::TemplateNode package = Child(frame, "Package");
  popup.m_PackageGacha = &Widget<UIWidget>(package, 1300, 800, 2);
  // The shared grid calls this for its slots to add what this kind of card needs: a seal with a
  // collider and a button, bound to the slot's OnSealClicked by name, and a mileage frame.
  popup.m_PackageGrid = &CardSlotGrid<UIGachaShopCardReward>(
      package, [](const engine::TemplateNode& slot, UIGachaShopCardReward& reward) {
        engine::TemplateNode seal = Child(slot, "Seal");
        Collider(Widget<UISprite>(seal, 160, 230, 40));
        reward.m_SealFrameIcon = &seal.Add<UIIcon>();
        EventDelegate::Add(seal.Add<UIButton>().onClick, EventDelegate(&reward, "OnSealClicked"));
        reward.m_MileageFrame = &MileageFrame(slot, "Mileage", {0, -140, 0}, reward.m_MileageText);
      });
  // Fills the button refs of the popup and binds its close button by method name, so that closing
  // also runs the deck guide check.
  ResultButtons(frame, popup, popup.m_ButtonsPanel, popup.m_PackageAllOpenButton,
                popup.m_FinishButtons, popup.m_FinishButtonGrid, popup.m_FinishContinueBtn,
                "OnPopupCloseClicked");
}

}  // namespace

// Must run before the popup is first opened. The path is built from kPopupName, the same name that
// OpenPopup writes into the record.
void RegisterPOPUP_GachaShopCardResultTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GachaShopCardResult::kPopupName), BuildCardResult);
}
