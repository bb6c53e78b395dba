/*
 * Presents one equipment piece in two stages: an effect builds up while the name is hidden, then
 * the finish plays and the name comes in. Init fills the icon and name and sets the frame's alpha
 * to 0, PostInit loads the effect, and Begin starts the task that reveals the frame, so the effect
 * is loaded before it is played. Close halts the effect and UnInit destroys it and gives the icon
 * back. A template builder at the end supplies the widgets these steps use, and the steps do
 * without those that are not set.
 */
#include "screens/inventory/POPUP_RuneMix.h"

#include <memory>
#include <string>

#include "base/GlobalData.h"
#include "data/EquipmentInfoManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIConstants.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void POPUP_RuneMix::OpenPopup(int32_t equipmentIdn, delegatePopupCallback callback,
                              ValueArray parameters) {
  // The record carries the piece, the callback and the opener's parameters to the popup. With no
  // PopupManager it is destroyed here and the callback doesn't run.
  auto record = std::make_unique<PopupRuneMixProperty>();
  record->m_PopupName = kPopupName;
  record->m_EquipmentIDN = equipmentIdn;
  record->m_Callback = std::move(callback);
  record->SetCallbackParams(std::move(parameters));
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_RuneMix::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupRuneMixProperty>();
  const int32_t idn = prop != nullptr ? prop->m_EquipmentIDN : 0;
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
  PrefabManager* prefabs = PrefabManager::Instance();
  // The icon is made once: a second Init finds mEquip set and only fills it again.
  if (!mEquip && prefabs != nullptr && m_EquipParent) {
    mEquip = prefabs->GetUI<UI_Equip>("UI_Equip", m_EquipParent.get());
    if (mEquip) {
      mEquip->AddWidgetsDepth(20, 0);
      mEquip->ClickEnable(true, nullptr);
    }
  }
  // An equipment missing from the table shows as the invalid piece.
  if (mEquip) {
    if (row != nullptr) {
      mEquip->Setup(idn, row->IconID, row->Grade, row->JewelSlot);
    } else {
      mEquip->Setup(idn, "Invalid", 1, 1);
    }
  }
  if (m_EquipText)
    m_EquipText->set_text(
        GlobalData::GetLocalizeText(row != nullptr ? row->NameKey : std::string("Invalid")));
  // Hidden by alpha, not deactivated; PlayEffect sets it back to 1.
  if (m_Frame) m_Frame->set_alpha(0.0f);
}

void POPUP_RuneMix::PostInit() {
  SoundPort::Get().LoadEffectImmediate(
      EFFEC_ID, m_EffectPanel ? m_EffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue);
  PopupBase::PostInit();
}

void POPUP_RuneMix::Begin() {
  PopupBase::Begin();
  StartTask(PlayEffect());
}

engine::Task POPUP_RuneMix::PlayEffect() {
  std::string buildUp = "Act";
  // The build-up's length comes from the effect player. A result of 1.0 shows the frame a second
  // later; 0 or less skips the wait, so the popup can't stay hidden for want of an effect.
  const float seconds =
      SoundPort::Get().PlayEffectEmitterClone(EFFEC_ID, "Act", 1.0f, nullptr, &buildUp);
  // The frame and the name wait for the build-up.
  if (seconds > 0) co_await engine::WaitSeconds{seconds};
  SoundPort::Get().PlayEffectEmitterStaticName(EFFEC_ID, "Finish");
  if (m_Frame) m_Frame->set_alpha(1.0f);
  if (m_EquipTextAnim) m_EquipTextAnim->Play();
}

void POPUP_RuneMix::UnInit() {
  // The icon came from PrefabManager and goes back to it before the base class tears the popup
  // down.
  if (mEquip) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mEquip.get());
    mEquip = nullptr;
  }
  SoundPort::Get().DestroyEffect(EFFEC_ID);
  PopupBase::UnInit();
}

void POPUP_RuneMix::Close() {
  // Only stops the effect; it stays loaded until UnInit destroys it.
  SoundPort::Get().HaltEffect(EFFEC_ID);
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // This popup has just played its own closing sound, so the default one is turned off to keep two
  // from sounding together.
  set_DefaultPlaySoundWhenClosed(false);
  PopupBase::Close();
}

namespace {

using namespace template_parts;

// The name's entrance once the frame shows: it fades in from a larger size and settles.
engine::AnimationClip* NameClip() {
  static constexpr const char* kPath = "AnimationClip/RuneMix_Name";
  // A clip already in Resources under this path wins. Otherwise one is built and added, which
  // hands over its ownership, and the stored clip is loaded back; a later call finds it here.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(kPath)) return clip;
  using Curve = engine::AnimationCurve;
  auto clip = std::make_unique<engine::AnimationClip>("RuneMix_Name", 0.4f);
  // The scale drops from 1.6 to slightly under full size at 0.25 s, then settles at 1 when the
  // clip ends at 0.4 s. Alpha is already full at 0.2 s.
  const Curve scale({{0.0f, 1.6f}, {0.25f, 0.95f}, {0.4f, 1.0f}});
  clip->SetCurve("", "localScale.x", scale);
  clip->SetCurve("", "localScale.y", scale);
  clip->SetCurve("", "alpha", Curve::Linear(0.0f, 0.0f, 0.2f, 1.0f));
  clip->set_wrapMode(engine::ClipWrapMode::Once);
  engine::Resources::Add(kPath, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(kPath);
}

void BuildPopupRuneMix(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_RuneMix>(b, POPUP_RuneMix::kPopupName, 600, 480);
  engine::TemplateNode content = Child(frame, "Content");
  // What m_Frame hides is this Content node, not the popup's outer frame. The icon, the effects
  // and the close button are its siblings, so they are not faded with it during the build-up.
  popup.m_Frame = &Widget<UIWidget>(content, 600, 480, 2);
  popup.m_EquipParent = &Child(frame, "Equip", {0, 20, 0}).object();
  // The name belongs to the frame, so it stays hidden with it until the build-up ends.
  engine::TemplateNode name = Child(content, "Name", {0, -150, 0});
  popup.m_EquipText = &Widget<UILabel>(name, 400, 32, 4);
  engine::Animation& nameAnim = name.Add<engine::Animation>();
  nameAnim.set_clip(NameClip());
  // PlayEffect starts the clip. Started on its own, the 0.4 s clip could be over before a longer
  // build-up ends, and the name would then appear without its entrance.
  nameAnim.set_playAutomatically(false);
  popup.m_EquipTextAnim = &nameAnim;
  engine::TemplateNode effects = Child(frame, "Effects");
  // The effect has a panel of its own because PostInit takes the effect's render queue from it.
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(10);
  popup.m_EffectPanel = &effectPanel;
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {270, 210, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// The path is built from the same kPopupName that OpenPopup puts in its record.
void RegisterPOPUP_RuneMixTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_RuneMix::kPopupName),
                                     BuildPopupRuneMix);
}
