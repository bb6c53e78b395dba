#include "ui/UIPopupSkillCardContent.h"

#include <utility>

#include "data/CardInfo.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_CardSmall.h"

UI_CardSmall* UIPopupSkillCardContent::CardSmall() const {
  return mCardSmall.get();
}

void UIPopupSkillCardContent::Init(CardClickedHandler onCardClicked) {
  mOnCardClicked = std::move(onCardClicked);
  if (mCardSmall) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr || !m_CardParent) return;
  UI_CardSmall* card = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get());
  if (card == nullptr) return;
  card->AddWidgetsDepth(30, 50);
  card->ClickEnable(false, nullptr);
  mCardSmall = card;
}

void UIPopupSkillCardContent::Setup(const CardInfo* card, bool blocked) {
  if (card == nullptr) {
    mCardIDN = 0;
    if (mCardSmall) mCardSmall->UnSet();
    if (m_Block) m_Block->set_alpha(0.0f);
    return;
  }
  mCardIDN = card->IDN;
  if (mCardSmall) {
    mCardSmall->Setup(card);
    mCardSmall->SetShow(true);
  }
  if (m_Block) m_Block->set_alpha(blocked ? 1.0f : 0.0f);
}

void UIPopupSkillCardContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCardIDN != 0 && mOnCardClicked) mOnCardClicked(mCardIDN);
}

void UIPopupSkillCardContent::UnInit() {
  if (mCardSmall) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardSmall.get());
  }
  mCardSmall = nullptr;
  mCardIDN = 0;
  mOnCardClicked = nullptr;
}
