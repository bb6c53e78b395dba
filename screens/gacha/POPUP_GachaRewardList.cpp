/*
 * Shows what a gacha, gift box or other reward source can give, as a scrolling list with one
 * coloured line of text per reward. The open functions pack the sources and options into a
 * property record and queue it with PopupManager. Init sets the texts and gives the list its row
 * callbacks; Begin then gathers the contents, from PlayerData where it has them and from the
 * server for the rest. Both ways end in SortAndShow, which fills mList and refreshes the list.
 * Rows read mList by index, so it has to be filled before the refresh.
 */
#include "screens/gacha/POPUP_GachaRewardList.h"

#include <algorithm>
#include <climits>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfo.h"
#include "data/GameItemInfoManager.h"
#include "data/InfoStatic.h"
#include "data/UseItemInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using R = eREWARD_TYPE;

// Takes the record over and passes it on to PopupManager. Without a manager the record is dropped
// here and no popup opens, and the caller is not told.
void Queue(std::unique_ptr<PopupGachaRewardListProperty> record) {
  record->m_PopupName = POPUP_GachaRewardList::kPopupName;
  record->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// An idn missing from the card table counts as grade 0, which GradeValue turns into the same score
// as a reward without a grade.
int CardGrade(int idn) {
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(idn);
  return card != nullptr ? card->Grade : 0;
}

// The colour code and the name of a row, by reward type; both empty for what has no row text.
std::pair<std::string, std::string> ColourAndName(const CS_ServerRewardData& reward) {
  // What the value means depends on the type: a grade for CardGrade, an idn for CardIDN, a coded
  // GR for EquipmentGR. The cases that look up a table entry return an empty pair when there is
  // none, before anything is read from it.
  const int value = reward.reward_value;
  const std::string point = GlobalData::GetLocalizeText("POPUP_GachaRewardList_PointColor");
  const std::string beige = UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak);
  switch (reward.reward_type) {
    case R::EquipmentGR: {
      const int grade = EquipmentInfoManager::Instance().GRValue2Grade(value);
      return {UIColor::GetEquipGradeColorCode(grade),
              GlobalData::GetRewardNameText(reward.reward_type, false, value)};
    }
    case R::EquipmentIDN: {
      const EquipmentInfo* info = EquipmentInfoManager::Instance().GetInfoByIntKey(value);
      if (info == nullptr) return {};
      return {UIColor::GetCardGradeColorText(info->Grade),
              GlobalData::GetLocalizeText(info->NameKey)};
    }
    case R::CardPieceGrade:
    case R::CardGrade:
      return {UIColor::GetCardGradeColorText(value),
              GlobalData::GetRewardNameText(reward.reward_type, false, value)};
    case R::CardPieceIDN:
    case R::CardIDN: {
      const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(value);
      if (card == nullptr) return {};
      return {UIColor::GetCardGradeColorText(card->Grade),
              KVL::Format(
                  "{0}({1})", GlobalData::GetLocalizeText(card->NameKey),
                  GlobalData::GetLocalizeText(KVL::Format("COMMON_CardGrade_{0}", card->Grade)))};
    }
    case R::GachaIDN:
      return {point, InfoStatic::GetGachaInfo(value, InfoStatic::eGachaInfoCategory::Name, false)};
    case R::UseItem: {
      const UseItemInfo* item = UseItemInfoManager::Instance().GetInfoByIntKey(value);
      if (item == nullptr) return {};
      return {beige, GlobalData::GetLocalizeText(item->NameKey)};
    }
    case R::GiftBox:
      return {beige, GlobalData::GetRewardNameText(reward.reward_type, false, value)};
    case R::GameItem: {
      if (GameItemInfoManager::Instance().GetInfoByIntKey(value) == nullptr) return {};
      return {beige,
              GameItemInfo::GetGameItemInfo(value, GameItemInfo::eGameItemInfoCategory::Name)};
    }
    case R::MileagePoint:
      return {point, GlobalData::GetRewardNameText(reward.reward_type, false, value)};
    default:
      break;
  }
  // Reached only by types with no case above, since those cases all return. Types numbered 1 to 25
  // are named by type alone, with -1 in place of the value; the rest get two empty strings.
  const int type = static_cast<int>(reward.reward_type);
  if (type >= 1 && type <= 25)
    return {point, GlobalData::GetRewardNameText(reward.reward_type, false, -1)};
  return {};
}

}  // namespace

// ---- the row

void UIPopupGachaRewardListContent::Init() {
  m_RewardItem->Init(nullptr, nullptr, false);
}

void UIPopupGachaRewardListContent::UnInit() {
  m_RewardItem->UnInit();
}

// Equal counts pick the Fix text and unequal ones the Random text: 1 to 1 gives a key ending in
// _Fix, 1 to 3 one ending in _Random. Both counts are passed to the text either way. The closing
// [-] ends the colour opened in front.
std::string UIPopupGachaRewardListContent::Text(const CS_ServerRewardData& reward) {
  const auto [colour, name] = ColourAndName(reward);
  const char* count = reward.reward_count_min == reward.reward_count_max ? "Fix" : "Random";
  const std::string key = KVL::Format("POPUP_GachaRewardList_{0}_{1}",
                                      KVL::EnumText::ToString(reward.reward_type), count);
  return "[" + colour + "]" +
         GlobalData::GetLocalizeText(key, name, reward.reward_count_min, reward.reward_count_max) +
         "[-]";
}

void UIPopupGachaRewardListContent::Setup(const CS_ServerRewardData& reward) {
  m_RewardItem->Setup(reward.reward_type, reward.reward_value, 0);
  m_Text->set_text(Text(reward));
}

// ---- the popup

void POPUP_GachaRewardList::OpenPopup(eREWARD_TYPE reward_type, int32_t reward_value,
                                      std::string title, delegatePopupCallback callback,
                                      std::string chance_tooltip) {
  OpenPopupList({PopupGachaRewardItem(reward_type, reward_value)}, std::move(title), false,
                std::move(callback), std::move(chance_tooltip));
}

void POPUP_GachaRewardList::OpenPopupList(std::vector<PopupGachaRewardItem> item_list,
                                          std::string title, bool isUseMinMax,
                                          delegatePopupCallback callback,
                                          std::string chance_tooltip) {
  auto record = std::make_unique<PopupGachaRewardListProperty>();
  record->m_Callback = std::move(callback);
  record->m_RewardItemList = std::move(item_list);
  record->m_GameItemType = eGameItemType::None;
  record->m_IsUseMinMax = isUseMinMax;
  record->m_Title = std::move(title);
  record->m_ChanceTooltip = std::move(chance_tooltip);
  Queue(std::move(record));
}

void POPUP_GachaRewardList::OpenPopupGameItem(eGameItemType game_item_type,
                                              eREWARD_TYPE reward_type, int32_t reward_value,
                                              std::string title, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupGachaRewardListProperty>();
  record->m_Callback = std::move(callback);
  record->m_RewardItemList = {PopupGachaRewardItem(reward_type, reward_value)};
  record->m_GameItemType = game_item_type;
  record->m_Title = std::move(title);
  Queue(std::move(record));
}

void POPUP_GachaRewardList::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupGachaRewardListProperty>();
  if (prop == nullptr) return;
  m_ChanceTooltipButton->gameObject().SetActive(!prop->m_ChanceTooltip.empty());
  mList.clear();
  m_Title->set_text(prop->m_Title);
  std::string description = "POPUP_GachaRewardList_Description";
  // With no sources the row callbacks are not set and the general description stays.
  if (!prop->m_RewardItemList.empty()) {
    if (prop->m_RewardItemList.front().rewardType == R::GiftBox ||
        prop->m_GameItemType == eGameItemType::Openable ||
        prop->m_GameItemType == eGameItemType::GiftSelect) {
      // GiftSelect wins, even when the first source is a GiftBox. A GiftBox with item type None
      // gets the Openable text, while a first source of another type keeps the general one unless
      // the item type says otherwise. Later sources have no say.
      description = prop->m_GameItemType == eGameItemType::GiftSelect
                        ? "POPUP_GachaRewardList_DescriptionGiftSelect"
                        : "POPUP_GachaRewardList_DescriptionOpenable";
    }
    // The refresh callback is kept by the list beyond this call, so it holds a Ref it can test
    // instead of a bare this, and does nothing once the popup is gone.
    engine::Ref<POPUP_GachaRewardList> self(this);
    m_List->Init<UIPopupGachaRewardListContent>(
        0,
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIPopupGachaRewardListContent>())
              content->Init();
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIPopupGachaRewardListContent>())
              content->UnInit();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            const int index = row->Index();
            // Rows not marked for refresh are left as they are. The bounds check covers a row
            // whose index mList does not have, for instance after a clear; such a row keeps its
            // mark, so a later pass can still fill it.
            if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mList.size()))
              continue;
            if (auto* content = row->ItemComponent<UIPopupGachaRewardListContent>())
              content->Setup(self->mList[index]);
            row->NeedRefresh = false;
          }
        });
  }
  m_Description->set_text(GlobalData::GetLocalizeText(description));
}

void POPUP_GachaRewardList::Begin() {
  PopupBase::Begin();
  const auto* prop = PropertyAs<PopupGachaRewardListProperty>();
  if (prop == nullptr) return;
  mList.clear();
  std::vector<CS_ServerRewardData> entries;
  C2G_ServerRewardListGet request;
  for (const PopupGachaRewardItem& source : prop->m_RewardItemList) {
    const std::vector<CS_ServerRewardData>* cached =
        PlayerData::Instance().GetServerRewardDataList(source.rewardType, source.rewardValue);
    // An empty cached list counts as not cached, so its source is asked for again.
    if (cached != nullptr && !cached->empty()) {
      entries.insert(entries.end(), cached->begin(), cached->end());
      continue;
    }
    CS_RewardTypeValueData ask;
    ask.reward_type = source.rewardType;
    ask.reward_value = source.rewardValue;
    // The optional list is created with the first uncached source, so its presence below means
    // there is something to ask. When everything is cached the popup fills at once and input is
    // never locked.
    if (!request.reward_value_data_list) request.reward_value_data_list.emplace();
    request.reward_value_data_list->push_back(ask);
  }
  if (!request.reward_value_data_list) {
    SortAndShow(entries);
    return;
  }
  // Locked before sending, so that the ack finds the lock in place. The ack and the failed send
  // each release it, and a new way out of this function would have to do the same.
  gacha_shell::LockInput();
  engine::Ref<POPUP_GachaRewardList> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_ServerRewardListGet, G2C_ServerRewardListGetAck>(
      request, [self, entries](const G2C_ServerRewardListGetAck& ack) {
        // Unlocking comes before the self test: if the popup closed during the wait, returning
        // first would leave input locked. The cached entries are captured by copy because Begin's
        // local may be gone by now.
        gacha_shell::UnlockInput();
        if (!self) return;
        std::vector<CS_ServerRewardData> all = entries;
        for (const CS_ServerRewardDataInfo& info :
             ack.reward_data_info_list.value_or(std::vector<CS_ServerRewardDataInfo>{})) {
          if (info.reward_list)
            all.insert(all.end(), info.reward_list->begin(), info.reward_list->end());
        }
        self->SortAndShow(all);
      });
  // A request that did not go out gets no answer to wait for, so the list shows what the cache
  // gave, which may be nothing.
  if (!sent) {
    gacha_shell::UnlockInput();
    SortAndShow(entries);
  }
}

// Tens leave room for a half step of 5. Grade 4 equipment scores 40, but with a Resource or Jewel
// socket type it scores 35, which sorts it below other grade 4 rewards and above grade 3 at 30.
// Types without a grade and idns not found score 0.
int POPUP_GachaRewardList::GradeValue(const CS_ServerRewardData& reward) {
  const int value = reward.reward_value;
  switch (reward.reward_type) {
    case R::EquipmentGR:
      return EquipmentInfoManager::Instance().GRValue2Grade(value) * 10 -
             (EquipmentInfoManager::GRValue2GRType(value) != 0 ? 5 : 0);
    case R::EquipmentIDN: {
      const EquipmentInfo* info = EquipmentInfoManager::Instance().GetInfoByIntKey(value);
      if (info == nullptr) return 0;
      const bool part = info->SocketType == eEQUIP_SOCKET_TYPE::Resource ||
                        info->SocketType == eEQUIP_SOCKET_TYPE::Jewel;
      return info->Grade * 10 - (part ? 5 : 0);
    }
    case R::CardPieceGrade:
    case R::CardGrade:
      return value * 10;
    case R::CardPieceIDN:
    case R::CardIDN:
      return CardGrade(value) * 10;
    default:
      return 0;
  }
}

// Breaks ties between equal grades, lower first, with a reward named by idn ahead of its
// grade-wide kind. Types that share INT_MAX are equal here, and the stable sort keeps them in the
// order they came.
int POPUP_GachaRewardList::TypeRank(eREWARD_TYPE type) {
  switch (type) {
    case R::CardIDN:
      return 0;
    case R::CardGrade:
      return 1;
    case R::EquipmentIDN:
      return 2;
    case R::EquipmentGR:
      return 3;
    case R::CardPieceIDN:
      return 4;
    case R::CardPieceGrade:
      return 5;
    case R::GachaIDN:
      return 6;
    case R::GiftBox:
      return 7;
    default:
      return INT_MAX;
  }
}

std::vector<CS_ServerRewardData> POPUP_GachaRewardList::MergeAndSort(
    const std::vector<CS_ServerRewardData>& entries, bool use_min_max) {
  std::vector<CS_ServerRewardData> merged;
  for (const CS_ServerRewardData& entry : entries) {
    // Joins entries of equal type and value into one row with the widest range: counts 1 to 1 and
    // 3 to 5 become 1 to 5. The row keeps the place and order field of the first entry met. With
    // the flag off, duplicates stay as separate rows.
    if (use_min_max) {
      auto same = std::find_if(merged.begin(), merged.end(), [&](const CS_ServerRewardData& kept) {
        return kept.reward_type == entry.reward_type && kept.reward_value == entry.reward_value;
      });
      if (same != merged.end()) {
        same->reward_count_min = std::min(same->reward_count_min, entry.reward_count_min);
        same->reward_count_max = std::max(same->reward_count_max, entry.reward_count_max);
        continue;
      }
    }
    merged.push_back(entry);
  }
  // The order field goes first, ascending, then grade descending, then type rank. With equal
  // order, a grade 5 CardIDN (50, rank 0) precedes plain grade 5 EquipmentIDN (50, rank 2), which
  // precedes a grade 5 Jewel (45).
  std::stable_sort(merged.begin(), merged.end(),
                   [](const CS_ServerRewardData& a, const CS_ServerRewardData& b) {
                     if (a.order != b.order) return a.order < b.order;
                     const int ga = GradeValue(a), gb = GradeValue(b);
                     if (ga != gb) return ga > gb;
                     return TypeRank(a.reward_type) < TypeRank(b.reward_type);
                   });
  return merged;
}

void POPUP_GachaRewardList::SortAndShow(const std::vector<CS_ServerRewardData>& entries) {
  const auto* prop = PropertyAs<PopupGachaRewardListProperty>();
  // The new rows must be in place before Refresh, whose count comes from them. Without a property
  // nothing is merged.
  mList = MergeAndSort(entries, prop != nullptr && prop->m_IsUseMinMax);
  m_List->Refresh(static_cast<int>(mList.size()));
}

void POPUP_GachaRewardList::OnChanceTooltipClicked() {
  const auto* prop = PropertyAs<PopupGachaRewardListProperty>();
  if (prop == nullptr || prop->m_ChanceTooltip.empty()) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_ChanceTooltipButton.get(), {prop->m_ChanceTooltip});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

void POPUP_GachaRewardList::UnInit() {
  // The rows go before the data they show, and the base comes last, the reverse of Init.
  m_List->ItemDestroy();
  mList.clear();
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace gacha_parts;

void BuildRewardList(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GachaRewardList>(b, POPUP_GachaRewardList::kPopupName, 820, 800);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 350, 0}), 600, 50, 4);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 290, 0}), 720, 50, 4);
  // The click handler is given by name, so renaming the method means changing this string too. The
  // same holds for OnCloseClicked below.
  engine::TemplateNode chance =
      ClickButton(frame, "Btn_Chance", {340, 290, 0}, 60, 60, 5, popup, "OnChanceTooltipClicked");
  popup.m_ChanceTooltipButton = chance.object().GetComponent<UIWidget>();
  engine::TemplateNode scroll = Child(frame, "Rewards", {0, -50, 0});
  UIDraggablePanel2& list =
      ClippedList(scroll, 3, 740, 560, UIScrollView::Movement::Vertical, 740, 100, 1);
  popup.m_List = &list;
  // This one row is the pattern handed to the list. Its reward item and text must both be wired on
  // content, since the row's Init and Setup use them without a null test.
  engine::TemplateNode row = Child(scroll, "Row");
  list.TemplatePrefab = &row.object();
  Widget<UISprite>(row, 720, 90, 4);
  auto& content = row.Add<UIPopupGachaRewardListContent>();
  engine::TemplateNode reward = Child(row, "Reward", {-300, 0, 0});
  UIRewardListItem& item = reward.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(reward, 80, 80, 5);
  item.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode icon = Child(reward, "Icon");
  Widget<UISprite>(icon, 72, 72, 6);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  template_parts::RewardBadgeIcon(item);
  item.m_AddWidgetDepth = 5;
  content.m_RewardItem = &item;
  content.m_Text = &Widget<UILabel>(Child(row, "Text", {60, 0, 0}), 560, 60, 6);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {370, 360, 0}, 60, 60, 5, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_GachaRewardListTemplate() {
  // The path is built from the same kPopupName that Queue writes into the record, so the name has
  // to change in that one constant only.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GachaRewardList::kPopupName),
                                     BuildRewardList);
}
