/*
 * Lists the reward bands of one raid and marks the band that holds the player's total damage.
 * OpenPopup passes the raid and content type in the property record, and Init sets up the rows on
 * an empty list. Begin then supplies the bands through the private Setup, at once if the player's
 * raid data holds the table, otherwise when the server's answer arrives. Each fill reads the
 * player's total and hands it to the rows, which decide for themselves whether to show the mark.
 */
#include "screens/raid/POPUP_StackDamageReward.h"

#include <limits>

#include "base/GlobalData.h"
#include "data/InfoStatic.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/Format.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/gacha/POPUP_GachaRewardList.h"
#include "ui/PopupManager.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

bool UIPopupStackDamageRewardContent::Holds(const CS_StackDamageRaidRewardData& band,
                                            int64_t total) {
  // As the upper bound is excluded, bands that share a bound never both claim a total: with 0 to
  // 1000 and 1000 to 50000, a total of 1000 lies only in the second. The -1 used for no play data
  // falls below a band that starts at 0.
  return band.min_damage <= total && total < band.max_damage;
}

std::string UIPopupStackDamageRewardContent::RangeText(const CS_StackDamageRaidRewardData& band) {
  const std::string low =
      band.min_damage < 1 ? std::string() : KVL::FormatNumber(band.min_damage, "N0");
  const std::string high = band.max_damage == std::numeric_limits<int64_t>::max()
                               ? std::string()
                               : KVL::FormatNumber(band.max_damage, "N0");
  // Both bounds are passed even when empty, so the localized format decides what remains:
  // "[{0}~{1}]" with a lower bound of 1234567 and no upper one gives "[1,234,567~]".
  return GlobalData::GetLocalizeText("POPUP_StackDamageRaidReward_DamageRange", low, high);
}

void UIPopupStackDamageRewardContent::Setup(const CS_StackDamageRaidRewardData& band,
                                            int64_t total) {
  // Kept as a copy because OnRewardClicked needs the gacha id long after this call.
  mStackDamageRaidRewardData = band;
  m_RewardIcon->SetupGachaIcon(band.gacha_idn);
  m_RewardName->set_text(
      InfoStatic::GetGachaInfo(band.gacha_idn, InfoStatic::eGachaInfoCategory::Name, false));
  m_DamageRange->set_text(RangeText(band));
  // Set in both directions, so a row filled again with another band loses an old mark.
  m_SelectedFrame->SetActive(Holds(band, total));
}

void UIPopupStackDamageRewardContent::OnRewardClicked() {
  const int32_t gacha = mStackDamageRaidRewardData.gacha_idn;
  POPUP_GachaRewardList::OpenPopup(
      eREWARD_TYPE::GachaIDN, gacha,
      InfoStatic::GetGachaInfo(gacha, InfoStatic::eGachaInfoCategory::Name, false), nullptr,
      std::string());
}

void POPUP_StackDamageReward::OpenPopup(eRAID_CONTENT_TYPE content_type, int32_t raid_idn,
                                        delegatePopupCallback closed) {
  auto property = std::make_unique<PopupStackDamageRewardProperty>();
  property->content_type = content_type;
  property->raid_idn = raid_idn;
  property->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_StackDamageReward::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // If the record is of another type, the raid stays 0 and the content type None.
  if (auto* record = PropertyAs<PopupStackDamageRewardProperty>()) {
    mRaidIdn = record->raid_idn;
    mContentType = record->content_type;
  }
  engine::Ref<POPUP_StackDamageReward> self(this);
  // A row gets all it needs from its Setup, so the first two callbacks do nothing. The count
  // starts at 0, and the popup's Setup gives the real one.
  m_Scroll->Init<UIPopupStackDamageRewardContent>(
      0, [](UIDraggablePanel2::Rows) {}, [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        // Read once per fill: the season's total so far, -1 before any play.
        const CS_StackDamageRaidPlayData* play =
            PlayerRaidData::Instance().GetPlayData(self->mRaidIdn);
        const int64_t total = play != nullptr ? play->total_damage : -1;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // The index is checked against the current list, which Setup may have replaced with a
          // shorter one.
          if (!row->NeedRefresh || index < 0 ||
              index >= static_cast<int>(self->mRewardDataList.size()))
            continue;
          if (auto* content = row->ItemComponent<UIPopupStackDamageRewardContent>()) {
            content->gameObject().set_name("Band_" + std::to_string(index));
            content->Setup(self->mRewardDataList[static_cast<size_t>(index)], total);
          }
        }
      });
}

void POPUP_StackDamageReward::Setup(const CS_StackDamageRaidReward& reward) {
  m_Title->set_text(reward.reward_title);
  // A table without a list becomes an empty vector and shows no rows. The list is replaced before
  // Refresh because the fill callback reads it.
  mRewardDataList = reward.reward_data_list.value_or(std::vector<CS_StackDamageRaidRewardData>{});
  m_Scroll->Refresh(static_cast<int>(mRewardDataList.size()));
}

void POPUP_StackDamageReward::Begin() {
  PopupBase::Begin();
  // A table already held is shown at once, with no request and no input lock.
  if (const CS_StackDamageRaidReward* held =
          PlayerRaidData::Instance().GetStackDamageRewardData(mRaidIdn)) {
    Setup(*held);
    return;
  }
  C2G_StackDamageRaidRewardInfoGet request;
  request.content_type = mContentType;
  request.raid_idn = mRaidIdn;
  // Input is locked before sending, so both the answer and a failed send release a lock that is
  // already taken.
  PlayerUiPort::Get().LockInput();
  engine::Ref<POPUP_StackDamageReward> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_StackDamageRaidRewardInfoGet,
                                               G2C_StackDamageRaidRewardInfoGetAck>(
      request, [self](const G2C_StackDamageRaidRewardInfoGetAck& ack) {
        // The unlock comes before the check on the popup: if the popup has gone in the meantime,
        // input must still be released.
        PlayerUiPort::Get().UnlockInput();
        if (!self) return;
        if (ack.stack_damage_reward) {
          self->Setup(*ack.stack_damage_reward);
        } else {
          // With nothing to list, the popup closes by the same route as its close button.
          self->OnCloseClicked();
        }
      });
  // A request that was not sent brings no answer to release the lock, so it is released here.
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

void POPUP_StackDamageReward::UnInit() {
  // Rows are destroyed before the base class takes the popup down.
  m_Scroll->ItemDestroy();
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

UILabel& Text(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
              int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

void BuildStackDamageReward(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_StackDamageReward>(b, PopupStackDamageRewardProperty::kPopupName, 800, 680);
  popup.m_Title = &Text(frame, "Title", {0, 300, 0}, 600, 40, 5);
  engine::TemplateNode list = Child(frame, "List", {0, -20, 0});
  UIDraggablePanel2& scroll =
      ClippedList(list, 3, 760, 560, UIScrollView::Movement::Vertical, 760, 120, 1);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  UIPopupStackDamageRewardContent& content = row.Add<UIPopupStackDamageRewardContent>();
  // The row's box takes the touches that drag the list.
  Collider(Widget<UISprite>(row, 750, 110, 3));
  // At 756 by 116 the mark stands out 3 units on each side of the 750 by 110 row. Depth 4 puts it
  // over the row's box and under the icon and texts at 5.
  content.m_SelectedFrame = &Widget<UISprite>(Child(row, "Selected"), 756, 116, 4).gameObject();
  engine::TemplateNode icon =
      ClickButton(row, "Btn_Reward", {-300, 0, 0}, 96, 96, 5, content, "OnRewardClicked");
  // The icon sits on the button's own object, so the icon itself is what the player taps.
  content.m_RewardIcon = &icon.Add<UIIcon>();
  content.m_RewardName = &Text(row, "Name", {40, 20, 0}, 480, 32, 5);
  content.m_DamageRange = &Text(row, "Range", {40, -24, 0}, 480, 30, 5);
  popup.m_Scroll = &scroll;
  ClickButton(frame, "Btn_Close", {380, 310, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_StackDamageRewardTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", PopupStackDamageRewardProperty::kPopupName),
      BuildStackDamageReward);
}
