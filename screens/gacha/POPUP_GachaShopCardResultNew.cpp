/*
 * Shows a card draw as a cast by an animated character, followed by the cards. Init sets up the
 * character, its voice, the background and the effects, and leaves just the touch prompt visible.
 * A touch or the skip button starts OpenGachaEffect, which plays the cast, clears the stage and
 * hands over to AppearOneCard or AppearPackageItem. Skipping is a flag that the cast's waits look
 * at, so the clearing steps run either way. UnInit ends the tasks, the tween and the animation
 * subscription before it frees what they use.
 */
#include "screens/gacha/POPUP_GachaShopCardResultNew.h"

#include <memory>
#include <string>

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Material.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/media/audio/WQ_Audio.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/gacha/GachaResultTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

// Copies the draw into a record, so the caller's data need not outlive the call. The point type
// picks the character and voice in Init. Without a PopupManager the record is dropped and this
// method never runs the callback.
void POPUP_GachaShopCardResultNew::OpenPopup(const std::vector<CS_GachaProductReward>& products,
                                             const std::optional<CS_RewardApplyData>& apply,
                                             const std::optional<std::vector<CS_RewardData>>& bonus,
                                             float discount, ePOINT_TYPE point_type,
                                             delegatePopupCallback callback) {
  auto record = std::make_unique<GachaShopCardResultNewProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  record->m_GachaProductList = products;
  record->m_RewardApplyData = apply;
  record->m_BonusShowList = bonus;
  record->m_ContinueDiscount = discount;
  record->m_PointType = point_type;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// One flagged card is enough to make the whole draw special, and an empty list is not special.
// OpenGachaEffect uses the result to choose the longer cast.
bool POPUP_GachaShopCardResultNew::IsSpecialCardContained(
    const std::vector<CS_GachaProductReward>& products) {
  for (const CS_GachaProductReward& product : products) {
    if (product.HasEventFlag(eGachaEventValueFlag::HasSpecialEvent)) return true;
  }
  return false;
}

// Prepares everything for the cast and the result, but creates no large card yet; AppearOneCard
// does that after the cast. Without a property of the right type it stops after the base Init.
void POPUP_GachaShopCardResultNew::Init(int addedPanelDepth,
                                        std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const GachaShopCardResultNewProperty* prop = Prop();
  if (prop == nullptr) return;
  SoundPort& fx = SoundPort::Get();
  // Other point types set neither name. An empty voice name loads no voice and an empty model name
  // brings no character, and the cast then runs on its effect alone.
  switch (prop->m_PointType) {
    case ePOINT_TYPE::Gem:
      skelva_model_name = RED_GEM_SKELVA_MODEL_ID;
      voice_name = RED_GEM_VOICE_ID;
      break;
    case ePOINT_TYPE::BlueGem:
      skelva_model_name = BLUE_GEM_SKELVA_MODEL_ID;
      voice_name = BLUE_GEM_VOICE_ID;
      break;
    default:
      break;
  }
  if (!voice_name.empty()) fx.LoadVoice(voice_name);

  // The background is decoded from raw bytes; if there are none or they do not decode, the image
  // is left as the template made it. The popup owns the texture and gives the loader a plain
  // pointer, so mBGTexture has to stay alive as long as the image shows it.
  if (m_BGData) {
    mBGTexture = WQX_Bytes::ImageLoad(*m_BGData);
    if (mBGTexture) {
      m_BGImageLoader->SetupByTexture(m_BGRoot->width(), m_BGRoot->height(), mBGTexture.get());
      // Lifts the image to half the height of its root: a root 960 high puts it at y 480.
      engine::Vector3 at = m_BGImageLoader->transform().localPosition();
      at.y = m_BGRoot->height() / 2.0f;
      m_BGImageLoader->transform().set_localPosition(at);
    }
  }

  PrefabManager* prefabs = PrefabManager::Instance();
  // Null when there is no manager, no model name or no such model. The animation and renderer refs
  // are then not set, and the code that uses them tests for that.
  engine::GameObject* character = prefabs != nullptr && !skelva_model_name.empty()
                                      ? prefabs->GetSkelva(skelva_model_name)
                                      : nullptr;
  if (character != nullptr) {
    // The local position and scale are reset after the parent is set, so the model sits exactly on
    // its root whatever values it came with.
    character->transform().SetParent(&m_SkelvaModelRoot->transform(), false);
    character->transform().set_localPosition(engine::Vector3::zero);
    character->transform().set_localScale(engine::Vector3::one);
    m_SkelvaAnimation =
        character->GetComponentInChildren<engine::skeletal::SkeletonAnimation>(true);
    m_SkelvaRenderer = character->GetComponentInChildren<engine::MeshRenderer>(true);
    if (m_SkelvaAnimation && m_SkelvaAnimation->state() != nullptr) {
      // The animation state can outlive the popup's interest in it, so the handler tests its ref,
      // and the subscription id is kept for UnInit to take it back.
      engine::Ref<POPUP_GachaShopCardResultNew> self(this);
      mSkelvaEventSubscription = m_SkelvaAnimation->state()->EventFired.Subscribe(
          [self](engine::skeletal::TrackEntry&, const engine::skeletal::Event&) {
            if (self) self->HandleSkelvaEvent();
          });
    }
  }
  LoadEffect(CARD_WIZARD_EFFECT_ID, m_SkelvaEffectPanel.get());

  // Sizes 0 and 1 take the single view, 2 and more the grid. Here only the effect and the slots
  // are prepared; which view is shown is decided after the cast.
  mSingle = prop->m_GachaProductList.size() < 2;
  if (mSingle) {
    if (!prop->m_GachaProductList.empty()) {
      const CS_GachaProductReward& product = prop->m_GachaProductList.front();
      if (prop->m_RewardApplyData.value_or(CS_RewardApplyData{})
              .IsCardToPiece(product.reward_value)) {
        mSingleBackGroundEffectID = SINGLE_CARD_TO_PIECE_EFFECT_ID;
      } else {
        // A non-zero special effect value becomes part of the effect id, so 2 adds "2" to the end
        // and 0 adds nothing.
        mSingleBackGroundEffectID = SINGLE_CARD_EFFECT_ID;
        if (product.special_effect_value != 0)
          mSingleBackGroundEffectID += std::to_string(product.special_effect_value);
      }
    }
  } else {
    mCardRewardList.clear();
    const std::vector<engine::Transform*> slots = m_PackageGrid->GetChildList();
    // The index into the product list below is limited by this, so it must not exceed the number
    // of products.
    const size_t shown = ShownSlots(kPopupName, slots.size(), prop->m_GachaProductList.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      auto* slot = slots[i]->gameObject().GetComponent<UIGachaShopCardRewardNew>();
      if (slot == nullptr) continue;
      // Surplus slots are switched off and never enter mCardRewardList, so they cannot keep the
      // draw counted as sealed.
      if (i >= shown) {
        slot->gameObject().SetActive(false);
        continue;
      }
      slot->Init(*this, prop->m_GachaProductList[i],
                 TurnedToPieces(prop->m_GachaProductList, i, prop->m_RewardApplyData));
      mCardRewardList.emplace_back(slot);
      // The slot stays at zero scale until FlyIn shows it.
      slot->transform().set_localScale(engine::Vector3::zero);
    }
    LoadEffect(PACKAGE_CARD_GOOD_EFFET_ID, m_CardEffectPanel.get());
    LoadEffect(PACKAGE_TURN_CARD_EFFECT_ID, m_CardEffectPanel.get());
    // The grid borrows the single card's field for its opening effect, so that the one LoadEffect
    // below serves both views.
    mSingleBackGroundEffectID = PACKAGE_CARD_OPEN_EFFECT_ID;
  }
  LoadEffect(mSingleBackGroundEffectID, m_CardEffectPanel.get());

  engine::Ref<POPUP_GachaShopCardResultNew> self(this);
  // If the prompt has no show animation the finishing step is called directly, so the idle state
  // is reached in both cases.
  if (m_TouchToStartTween->GetAnim("start_show")) {
    m_TouchToStartTween->Play("start_show", [self] {
      if (self) self->OnStartFinished();
    });
  } else {
    OnStartFinished();
  }
  SetupContinueDiscount("POPUP_GachaShopResultNew_ContinueDiscount", prop->m_ContinueDiscount);
  // Hides the result and all its buttons. The skip button appears with the cast, and the other
  // groups are raised by the task that needs them.
  m_SingleGacha->set_alpha(0.0f);
  m_PackageGacha->set_alpha(0.0f);
  m_PackageAllOpenButton->set_alpha(0.0f);
  m_PackageAllOpenedButtons->set_alpha(0.0f);
  m_SkipButton->set_alpha(0.0f);
  m_ScreenTouchText->set_alpha(1.0f);

  // The hand blinks: every half second the other hand sprite.
  auto blink = std::make_shared<float>(0.0f);
  // The tweened number itself is not used, just the end of each half-second loop. The shared
  // pointer keeps the number alive for both lambdas after Init returns. The loop has no end (-1),
  // so SetTarget(this) matters: it is what lets Kill(this) in UnInit stop it. Ignoring the time
  // scale keeps the hand blinking when the game time is slowed or halted.
  engine::Tweens::To<float>([blink] { return *blink; }, [blink](float v) { *blink = v; }, 0.0f,
                            0.5f)
      .SetLoops(-1, engine::LoopType::PingPong)
      .SetIgnoreTimeScale(true)
      .SetTarget(this)
      .OnLoopComplete([self] {
        if (self) self->OnFingerPingPong();
      });
}

void POPUP_GachaShopCardResultNew::OnStartFinished() {
  m_TouchToStartTween->Play("start_idle");
}

// Uses the flag first and flips it afterwards: false shows the first sprite, and the next call the
// second.
void POPUP_GachaShopCardResultNew::OnFingerPingPong() {
  m_TouchFinger->set_spriteName(finger_toggle ? FINGER_SPRITE_2 : FINGER_SPRITE_1);
  finger_toggle = !finger_toggle;
}

// The character is a mesh and not a widget, so its material gets the first render queue of its
// panel by hand to be drawn at that layer. The idle effect then plays until the cast halts it.
void POPUP_GachaShopCardResultNew::Begin() {
  PopupBase::Begin();
  if (m_SkelvaRenderer) {
    if (engine::Material* material = m_SkelvaRenderer->sharedMaterial())
      material->set_renderQueue(m_SkelvaPanel->BeginRenderQueue());
  }
  SoundPort& fx = SoundPort::Get();
  fx.UpdateRenderQueue(CARD_WIZARD_EFFECT_ID, RenderQueueOf(m_SkelvaEffectPanel.get()));
  fx.PlayEffectEmitterStaticName(CARD_WIZARD_EFFECT_ID, "Idle");
}

// Touches after the cast has begun do nothing, since card_opened is never taken back in this file.
void POPUP_GachaShopCardResultNew::OnOpenGachaClicked() {
  if (card_opened) return;
  StartTask(OpenGachaEffect());
}

// Works at two moments. Before the cast it sets the flag and starts the cast, which then passes
// over the animations. During the cast the flag alone ends the wait or the zoom loop that is
// running.
void POPUP_GachaShopCardResultNew::OnSkipClicked() {
  is_skip_clicked = true;
  if (!card_opened) StartTask(OpenGachaEffect());
}

// Does nothing without a character, so the cast needs no branch for that case.
void POPUP_GachaShopCardResultNew::SetAnimation(const char* name) {
  if (m_SkelvaAnimation) m_SkelvaAnimation->set_animationName(name);
}

// Looks at the animation that is playing, not at the event: any event during the lips animation
// counts as its end, and events of the other animations are ignored.
void POPUP_GachaShopCardResultNew::HandleSkelvaEvent() {
  if (m_SkelvaAnimation && m_SkelvaAnimation->state() != nullptr &&
      m_SkelvaAnimation->state()->ToString() == SPECIAL_CARD_LIPS_SKELVA_ANIMATION_ID) {
    special_card_1_end = true;
  }
}

// Runs the cast from the touch to the first view of the cards. The part that can be skipped lies
// inside one block; everything after it clears the stage and must run in both cases, or the zoom
// and the effects would stay over the result.
engine::Task POPUP_GachaShopCardResultNew::OpenGachaEffect() {
  const GachaShopCardResultNewProperty* prop = Prop();
  SoundPort& fx = SoundPort::Get();
  is_special_card = prop != nullptr && IsSpecialCardContained(prop->m_GachaProductList);
  // Set before the first wait, so that a second touch during the cast starts no second one.
  card_opened = true;
  m_TouchToStartTween->StopAll();
  m_ScreenTouchText->set_alpha(0.0f);
  // Chosen outside the block because the emitter is halted by the same name afterwards, even when
  // it was skipped.
  const char* emitter = is_special_card ? "Act_2" : "Act_1";
  m_SkipButton->set_alpha(1.0f);
  if (!is_skip_clicked) {
    if (is_special_card) {
      SetAnimation(SPECIAL_CARD_LIPS_SKELVA_ANIMATION_ID);
      // This short wait does not look at the skip flag; a skip during it takes effect at the next
      // wait, which then ends at once.
      co_await engine::WaitSeconds{0.5f};
      // Without a character no lips event ever comes: the voice's length and a second at most.
      const float limit = fx.PlayVoice(voice_name) + LIPS_WAIT_GRACE_SECONDS;
      // Real time is measured on both sides of the limit, so a changed time scale cannot stretch
      // the wait.
      const float began = engine::Time::unscaledTime();
      // Ends on whichever comes first: the lips event, a skip or the time limit. The limit is the
      // voice's length plus the grace time.
      co_await engine::WaitUntil([this, limit, began] {
        return special_card_1_end || is_skip_clicked ||
               engine::Time::unscaledTime() - began >= limit;
      });
      SetAnimation(SPECIAL_CARD_SKELVA_ANIMATION_ID);
    } else {
      SetAnimation(NORMAL_CARD_SKELVA_ANIMATION_ID);
    }
    const float play = fx.PlayEffectEmitterStaticName(CARD_WIZARD_EFFECT_ID, emitter);
    float t = 0.0f;
    // Zooms toward the viewer over the length of the effect. Halfway, the factor is 1 + 0.5 * 0.3
    // = 1.15 and the panel has moved by -50 and 50; near the end it comes close to 1.3, -100 and
    // 100. With a length of 0 the loop is never entered, so the divisions by play never see zero.
    while (t < play && !is_skip_clicked) {
      const float factor = 1.0f + t * 0.3f / play;
      m_SkelvaPanel->transform().set_localScale({factor, factor, factor});
      m_SkelvaPanel->transform().set_localPosition({-t * 100.0f / play, t * 100.0f / play, 0.0f});
      m_BGImageLoader->transform().set_localScale({factor, factor, factor});
      // One step per frame; t grows by real frame time, matching an effect whose length is given
      // in seconds.
      co_await engine::NextFrame{};
      t += engine::Time::unscaledDeltaTime();
    }
  }
  // Both emitters are halted here, the idle one running since Begin and the one of the cast, so
  // neither plays on behind the cards.
  fx.HaltEffectEmitter(CARD_WIZARD_EFFECT_ID, "Idle");
  fx.HaltEffectEmitter(CARD_WIZARD_EFFECT_ID, emitter);
  // A voice or sound cut off by a skip would otherwise go on over the result; a cast that ran to
  // its end leaves its sounds alone.
  if (is_skip_clicked) WQ_Audio::StopAllOneShotSound();
  if (m_SkelvaAnimation && !skelva_model_name.empty()) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      prefabs->ReleaseSkelva(skelva_model_name);
  }
  m_SkipButton->set_alpha(0.0f);
  // Needed because the loop can stop at any zoom, and even a full run ends enlarged.
  ResetView();
  mCastFinished = true;
  // One view is raised and the other lowered before its task starts, so that the cards appear in a
  // visible parent.
  if (mSingle) {
    m_SingleGacha->set_alpha(1.0f);
    m_PackageGacha->set_alpha(0.0f);
    StartTask(AppearOneCard());
  } else {
    m_SingleGacha->set_alpha(0.0f);
    m_PackageGacha->set_alpha(1.0f);
    StartTask(AppearPackageItem());
  }
}

// Undoes the three changes that the zoom loop makes: the panel's scale and position and the
// background's scale. A further change in that loop needs its reset here.
void POPUP_GachaShopCardResultNew::ResetView() {
  m_SkelvaPanel->transform().set_localScale(engine::Vector3::one);
  m_SkelvaPanel->transform().set_localPosition(engine::Vector3::zero);
  m_BGImageLoader->transform().set_localScale(engine::Vector3::one);
}

// Creates the card after the cast, under the big or the small parent, then plays the effect over
// it. An empty product list skips the card but still shows the buttons and goes on to the bonus.
engine::Task POPUP_GachaShopCardResultNew::AppearOneCard() {
  const GachaShopCardResultNewProperty* prop = Prop();
  if (prop == nullptr) co_return;
  m_PackageAllOpenButton->set_alpha(0.0f);
  // There is nothing sealed in this view, so the finish buttons come at once, before the effect
  // has ended.
  m_PackageAllOpenedButtons->set_alpha(1.0f);
  if (!prop->m_GachaProductList.empty()) {
    const CS_GachaProductReward& product = prop->m_GachaProductList.front();
    const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(product.reward_value);
    engine::GameObject* parent = m_BigCardParent.get();
    if (prop->m_RewardApplyData.value_or(CS_RewardApplyData{})
            .IsCardToPiece(product.reward_value)) {
      parent = m_SmallCardParent.get();
      // Tells how many pieces the card gave, from its CPMake, or 0 when the id is not in the card
      // table.
      m_SubTitleText->SetText("POPUP_GachaShopResult_CardAlreadyHave",
                              std::vector<LocalizeText::Param>{card != nullptr ? card->CPMake : 0});
    } else {
      m_SubTitleText->UpdateText("");
    }
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardLarge = prefabs->GetUI<UI_CardLarge>("UI_CardLarge", parent);
      if (mCardLarge) {
        mCardLarge->AddWidgetsDepth(30, 50);
        mCardLarge->Setup(card, 1, 0, 0, false);
        // The card's click handler goes through a tested ref, so a late click finds no popup and
        // ends there.
        engine::Ref<POPUP_GachaShopCardResultNew> self(this);
        mCardLarge->ClickEnable(true, [self](UIBase& widget) {
          if (self) self->OnGachaCardClicked(widget);
        });
      }
    }
  }
  SoundPort& fx = SoundPort::Get();
  fx.UpdateRenderQueue(mSingleBackGroundEffectID, RenderQueueOf(m_CardEffectPanel.get()));
  // Waits for the returned length of the effect before the closing one, and shows the bonus after
  // both have started.
  co_await engine::WaitSeconds{fx.PlayEffectEmitterStaticName(mSingleBackGroundEffectID, "Act")};
  fx.PlayEffectEmitterStaticName(mSingleBackGroundEffectID, "Finish");
  co_await engine::NextFrame{};
  ShowBonusRewards(prop->m_BonusShowList, prop->m_RewardApplyData);
}

// The opening effect is not waited for: it plays while the slots fly in. The seals take clicks
// after the fly-in, and the effects for opened cards get their render queue just before, so the
// first tap already finds them at the right layer.
engine::Task POPUP_GachaShopCardResultNew::AppearPackageItem() {
  SoundPort& fx = SoundPort::Get();
  fx.PlayEffectEmitterStaticName(PACKAGE_CARD_OPEN_EFFECT_ID, "Act");
  co_await gacha_result_parts::FlyIn(mCardRewardList);
  const int queue = RenderQueueOf(m_CardEffectPanel.get());
  fx.UpdateRenderQueue(PACKAGE_CARD_GOOD_EFFET_ID, queue);
  fx.UpdateRenderQueue(PACKAGE_TURN_CARD_EFFECT_ID, queue);
  for (const auto& slot : mCardRewardList) {
    if (slot) slot->SetSealClickEnable(true);
  }
  FadeIn(*m_PackageAllOpenButton, 0.5f);
  co_await engine::NextFrame{};
}

// Goes by the state of all slots, not by a count. While one is sealed the open-all button stays
// and the finish buttons are hidden; with the last one opened they change places and the bonus is
// shown.
void POPUP_GachaShopCardResultNew::UpdateSeal() {
  if (gacha_result_parts::AnySealed(mCardRewardList)) {
    m_PackageAllOpenButton->set_alpha(1.0f);
    m_PackageAllOpenedButtons->set_alpha(0.0f);
    return;
  }
  m_PackageAllOpenButton->set_alpha(0.0f);
  m_PackageAllOpenedButtons->set_alpha(1.0f);
  if (const GachaShopCardResultNewProperty* prop = Prop())
    ShowBonusRewards(prop->m_BonusShowList, prop->m_RewardApplyData);
}

// The sound comes before the test, so a tap during a running open-all is heard but starts nothing.
void POPUP_GachaShopCardResultNew::OnAllOpenClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (all_open_item_processing) return;
  StartTask(AllOpenItem());
}

// Opens the slots in turn with a pause between them. The flag is released after UpdateSeal has
// switched the buttons, which keeps the task from being started twice.
engine::Task POPUP_GachaShopCardResultNew::AllOpenItem() {
  all_open_item_processing = true;
  co_await gacha_result_parts::OpenEach(mCardRewardList, ALL_OPEN_TIME_DEALAY);
  UpdateSeal();
  all_open_item_processing = false;
}

// The button id must be on the property before Close, because the popup's callback learns from it
// that another draw is wanted. The closing sound is turned off since the click has already
// sounded.
void POPUP_GachaShopCardResultNew::OnContinueClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  set_DefaultPlaySoundWhenClosed(false);
  if (PopupProperty* prop = GetProperty()) prop->SetCallbackBtnID(1);
  Close();
}

// The handler gets a general widget; one that is not a large card is ignored without a sound.
void POPUP_GachaShopCardResultNew::OnGachaCardClicked(UIBase& widget) {
  auto* card = engine::AsComponent<UI_CardLarge>(&widget);
  if (card == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  POPUP_CardBookDetail::OpenPopup(card->CardIDN(), true, nullptr, nullptr);
}

// Halts the lasting effect of the view in use. The effects are destroyed later, in UnInit.
void POPUP_GachaShopCardResultNew::Close() {
  SoundPort& fx = SoundPort::Get();
  if (mSingle) {
    fx.HaltEffect(mSingleBackGroundEffectID);
  } else {
    fx.HaltEffect(PACKAGE_CARD_GOOD_EFFET_ID);
  }
  PopupBase::Close();
}

// The order matters. Tasks and tweens stop first, because they use the slots and widgets released
// below them. The animation events are given up while the character still exists, and the texture
// goes last.
void POPUP_GachaShopCardResultNew::UnInit() {
  PopupBase::UnInit();
  StopAllTasks();
  engine::Tweens::Kill(this);
  for (const auto& slot : mCardRewardList) {
    if (slot) slot->UnInit();
  }
  mCardRewardList.clear();
  SoundPort& fx = SoundPort::Get();
  if (!voice_name.empty()) fx.UnloadVoice(voice_name);
  // An id of 0 stands for no subscription, as when no character was found. The character may
  // already have been released after the cast, so the animation and its state are tested first.
  if (m_SkelvaAnimation && m_SkelvaAnimation->state() != nullptr && mSkelvaEventSubscription != 0) {
    m_SkelvaAnimation->state()->EventFired.Unsubscribe(mSkelvaEventSubscription);
  }
  mSkelvaEventSubscription = 0;
  m_SkelvaAnimation = nullptr;
  m_SkelvaRenderer = nullptr;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    // Comes after the refs to the character are cleared, so none of them is left pointing at a
    // destroyed model.
    prefabs->DestroySkelvaAll();
    if (mCardLarge) prefabs->ReleaseUI(mCardLarge.get());
  }
  mCardLarge = nullptr;
  // Lists the effects of both views and the cast. In the grid the first id is the same as the
  // card-open effect, so that id comes up twice.
  for (const std::string& effect :
       {mSingleBackGroundEffectID, std::string(PACKAGE_CARD_GOOD_EFFET_ID),
        std::string(PACKAGE_TURN_CARD_EFFECT_ID), std::string(PACKAGE_CARD_OPEN_EFFECT_ID),
        std::string(CARD_WIZARD_EFFECT_ID)}) {
    if (!effect.empty()) fx.DestroyEffect(effect);
  }
  // Kept until here because the image loader was given a plain pointer to it.
  mBGTexture.reset();
}

// ---- the template

namespace {

using namespace gacha_result_parts;

// Builds the widget tree and fills the popup's refs, which Init and the tasks mostly use without a
// test. The depths put the character panel at 5, its effect at 10 and the card effects at 20, so
// the cards' effects lie over the cast.
void BuildCardResultNew(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GachaShopCardResultNew>(
      b, POPUP_GachaShopCardResultNew::kPopupName, 1440, 960);
  // Touches belong to the cast here, so one beside the frame must not close the popup.
  popup.m_CloseWhenFrameOutside = false;
  engine::TemplateNode bg = Child(frame, "Background");
  popup.m_BGRoot = &Widget<UIWidget>(bg, 1440, 960, 1);
  engine::TemplateNode bgImage = Child(bg, "Image");
  Widget<UITexture>(bgImage, 1440, 960, 1);
  popup.m_BGImageLoader = &bgImage.Add<WQYarrow_ImageLoader>();
  // May come back empty if the asset is not there; Init tests for it before decoding.
  popup.m_BGData =
      engine::Resources::Load<engine::TextAsset>(POPUP_GachaShopCardResultNew::kBGDataAssetPath);
  engine::TemplateNode skelva = Child(frame, "Skelva");
  UIPanel& skelvaPanel = skelva.Add<UIPanel>();
  skelvaPanel.set_depth(5);
  popup.m_SkelvaPanel = &skelvaPanel;
  // Sits under the character panel, so the zoom of the panel carries the model along. The effect
  // panel hangs on the frame instead and keeps its size.
  popup.m_SkelvaModelRoot = &Child(skelva, "Model", {0, -100, 0}).object();
  popup.m_SkelvaEffectPanel = &EffectPanel(frame, "SkelvaEffect", 10);
  popup.m_CardEffectPanel = &EffectPanel(frame, "CardEffect", 20);
  // The whole screen takes the touch that starts the cast.
  engine::TemplateNode touch =
      ClickButton(frame, "Btn_Touch", {0, 0, 0}, 1440, 960, 3, popup, "OnOpenGachaClicked");
  // Leaves the touch area all but invisible over the scene without taking its alpha down to zero.
  touch.object().GetComponent<UISprite>()->set_alpha(0.01f);
  engine::TemplateNode prompt = Child(frame, "TouchText", {0, -300, 0});
  popup.m_ScreenTouchText = &Widget<UIWidget>(prompt, 600, 100, 40);
  KeyLabel(prompt, "Label", {}, 600, 50, 41, "POPUP_GachaShopResultNew_TouchScreen");
  FlitterMiniContainer& start = prompt.Add<FlitterMiniContainer>();
  FlitterMiniData fade;
  fade.registType = FlitterMiniData::eRegistType::FadeTo;
  fade.time = 0.3f;
  fade.ignoretimescale = true;
  fade.floatValue = 1.0f;
  // Registered under the name that Init asks for; under another name Init would skip the fade and
  // go straight to the finishing step.
  start.m_TweenAnimDataList = {Sequence("start_show", fade)};
  popup.m_TouchToStartTween = &start;
  engine::TemplateNode finger = Child(prompt, "Finger", {200, 0, 0});
  UISprite& hand = Widget<UISprite>(finger, 80, 80, 42);
  hand.set_spriteName(POPUP_GachaShopCardResultNew::FINGER_SPRITE_1);
  popup.m_TouchFinger = &hand;
  engine::TemplateNode skip =
      ClickButton(frame, "Btn_Skip", {600, 400, 0}, 160, 70, 45, popup, "OnSkipClicked");
  KeyLabel(skip, "Label", {}, 140, 40, 46, "POPUP_GachaShopResultNew_Skip");
  popup.m_SkipButton = skip.object().GetComponent<UIWidget>();

  engine::TemplateNode single = Child(frame, "Single");
  popup.m_SingleGacha = &Widget<UIWidget>(single, 1200, 800, 2);
  popup.m_BigCardParent = &Child(single, "BigCard", {0, 40, 0}).object();
  popup.m_SmallCardParent = &Child(single, "SmallCard", {0, 60, 0}).object();
  engine::TemplateNode subtitle = Child(single, "SubTitle", {0, -280, 0});
  Widget<UILabel>(subtitle, 900, 50, 40);
  popup.m_SubTitleText = &subtitle.Add<LocalizeText>();
  engine::TemplateNode package = Child(frame, "Package");
  popup.m_PackageGacha = &Widget<UIWidget>(package, 1300, 800, 2);
  // The shared grid calls this for its slots to add the card back. The back is drawn over the
  // slot, takes the tap and passes it to OnSealClicked, which is bound by name.
  popup.m_PackageGrid = &CardSlotGrid<UIGachaShopCardRewardNew>(
      package, [](const engine::TemplateNode& slot, UIGachaShopCardRewardNew& reward) {
        engine::TemplateNode seal = Child(slot, "CardBack");
        UISprite& back = Widget<UISprite>(seal, 160, 230, 40);
        Collider(back);
        reward.m_SealSprite = &back;
        EventDelegate::Add(seal.Add<UIButton>().onClick, EventDelegate(&reward, "OnSealClicked"));
      });
  // ResultButtons fills these three as well, but this popup has no use for them later, so they are
  // locals that end with the function.
  engine::Ref<UIPanel> panel;
  engine::Ref<UIGrid> grid;
  engine::Ref<engine::GameObject> more;
  ResultButtons(frame, popup, panel, popup.m_PackageAllOpenButton, popup.m_PackageAllOpenedButtons,
                grid, more, "OnCloseClicked");
}

}  // namespace

// Must run before the first opening. The path uses kPopupName, the same name that OpenPopup puts
// into the record.
void RegisterPOPUP_GachaShopCardResultNewTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GachaShopCardResultNew::kPopupName), BuildCardResultNew);
}
