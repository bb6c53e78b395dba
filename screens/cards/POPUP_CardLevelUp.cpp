/*
 * Lets the player pick how many levels to buy for an owned card and sends that purchase. Init
 * copies the card and works out the levels left, and from then on each button changes the number
 * through ValueUpdate, which also recomputes the price and both labels. A level-up runs from
 * OnClickLevelUp through the gold check to OnPointChecked, which locks input and sends the
 * request; the answer unlocks input and closes the popup. The chosen step outlives the popup in a
 * static record that Close writes and the next Init reads. The template at the end builds the
 * widgets that Init and the click methods rely on.
 */
#include "screens/cards/POPUP_CardLevelUp.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Card.h"

namespace {

// Carries the card's idn from OpenPopup to Init, which gets it back through PropertyAs.
class PopupCardLevelUpProperty : public PopupProperty {
 public:
  int32_t card_idn = 0;
};

}  // namespace

// The function-local static is created on the first call and shared by all instances of the popup,
// which is how the radio key survives from one opening to the next.
POPUP_CardLevelUp::CPopupCardLevelUpMemeory& POPUP_CardLevelUp::PopupCardLevelUpMemory() {
  static CPopupCardLevelUpMemeory memory;
  return memory;
}

// Without a popup manager nothing opens and the callback is not called.
void POPUP_CardLevelUp::OpenPopup(int32_t card_idn, delegatePopupCallback closed) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  auto record = std::make_unique<PopupCardLevelUpProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  record->card_idn = card_idn;
  popups->OpenPopup(std::move(record));
}

void POPUP_CardLevelUp::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PopupCardLevelUpProperty* record = PropertyAs<PopupCardLevelUpProperty>();
  // The icon is borrowed from the prefab manager and handed back in UnInit.
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mCardIcon = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get());
    if (mCardIcon) mCardIcon->AddWidgetsDepth(20, 50);
  }
  if (record != nullptr) {
    // The card is copied, so the level and exp used for the price and the request stay those of
    // the moment of opening. When the card is not owned, mCarddata stays empty and Begin closes
    // the popup.
    if (const CS_CardData* owned = PlayerCardData::Instance().GetCard(record->card_idn))
      mCarddata = *owned;
  }
  if (mCarddata) {
    mCardInfo = CardInfoManager::Instance().GetInfoByIntKey(mCarddata->card_idn);
    if (mCardIcon) mCardIcon->Setup(static_cast<const CS_CardBaseData&>(*mCarddata));
    if (m_CardGrade && mCardInfo)
      m_CardGrade->set_text(Tooltip_Card::GetCardGrade(mCardInfo->Grade, true));
    if (m_CardName)
      m_CardName->set_text(mCardInfo ? Tooltip_Card::GetName(mCarddata->card_idn, false)
                                     : std::string());
    // A card above the cap (a lowered maximum) has no level left, not a negative number.
    mAbleLevelUp = std::max(0, PlayerData::Instance().MaxEnableCardlevel() - mCarddata->level);
    if (m_CardLevel) {
      m_CardLevel->set_text(UIColor::GetColorizePreSetString(
                                GlobalData::GetLocalizeText("POPUP_CardLevelUp_NowLevel"),
                                UIColor::eCOLOR_PRE_SET::BeigeStrong) +
                            " " + std::to_string(mCarddata->level));
    }
  }
  if (m_AbleLevelUpCount) m_AbleLevelUpCount->set_text(std::to_string(mAbleLevelUp));
  // The popup opens on the largest purchase: a level 2 card under a cap of 5 starts at 3 levels.
  // This has to follow the computation of mAbleLevelUp, which otherwise is still 0.
  ValueUpdate(mAbleLevelUp);
  // The number starts at its maximum, so the first press of the button has to go to the minimum.
  mCurrentButtonType = eButtonType::Min;
  if (m_MaxMinButton) m_MaxMinButton->set_text(GlobalData::GetLocalizeText("POPUP_PickUpItem_Min"));
  if (m_RadioButtonManager) {
    m_RadioButtonManager->Init(
        [](const std::vector<UIRadioButton*>& buttons) {
          // Bounded by both sizes, so extra buttons stay without a step and missing buttons do no
          // harm.
          for (size_t k = 0; k < buttons.size() && k < mItemPickCounts.size(); ++k) {
            buttons[k]->Setup(
                static_cast<int>(k),
                GlobalData::GetLocalizeText("POPUP_CardLevelUp_ItemPick", mItemPickCounts[k]));
          }
        },
        false);
    m_RadioButtonManager->ForceRadioButton(PopupCardLevelUpMemory().LastPickCountKey);
  }
}

void POPUP_CardLevelUp::Begin() {
  PopupBase::Begin();
  if (!mCarddata) {
    // An idn the player does not own has nothing to level.
    Close();
    return;
  }
  DialoguePort::Get().CustomEvent("POPUP_CardLevelUp_Begin", this);
}

// Turns the selected radio key into its step. A missing radio group or a key out of range, such as
// -1, falls back to the first entry, a step of 1.
int POPUP_CardLevelUp::Step() const {
  int key = m_RadioButtonManager ? m_RadioButtonManager->GetCurrentKey() : 0;
  if (key < 0 || key >= static_cast<int>(mItemPickCounts.size())) key = 0;
  return mItemPickCounts[static_cast<size_t>(key)];
}

// Every change of the number goes through here, so count, price and labels cannot drift apart. It
// does not clamp: callers pass a count already between 0 and mAbleLevelUp. Without a card or its
// info the price is 0.
void POPUP_CardLevelUp::ValueUpdate(int32_t count) {
  mHowManyLevelUp = count;
  mTotalPrice = 0;
  if (mCarddata && mCardInfo) {
    const bool by_exp =
        PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::GoldLevelUpByExp);
    // The price covers the span from the current level to the target: level 2 with a count of 3
    // asks for 2 to 5. The exp already gathered and the by_exp flag go into the calculation too.
    mTotalPrice = CardLevelExpInfoManager::Instance().CalcLevelUpByGold(
        mCardInfo->Grade, mCarddata->level, mCarddata->level + count, by_exp, mCarddata->exp);
  }
  const std::string price = WQX_Text::ConvertNumberTo3DigitComma(mTotalPrice);
  const bool enough = PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, mTotalPrice,
                                                           ePointMixDisableContents::CardLevelUp);
  // The bracketed codes are label markup that turns the price red. Both labels are written without
  // a null check because they are listed in ENGINE_REFS, not among the optional ones.
  m_TotalPrice->set_text(enough ? price : "[FF0000]" + price + "[-]");
  m_HowManyLevelUp->set_text(std::to_string(count));
}

void POPUP_CardLevelUp::OnClickIncrease() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Clamped to the levels left: with 4 left, a count of 1 and a step of 5 gives 4, not 6.
  ValueUpdate(std::min(mAbleLevelUp, mHowManyLevelUp + Step()));
}

void POPUP_CardLevelUp::OnClickDecrease() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The floor is 1 while a level can be bought and 0 when none is left. With a count of 4 and a
  // step of 10 the result is 1.
  ValueUpdate(std::max(mAbleLevelUp == 0 ? 0 : 1, mHowManyLevelUp - Step()));
}

// One button toggles between the two ends. mCurrentButtonType and the caption name where the next
// press goes, not where the number is now, so both flip after each press.
void POPUP_CardLevelUp::OnClickMax() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentButtonType == eButtonType::Min) {
    // With no level left this gives 0, keeping the number inside its range.
    ValueUpdate(std::min(1, mAbleLevelUp));
    mCurrentButtonType = eButtonType::Max;
  } else {
    ValueUpdate(mAbleLevelUp);
    mCurrentButtonType = eButtonType::Min;
  }
  if (m_MaxMinButton) {
    m_MaxMinButton->set_text(GlobalData::GetLocalizeText(
        mCurrentButtonType == eButtonType::Max ? "POPUP_PickUpItem_Max" : "POPUP_PickUpItem_Min"));
  }
}

void POPUP_CardLevelUp::OnClickLevelUp() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mCarddata || mHowManyLevelUp < 1) {
    // Nothing to buy: no request for 0 levels, and no success to show.
    DialoguePort::Get().CustomEvent("POPUP_CardLevelUp_Failed", this);
    return;
  }
  // The check may call back after the popup is gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<POPUP_CardLevelUp> self(this);
  auto checked = [self](int btn_id) {
    if (self) self->OnPointChecked(btn_id);
  };
  // A false return is handled as a refusal, with 0 standing in for the button, so the failure
  // event is raised on that path too.
  if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, mTotalPrice, checked,
                                               ePointMixDisableContents::CardLevelUp)) {
    OnPointChecked(0);
  }
}

// Button 1 alone goes on to the request; any other id raises the failure event and leaves the
// popup open.
void POPUP_CardLevelUp::OnPointChecked(int btn_id) {
  if (btn_id != 1 || !mCarddata) {
    DialoguePort::Get().CustomEvent("POPUP_CardLevelUp_Failed", this);
    return;
  }
  // Input stays locked while the answer is awaited, so the same purchase cannot be tapped twice.
  // Each lock is matched by one unlock, either in the answer's handler or below when nothing was
  // sent.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  C2G_CardLevelUpPoint request;
  request.card_idn = mCarddata->card_idn;
  request.current_level = mCarddata->level;
  request.levelup_count = static_cast<int16_t>(mHowManyLevelUp);
  engine::Ref<POPUP_CardLevelUp> self(this);
  // Copied out so that the handler can name the card in the toast even when the popup no longer
  // exists.
  const int32_t card_idn = mCarddata->card_idn;
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardLevelUpPoint, G2C_CardLevelUpPointAck>(
      request, [self, card_idn](const G2C_CardLevelUpPointAck& ack) {
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (AlarmManager* alarms = AlarmManager::Instance()) {
          alarms->Show("POPUP_CardLevelUP_LevelUpSuccess", Tooltip_Card::GetName(card_idn, false),
                       ack.card_data.level);
        }
        // Everything above this test must happen with or without the popup: input is unlocked and
        // the toast shown first, and only then is the popup touched.
        if (!self) return;
        // Must be set before Close: 0 tells the opener that levels were bought, while a plain
        // close reports -1.
        if (PopupProperty* record = self->GetProperty()) record->SetCallbackBtnID(0);
        self->set_DefaultPlaySoundWhenClosed(false);
        self->Close();
      });
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void POPUP_CardLevelUp::Close() {
  PopupBase::Close();
  // Every way of closing passes here, the back key included, so the step is remembered even when
  // nothing was bought.
  PopupCardLevelUpMemory().LastPickCountKey =
      m_RadioButtonManager ? m_RadioButtonManager->GetCurrentKey() : -1;
}

// Returns the borrowed icon and drops the reference, so the popup keeps no hold on a widget the
// prefab manager may give out again.
void POPUP_CardLevelUp::UnInit() {
  PopupBase::UnInit();
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardIcon.get());
  mCardIcon = nullptr;
}

// ---- the template

namespace {

// Builds the popup's tree and fills the references Init uses. The handler names given to
// ClickButton are strings and have to match the methods listed in ENGINE_METHODS.
void BuildCardLevelUp(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_CardLevelUp>(b, POPUP_CardLevelUp::kPopupName, 800, 600);
  engine::TemplateNode card = Child(frame, "Card", {-250, 120, 0});
  Widget<UIWidget>(card, 120, 140, 2);
  popup.m_CardParent = &card.object();
  popup.m_CardGrade = &Widget<UILabel>(Child(frame, "Grade", {0, 200, 0}), 300, 30, 3);
  popup.m_CardName = &Widget<UILabel>(Child(frame, "Name", {0, 160, 0}), 300, 30, 3);
  popup.m_CardLevel = &Widget<UILabel>(Child(frame, "Level", {0, 120, 0}), 300, 30, 3);
  popup.m_AbleLevelUpCount = &Widget<UILabel>(Child(frame, "AbleCount", {0, 80, 0}), 300, 30, 3);
  popup.m_HowManyLevelUp = &Widget<UILabel>(Child(frame, "Count", {0, 0, 0}), 120, 40, 3);
  popup.m_TotalPrice = &Widget<UILabel>(Child(frame, "Price", {0, -80, 0}), 300, 40, 3);
  ClickButton(frame, "Btn_Decrease", {-150, 0, 0}, 60, 60, 3, popup, "OnClickDecrease");
  ClickButton(frame, "Btn_Increase", {150, 0, 0}, 60, 60, 3, popup, "OnClickIncrease");
  engine::TemplateNode max =
      ClickButton(frame, "Btn_Max", {280, 0, 0}, 100, 60, 3, popup, "OnClickMax");
  popup.m_MaxMinButton = &Widget<UILabel>(Child(max, "Label"), 90, 40, 4);
  engine::TemplateNode radios = Child(frame, "Radio", {0, -160, 0});
  UIRadioButtonManager& manager = radios.Add<UIRadioButtonManager>();
  // One radio for each entry of mItemPickCounts, placed at x -200, 0 and 200. The order they are
  // added in decides which step each one gets, because Init labels them by index.
  for (int k = 0; k < 3; ++k) {
    engine::TemplateNode radio =
        Child(radios, "Radio" + std::to_string(k), {-200.0f + 200.0f * k, 0, 0});
    Collider(Widget<UISprite>(radio, 160, 50, 3));
    UIRadioButton& button = radio.Add<UIRadioButton>();
    button.m_RadioButtonLabel = &Widget<UILabel>(Child(radio, "Label"), 150, 40, 4);
    button.m_RadioOn = &Widget<UISprite>(Child(radio, "On"), 160, 50, 5);
    manager.m_RadioButtons.emplace_back(&button);
  }
  popup.m_RadioButtonManager = &manager;
  engine::TemplateNode level_up =
      ClickButton(frame, "Btn_LevelUp", {0, -250, 0}, 240, 70, 3, popup, "OnClickLevelUp");
  growth_parts::ButtonCaption(level_up, 230, 4, "POPUP_CardLevelUp_LevelUp");
  popup.m_Guide_LevelUP = &level_up.object();
}

}  // namespace

// The path is built from the same kPopupName that OpenPopup puts in the record, so the name asked
// for and the name registered stay equal.
void RegisterPOPUP_CardLevelUpTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardLevelUp::kPopupName),
                                     BuildCardLevelUp);
}
