/*
 * Introduces the areas of the duel 2 page, one at a time. An area's event starts its talk and puts
 * the event's name into mRunGuide; while that name is set, no other introduction begins. The
 * finish callbacks then move from talk to pointer and clear the name when a target is not found or
 * a chain ends. The card detail popup joins in from outside the page by raising an event with
 * itself as the script.
 */
#include "screens/pvp/Dialogue_Duel2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "net/messages/Enums.h"
#include "player/PlayerDuel2Data.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/pvp/PAGE_Duel2.h"

void Dialogue_Duel2::CustomEvent(std::string_view name, engine::Component* script) {
  if (!OnPage(kPageName)) return;
  if (!IsRunGuide()) {
    struct Intro {
      std::string_view event;
      int scene;
      eClientDialogueFlagV2 flag;
    };
    static constexpr Intro kIntros[] = {
        {"EnterStepEnter", 20011, eClientDialogueFlagV2::Duel2Introduce1},
        {"EnterStepRound", 20012, eClientDialogueFlagV2::Duel2Introduce2},
        {"EnterPopupBattle", 20013, eClientDialogueFlagV2::Duel2Introduce3}};
    for (const Intro& intro : kIntros) {
      // An introduction already seen is passed over without ending the search, and its flag is
      // stored before the talk so that it is not shown twice.
      if (name != intro.event || Context().IsClientDialogueDone(intro.flag)) continue;
      Context().CompleteClientDialogue(intro.flag);
      TalkOn(intro.scene);
      mRunGuide = std::string(name);
      return;
    }
    return;
  }
  // Applies just during the entry step's introduction and once per script object, so opening
  // further card details does not repeat the pointer.
  if (mRunGuide == "EnterStepEnter" && name == "POPUP_CardDetail_Begin" &&
      !mPopupDetailIsAlreadyShow) {
    mPopupDetailIsAlreadyShow = true;
    auto* detail = dynamic_cast<POPUP_CardDetail*>(script);
    // The button is looked up by its path inside the popup; if the popup or the path is not found,
    // the guide gets a null target.
    engine::Transform* equip =
        detail != nullptr ? detail->transform().Find("Frame/Btn_DeckEquip") : nullptr;
    GuideOn(20011, 3, equip != nullptr ? &equip->gameObject() : nullptr);
  }
}

void Dialogue_Duel2::OnDialogueTalkFinished(int scene) {
  if (!OnPage(kPageName) || !mPage) {
    // With the page gone no pointer can finish the chain, so the name is cleared here to let later
    // introductions start.
    mRunGuide.clear();
    return;
  }
  if (scene == 20011) {
    const auto& slots = mPage->m_StepEnter->m_DeckList;
    DP2ListItemBase* row = slots->GetItem(0);
    // Falls back to the first row the list holds when it has no item for index 0.
    if (row == nullptr && !slots->GetList().empty()) row = slots->GetList().front();
    auto* content =
        row != nullptr ? row->ItemComponent<UIPageDuel2StepEnterDeckContent>() : nullptr;
    if (content != nullptr && content->m_FirstSlot) {
      GuideOn(20011, 1, content->m_FirstSlot.get());
      // Returning early keeps mRunGuide set while the pointer is up; a scene that finds no target
      // falls through to the clear at the end.
      return;
    }
  } else if (scene == 20012) {
    if (UIPageDuel2StepRoundContent* current = mPage->m_StepRound->GetCurrentRoundContent()) {
      GuideOn(20012, 1, current->m_UserFace.get());
      return;
    }
  } else if (scene == 20013) {
    UIPageDuel2PopupBattle& battle = *mPage->m_PopupBattle;
    for (DP2ListItemBase* row : battle.m_ScrollDeck->GetList()) {
      auto* content =
          row != nullptr ? row->ItemComponent<UIPageDuel2PopupBattleDeckContent>() : nullptr;
      // Rows whose group cannot fight are skipped, so the pointer lands on the first deck the
      // player can really choose.
      if (content == nullptr || !PlayerDuel2Data::Instance().IsEnableBattle(
                                    static_cast<uint8_t>(content->DeckGroupIdx())))
        continue;
      GuideAt(20013, 1, content->m_DefaultButtonRoot.get());
      return;
    }
  }
  mRunGuide.clear();
}

void Dialogue_Duel2::OnGuideFinished(int scene, int step) {
  if (!mPage) return;
  if (scene == 20011 && step == 1) {
    // Selecting a slot again must not bring the hint back, so it is shown once per script object.
    if (!mPopupQuickSelectionIsAlreadyShow) {
      mPopupQuickSelectionIsAlreadyShow = true;
      Context().GuideWithoutButton(*this, 20011, 2, engine::Vector3{});
    }
  } else if (scene == 20011 && step == 3) {
    // Cleared before the last pointer, because step 4 has no follow-up here that could do it.
    mRunGuide.clear();
    GuideAt(20011, 4, &mPage->m_StepEnter->m_DeckList->gameObject());
  } else if (scene == 20013 && step == 1) {
    GuideAt(20013, 2, mPage->m_PopupBattle->m_StartBattleBtn.get());
  } else if (scene == 20013 && step == 2) {
    TalkOn(20014);
    mRunGuide.clear();
  }
}
