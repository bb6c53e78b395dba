/*
 * Trades one of the player's points for gold at a chosen multiplier and plays a tree effect on
 * success. OpenPopup picks this popup or the gem store, PostInit copies the gold configuration
 * into mGoldCFG, and Begin renews it when its reset time has passed. UpdateCount draws from
 * mGoldCFG and mMultiply, and PurchaseGold prices the tapped offer from the same two. A purchase
 * passes through the point check and the server's answer to OnChargeAnswer and Jackpot, with input
 * locked from sending until Jackpot ends or the answer is a refusal. The builder at the end
 * creates the widgets used here.
 */
#include "screens/shop/POPUP_PurchaseGold.h"

#include <algorithm>
#include <limits>
#include <string>
#include "base/URLData.h"
#include "engine/ui/UITexture.h"

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Widens to 64 bits before multiplying, so 1,000,000 x 3,000 gives 3,000,000,000 instead of
// overflowing int32_t. A multiplier below 1 counts as 1.
int64_t Total(int32_t price, int32_t multiply) {
  return static_cast<int64_t>(price) * std::max(multiply, 1);
}

}  // namespace

bool POPUP_PurchaseGold::OpenPopup(delegatePopupCallback callback,
                                   const std::function<bool(delegatePopupCallback)>& gem_store) {
  const CS_PointChargeConfig* config =
      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
  if (config == nullptr) return false;
  // A maximum multiplier below 1 hands over to the gem store, but only when a price list exists.
  // The callback moves along with it, and an empty gem_store gives false.
  if (config->charge_multiply_max < 1 && config->charge_price_list)
    return gem_store && gem_store(std::move(callback));
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
  return true;
}

void POPUP_PurchaseGold::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const URLData::ImageURL background = URLData::GetUIImage(BACKGROUND_IMG_ID);
  // The picture is set up again only when the loader holds a different tag.
  if (m_Imageloader->ImageTag() != background.tag)
    m_Imageloader->Setup(background.tag, background.url, background.path);
  SoundPort::Get().Load(SOUND_USE_GOLD_TREE);
}

void POPUP_PurchaseGold::PostInit() {
  // The effect takes its render queue from m_EffectPanel, so that panel has to exist by now.
  SoundPort::Get().LoadEffectImmediate(TREE_EFFECT_ID, m_EffectPanel->BeginRenderQueue());
  PopupBase::PostInit();
  if (const CS_PointChargeConfig* config =
          PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold))
    mGoldCFG = *config;
  // A missing configuration or price list counts as 0 offers, which hides both roots. One offer
  // shows the single root, two or more the multi root.
  const size_t offers =
      mGoldCFG && mGoldCFG->charge_price_list ? mGoldCFG->charge_price_list->size() : 0;
  mMultiCharge = offers > 1;
  m_SingelRoot->gameObject().SetActive(offers == 1);
  m_MultiRoot->gameObject().SetActive(mMultiCharge);
}

void POPUP_PurchaseGold::Begin() {
  PopupBase::Begin();
  SoundPort& sound = SoundPort::Get();
  sound.PlayEffectEmitterStaticNameOn(TREE_EFFECT_ID, "Act", "Act", TreeEffectScaleSize,
                                      m_TreeIdleParent.get());
  sound.PlayEffectEmitterStaticNameOn(TREE_EFFECT_ID, "Idle", "Idle", TreeEffectScaleSize,
                                      m_TreeIdleParent.get());
  // Only a configuration flagged with a reset time is asked for again, and a reset time equal to
  // now already counts as passed. The labels then wait for the answer, since this branch returns
  // before the UpdateCount below.
  if (mGoldCFG && HasAnyFlag(mGoldCFG->charge_flags, ePointChargeFlag::HasResetTime) &&
      !(mGoldCFG->next_reset_time > TolvTime::REAL_TIME())) {
    C2G_PointChargeConfigGet request;
    request.point_type = ePOINT_TYPE::Gold;
    gacha_shell::LockInput();
    engine::Ref<POPUP_PurchaseGold> self(this);
    const bool sent =
        PlayerNetwork::SendAwaited<C2G_PointChargeConfigGet, G2C_PointChargeConfigGetAck>(
            request, [self](const G2C_PointChargeConfigGetAck&) {
              // Unlocking comes before the check of self, so input returns even if the popup is
              // gone when the answer arrives.
              gacha_shell::UnlockInput();
              if (!self) return;
              if (const CS_PointChargeConfig* config =
                      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold)) {
                self->mGoldCFG = *config;
              }
              self->UpdateCount();
            });
    // The lock was taken before sending, so a request that did not go out has to release it here.
    if (!sent) gacha_shell::UnlockInput();
    return;
  }
  UpdateCount();
}

// Redraws the offers and the multiplier label from mGoldCFG and mMultiply; called after either
// changes and again around a purchase.
void POPUP_PurchaseGold::UpdateCount() {
  if (mGoldCFG && mGoldCFG->charge_price_list) {
    const auto& prices = *mGoldCFG->charge_price_list;
    for (size_t i = 0; i < prices.size(); ++i) {
      if (mMultiCharge) {
        // m_MultiCharge has two places, so offers from index 2 on are not drawn.
        if (i < 2) SetupCharge(*m_MultiCharge[i], prices[i]);
      } else {
        SetupCharge(*m_SingleCharge, prices[i]);
      }
    }
  }
  m_MultiplyCount->set_text(KVL::Format("x{0}", mMultiply));
}

void POPUP_PurchaseGold::SetupCharge(GoldChargeObject& object,
                                     const CS_PointChargePriceData& price) {
  object.m_PriceIcon->SetupPointIcon(price.point_type);
  if (object.m_PriceIconBtn) object.m_PriceIconBtn->SetupPointIcon(price.point_type);
  const int64_t total = Total(price.price, mMultiply);
  object.m_NeedPrice->set_text(KVL::Format("{0:N0}", total));
  // Red means the player holds less than the total. Holding exactly the total stays white: 300
  // against 300 is enough.
  object.m_NeedPrice->ApplyColorPreset(
      PlayerData::Instance().GetPoint(price.point_type) < total ? "Red" : "White");
  object.m_GoldIcon->SetupPointIcon(ePOINT_TYPE::Gold);
  object.m_WillGetGold->set_text(KVL::Format("{0:N0}", Total(price.charge_count_per, mMultiply)));
  // Both rows are laid out last, because the new texts change their widths.
  object.m_PriceArrange->UpdateArrange(true);
  object.m_GoldArrange->UpdateArrange(true);
}

void POPUP_PurchaseGold::OnDecreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The multiplier never drops below 1.
  mMultiply = std::max(mMultiply - 1, 1);
  UpdateCount();
}

void POPUP_PurchaseGold::OnIncreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The ceiling is the configured maximum, or 1 without a configuration. With a maximum of 5, a
  // tap at 5 computes 6 and falls back to 5.
  const int32_t max = mGoldCFG ? std::max(mGoldCFG->charge_multiply_max, 1) : 1;
  mMultiply = std::min(mMultiply + 1, max);
  UpdateCount();
}

// Buys the offer at index, 0 or 1 from the two button handlers. An index outside the price list
// does nothing beyond the click sound.
void POPUP_PurchaseGold::PurchaseGold(size_t index) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mGoldCFG || !mGoldCFG->charge_price_list || index >= mGoldCFG->charge_price_list->size())
    return;
  const CS_PointChargePriceData& price = (*mGoldCFG->charge_price_list)[index];
  const int64_t total = Total(price.price, mMultiply);
  if (total > std::numeric_limits<int32_t>::max()) {
    // More than any purse holds: the check tells the player, nothing is sent.
    PlayerData::Instance().CheckEnoughPoint(price.point_type, std::numeric_limits<int32_t>::max(),
                                            nullptr, ePointMixDisableContents::GoldPurchase);
    return;
  }
  // Copied by value for the callback below, which may run after mMultiply or mGoldCFG has changed;
  // the player then pays for what was checked. The cast of total is in range thanks to the test
  // above.
  const ePOINT_TYPE point = price.point_type;
  const int32_t multiply = mMultiply;
  const int32_t priceIndex = static_cast<int32_t>(index);
  engine::Ref<POPUP_PurchaseGold> self(this);
  PlayerData::Instance().CheckEnoughPoint(
      point, static_cast<int32_t>(total),
      [self, point, multiply, priceIndex](int answer) {
        // Anything but 1 ends the purchase; no lock has been taken yet, so none needs releasing.
        if (answer != 1) return;
        C2G_GoldChargeByGem request;
        request.price_type = point;
        request.multiply = multiply;
        // The offer bought: the server prices offer 1 by its own index.
        request.price_idx = priceIndex;
        request.use_membership = false;
        gacha_shell::LockInput();
        const bool sent = PlayerNetwork::SendAwaited<C2G_GoldChargeByGem, G2C_GoldChargeByGemAck>(
            request, [self](const G2C_GoldChargeByGemAck& ack) {
              // With the popup alive, OnChargeAnswer takes over the duty to unlock; without it,
              // the lock is released right here.
              if (self) {
                self->OnChargeAnswer(ack);
              } else {
                gacha_shell::UnlockInput();
              }
            });
        if (!sent) gacha_shell::UnlockInput();
      },
      ePointMixDisableContents::GoldPurchase);
}

void POPUP_PurchaseGold::OnChargeAnswer(const G2C_GoldChargeByGemAck& ack) {
  if (ack.error_code != eCommonError::None) {
    // Refused (the network layer showed why): nothing was bought.
    gacha_shell::UnlockInput();
    return;
  }
  SoundPort::Get().PlayOneShot(SOUND_USE_GOLD_TREE);
  SetHasInteraction();
  // Jackpot keeps the input lock and releases it when the effect has ended.
  StartTask(Jackpot(ack));
  UpdateCount();
}

// Takes the answer by value because the coroutine outlives the callback whose reference it came
// from.
engine::Task POPUP_PurchaseGold::Jackpot(G2C_GoldChargeByGemAck ack) {
  SoundPort& sound = SoundPort::Get();
  sound.HaltEffectEmitter(TREE_EFFECT_ID, "Idle");
  // The jackpot's multiplier selects the emitter: 3 plays "Act_3".
  const std::string act = KVL::Format("{0}_{1}", "Act", ack.jackpot_multiply);
  const float seconds = sound.PlayEffectEmitterStaticNameOn(
      TREE_EFFECT_ID, act, act, TreeEffectScaleSize, m_TreeActParent.get());
  // A length of 0 or less skips the wait and goes straight on to the result.
  if (seconds > 0.0f) co_await engine::WaitRealtime{seconds};
  sound.PlayEffectEmitterStaticNameOn(TREE_EFFECT_ID, "Idle", "Idle", TreeEffectScaleSize,
                                      m_TreeIdleParent.get());
  const std::string amount = KVL::Format("{0:N0}", ack.get_gold);
  // A jackpot above 1 with its own text uses that text as the end of the toast's key; otherwise
  // the plain gold message is shown.
  if (ack.jackpot_multiply > 1 && ack.jackpot_text) {
    gacha_shell::Toast("POPUP_PurchaseGold_" + *ack.jackpot_text, amount);
  } else {
    gacha_shell::Toast("POPUP_PurchaseGold_ChargeGoldAlarm", amount);
  }
  PlayerData& player = PlayerData::Instance();
  // The player's data changes only after the effect, so the new gold does not show before the tree
  // has played. The gold total from the answer is written after the reward.
  if (ack.apply_reward_data) player.ApplyReward(*ack.apply_reward_data);
  player.UpdatePoint(ePOINT_TYPE::Gold, ack.update_gold);
  gacha_shell::UnlockInput();
  // Recolours the prices against the balances after the purchase.
  UpdateCount();
}

// Gives back what Init took, the picture and the sound set, before the base class tears down.
void POPUP_PurchaseGold::UnInit() {
  m_Imageloader->UnSet();
  SoundPort::Get().Unload(SOUND_USE_GOLD_TREE);
  PopupBase::UnInit();
}

void POPUP_PurchaseGold::Close() {
  // Stops the whole tree effect, whichever emitter is playing.
  SoundPort::Get().HaltEffect(TREE_EFFECT_ID);
  PopupBase::Close();
}

// ---- the template

namespace {

using namespace template_parts;

// Builds one offer button and hands its parts to a GoldChargeObject. The method string must match
// a name listed in ENGINE_METHODS, including its spelling.
GoldChargeObject& BuildGoldCharge(const engine::TemplateNode& parent, const char* name,
                                  const engine::Vector3& at, engine::Component& popup,
                                  const char* method) {
  const ChargeButtonParts parts =
      BuildChargeButton(parent, name, at, popup, method, "GoldIcon", "WillGetGold");
  GoldChargeObject& charge = parts.button->AddComponent<GoldChargeObject>();
  charge.m_PriceIcon = parts.priceIcon;
  charge.m_PriceIconBtn = parts.priceIconBtn;
  charge.m_PriceArrange = parts.priceArrange;
  charge.m_NeedPrice = parts.price;
  charge.m_GoldIcon = parts.amountIcon;
  charge.m_GoldArrange = parts.amountArrange;
  charge.m_WillGetGold = parts.amount;
  // Gold offers carry no count of charges today.
  parts.plusCount->gameObject().SetActive(false);
  return charge;
}

// The single and multi roots share one position, since PostInit shows at most one of them. The
// references filled here are the ones ENGINE_REFS lists in the class.
void BuildGold(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_PurchaseGold>(b, POPUP_PurchaseGold::kPopupName, 760, 620);
  engine::TemplateNode background = Child(frame, "Background");
  Widget<UITexture>(background, 740, 600, 2);
  popup.m_Imageloader = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode effect = Child(frame, "Effect");
  UIPanel& effectPanel = effect.Add<UIPanel>();
  effectPanel.set_depth(5);
  popup.m_EffectPanel = &effectPanel;
  popup.m_TreeIdleParent = &Child(effect, "TreeIdle", {0, 160, 0}).object();
  popup.m_TreeActParent = &Child(effect, "TreeAct", {0, 160, 0}).object();
  engine::TemplateNode single = Child(frame, "Single", {0, -60, 0});
  popup.m_SingelRoot = &Widget<UIWidget>(single, 600, 200, 3);
  popup.m_SingleCharge = &BuildGoldCharge(single, "Btn_Charge", {}, popup, "OnClikedPurchaseGold");
  engine::TemplateNode multi = Child(frame, "Multi", {0, -60, 0});
  popup.m_MultiRoot = &Widget<UIWidget>(multi, 600, 200, 3);
  popup.m_MultiCharge[0] =
      &BuildGoldCharge(multi, "Btn_Charge_0", {-150, 0, 0}, popup, "OnClikedPurchaseGold");
  popup.m_MultiCharge[1] =
      &BuildGoldCharge(multi, "Btn_Charge_1", {150, 0, 0}, popup, "OnClikedPurchaseGold2");
  ClickButton(frame, "Btn_Decrease", {-120, 100, 0}, 60, 60, 4, popup, "OnDecreaseClicked");
  ClickButton(frame, "Btn_Increase", {120, 100, 0}, 60, 60, 4, popup, "OnIncreaseClicked");
  popup.m_MultiplyCount = &Widget<UILabel>(Child(frame, "Multiply", {0, 100, 0}), 120, 40, 4);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {340, 280, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Registers under the same kPopupName that OpenPopup puts in its record, so the two must stay
// equal.
void RegisterPOPUP_PurchaseGoldTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_PurchaseGold::kPopupName),
                                     BuildGold);
}
