/*
 * Leads the forced gacha tutorial through a chain of talks and pointers. CheckForcedDialogue arms
 * mRunGuide, and CustomEvent ignores the shop's events until that is done. The events start talk
 * 401, point at the purchase OK, report step 2 and start talk 402; OnDialogueTalkFinished then
 * picks what follows an ended talk, without looking at mRunGuide. Talk 402 opens a loop in which
 * PresentCard and OnCloseCardMakePopup hand the list of remaining cards to each other through the
 * popup's parameters, until talk 403 closes it. SkipForceDialogue is the way out at any point of
 * the chain.
 */
#include "screens/gacha/Dialogue_Gacha.h"

#include <optional>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "data/DialogueGuideInfo.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerShopData.h"
#include "screens/gacha/POPUP_GachaShopPurchase.h"
#include "screens/growth/POPUP_CardMake.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

constexpr const char* kGachaPage = "PAGE_GachaShop";
constexpr const char* kShopPage = "PAGE_Shop";

}  // namespace

bool Dialogue_Gacha::OnShopPage() {
  return OnPage(kGachaPage) || (OnPage(kShopPage) && PlayerShopData::Instance().HasIncludeFlag(
                                                         eItemShopIncludeFlag::Gacha));
}

// Off the shop pages the context's due answer passes through unchanged. On them only GachaGuide at
// last step 1 is accepted, so another type that is due gets false there. A true answer on a shop
// page also arms the guide.
bool Dialogue_Gacha::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (Context().CurrentPageName().empty()) return false;
  const bool base = Context().IsDue(*this, type);
  if (!OnShopPage()) return base;
  if (!base || type != T::GachaGuide || LastStep(type) != 1) return false;
  Context().TrackingEvent(GachaStartToken, "tutorial_shop_start");
  mRunGuide = kRunGuide;
  return true;
}

void Dialogue_Gacha::CustomEvent(std::string_view callScriptName, engine::Component* script) {
  if (mRunGuide != kRunGuide) return;
  if (callScriptName == "GachaInfoGet") {
    if (LastStep(T::GachaGuide) != 1) return;
    TalkOn(401);
    // The returned row is not used here; the call is made to scroll it into view while the talk
    // runs. The end of talk 401 asks again without focus.
    if (const DialogueGuideInfo* row = Row(401, 2); row != nullptr && mTarget != nullptr) {
      mTarget->GetDialogueBtn(row->GuideValue, true);
    }
  } else if (callScriptName == "GachaAck") {
    Report(T::GachaGuide, 2, true);
  } else if (callScriptName == "GachaResultClose") {
    // Disarmed before talk 402, so later shop events do nothing while the card talks go on.
    mRunGuide.clear();
    TalkOn(402);
  } else if (callScriptName == "POPUP_GachaShopPurchase_Begin") {
    auto* popup =
        script != nullptr ? engine::AsComponent<POPUP_GachaShopPurchase>(script) : nullptr;
    GuideOn(401, 3, popup != nullptr ? popup->m_Guide_OK.get() : nullptr);
  }
}

void Dialogue_Gacha::OnDialogueTalkFinished(int scene) {
  switch (scene) {
    case 401: {
      if (!OnShopPage()) return;
      const DialogueGuideInfo* row = Row(401, 2);
      if (row == nullptr) return;
      engine::GameObject* target =
          mTarget != nullptr ? mTarget->GetDialogueBtn(row->GuideValue, false) : nullptr;
      if (target != nullptr) {
        GuideOn(401, 2, target);
      } else {
        Complete(T::GachaGuide);
      }
      break;
    }
    case 402: {
      std::vector<int> cards = PresentedCards();
      if (cards.empty()) {
        TalkOn(403);
      } else {
        PresentCard(std::move(cards));
      }
      break;
    }
    case 403:
    case 405:
      if (GameMain* main = GameMain::Instance()) {
        if (UI_MenuBase* menu = main->GetGameMenu()) GuideOn(403, 1, menu->GuideBackButton());
      }
      break;
    default:
      break;
  }
}

std::vector<int> Dialogue_Gacha::PresentedCards() {
  std::vector<int> cards;
  if (const DialogueGuideInfo* first = Row(402, 1)) {
    // Values of 0 or less are unused places: 402/1 with 301 and 0, then 402/2 with 302, gives
    // {301, 302}.
    for (int value : {first->GuideValue, first->GuideValue2}) {
      if (value > 0) cards.push_back(value);
    }
  }
  if (const DialogueGuideInfo* second = Row(402, 2); second != nullptr && second->GuideValue > 0) {
    cards.push_back(second->GuideValue);
  }
  return cards;
}

void Dialogue_Gacha::PresentCard(std::vector<int> cards) {
  // Read before the list is moved into the parameters, which leaves cards without a usable front.
  // The caller must pass at least one card.
  const int first = cards.front();
  ValueArray parameters;
  parameters.emplace_back(std::move(cards));
  engine::Ref<Dialogue_Gacha> self(this);
  POPUP_CardMake::OpenPopup(
      first, POPUP_CardMake::eMakeType::NewCard, 0,
      [self](int button, const ValueArray& params) {
        if (self) self->OnCloseCardMakePopup(button, params);
      },
      std::move(parameters));
}

void Dialogue_Gacha::OnCloseCardMakePopup(int /*button*/, const ValueArray& parameters) {
  const std::vector<int>* list =
      parameters.empty() ? nullptr : parameters[0].As<std::vector<int>>();
  std::vector<int> cards = list != nullptr ? *list : std::vector<int>{};
  // The front card is the one just closed: {301, 302} presents 302 next, and {302} leads to talk
  // 403. Missing parameters count as an empty list, so the closing talk still comes.
  if (!cards.empty()) cards.erase(cards.begin());
  if (cards.empty()) {
    TalkOn(403);
  } else {
    PresentCard(std::move(cards));
  }
}

void Dialogue_Gacha::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  Context().CloseAllPopups();
  if (type != T::GachaGuide) return;
  const int step = LastStep(type);
  // Below step 2 the skip makes the tutorial's draw itself, or completes the guide when no goods
  // match. At step 2 it only goes home, and later steps need nothing beyond the closed popups.
  if (step < 2) {
    Context().TrackingEvent(GachaSkipToken, "tutorial_shop_skip");
    const DialogueGuideInfo* row = Row(401, 2);
    const CS_GachaShopGoods* goods =
        row != nullptr ? PlayerGachaShopData::Instance().GetGachaItem(row->GuideValue) : nullptr;
    if (goods != nullptr) {
      const CS_GachaShopGoods chosen = *goods;
      PlayerData::Instance().DrawGacha(chosen, 0, std::nullopt);
    } else {
      Complete(type);
    }
  } else if (step == 2) {
    GoHome();
  }
}
