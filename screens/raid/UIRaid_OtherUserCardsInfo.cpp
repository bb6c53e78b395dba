/*
 * Creates one small card under each parent object and refills those same cards for every room
 * shown, so Setup creates nothing itself. Init has to come before Setup for cards to appear, and
 * UnInit hands them back and empties the list, which lets a later Init build them again. Showing
 * and hiding go through the panel's alpha.
 */
#include "screens/raid/UIRaid_OtherUserCardsInfo.h"

#include "base/UIColor.h"
#include "engine/ui/UICamera.h"
#include "ui/PrefabManager.h"

void UIRaid_OtherUserCardsInfo::Init(int depth, int label_depth) {
  PrefabManager* prefabs = PrefabManager::Instance();
  // A filled list means the cards exist, so a second Init without UnInit adds no duplicates.
  if (prefabs == nullptr || !mUICards.empty()) return;
  for (const auto& parent : m_CardParents) {
    UI_CardSmall* card = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", parent.get());
    if (card == nullptr) continue;
    card->AddWidgetsDepth(depth, label_depth);
    mUICards.emplace_back(card);
  }
}

void UIRaid_OtherUserCardsInfo::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (const auto& card : mUICards) {
      if (card) prefabs->ReleaseUI(card.get());
    }
  }
  mUICards.clear();
}

void UIRaid_OtherUserCardsInfo::Setup(
    const std::string& title, const std::optional<std::vector<CS_RaidPlayerListShort>>& members,
    float x, float y, float z, eRAID_ROOM_OPTION_FLAG options) {
  // Without a list the pop-over stays as it was; an empty list still shows it, with every card at
  // alpha 0.
  if (!members) return;
  SetShow(true);
  m_UserName->set_text(title);
  // Cleared first because the loop writes names for present members only: with two members after a
  // room of four, labels 2 and 3 would keep the old names.
  for (const auto& label : m_NickNames) label->set_text("");
  using Preset = UIColor::eCOLOR_PRE_SET;
  for (size_t i = 0; i < mUICards.size(); ++i) {
    UI_CardSmall& card = *mUICards[i];
    if (i >= members->size()) {
      card.SetAlpha(0.0f);
      continue;
    }
    const CS_RaidPlayerListShort& member = (*members)[i];
    if (member.card_idn < 1) {
      card.SetUnknown();
    } else {
      card.Setup(static_cast<const CS_CardBaseShortData&>(member));
    }
    card.SetAlpha(1.0f);
    if (i < m_NickNames.size()) {
      const bool ai = member.user_state == eRAID_USER_STATE::AIJoin ||
                      member.user_state == eRAID_USER_STATE::GuideAIJoin;
      m_NickNames[i]->set_text(member.nickname);
      m_NickNames[i]->set_color(UIColor::GetPresetColor(ai ? Preset::Gray : Preset::GreenGra));
    }
  }
  m_CardLimit->SetDisable(!HasAnyFlag(options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel));
  // Below a touch in the upper half, above one in the lower half.
  const float d = UICamera::lastWorldPosition.y > 0.0f ? -0.4f : 0.4f;
  m_Frame->transform().set_position({x, y + d, z});
}

void UIRaid_OtherUserCardsInfo::SetShow(bool show) {
  // The object is made active even to hide it; alpha alone decides what is seen.
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  m_Panel->set_alpha(show ? 1.0f : 0.0f);
}
