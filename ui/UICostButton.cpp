/*
 * Switches the button between its free face and its cost face. The overload that takes
 * requirements resolves them to a single cost and passes it on, so both share the check for an
 * unchanged record.
 */
#include "ui/UICostButton.h"

#include "base/UIColor.h"
#include "kvl/data/Format.h"
#include "ui/PlayerPort.h"

void UICostButton::Setup(const CS_RewardData* cost) {
  const std::optional<CS_RewardData> next =
      cost != nullptr ? std::optional<CS_RewardData>(*cost) : std::nullopt;
  // Without is_begin, a first call with null would match the empty mLastUpdate and return before
  // either face was chosen.
  if (!is_begin && next == mLastUpdate) return;
  is_begin = false;
  mLastUpdate = next;
  if (cost == nullptr) {
    m_FreeRoot->gameObject().SetActive(true);
    m_CostRoot->gameObject().SetActive(false);
    if (m_FreeRootTable) m_FreeRootTable->Reposition();
    return;
  }
  m_FreeRoot->gameObject().SetActive(false);
  m_CostRoot->gameObject().SetActive(true);
  m_CostIcon->SetupRewardIcon(cost);
  const std::string text = KVL::Format("-{0:N0}", cost->reward_count);
  const bool short_ = PlayerPort::Get().GetHaveItemCount(*cost) < cost->reward_count;
  m_CostText->set_text(short_ ? UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red)
                              : text);
  // Layout comes after the icon and text are set, since their sizes affect it.
  m_CostTable->Reposition();
  if (m_CostRootTable) m_CostRootTable->Reposition();
}

void UICostButton::Setup(const std::vector<CS_PriorityRequireItemData>& requirements,
                         int playCount) {
  const std::optional<CS_RewardData> cost =
      PlayerPort::Get().FindRequireItem(requirements, playCount);
  // Finding no requirement gives null, which shows the free face.
  Setup(cost ? &*cost : nullptr);
}
