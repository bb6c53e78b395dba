/*
 * Lets the player pick a set number of rewards from a gift box and sends the choice to the server.
 * Begin takes the reward list from PlayerData or requests it, and both ways end in Setup, which
 * resets the choice and draws the rows. A click on a row goes back to the popup, which changes its
 * list of chosen reward indices and redraws everything from that list. OK sends the list only when
 * it is exactly full, and the popup closes once the answer arrives. Input is locked while a
 * request is under way.
 */
#include "screens/inventory/POPUP_GiftBoxSelectOpen.h"

#include "screens/inventory/ButtonCaption.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/GameItemInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_GameItem.h"

// ---- row

void UIPopupGiftBoxSelectOpenContent::Setup(POPUP_GiftBoxSelectOpen& popup,
                                            const CS_GiftBoxRewardData& reward, bool checked) {
  mPopup = &popup;
  // The row keeps its own copy, so a click can hand the reward back without knowing its place in
  // the popup's list.
  mRewardData = reward;
  if (m_Reward)
    m_Reward->set_text(
        GlobalData::GetRewardText(reward.reward_type, reward.reward_value, reward.reward_count));
  // Hidden through alpha; the check sprite itself stays active.
  if (m_Check) m_Check->set_alpha(checked ? 1.0f : 0.0f);
}

void UIPopupGiftBoxSelectOpenContent::OnClickedCheckBox() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // This call rebuilds the rows, including the one that was clicked, so nothing after it may use
  // this row.
  if (POPUP_GiftBoxSelectOpen* popup = mPopup.get()) popup->OnClickedCheckBox(mRewardData);
}

// ---- popup

void POPUP_GiftBoxSelectOpen::OpenPopup(int32_t gameItemIdn, delegatePopupCallback callback) {
  // Packs the arguments into a property record and hands its ownership to the popup manager.
  // Without a manager the record is dropped and nothing opens.
  auto record = std::make_unique<PopupGiftBoxSelectOpenProperty>();
  record->m_PopupName = kPopupName;
  record->m_GameItemIDN = gameItemIdn;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_GiftBoxSelectOpen::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Has to happen before the base Init, which takes over the property; afterwards it is read back
  // through PropertyAs.
  if (property) property->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupGiftBoxSelectOpenProperty>();
  if (record == nullptr) return;
  mGameItemIdn = record->m_GameItemIDN;
  // Null for an unknown item. The title then stays blank, Begin stops early and OK just closes the
  // popup.
  mGameItemInfo = GameItemInfoManager::Instance().GetInfoByIntKey(mGameItemIdn);
  m_Title->set_text(mGameItemInfo != nullptr
                        ? UIColor::GetColorizePreSetString(Tooltip_GameItem::GetName(mGameItemIdn),
                                                           UIColor::eCOLOR_PRE_SET::BeigeGraWeak)
                        : std::string());
  m_RowTemplate->gameObject().SetActive(false);
  m_Description->set_text("");
}

void POPUP_GiftBoxSelectOpen::Begin() {
  PopupBase::Begin();
  if (mGameItemInfo == nullptr) return;
  std::vector<CS_GiftBoxRewardData> cached;
  int32_t max = 0;
  // An empty cached list counts as a miss and leads to a request.
  if (PlayerData::Instance().TryGetServerGiftBoxReward(mGameItemIdn, cached, max) &&
      !cached.empty()) {
    Setup(max, cached);
    return;
  }
  C2G_GiftBoxRewardListGet request;
  request.gameitem_idn = mGameItemIdn;
  GameMain* main = GameMain::Instance();
  // Each lock is paired with one unlock: in the answer if the request went out, otherwise right
  // after the failed send.
  if (main != nullptr) main->LockInput();
  // The answer may arrive after the popup is gone, so the lambda holds a Ref and tests it. Input
  // is unlocked before that test, or a closed popup would leave the game locked.
  engine::Ref<POPUP_GiftBoxSelectOpen> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GiftBoxRewardListGet, G2C_GiftBoxRewardListGetAck>(
          request, [self](const G2C_GiftBoxRewardListGetAck& ack) {
            if (GameMain* m = GameMain::Instance()) m->UnlockInput();
            if (self)
              self->Setup(ack.select_max,
                          ack.giftbox_reward_list.value_or(std::vector<CS_GiftBoxRewardData>{}));
          });
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_GiftBoxSelectOpen::Setup(int32_t maximum,
                                    const std::vector<CS_GiftBoxRewardData>& rewards) {
  mSelectMax = maximum;
  mServerRewardList = rewards;
  // Chosen indices belong to the previous list, so a new list starts with nothing picked.
  mSelectedIndexList.clear();
  Refresh();
}

void POPUP_GiftBoxSelectOpen::ClearRows() {
  for (auto& row : mRows) {
    if (row) engine::Destroy(&row->gameObject());
  }
  mRows.clear();
}

// Draws all rows anew from mServerRewardList and mSelectedIndexList, so a change to either shows
// only after this has run.
void POPUP_GiftBoxSelectOpen::Refresh() {
  ClearRows();
  for (size_t i = 0; i < mServerRewardList.size(); ++i) {
    const CS_GiftBoxRewardData& reward = mServerRewardList[i];
    engine::GameObject& copy =
        engine::Instantiate(m_RowTemplate->gameObject(), &m_RewardGrid->transform());
    copy.set_name("Reward_" + std::to_string(i));
    // The template was switched off in Init, so its copy has to be switched on.
    copy.SetActive(true);
    if (auto* row = copy.GetComponent<UIPopupGiftBoxSelectOpenContent>()) {
      // Matched by reward_idx, not by the loop position i, which only names the row.
      const bool checked = std::find(mSelectedIndexList.begin(), mSelectedIndexList.end(),
                                     reward.reward_idx) != mSelectedIndexList.end();
      row->Setup(*this, reward, checked);
      mRows.emplace_back(*row);
    }
  }
  m_RewardGrid->Reposition();
  const auto chosen = static_cast<int32_t>(mSelectedIndexList.size());
  // With a maximum of 2, one pick gives 1 < 2: red count and visible overlay. The second pick
  // gives 2 < 2, which is false, and both go away.
  const bool short_ = chosen < mSelectMax;
  m_Description->set_text(GlobalData::GetLocalizeText(
      "POPUP_GiftBoxSelectOpen_Description",
      UIColor::GetPresetColorString(short_ ? UIColor::eCOLOR_PRE_SET::Red
                                           : UIColor::eCOLOR_PRE_SET::BeigeWeak),
      chosen, mSelectMax));
  if (m_DisableOKButton) m_DisableOKButton->set_alpha(short_ ? 1.0f : 0.0f);
}

// Toggles one reward. With a maximum of 2 and 4, 7 chosen, clicking 9 drops 4 and leaves 7, 9;
// clicking 7 then leaves 9. The reference points into the clicked row, so it must be read before
// Refresh replaces the rows.
void POPUP_GiftBoxSelectOpen::OnClickedCheckBox(const CS_GiftBoxRewardData& reward) {
  const auto chosen =
      std::find(mSelectedIndexList.begin(), mSelectedIndexList.end(), reward.reward_idx);
  if (chosen != mSelectedIndexList.end()) {
    mSelectedIndexList.erase(chosen);
  } else if (mSelectMax >= 1) {
    // A full choice makes room by dropping its earliest entry; with nothing to pick nothing is
    // picked (and nothing dropped).
    if (static_cast<int32_t>(mSelectedIndexList.size()) >= mSelectMax)
      mSelectedIndexList.erase(mSelectedIndexList.begin());
    // Appending keeps the list in order of picking, which is what makes its front the earliest
    // entry.
    mSelectedIndexList.push_back(reward.reward_idx);
  }
  Refresh();
}

void POPUP_GiftBoxSelectOpen::OnClickedOK() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mGameItemInfo == nullptr || mGameItemInfo->ItemType != eGameItemType::GiftSelect) {
    Close();
    return;
  }
  // The overlay on the button is only visual; this check is what stops an incomplete choice from
  // being sent.
  if (static_cast<int32_t>(mSelectedIndexList.size()) != mSelectMax) return;
  C2G_GiftBoxSelectOpen request;
  request.gameitem_idn = mGameItemIdn;
  request.selected_reward_list = mSelectedIndexList;
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  engine::Ref<POPUP_GiftBoxSelectOpen> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GiftBoxSelectOpen, G2C_GiftBoxSelectOpenAck>(
      request, [self](const G2C_GiftBoxSelectOpenAck&) {
        if (GameMain* m = GameMain::Instance()) m->UnlockInput();
        if (!self) return;
        // Set before Close, so that the record already carries button id 1 when the popup goes
        // down.
        if (PopupProperty* record = self->GetProperty()) record->SetCallbackBtnID(1);
        self->Close();
      });
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_GiftBoxSelectOpen::UnInit() {
  ClearRows();
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

// Builds the node tree and fills the popup's widget pointers. Init and Refresh use the title,
// description, grid and row template without null checks, so those must be set here.
void BuildGiftBox(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GiftBoxSelectOpen>(b, POPUP_GiftBoxSelectOpen::kPopupName, 700, 560);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 240, 0}), 600, 40, 3);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 190, 0}), 600, 30, 3);
  engine::TemplateNode list = Child(frame, "Rewards", {-200, 130, 0});
  UIGrid& grid = list.Add<UIGrid>();
  grid.cellWidth = 200.0f;
  grid.cellHeight = 90.0f;
  // Three cells of 200 starting at x -200 put the columns at -200, 0 and 200; rows of 190 by 84
  // leave small gaps in cells of 200 by 90.
  grid.maxPerLine = 3;
  popup.m_RewardGrid = &grid;
  engine::TemplateNode row = Child(list, "Row");
  Collider(Widget<UISprite>(row, 190, 84, 3));
  UIPopupGiftBoxSelectOpenContent& content = row.Add<UIPopupGiftBoxSelectOpenContent>();
  // Handlers are bound by name as text, so renaming the method means changing this string too.
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnClickedCheckBox"));
  content.m_Reward = &Widget<UILabel>(Child(row, "Reward"), 180, 30, 4);
  content.m_Check = &Widget<UISprite>(Child(row, "Check", {70, 25, 0}), 30, 30, 5);
  popup.m_RowTemplate = &content;
  engine::TemplateNode ok =
      ClickButton(frame, "Btn_OK", {0, -220, 0}, 240, 80, 4, popup, "OnClickedOK");
  popup.m_DisableOKButton = &Widget<UISprite>(Child(ok, "Disabled"), 240, 80, 5);
  inventory_template::ButtonCaption(ok, 220, 6, "POPUP_ItemManagement_Open");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {320, 250, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Registers the builder under the same kPopupName that OpenPopup writes into its record, which
// ties the two together.
void RegisterPOPUP_GiftBoxSelectOpenTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GiftBoxSelectOpen::kPopupName), BuildGiftBox);
}
