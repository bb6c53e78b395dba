/*
 * Runs an account level-up popup from its opening request to the hand-over to the unlock popups.
 * OpenPopup packs the values into a record for the popup manager, and Init later reads that record
 * into the labels and keeps both levels for the steps after it. The effect is loaded in PostInit,
 * played in Begin, halted in Close and destroyed in UnInit. Unlocks wait for the end of the close
 * animation, where the kept levels select what is recorded and which callback survives. The
 * template builder creates the widgets all of this relies on.
 */
#include "screens/home/POPUP_AccountLevelUp.h"

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/YarrowTools.h"
#include "net/messages/CS_ClientUnlockContent.h"
#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerPackageData.h"
#include "player/SaveData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/HomeScreensPort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Each content as an unlock popup of the account's save, written once.
void AddUnlockedPopups(const std::vector<CS_ClientUnlockContent>& contents) {
  // Saving is off while the loop adds entries, so this function asks for at most one save however
  // many contents there are.
  SaveUserData& save = SaveData::Instance();
  const bool saving = save.DoSaveEnable();
  save.set_DoSaveEnable(false);
  for (const CS_ClientUnlockContent& content : contents)
    save.AddUnlockedPopup(content.unlock_content, content.show_unlocked_popup);
  // Puts back the earlier setting instead of forcing true: if saving was already off on entry, it
  // stays off and the entries remain unsaved here.
  save.set_DoSaveEnable(saving);
  if (saving && save.IsDirty()) save.DoSave();
}

}  // namespace

void POPUP_AccountLevelUp::OpenPopup(int preLevel, int nextLevel, int preStaminaNow,
                                     int nextStaminaNow, int preStaminaMax, int nextStaminaMax,
                                     delegatePopupCallback closed,
                                     delegatePopupCallback onCloseUnlockPopup) {
  auto record = std::make_unique<POPUPAccountLevelUpProperty>();
  record->m_PopupName = kPopupName;
  record->m_PreLevel = preLevel;
  record->m_NextLevel = nextLevel;
  record->m_PreStaminaNow = preStaminaNow;
  record->m_NextStaminaNow = nextStaminaNow;
  record->m_PreStaminaMax = preStaminaMax;
  record->m_NextStaminaMax = nextStaminaMax;
  // m_Callback is inherited from PopupProperty, while the unlock handler belongs to this popup's
  // own record. OnCloseAnimFinished relies on the two being separate.
  record->m_Callback = std::move(closed);
  record->m_OnCloseUnlockPopupHandler = std::move(onCloseUnlockPopup);
  // With no manager the record is destroyed on return and neither callback runs.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_AccountLevelUp::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Must come before the base Init, since the move there leaves property null.
  if (property) property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Soft;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The record now has to be fetched back through the base. If it has another type or is missing,
  // the labels stay as the template made them and both levels stay 0.
  auto* record = PropertyAs<POPUPAccountLevelUpProperty>();
  if (record == nullptr) return;
  mLevel = record->m_PreLevel;
  mUpLevel = record->m_NextLevel;
  mOnCloseUnlockPopupHandler = record->m_OnCloseUnlockPopupHandler;
  m_NextLevel->set_text(YarrowTools::Num2BitmapText(kBitmapFontPrefix, "", mUpLevel));
  m_PreStaminaNow->set_text(std::to_string(record->m_PreStaminaNow));
  m_NextStaminaNow->set_text(std::to_string(record->m_NextStaminaNow));
  m_PreStaminaMax->set_text(std::to_string(record->m_PreStaminaMax));
  m_NextStaminaMax->set_text(std::to_string(record->m_NextStaminaMax));
  m_PreCardLevelUp->set_text(std::to_string(mLevel));
  m_NextCardLevelUp->set_text(std::to_string(mUpLevel));
  const PlayerCardData& cards = PlayerCardData::Instance();
  // This flag is tested first, so LevelMaxAccountMax matters only when gold level-up is disabled.
  if (!cards.HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP)) {
    m_ThirdText->set_text(GlobalData::GetLocalizeText("POPUP_AccountLevelUp_GoldCardLevelUp"));
  } else if (cards.HasFlags(eCARD_CONFIG_HAS_FLAGS::LevelMaxAccountMax)) {
    m_ThirdText->set_text(
        GlobalData::GetLocalizeText("POPUP_AccountLevelUp_CardLevelMaxAccountLevel"));
  } else {
    // Neither line applies, so the card levels written above are blanked as well; otherwise two
    // numbers would stand without a caption.
    m_ThirdText->set_text("");
    m_PreCardLevelUp->set_text("");
    m_NextCardLevelUp->set_text("");
  }
}

void POPUP_AccountLevelUp::PostInit() {
  HomeEffectPort::Get().LoadEffectImmediate(EFFECT_ID, m_Panel->BeginRenderQueue() + 1);
}

void POPUP_AccountLevelUp::Begin() {
  SoundPort::Get().PlayOneShot("UI_AccountLevelUp");
  HomeEffectPort& effects = HomeEffectPort::Get();
  // Works out the queue again from the panel's present value, so a change since PostInit is taken
  // up before the effect plays.
  effects.UpdateRenderQueue(EFFECT_ID, m_Panel->BeginRenderQueue() + 1);
  const float duration = effects.PlayEffectEmitterAll(EFFECT_ID, "Act");
  StartTask(OfferPackageAfter(duration), "OfferPackage");
}

// The wait is the duration that playing the effect returned; zero or less goes straight to the
// offer. mUpLevel is read through the popup after the wait, so the popup must still exist then.
engine::Task POPUP_AccountLevelUp::OfferPackageAfter(float seconds) {
  if (seconds > 0.0f) co_await engine::WaitSeconds{seconds};
  PlayerPackageData::Instance().CheckPackagePopupShowCondition(
      eIAPPackagePopupCondition::AccountLevelUP, mUpLevel);
}

void POPUP_AccountLevelUp::Close() {
  HomeEffectPort::Get().HaltEffect(EFFECT_ID);
  PopupBase::Close();
}

void POPUP_AccountLevelUp::OnCloseAnimFinished() {
  // The old level is excluded and the new one included: from 9 to 10, a content of level 10 is
  // found but those of levels 9 and 11 are not. An absent result and an empty list both record
  // nothing.
  const std::optional<std::vector<CS_ClientUnlockContent>> unlocked =
      PlayerData::Instance().FindLockedContent(mLevel, mUpLevel);
  if (unlocked && !unlocked->empty()) AddUnlockedPopups(*unlocked);
  // When an unlock popup opens, its close runs the unlock handler instead of the caller's callback.
  if (HomeScreensPort::Get().CheckAllUnlockedPopup(mOnCloseUnlockPopupHandler)) {
    // Has to happen before the base step below, or the caller would hear of this close as well as
    // the unlock handler.
    if (PopupProperty* record = GetProperty()) record->m_Callback = nullptr;
  }
  PopupBase::OnCloseAnimFinished();
}

void POPUP_AccountLevelUp::UnInit() {
  HomeEffectPort::Get().DestroyEffect(EFFECT_ID);
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

void BuildAccountLevelUp(engine::TemplateBuilder& b) {
  // Named parts rather than a structured binding, which the label lambda could not capture
  // under every compiler.
  PopupParts<POPUP_AccountLevelUp> parts =
      PopupRoot<POPUP_AccountLevelUp>(b, POPUP_AccountLevelUp::kPopupName, 640, 520);
  POPUP_AccountLevelUp& popup = parts.popup;
  const engine::TemplateNode& frame = parts.frame;
  popup.m_Panel = popup.gameObject().GetComponent<UIPanel>();
  // Positions are relative to the frame. Old values sit at x -200 and new ones at x 200, so a pair
  // shares its y, as the current stamina does at 80.
  auto label = [&](const char* name, float x, float y) {
    return &Widget<UILabel>(Child(frame, name, {x, y, 0}), 200, 40, 2);
  };
  popup.m_NextLevel = label("NextLevel", 0, 170);
  popup.m_PreStaminaNow = label("PreStaminaNow", -200, 80);
  popup.m_NextStaminaNow = label("NextStaminaNow", 200, 80);
  popup.m_PreStaminaMax = label("PreStaminaMax", -200, 20);
  popup.m_NextStaminaMax = label("NextStaminaMax", 200, 20);
  popup.m_PreCardLevelUp = label("PreCardLevelUp", -200, -40);
  popup.m_NextCardLevelUp = label("NextCardLevelUp", 200, -40);
  popup.m_ThirdText = label("ThirdText", 0, -100);
  engine::TemplateNode ok = Child(frame, "Btn_OK", {0, -200, 0});
  Collider(Widget<UISprite>(ok, 240, 70, 4));
  // The handler is bound by its name as a string, so the compiler won't notice if OnCloseClicked
  // is renamed.
  EventDelegate::Add(ok.Add<UIButton>().onClick, EventDelegate(&popup, "OnCloseClicked"));
}

}  // namespace

void RegisterPOPUP_AccountLevelUpTemplate() {
  // The path is built from the same constant that OpenPopup puts in the record, which keeps the
  // request and the template matched.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_AccountLevelUp::kPopupName),
                                     BuildAccountLevelUp);
}
