/*
 * Lists the ways to donate to the guild and carries one donation from the click to the server's
 * answer. Init copies the configured kinds and collects the rule lines, PostInit fills the rows,
 * and Begin adjusts the menu's currency display, which Close puts back. A row's click goes to the
 * popup, which asks for confirmation, checks the price unless the kind is free, and then sends.
 * The answer is left in the property record for the opener, and the popup closes on success and
 * refusal alike.
 */
#include "screens/guild/POPUP_GuildPointDonation.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "data/GameCalculator.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Null while there is no GameMain, so callers test the result.
UI_MenuBase* Menu() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? main->GetGameMenu() : nullptr;
}
// The buff that raises donation rewards; the tip and the shown counts both use it, so they agree.
constexpr eGameBuffType kRewardBuff = eGameBuffType::GuildDonationRewardCountUp;

}  // namespace

// ---- a row

void UIPopupGuildPointDonationListContent::Setup(const CS_GuildDonationData& kind) {
  // Kept for the click, which reports the ID and not the row index.
  mDonationID = kind.ID;
  const std::vector<CS_GameBuffData> buffs = PlayerGameBuffData::Instance().GetBuff(kRewardBuff);
  const bool buffed = !buffs.empty();
  if (buffed) {
    m_GameBuffTip->Setup(nullptr, 0, true, buffs);
  } else {
    // Rows are set up again for other kinds or a changed state, so the case without a buff has to
    // clear the tip explicitly.
    m_GameBuffTip->UnSet();
  }
  m_GuildPoint->set_text(std::to_string(kind.point));
  // Goes over the slots and not the rewards: with two slots, a kind with one reward hides the
  // second, and a third reward would not be shown. The smaller of the two list sizes bounds the
  // loop.
  for (size_t i = 0; i < m_RewardIcons.size() && i < m_RewardCounts.size(); ++i) {
    const bool has = i < kind.reward_list.size();
    m_RewardIcons[i]->gameObject().SetActive(has);
    m_RewardCounts[i]->gameObject().SetActive(has);
    if (!has) continue;
    const CS_RewardData& reward = kind.reward_list[i];
    m_RewardIcons[i]->SetupRewardIcon(&reward);
    // The count shown already includes the buff, unlike the raw reward_count in the configuration.
    m_RewardCounts[i]->set_text(KVL::Format(
        "x{0:N0}", PlayerGameBuffData::Instance().CalcBuffValue(kRewardBuff, reward.reward_count)));
  }
  // Laid out only after the slots have been switched on or off and the counts set.
  m_RewardTable->Reposition();
  engine::Vector3 at = m_RewardTable->transform().localPosition();
  // The vector holds two heights and not a point: x is used without a buff and y with one. With
  // the defaults the table sits at -26, or drops to -45 to make room for the tip.
  at.y = buffed ? m_RewardTableBuffPositionY.y : m_RewardTableBuffPositionY.x;
  m_RewardTable->transform().set_localPosition(at);
  // A cost type of None marks a free donation, whatever the cost field holds.
  const bool free = kind.cost_type == ePOINT_TYPE::None;
  m_DonationCostIcon->gameObject().SetActive(!free);
  if (free) {
    m_DonationCostText->set_text(GlobalData::GetLocalizeText("POPUP_GuildPointDonation_Free"));
  } else {
    m_DonationCostIcon->SetupPointIcon(kind.cost_type);
    m_DonationCostText->set_text(KVL::Format("{0:N0}", kind.cost));
  }
  m_DonationBtnTable->Reposition();
  // CheckDonation is not told the kind, so all rows are enabled or disabled together.
  m_DonationBtnDisabler->SetDisable(!Guild().CheckDonation(false));
}

void UIPopupGuildPointDonationListContent::OnDonationClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The popup reference is optional, so a row without one ignores the click.
  if (mPOPUP_GuildPointDonation) mPOPUP_GuildPointDonation->OnDonation(mDonationID);
}

// ---- the popup

void POPUP_GuildPointDonation::OpenPopup(delegatePopupCallback callback) {
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildPointDonation::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const std::optional<CS_GuildDonationConfig>& config = Guild().DonationConfig();
  // The kinds are copied, so the rows and their indices stay fixed while the popup is open. A
  // missing configuration or list gives an empty popup.
  mDonationList = config && config->donation_list ? *config->donation_list
                                                  : std::vector<CS_GuildDonationData>{};
  // Binds the row setup only; the number of rows is given in PostInit.
  m_GuildPointScrollView->InitBoundRows(*this, &POPUP_GuildPointDonation::SetupRow);
  m_Information->set_text("");
  mDescTextList.clear();
  // The line about one donation a day is added unless the configuration explicitly lifts the
  // limit. With no configuration the limit is assumed.
  if (!config || !HasAnyFlag(config->value_flags, eGuildDonationValueFlag::DayUnlimit)) {
    mDescTextList.push_back(
        GlobalData::GetLocalizeText("POPUP_GuildPointDonation_Description_DayLimit", 1));
  }
  const KVL::ClientStringData& strings = KVL::ClientStringData::Instance();
  // Reads numbered texts until the first gap, at most 100 of them. With keys 0, 1 and 3 present,
  // only 0 and 1 are shown, so the numbering has to be continuous.
  for (int i = 0; i <= 99; ++i) {
    const std::string key = KVL::Format("POPUP_GuildPointDonation_Description_{0}", i);
    if (!strings.Contains(key)) break;
    mDescTextList.push_back(GlobalData::GetLocalizeText(key));
  }
  mDescIdx = 0;
  ShowNextDescription();
}

void POPUP_GuildPointDonation::PostInit() {
  PopupBase::PostInit();
  // Uses the list and the row binding prepared in Init, so it has to come after it.
  m_GuildPointScrollView->Refresh(static_cast<int>(mDonationList.size()));
}

void POPUP_GuildPointDonation::Begin() {
  PopupBase::Begin();
  if (UI_MenuBase* menu = Menu()) {
    // Slot 0 is remembered before it is changed, so that Close can restore it.
    mPrevMenuPointType_0 = menu->GetCurrentPointType(0);
    for (const CS_GuildDonationData& kind : mDonationList) {
      // Free kinds and currencies already visible need no change. If the kinds are free, visible
      // and not visible in that order, the third one's currency takes slot 0 and the loop ends,
      // since only one slot is replaced.
      if (kind.cost_type == ePOINT_TYPE::None || menu->HasCurrentPointType(kind.cost_type))
        continue;
      menu->SetPointShow(0, kind.cost_type, true);
      break;
    }
  }
  ShowNextDescription();
}

void POPUP_GuildPointDonation::ShowNextDescription() {
  // Also keeps the modulo below from dividing by zero.
  if (mDescTextList.empty()) return;
  if (mDescIdx >= mDescTextList.size()) mDescIdx = 0;
  m_Information->set_text(mDescTextList[mDescIdx]);
  // Points to the line for the next call and wraps round: three lines give 0, 1, 2, 0.
  mDescIdx = (mDescIdx + 1) % mDescTextList.size();
}

void POPUP_GuildPointDonation::Update() {
  // Unscaled time keeps the lines changing at the same pace when the game's time scale is altered.
  tmp_five_sec += engine::Time::unscaledDeltaTime();
  if (tmp_five_sec < 5.0f) return;
  tmp_five_sec = 0.0f;
  ShowNextDescription();
}

// Restores the menu before the base class closes. None means that no earlier type was recorded, so
// slot 0 is left alone.
void POPUP_GuildPointDonation::Close() {
  if (UI_MenuBase* menu = Menu(); menu != nullptr && mPrevMenuPointType_0 != ePOINT_TYPE::None) {
    menu->SetPointShow(0, mPrevMenuPointType_0, true);
  }
  PopupBase::Close();
}

void POPUP_GuildPointDonation::UnInit() {
  // The rows are destroyed before the base class tears down the popup they refer to.
  m_GuildPointScrollView->ItemDestroy();
  PopupBase::UnInit();
}

void POPUP_GuildPointDonation::SetupRow(UIPopupGuildPointDonationListContent& row, int index) {
  // Ignores an index outside the copied list instead of reading past its end.
  if (index < 0 || index >= static_cast<int>(mDonationList.size())) return;
  row.gameObject().set_name("Donation_" + std::to_string(index));
  row.Setup(mDonationList[static_cast<size_t>(index)]);
}

void POPUP_GuildPointDonation::OnDonation(int id) {
  // Asked again at the click, because the state may have changed since the row was drawn.
  if (!Guild().CheckDonation(true)) return;
  const auto kind = std::find_if(mDonationList.begin(), mDonationList.end(),
                                 [id](const CS_GuildDonationData& d) { return d.ID == id; });
  if (kind == mDonationList.end()) return;
  const bool free = kind->cost_type == ePOINT_TYPE::None;
  CS_RewardData cost;
  cost.reward_type = GameCalculator::Point2Reward(kind->cost_type);
  cost.reward_value = 0;
  cost.reward_count = kind->cost;
  // Type and count are copied so that the callback does not depend on the iterator into
  // mDonationList, which may be gone when the answer comes.
  const ePOINT_TYPE cost_type = kind->cost_type;
  const int cost_count = kind->cost;
  engine::Ref<POPUP_GuildPointDonation> self(this);
  POPUP_Message::OpenPopup(
      true, GlobalData::GetLocalizeText("POPUP_GuildPointDonation_Confirm_Donation", kind->point),
      free ? nullptr : &cost, nullptr,
      {PopupMessageButton(0, "", "POPUP_Cancel", true),
       PopupMessageButton(1, "", "POPUP_GuildPointDonation_OK_Donation", true)},
      [self, id, free, cost_type, cost_count](int button, const ValueArray&) {
        if (button != 1 || !self) return;
        // A free donation skips the currency check and is sent at once.
        if (free) {
          self->Donate(id);
          return;
        }
        // The donation is sent from the inner callback, on answer 1, and not on the return value.
        // A false return leads to the purchase of the missing currency instead, and the donation
        // is not sent from that branch.
        const bool enough = PlayerData::Instance().CheckEnoughPoint(
            cost_type, cost_count,
            [self, id](int answer) {
              if (answer == 1 && self) self->Donate(id);
            },
            ePointMixDisableContents::GuildDonation);
        if (!enough) PlayerData::Instance().PurchasePoint(cost_type, nullptr);
      });
}

// Expects confirmation and price check to be done already. The price is not part of the request;
// only the donation's ID is sent.
void POPUP_GuildPointDonation::Donate(int id) {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  C2G_GuildDonation request;
  request.donation_ID = id;
  engine::Ref<POPUP_GuildPointDonation> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildDonation, G2C_GuildDonationAck>(
      request, [self](const G2C_GuildDonationAck& ack) {
        // Released before self is tested, so input comes back even if the popup closed during the
        // wait.
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (!self) return;
        PopupProperty* record = self->GetProperty();
        if (ack.result == eGuildResult::Success) {
          if (AlarmManager* alarms = AlarmManager::Instance())
            alarms->Show("POPUP_GuildPointDonation_DonationGuildPoint", ack.add_guild_point);
          // The button is set before Close, since the opener learns the outcome from the record.
          if (record != nullptr) record->SetCallbackBtnID(1);
        } else if (record != nullptr) {
          record->SetCallbackBtnID(2);
          record->SetCallbackParams({ack.result});
        }
        self->set_DefaultPlaySoundWhenClosed(false);
        // Runs for both results and goes through this class's own Close, which restores the menu.
        self->Close();
      });
  // No answer is awaited after a failed send, so the lock is released here and the popup stays
  // open for another try.
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

namespace {

using namespace template_parts;

void BuildDonationPopup(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildPointDonation>(b, POPUP_GuildPointDonation::kPopupName, 1000, 760);
  popup.m_Information = &Widget<UILabel>(Child(frame, "Information", {0, -320, 0}), 900, 40, 5);
  engine::TemplateNode list = Child(frame, "Kinds", {0, 20, 0});
  UIDraggablePanel2& scroll =
      ClippedList(list, 2, 940, 560, UIScrollView::Movement::Vertical, 940, 140, 1);
  engine::TemplateNode row = Child(list, "Row");
  // The scroll view creates its rows from this object, so everything a row needs has to be wired
  // on it below.
  scroll.TemplatePrefab = &row.object();
  auto& content = row.Add<UIPopupGuildPointDonationListContent>();
  Widget<UISprite>(row, 930, 130, 3);
  Widget<UISprite>(Child(row, "PointIcon", {-400, 20, 0}), 50, 50, 4);
  content.m_GuildPoint = &Widget<UILabel>(Child(row, "GuildPoint", {-300, 20, 0}), 160, 36, 4);
  engine::TemplateNode rewards = Child(row, "Rewards", {-60, -26, 0});
  UITable& table = rewards.Add<UITable>();
  table.columns = 0;
  table.padding = {12, 0};
  content.m_RewardTable = &table;
  // Fills icons and counts in step, because Setup pairs them by index.
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode slot = Child(rewards, std::to_string(i) + "_Reward");
    engine::TemplateNode icon = Child(slot, "Icon");
    Widget<UISprite>(icon, 60, 60, 4);
    content.m_RewardIcons.emplace_back(&icon.Add<UIIcon>());
    content.m_RewardCounts.emplace_back(
        &Widget<UILabel>(Child(slot, "Count", {0, -40, 0}), 100, 26, 5));
  }
  content.m_GameBuffTip = &BuffTip(Child(row, "GameBuffTip", {-60, 30, 0}));
  engine::TemplateNode button =
      ClickButton(row, "Btn_Donation", {330, 0, 0}, 220, 80, 4, content, "OnDonationClicked");
  // Sits on the button itself, so disabling it concerns the donation button and not the whole row.
  content.m_DonationBtnDisabler = &button.Add<UIDisable>();
  engine::TemplateNode cost = Child(button, "Cost");
  UITable& cost_table = cost.Add<UITable>();
  cost_table.columns = 0;
  cost_table.padding = {6, 0};
  content.m_DonationBtnTable = &cost_table;
  engine::TemplateNode cost_icon = Child(cost, "0_Icon");
  Widget<UISprite>(cost_icon, 36, 36, 5);
  content.m_DonationCostIcon = &cost_icon.Add<UIIcon>();
  UILabel& cost_text = Widget<UILabel>(Child(cost, "1_Cost"), 140, 30, 5);
  // The price or the word for free can differ in length, so the label grows with it and Setup lays
  // the table out again.
  cost_text.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  content.m_DonationCostText = &cost_text;
  popup.m_GuildPointScrollView = &scroll;
  ClickButton(frame, "Btn_Close", {460, 340, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

// Has to run before OpenPopup, which refers to this template by the same kPopupName.
void RegisterPOPUP_GuildPointDonationTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GuildPointDonation::kPopupName), BuildDonationPopup);
}
