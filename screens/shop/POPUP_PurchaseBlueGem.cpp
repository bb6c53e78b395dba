/*
 * Lets the player pick a number of gems and exchange them for blue gems. The multiplier is the
 * central state: a change to it is followed by Refresh, which recomputes the amount received, the
 * texts and the wizard's idle animation. The exchange button checks the balance and sends the
 * request under an input lock. The answer then starts a task that plays the act, applies the
 * result and returns to a multiplier of 1, or is applied at once when there is no model. The
 * model's events reach the task only through two flags that it polls. Begin and Update keep the
 * wizard's render queue in line with its panel.
 */
#include "screens/shop/POPUP_PurchaseBlueGem.h"

#include <limits>
#include "base/URLData.h"
#include "engine/ui/UITexture.h"

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/skeletal/AnimationState.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "screens/shop/POPUP_PurchaseSP.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Without a popup manager the request is dropped and the callback is never called.
void Queue(delegatePopupCallback callback) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = POPUP_PurchaseBlueGem::kPopupName;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
}

}  // namespace

// True means that the request was handed to the manager, not that the popup is already on screen.
bool POPUP_PurchaseBlueGem::OpenPopup(delegatePopupCallback callback) {
  if (PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::BlueGem) == nullptr) return false;
  Queue(std::move(callback));
  return PopupManager::Instance() != nullptr;
}

void POPUP_PurchaseBlueGem::OpenPopup() {
  Queue(nullptr);
}

// The result becomes the suffix of animation and effect names: 250 gives 3, hence Idle_red_3,
// Act_3 and Hit_3. Zero and negative counts fall into the first group.
int POPUP_PurchaseBlueGem::AnimationNumber(int32_t count) {
  if (count <= 9) return 1;
  if (count <= 99) return 2;
  if (count <= 999) return 3;
  return 4;
}

void POPUP_PurchaseBlueGem::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const URLData::ImageURL background = URLData::GetUIImage(BACKGROUND_IMG_ID);
  // A picture that is already set up under the same tag is not set up again.
  if (m_Imageloader->ImageTag() != background.tag)
    m_Imageloader->Setup(background.tag, background.url, background.path);
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (engine::GameObject* model = prefabs->GetSkelva(WIZARD_MODEL_ID)) {
      // Position and scale are set after parenting, so the model sits on the root at its normal
      // size whatever values it came with. If no model is found, the popup still works and the
      // exchange skips the animation.
      model->transform().SetParent(&m_SkelvaModelRoot->transform(), false);
      model->transform().set_localPosition(engine::Vector3::zero);
      model->transform().set_localScale(engine::Vector3::one);
      SetModel(model->GetComponentInChildren<engine::skeletal::SkeletonAnimation>(true));
    }
  }
  m_SourceIcon->SetupPointIcon(ePOINT_TYPE::Gem);
  m_TargetIcon->SetupPointIcon(ePOINT_TYPE::BlueGem);
}

void POPUP_PurchaseBlueGem::PostInit() {
  SoundPort::Get().LoadEffectImmediate(BLUEGEM_EFFECT_ID, m_EffectPanel->BeginRenderQueue());
  PopupBase::PostInit();
  // The configuration is copied, so the rate and price stay the same while the popup is open. The
  // OpenPopup without a callback does not check for one, so it may be absent here: the amount
  // received is then 0 and the exchange button does nothing.
  if (const CS_PointChargeConfig* config =
          PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::BlueGem))
    mBlueGemCFG = *config;
  mGemMultiply = 1;
  Refresh();
}

void POPUP_PurchaseBlueGem::Begin() {
  PopupBase::Begin();
  FollowSkelvaPanelQueue();
}

void POPUP_PurchaseBlueGem::Update() {
  FollowSkelvaPanelQueue();
}

void POPUP_PurchaseBlueGem::FollowSkelvaPanelQueue() {
  engine::Material* material = m_SkelvaRenderer ? m_SkelvaRenderer->sharedMaterial() : nullptr;
  if (material == nullptr) return;
  const int queue = m_SkelvaPanel->BeginRenderQueue() + 2;
  // Compares the material's own queue as well as the remembered one, so a material that was
  // replaced or changed elsewhere gets the right queue again. With a panel starting at 3000 the
  // wizard draws at 3002.
  if (queue == mLastSkelvaModelRenderQ && material->renderQueue() == queue) return;
  mLastSkelvaModelRenderQ = queue;
  material->set_renderQueue(queue);
}

void POPUP_PurchaseBlueGem::SetModel(engine::skeletal::SkeletonAnimation* animation) {
  m_SkelvaAnimation = animation;
  m_SkelvaRenderer =
      animation != nullptr
          ? animation->gameObject().GetComponentInChildren<engine::MeshRenderer>(true)
          : nullptr;
  // No real queue is -1, so the next FollowSkelvaPanelQueue writes the queue for the new model.
  mLastSkelvaModelRenderQ = -1;
  if (!m_SkelvaAnimation || m_SkelvaAnimation->state() == nullptr) return;
  engine::Ref<POPUP_PurchaseBlueGem> self(this);
  mEventSubscription = m_SkelvaAnimation->state()->EventFired.Subscribe(
      [self](engine::skeletal::TrackEntry&, const engine::skeletal::Event& event) {
        if (self && event.data != nullptr) self->OnModelEvent(event.data->name);
      });
}

void POPUP_PurchaseBlueGem::Refresh() {
  mGemAnimaionNumber = AnimationNumber(mGemMultiply);
  if (m_SkelvaAnimation && m_SkelvaAnimation->state() != nullptr) {
    m_SkelvaAnimation->state()->SetAnimation(
        0, KVL::Format("{0}{1}", ANIMATION_IDLE_ID, mGemAnimaionNumber), true);
  }
  // The product is taken in 64 bits and then capped: a rate of 100,000 with 30,000 gems gives
  // 3,000,000,000 and is shown as 2,147,483,647. Without a configuration the rate is 0.
  const int64_t rate = mBlueGemCFG ? mBlueGemCFG->GetChargeCountPer(ePOINT_TYPE::Gem) : 0;
  const int64_t received = rate * mGemMultiply;
  mUpdatedBlueGem =
      static_cast<int32_t>(std::min<int64_t>(received, std::numeric_limits<int32_t>::max()));
  m_SourcePrice->set_text(KVL::Format("{0:N0}", mGemMultiply));
  m_TargetPrice->set_text(KVL::Format("{0:N0}", mUpdatedBlueGem));
  // The rows are arranged after the texts are set, because the width of a number changes with its
  // digits.
  m_SourceArrange->UpdateArrange(true);
  m_TargetArrange->UpdateArrange(true);
}

// Values below 1 become 1. There is no upper limit here; the number input sets one from the gems
// the player holds.
void POPUP_PurchaseBlueGem::SetGemMultiply(int32_t value) {
  mGemMultiply = std::max(value, 1);
  Refresh();
}

void POPUP_PurchaseBlueGem::OnClickCount() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<POPUP_PurchaseBlueGem> self(this);
  // The number input reports the value and the pressed button through separate callbacks, both
  // called after this method may have returned, so they share the value on the heap. It starts at
  // the current multiplier, which keeps a confirmation without any change harmless.
  auto chosen = std::make_shared<int>(mGemMultiply);
  POPUP_NumberInput::OpenPopup(
      mGemMultiply, 1, std::max(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), 1),
      [chosen](int value) { *chosen = value; },
      [self, chosen](int button, const ValueArray&) {
        if (button == 1 && self) self->SetGemMultiply(*chosen);
      });
}

void POPUP_PurchaseBlueGem::OnClikedExchange() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mBlueGemCFG || !mBlueGemCFG->charge_price_list || mBlueGemCFG->charge_price_list->empty())
    return;
  const CS_PointChargePriceData& offer = mBlueGemCFG->charge_price_list->front();
  // A price of 10 with a multiplier of 300,000,000 makes 3,000,000,000. The balance check takes 32
  // bits and gets the capped value, while the callback tests the full total and sends nothing, so
  // the capped price is never used for an exchange.
  const int64_t total = static_cast<int64_t>(offer.price) * mGemMultiply;
  const int32_t count = total > std::numeric_limits<int32_t>::max()
                            ? std::numeric_limits<int32_t>::max()
                            : static_cast<int32_t>(total);
  // Point type and multiplier are copied now, so the request matches the price that was checked
  // even if the popup's multiplier changes before the answer.
  const ePOINT_TYPE point = offer.point_type;
  const int32_t multiply = mGemMultiply;
  engine::Ref<POPUP_PurchaseBlueGem> self(this);
  PlayerData::Instance().CheckEnoughPoint(
      point, count,
      [self, point, multiply, total](int answer) {
        if (answer != 1 || total > std::numeric_limits<int32_t>::max()) return;
        C2G_BlueGemChargeByGem request;
        request.price_type = point;
        request.multiply = multiply;
        // The lock is taken before sending and is released either by the answer or, if nothing was
        // sent, right below. The answer unlocks before it looks at self, so input returns even
        // when the popup is gone.
        gacha_shell::LockInput();
        const bool sent =
            PlayerNetwork::SendAwaited<C2G_BlueGemChargeByGem, G2C_BlueGemChargeByGemAck>(
                request, [self](const G2C_BlueGemChargeByGemAck& ack) {
                  gacha_shell::UnlockInput();
                  if (self) self->OnExchangeAnswer(ack);
                });
        if (!sent) gacha_shell::UnlockInput();
      },
      ePointMixDisableContents::BlueGemPurchase);
}

void POPUP_PurchaseBlueGem::Apply(const G2C_BlueGemChargeByGemAck& ack) {
  PlayerData& player = PlayerData::Instance();
  // The reward goes first and the server's blue gem count is written after it, so that count has
  // the last word on the balance.
  if (ack.apply_reward_data) player.ApplyReward(*ack.apply_reward_data);
  player.UpdatePoint(ePOINT_TYPE::BlueGem, ack.update_bluegem);
}

void POPUP_PurchaseBlueGem::OnExchangeAnswer(const G2C_BlueGemChargeByGemAck& ack) {
  // Without a playable model there is nothing to wait for, so the result is applied at once and no
  // task or second input lock is needed.
  if (!m_SkelvaAnimation || m_SkelvaAnimation->state() == nullptr) {
    Apply(ack);
    mGemMultiply = 1;
    Refresh();
    return;
  }
  StartTask(ExchangeTask(ack));
}

void POPUP_PurchaseBlueGem::OnModelEvent(std::string_view name) {
  if (name == "EffectEvent") mSkelvaAnimationEffect = true;
  if (name == "EndEvent") mSkelvaAnimationFinished = true;
}

// Takes the answer by value, because the coroutine outlives the call that passed it. It locks the
// input again, since the request's own lock was released when the answer arrived.
engine::Task POPUP_PurchaseBlueGem::ExchangeTask(G2C_BlueGemChargeByGemAck ack) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
  // The flags are cleared before the act starts; left over from an earlier exchange they would end
  // both waits at once.
  mSkelvaAnimationEffect = false;
  mSkelvaAnimationFinished = false;
  const std::string n = std::to_string(mGemAnimaionNumber);
  if (m_SkelvaAnimation && m_SkelvaAnimation->state() != nullptr) {
    m_SkelvaAnimation->state()->SetAnimation(0, ANIMATION_ACT_ID + n, false);
  }
  SoundPort& sound = SoundPort::Get();
  sound.PlayEffectEmitterStaticName(BLUEGEM_EFFECT_ID, "Act");
  // A model without the event must not hold the input: each wait ends after kEventWaitSeconds.
  const double effectBy = engine::Time::realtimeSinceStartupAsDouble() + kEventWaitSeconds;
  co_await engine::WaitUntil([this, effectBy] {
    return mSkelvaAnimationEffect || engine::Time::realtimeSinceStartupAsDouble() >= effectBy;
  });
  // The blue gems are applied at the effect event or its time limit, not at the end of the act, so
  // the balance changes together with the hit effect.
  Apply(ack);
  sound.PlayEffectEmitterStaticName(BLUEGEM_EFFECT_ID, "Hit_" + n);
  // The amount must be read before the Refresh below recomputes it for a multiplier of 1: at a
  // rate of 10 and 25 gems the toast says 250, and afterwards the field holds 10.
  gacha_shell::Toast("POPUP_PurchaseBlueGem_ChargeBlueGemAlarm",
                     KVL::Format("{0:N0}", mUpdatedBlueGem));
  // The second limit starts only now, so the two waits together last at most about twice
  // kEventWaitSeconds.
  const double endBy = engine::Time::realtimeSinceStartupAsDouble() + kEventWaitSeconds;
  co_await engine::WaitUntil([this, endBy] {
    return mSkelvaAnimationFinished || engine::Time::realtimeSinceStartupAsDouble() >= endBy;
  });
  mGemMultiply = 1;
  Refresh();
  gacha_shell::UnlockInput();
}

// Only stops the effect; UnInit destroys it.
void POPUP_PurchaseBlueGem::Close() {
  SoundPort::Get().HaltEffect(BLUEGEM_EFFECT_ID);
  PopupBase::Close();
}

void POPUP_PurchaseBlueGem::UnInit() {
  m_Imageloader->UnSet();
  // The handler is removed while the animation state still exists. The references are cleared
  // next, and only then are the models destroyed, so nothing here points at a destroyed object.
  if (m_SkelvaAnimation && m_SkelvaAnimation->state() != nullptr && mEventSubscription != 0) {
    m_SkelvaAnimation->state()->EventFired.Unsubscribe(mEventSubscription);
  }
  mEventSubscription = 0;
  m_SkelvaAnimation = nullptr;
  m_SkelvaRenderer = nullptr;
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->DestroySkelvaAll();
  SoundPort::Get().DestroyEffect(BLUEGEM_EFFECT_ID);
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace template_parts;

void BuildBlueGem(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_PurchaseBlueGem>(b, POPUP_PurchaseBlueGem::kPopupName, 760, 620);
  engine::TemplateNode background = Child(frame, "Background");
  Widget<UITexture>(background, 740, 600, 2);
  popup.m_Imageloader = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode skelva = Child(frame, "Skelva");
  UIPanel& skelvaPanel = skelva.Add<UIPanel>();
  skelvaPanel.set_depth(5);
  popup.m_SkelvaPanel = &skelvaPanel;
  popup.m_SkelvaModelRoot = &Child(skelva, "Model", {0, 120, 0}).object();
  engine::TemplateNode effect = Child(frame, "Effect");
  UIPanel& effectPanel = effect.Add<UIPanel>();
  effectPanel.set_depth(10);
  popup.m_EffectPanel = &effectPanel;
  // icon and price are filled by each IconAmountArrange call, so the source pair must be stored in
  // the popup before the target call overwrites them.
  UIIcon* icon = nullptr;
  UILabel* price = nullptr;
  engine::TemplateNode source = Child(frame, "Source", {-150, -80, 0});
  Widget<UIWidget>(source, 260, 50, 4);
  popup.m_SourceArrange = &IconAmountArrange(source, "Icon", "Price", 0, 5, icon, price);
  popup.m_SourceIcon = icon;
  popup.m_SourcePrice = price;
  engine::TemplateNode target = Child(frame, "Target", {150, -80, 0});
  Widget<UIWidget>(target, 260, 50, 4);
  popup.m_TargetArrange = &IconAmountArrange(target, "Icon", "Price", 0, 5, icon, price);
  popup.m_TargetIcon = icon;
  popup.m_TargetPrice = price;
  // The handlers are given by name, so these strings must match the names listed in
  // ENGINE_METHODS, including the spelling of OnClikedExchange.
  ClickButton(frame, "Btn_Count", {-150, -150, 0}, 200, 60, 4, popup, "OnClickCount");
  ClickButton(frame, "Btn_Exchange", {150, -230, 0}, 200, 70, 4, popup, "OnClikedExchange");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {340, 280, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_PurchaseBlueGemTemplate() {
  // The path is built from kPopupName, the same name that Queue puts in the property, so both
  // sides must keep using that constant.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_PurchaseBlueGem::kPopupName),
                                     BuildBlueGem);
}
