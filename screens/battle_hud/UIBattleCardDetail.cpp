/*
 * Builds the stat rows once in Init, then fills them from a card's values on demand. Init gathers
 * the basic rows and the function rows, copied from one template, into a single list, and
 * UpdateState walks that list. Setup picks the card, and SetShow slides the panel in or out,
 * refreshing the values as it opens. Init must run first, or there are no rows to fill; UnInit
 * destroys the copies and forgets the card.
 */
#include "screens/battle_hud/UIBattleCardDetail.h"

#include <algorithm>

#include "battle/vocab/SkillFunctionBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/YarrowTools.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "screens/battle_hud/UIBattle_Card.h"

void UIBattleCardDetail::Init() {
  // Read once here, so a later change of the flag reaches the rows only after another Init.
  mStatusFuncMinMaxLegacy =
      PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::StatusFuncMinMaxLegacy);
  mIsShow = false;
  if (m_DetailWidget) {
    m_DetailWidget->set_alpha(0);
    engine::Vector3 p = m_DetailWidget->transform().localPosition();
    p.x = m_ClosePosition.x;
    m_DetailWidget->transform().set_localPosition(p);
  }
  mStatusList.clear();
  using T = UIBattleCardInfoStatus::eDetailStatusType;
  const T basic[] = {T::MaxHP, T::Attack, T::Defense, T::ActiveTime};
  for (std::size_t i = 0; i < m_BasicStatus.size() && i < 4; ++i) {
    if (!m_BasicStatus[i]) continue;
    m_BasicStatus[i]->Setup(basic[i]);
    mStatusList.push_back(m_BasicStatus[i].get());
  }
  UIBattleCardInfoStatus* source = m_ExtendSrc.get();
  const std::string sourceName = source != nullptr ? source->gameObject().name() : std::string();
  const auto& functions = PlayerCardData::StatusFunctionMinMaxList();
  for (std::size_t i = 0; source != nullptr && i < functions.size(); ++i) {
    const std::optional<eFUNCTION_TYPE> function =
        KVL::EnumText::Parse<eFUNCTION_TYPE>(functions[i].function, false);
    // A name that parses to no function gets no row, but the index still advances, so the numbers
    // in the row names may have gaps.
    if (!function) continue;
    UIBattleCardInfoStatus* row = source;
    if (i == 0) {
      source->gameObject().set_name("000." + sourceName);
    } else {
      engine::Transform* parent = source->transform().parent();
      engine::GameObject* copy = YarrowTools::AddChild(
          parent != nullptr ? &parent->gameObject() : nullptr, &source->gameObject());
      if (copy == nullptr) break;
      // Zero padding makes name order match list order: index 2 gives "002" and index 10 gives
      // "010", where a plain "10" would sort before "2".
      copy->set_name(KVL::Format("{0:000}.{1}", static_cast<int>(i), sourceName));
      // Recorded before the component check, so UnInit destroys the copy even when it has no row
      // component.
      mOptionStatusObjList.push_back(copy);
      row = copy->GetComponent<UIBattleCardInfoStatus>();
      if (row == nullptr) continue;
    }
    row->SetupFunction(*function, &functions[i],
                       SkillFunctionBase::GetValueType(*function) == eFUNCTION_VALUE_TYPE::Percent);
    mStatusList.push_back(row);
  }
  if (m_ExtendGrid) m_ExtendGrid->Reposition();
  if (m_ScrollCollider && m_ExtendGrid) {
    // The drag area spans the function rows, from the first row's top down.
    const int rows = static_cast<int>(mStatusList.size()) - static_cast<int>(m_BasicStatus.size());
    // At least one cell high. With five rows of 30 the height is 150; for a grid at y 0 the top
    // edge is 15, so the centre lands at 15 - 75 = -60.
    const float height = m_ExtendGrid->cellHeight * static_cast<float>(std::max(rows, 1));
    m_ScrollCollider->set_height(static_cast<int>(height));
    engine::Vector3 at = m_ScrollCollider->transform().localPosition();
    at.y = m_ExtendGrid->transform().localPosition().y + m_ExtendGrid->cellHeight / 2 - height / 2;
    m_ScrollCollider->transform().set_localPosition(at);
    m_ScrollCollider->ResizeCollider();
  }
  if (m_Scroll) m_Scroll->ResetPosition();
  mFrameHeight = m_DetailWidget ? m_DetailWidget->height() : 0;
}

void UIBattleCardDetail::UnInit() {
  if (m_DetailWidget && mFrameHeight > 0) m_DetailWidget->set_height(mFrameHeight);
  for (engine::GameObject* copy : mOptionStatusObjList) YarrowTools::Destroy(copy);
  mOptionStatusObjList.clear();
  mStatusList.clear();
  mBattleCard = nullptr;
}

void UIBattleCardDetail::Setup(UIBattle_Card* card) {
  mBattleCard = card;
  UpdateState(true);
}

void UIBattleCardDetail::SetShow(bool show, bool immediate) {
  // A repeated request does nothing, not even a refresh; Setup or UpdateState(true) does that.
  if (show == mIsShow) return;
  mIsShow = show;
  if (m_DetailWidget) {
    engine::GameObject& widget = m_DetailWidget->gameObject();
    engine::Vector3 target = m_DetailWidget->transform().localPosition();
    target.x = show ? m_OpenPosition.x : m_ClosePosition.x;
    // Whatever still moves the panel is stopped first, or a running slide would go on writing over
    // the new position and alpha.
    if (auto* tween = widget.GetComponent<TweenPosition>()) tween->set_enabled(false);
    if (auto* tween = widget.GetComponent<TweenAlpha>()) tween->set_enabled(false);
    FlitterMiniContainer* sequences = m_AniConatainer.get();
    if (sequences != nullptr) sequences->StopAll();
    if (immediate) {
      m_DetailWidget->set_alpha(show ? 1.0f : 0.0f);
      m_DetailWidget->transform().set_localPosition(target);
    } else if (sequences != nullptr) {
      sequences->set_enabled(true);
      sequences->Play(show ? "Show" : "Hide");
    } else {
      TweenPosition::Begin(widget, kSlideTime, target);
      TweenAlpha::Begin(widget, kSlideTime, show ? 1.0f : 0.0f);
    }
  }
  if (show) {
    UpdateState(true);
    if (m_Scroll) m_Scroll->ResetPosition();
  }
}

void UIBattleCardDetail::UpdateState(bool forced) {
  // Rows of a hidden panel are skipped unless forced, which Setup uses to have the values ready
  // before the panel opens.
  if (!(mIsShow || forced) || mBattleCard == nullptr || mBattleCard->GetCard() == nullptr) return;
  for (UIBattleCardInfoStatus* row : mStatusList)
    row->UpdateValue(*mBattleCard->GetCard(), mStatusFuncMinMaxLegacy);
}
