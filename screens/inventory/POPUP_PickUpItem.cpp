/*
 * Lets the player pick how many of a held thing to take and hands the number to the opener's
 * callback. OpenPopup packs the request into a property, Init reads it back and sets the starting
 * count, and the buttons or the number pad then move the count between 1 and Held(). OK puts
 * button id 1 and the count into the property before closing, so the callback can tell a confirmed
 * pick from a plain close. The chosen step outlives the popup in a static memory.
 */
#include "screens/inventory/POPUP_PickUpItem.h"

#include "screens/inventory/ButtonCaption.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerData.h"
#include "player/PlayerDialoguePort.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

// UpdateButtonType appends these names to "POPUP_PickUpItem_" to form a string-table key, so
// renaming an entry here also changes which text is looked up.
template <>
struct KVL::EnumNames<POPUP_PickUpItem::eButtonType> {
  static constexpr std::string_view TypeName = "eButtonType";
  static constexpr std::pair<std::string_view, POPUP_PickUpItem::eButtonType> Entries[] = {
      {"Max", POPUP_PickUpItem::eButtonType::Max}, {"Min", POPUP_PickUpItem::eButtonType::Min}};
};

// Created on the first call and kept until the program ends, which lets the step survive from one
// popup to the next.
POPUP_PickUpItem::CPopupPickUpItemMemory& POPUP_PickUpItem::PopupPickUpItemMemory() {
  static CPopupPickUpItemMemory memory;
  return memory;
}

void POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE type, int32_t idn, int32_t expandIdn,
                                 bool isMax, delegatePopupCallback closed) {
  auto record = std::make_unique<PopupPickUpItemProperty>();
  record->m_PopupName = kPopupName;
  record->m_ItemType = type;
  record->m_ItemIDN = idn;
  record->m_ExpandIDN = expandIdn;
  record->m_IsMax = isMax;
  record->m_Callback = std::move(closed);
  // Without a popup manager the record is dropped here and nothing opens.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_PickUpItem::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupPickUpItemProperty>();
  // With a property of another type the setup stops here, after the base part of Init.
  if (record == nullptr) return;
  m_UseItemInfo->Init(record->m_ItemType, false, 20, 50);
  m_UseItemInfo->Setup(record->m_ItemIDN, record->m_ExpandIDN);
  // Starting at the maximum means the button has to offer the way back, so the count and the
  // button type are set as a pair.
  if (record->m_IsMax) {
    ValueUpdate(Held());
    UpdateButtonType(eButtonType::Min);
  } else {
    ValueUpdate(1);
    UpdateButtonType(eButtonType::Max);
  }
  // The labels come from the template and the counts from the class, so the loop stops at the
  // shorter of the two.
  for (size_t k = 0; k < m_StepTexts.size() && k < mItemPickCounts.size(); ++k) {
    if (m_StepTexts[k])
      m_StepTexts[k]->set_text(
          GlobalData::GetLocalizeText("POPUP_PickUpItem_ItemPick", mItemPickCounts[k]));
  }
  // The remembered key is forced into 0 to size - 1, so it is a valid index into the step counts.
  SelectStep(std::clamp(PopupPickUpItemMemory().LastPickCountKey, 0,
                        static_cast<int>(mItemPickCounts.size()) - 1));
}

void POPUP_PickUpItem::Begin() {
  PopupBase::Begin();
  DialoguePort::Get().CustomEvent("POPUP_PickUpItem_Begin", this);
}

// Neither limits the count nor touches the max/min button; callers pass a number already in range
// and update the button themselves.
void POPUP_PickUpItem::ValueUpdate(int32_t count) {
  mPickCount = count;
  m_PickCount->set_text(std::to_string(count));
}

// Shows the choice through the alpha alone: the chosen label is opaque and the others are at half.
void POPUP_PickUpItem::SelectStep(int key) {
  mStepKey = key;
  for (size_t k = 0; k < m_StepTexts.size(); ++k) {
    if (m_StepTexts[k]) m_StepTexts[k]->set_alpha(static_cast<int>(k) == key ? 1.0f : 0.5f);
  }
}

// The type is what the next press will do, not where the count stands: at the maximum it is Min.
// It is stored even when the template has no label for it.
void POPUP_PickUpItem::UpdateButtonType(eButtonType type) {
  mCurrentButtonType = type;
  if (m_MaxMinButton)
    m_MaxMinButton->set_text(
        GlobalData::GetLocalizeText("POPUP_PickUpItem_" + KVL::EnumText::ToString(type)));
}

void POPUP_PickUpItem::OnClickedIncrease() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // With 4 held, a step of 10 takes 1 to min(4, 11) = 4. The button changes once the limit is
  // reached; anywhere between the ends it keeps its last offer.
  ValueUpdate(std::min(Held(), mPickCount + Step()));
  if (mPickCount >= Held()) UpdateButtonType(eButtonType::Min);
}

void POPUP_PickUpItem::OnClickedDecrease() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The same step down from 4 gives max(1, -6) = 1, so the count does not fall below 1.
  ValueUpdate(std::max(1, mPickCount - Step()));
  if (mPickCount <= 1) UpdateButtonType(eButtonType::Max);
}

void POPUP_PickUpItem::OnClickedMax() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentButtonType == eButtonType::Min) {
    ValueUpdate(1);
    UpdateButtonType(eButtonType::Max);
  } else {
    ValueUpdate(Held());
    UpdateButtonType(eButtonType::Min);
  }
}

void POPUP_PickUpItem::OnNumberClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The pad answers later, when this popup may be gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<POPUP_PickUpItem> self(this);
  POPUP_NumberInput::OpenPopup(mPickCount, 1, Held(), nullptr,
                               [self](int btnId, const ValueArray& parameters) {
                                 if (!self || btnId != 1 || parameters.empty()) return;
                                 const int* number = parameters[0].As<int>();
                                 if (number == nullptr) return;
                                 self->ValueUpdate(*number);
                                 // A typed number between the two ends leaves the button as it
                                 // was. With a single one held both tests would match, and the
                                 // first wins, so the button offers Max.
                                 if (*number == 1) {
                                   self->UpdateButtonType(eButtonType::Max);
                                 } else if (*number == self->Held()) {
                                   self->UpdateButtonType(eButtonType::Min);
                                 }
                               });
}

void POPUP_PickUpItem::OnClickedOK() {
  // Past the card-piece tutorial's first step its guide goes on after the close: no touch may
  // slip in between, the guide's next step frees input.
  const PlayerData& player = PlayerData::Instance();
  if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::CardPieceGuide) &&
      PlayerDialoguePort::Get().IsDialogueRunning() &&
      player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::CardPieceGuide) > 0) {
    if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
  }
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The button sound has just been played, so the default closing sound is switched off to avoid
  // hearing both.
  set_DefaultPlaySoundWhenClosed(false);
  if (PopupProperty* record = GetProperty()) {
    // The id and the count must be in the property before Close, which passes them on to the
    // callback. The count is the first parameter.
    record->SetCallbackBtnID(1);
    record->SetCallbackParams({mPickCount});
  }
  Close();
}

void POPUP_PickUpItem::Close() {
  PopupBase::Close();
  // Stored on every way through Close, so cancelling keeps the chosen step as well.
  PopupPickUpItemMemory().LastPickCountKey = mStepKey;
}

void POPUP_PickUpItem::UnInit() {
  PopupBase::UnInit();
  m_UseItemInfo->UnInit();
}

namespace {

using namespace template_parts;

// Builds the popup's widgets and wires them to its fields. Buttons find their handlers by the
// method name given as text, so renaming a handler means changing the string here too.
void BuildPickUp(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_PickUpItem>(b, POPUP_PickUpItem::kPopupName, 600, 480);
  popup.m_UseItemInfo = &BuildHaveItemInfo(Child(frame, "ItemInfo", {0, 150, 0}));
  // The order matters: label k goes into m_StepTexts[k], and that index is the key SelectStep
  // compares with. The buttons stand at x = -150, 0 and 150.
  const char* steps[] = {"OnStep0", "OnStep1", "OnStep2"};
  for (int k = 0; k < 3; ++k) {
    engine::TemplateNode step =
        ClickButton(frame, ("Btn_Step" + std::to_string(k)).c_str(), {-150.0f + 150.0f * k, 60, 0},
                    130, 60, 4, popup, steps[k]);
    popup.m_StepTexts.emplace_back(Widget<UILabel>(Child(step, "Text"), 120, 30, 5));
  }
  ClickButton(frame, "Btn_Decrease", {-220, -30, 0}, 80, 80, 4, popup, "OnClickedDecrease");
  engine::TemplateNode count =
      ClickButton(frame, "Btn_Number", {0, -30, 0}, 200, 70, 4, popup, "OnNumberClicked");
  popup.m_PickCount = &Widget<UILabel>(Child(count, "Count"), 180, 40, 5);
  ClickButton(frame, "Btn_Increase", {130, -30, 0}, 80, 80, 4, popup, "OnClickedIncrease");
  engine::TemplateNode max =
      ClickButton(frame, "Btn_MaxMin", {230, -30, 0}, 100, 80, 4, popup, "OnClickedMax");
  popup.m_MaxMinButton = &Widget<UILabel>(Child(max, "Text"), 90, 30, 5);
  inventory_template::ButtonCaption(
      ClickButton(frame, "Btn_OK", {0, -160, 0}, 240, 80, 4, popup, "OnClickedOK"), 220, 5,
      "POPUP_OK");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {270, 210, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_PickUpItemTemplate() {
  // The path is built from kPopupName, the same name OpenPopup writes into its record, so the two
  // have to stay in step.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_PickUpItem::kPopupName),
                                     BuildPickUp);
}
