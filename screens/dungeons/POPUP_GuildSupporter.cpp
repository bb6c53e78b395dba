#include "screens/dungeons/POPUP_GuildSupporter.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "ui/PopupManager.h"
#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "ui/TemplateParts.h"
#include "base/UIColor.h"

namespace {

const CS_GuildSupporterConfig& SupporterConfig() { return PlayerGuildData::Instance().GuildConfig().supporter_config; }

bool InSlot(int32_t card_idn) {
  const auto& slots = PlayerGuildData::Instance().GuildSupporterSlotList;
  return std::any_of(slots.begin(), slots.end(), [&](const CS_GuildSupporterSlot& s) { return s.card_idn == card_idn; });
}

int WholeMinutesSince(KVL::DateTime start) {
  return static_cast<int>((TolvTime::REAL_TIME() - start).TotalMinutes());
}

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// ---- rules ---------------------------------------------------------------------------------------

int32_t POPUP_GuildSupporter::MinMinute() { return SupporterConfig().min_minute; }

int32_t POPUP_GuildSupporter::DispatchGain(const CS_GuildSupporterSlot& record) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(record.card_idn);
  if (card == nullptr) return 0;
  return GameCalculator::Instance().GetGuildSupportDispatchGain(TolvTime::REAL_TIME(), record.start_time,
                                                                card->fighting_power, SupporterConfig().dispatch_gain_formula);
}

POPUP_GuildSupporter::Tag POPUP_GuildSupporter::CardTag(int32_t card_idn) {
  if (InSlot(card_idn)) return {true, 0, "POPUP_GuildSupporter_Supporter", false};
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (const CS_CardDeckData& deck : cards.mCardDeckList()) {
    if (deck.card_idn_1 == card_idn || deck.card_idn_2 == card_idn || deck.card_idn_3 == card_idn) {
      return {true, 1, "POPUP_GuildSupporter_Use_Deck", true};
    }
  }
  const SaveUserData& save = SaveData::Instance();
  for (const auto* decks : {&save.mArenaDeckList(), &save.mEventDungeonDeckList()}) {
    for (const SaveUserData::SaveDeckData& deck : *decks) {
      if (std::find(deck.card_idns.begin(), deck.card_idns.end(), card_idn) != deck.card_idns.end()) {
        return {true, 1, "POPUP_GuildSupporter_Use_Deck", true};
      }
    }
  }
  return {};
}

std::vector<int32_t> POPUP_GuildSupporter::CandidateCards() {
  std::vector<const CS_CardData*> cards = PlayerCardData::Instance().CardList();
  const auto grade = [](const CS_CardData* c) {
    const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(c->card_idn);
    return info != nullptr ? info->Grade : 0;
  };
  std::stable_sort(cards.begin(), cards.end(), [&](const CS_CardData* a, const CS_CardData* b) {
    if (a->fighting_power != b->fighting_power) return a->fighting_power > b->fighting_power;
    if (grade(a) != grade(b)) return grade(a) > grade(b);
    if (a->level != b->level) return a->level > b->level;
    return a->card_idn > b->card_idn;
  });
  std::vector<int32_t> idns;
  for (const CS_CardData* card : cards) idns.push_back(card->card_idn);
  return idns;
}

bool POPUP_GuildSupporter::CheckCardCount() {
  int free = 0;
  for (const CS_CardData* card : PlayerCardData::Instance().CardList()) {
    if (!InSlot(card->card_idn)) ++free;
  }
  return free >= 2;
}

// ---- rows ----------------------------------------------------------------------------------------

void UIGuildSupporterSlotItem::Setup(const CS_GuildSupporterSlotConfigData& config, const CS_GuildSupporterSlot* record) {
  mConfig = config;
  mRecord = record != nullptr ? *record : CS_GuildSupporterSlot{};
  const bool filled = mRecord.card_idn > 0;
  m_Open->set_alpha(filled ? 1.0f : 0.0f);
  m_Empty->set_alpha(filled ? 0.0f : 1.0f);
  if (filled) {
    const int minutes = WholeMinutesSince(mRecord.start_time);
    const bool early = minutes < POPUP_GuildSupporter::MinMinute();
    const engine::Color colour = early ? engine::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1) : engine::Color(1, 1, 1, 1);
    m_Gold->set_text(KVL::Format("{0:N0}", POPUP_GuildSupporter::DispatchGain(mRecord) + mRecord.employment_gold));
    m_Time->set_text(TolvTime::ParserByHourMin(minutes / 60, minutes % 60));
    UIColor::SetLabelTextColor(*m_Gold, colour);
    UIColor::SetLabelTextColor(*m_Time, colour);
    return;
  }
  const bool locked = PlayerData::Instance().AccountLevel() < config.ConditionLevel;
  m_LockIcon->set_alpha(locked ? 1.0f : 0.0f);
  m_Description->set_text(locked ? GlobalData::GetLocalizeText("POPUP_GuildSupporter_Description_Lock", config.ConditionLevel)
                                 : GlobalData::GetLocalizeText("POPUP_GuildSupporter_Description_Empty"));
  m_DispatchBtn->set_isEnabled(!locked);
}

void UIGuildSupporterSlotItem::OnReturnSupporter() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mPopup || !IsFilled()) return;
  const int32_t supporter = mConfig.ID;
  const CS_GuildSupporterSlot record = mRecord;
  if (WholeMinutesSince(mRecord.start_time) < POPUP_GuildSupporter::MinMinute()) {
    engine::Ref<POPUP_GuildSupporter> popup = mPopup;
    POPUP_Message::OpenCancelOkPopup(
        GlobalData::GetLocalizeText("POPUP_GuildSupporter_Return_Description", POPUP_GuildSupporter::MinMinute()),
        [popup, supporter, record](int button, const ValueArray&) {
          if (popup && button == 1) popup->SetSupporterReturn(supporter, record, false);
        });
    return;
  }
  mPopup->SetSupporterReturn(supporter, record, true);
}

void UIGuildSupporterSlotItem::OnDispatch() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopup && !IsFilled()) mPopup->OnDispatch(mConfig.ID);
}

// ---- popup ---------------------------------------------------------------------------------------

void POPUP_GuildSupporter::OnDispatch(int32_t supporter_idn) {
  mSelectedCardIDN = 0;
  if (!s_CardPicker) {
    engine::Log::Warning("GuildSupporter: no card picker to choose the supporter from");
    return;
  }
  engine::Ref<POPUP_GuildSupporter> self(this);
  s_CardPicker(CandidateCards(), [self, supporter_idn](int32_t card) {
    if (self) self->OnCardSelected(supporter_idn, card);
  });
}

void POPUP_GuildSupporter::OpenPopup(delegatePopupCallback closed) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_GuildSupporter::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  engine::Ref<POPUP_GuildSupporter> self(this);
  m_scrollview->Init<UIGuildSupporterSlotItem>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIGuildSupporterSlotItem>()) item->Init(*self);
        }
      },
      nullptr,
      [](UIDraggablePanel2::Rows rows) {
        const auto& slots = SupporterConfig().slot_list;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          auto* item = row->ItemComponent<UIGuildSupporterSlotItem>();
          if (!row->NeedRefresh || item == nullptr || index < 0 || index >= static_cast<int>(slots.size())) continue;
          item->gameObject().set_name("Slot_" + std::to_string(index));
          const CS_GuildSupporterSlotConfigData& config = slots[static_cast<size_t>(index)];
          const auto& records = PlayerGuildData::Instance().GuildSupporterSlotList;
          const auto found = std::find_if(records.begin(), records.end(),
                                          [&](const CS_GuildSupporterSlot& s) { return s.supporter_idn == config.ID; });
          item->Setup(config, found != records.end() ? &*found : nullptr);
        }
      });
  m_RewardPanel->set_alpha(0.0f);
}

void POPUP_GuildSupporter::Begin() {
  PopupBase::Begin();
  RefreshList();
}

void POPUP_GuildSupporter::RefreshList() {
  m_scrollview->Refresh(static_cast<int>(SupporterConfig().slot_list.size()));
}

bool POPUP_GuildSupporter::RewardPanelShown() const { return m_RewardPanel->alpha() > 0.1f; }

void POPUP_GuildSupporter::Close() {
  if (RewardPanelShown()) {
    m_RewardPanel->set_alpha(0.0f);
    return;
  }
  PopupBase::Close();
}

void POPUP_GuildSupporter::UnInit() {
  m_scrollview->ItemDestroy();
  PopupBase::UnInit();
}

void POPUP_GuildSupporter::OnCardSelected(int32_t supporter_idn, int32_t card_idn) {
  if (!CheckCardCount()) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_GuildSupporter_NotEnoughCard");
    return;
  }
  mSelectedSupporterIDN = supporter_idn;
  mSelectedCardIDN = card_idn;
  engine::Ref<POPUP_GuildSupporter> self(this);
  POPUP_Message::OpenCancelOkPopup(GlobalData::GetLocalizeText("POPUP_GuildSupporter_Confirm", MinMinute()),
                                   [self](int button, const ValueArray&) {
                                     if (self) self->OnPopupClose(button);
                                   });
}

void POPUP_GuildSupporter::OnPopupClose(int button) {
  if (button != 1) return;
  if (PopupManager* popups = PopupManager::Instance()) popups->CloseCurrentPopupByName("POPUP_QuickSelection");
  C2G_GuildSupporterDispatch request;
  request.supporter_idn = mSelectedSupporterIDN;
  request.card_idn = mSelectedCardIDN;
  const int32_t card = mSelectedCardIDN;
  engine::Ref<POPUP_GuildSupporter> self(this);
  Lock();
  const bool sent = PlayerNetwork::Send<C2G_GuildSupporterDispatch, G2C_GuildSupporterDispatchAck>(
      request, [self, card](const G2C_GuildSupporterDispatchAck& ack) {
        Unlock();
        if (ack.result == eGuildResult::Success) {
          // The saved raid card is lent now; a refused dispatch keeps it.
          SaveUserData& save = SaveData::Instance();
          if (save.LastRaidCardIdn() == card) save.set_LastRaidCardIdn(0);
        } else {
          PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
        }
        if (self) self->RefreshList();
      });
  if (!sent) Unlock();
}

void POPUP_GuildSupporter::SetSupporterReturn(int32_t supporter_idn, const CS_GuildSupporterSlot& record, bool reward_panel) {
  current_supporter_idn = supporter_idn;
  current_card_idn = record.card_idn;
  if (!reward_panel) {
    SendReturn();
    return;
  }
  const int32_t gain = DispatchGain(record);
  m_RewardPanel->set_alpha(1.0f);
  m_EmploymentGold->set_text(KVL::Format("{0:N0}", record.employment_gold));
  m_DispatchGold->set_text(KVL::Format("{0:N0}", gain));
  m_TotalGold->set_text(KVL::Format("{0:N0}", record.employment_gold + gain));
}

void POPUP_GuildSupporter::OnRewardOK() {
  m_RewardPanel->set_alpha(0.0f);
  SendReturn();
}

void POPUP_GuildSupporter::OnRewardCancel() { m_RewardPanel->set_alpha(0.0f); }

void POPUP_GuildSupporter::SendReturn() {
  C2G_GuildSupporterReturn request;
  request.supporter_idn = current_supporter_idn;
  request.card_idn = current_card_idn;
  engine::Ref<POPUP_GuildSupporter> self(this);
  Lock();
  const bool sent = PlayerNetwork::Send<C2G_GuildSupporterReturn, G2C_GuildSupporterReturnAck>(
      request, [self](const G2C_GuildSupporterReturnAck& ack) {
        Unlock();
        if (ack.result != eGuildResult::Success) PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
        if (self) self->RefreshList();
      });
  if (!sent) Unlock();
}

// ---- template ------------------------------------------------------------------------------------

namespace {

using namespace template_parts;

void BuildGuildSupporter(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GuildSupporter>(b, POPUP_GuildSupporter::kPopupName, 800, 700);
  engine::TemplateNode list = Child(frame, "List", {0, 0, 0});
  UIDraggablePanel2* drag = nullptr;
  engine::TemplateNode row = ScrollList(list, 740, 560, 740, 120, drag);
  Widget<UIWidget>(row, 720, 110, 3);
  UIGuildSupporterSlotItem& item = row.Add<UIGuildSupporterSlotItem>();
  engine::TemplateNode open = Child(row, "Open");
  item.m_Open = &Widget<UIWidget>(open, 720, 110, 3);
  item.m_Gold = &Widget<UILabel>(Child(open, "Gold", {-100, 0, 0}), 200, 30, 4);
  item.m_Time = &Widget<UILabel>(Child(open, "Time", {100, 0, 0}), 200, 30, 4);
  ClickButton(open, "Btn_Return", {290, 0, 0}, 120, 80, 5, item, "OnReturnSupporter");
  engine::TemplateNode empty = Child(row, "Empty");
  item.m_Empty = &Widget<UIWidget>(empty, 720, 110, 3);
  item.m_LockIcon = &Widget<UISprite>(Child(empty, "Lock", {-300, 0, 0}), 40, 40, 4);
  item.m_Description = &Widget<UILabel>(Child(empty, "Description"), 400, 30, 4);
  engine::TemplateNode dispatch = Child(empty, "Btn_Dispatch", {290, 0, 0});
  Collider(Widget<UISprite>(dispatch, 120, 80, 5));
  item.m_DispatchBtn = &dispatch.Add<UIButton>();
  EventDelegate::Add(item.m_DispatchBtn->onClick, EventDelegate(&item, "OnDispatch"));
  popup.m_scrollview = drag;
  engine::TemplateNode reward = Child(frame, "RewardPanel");
  popup.m_RewardPanel = &Widget<UIWidget>(reward, 600, 400, 10);
  popup.m_EmploymentGold = &Widget<UILabel>(Child(reward, "Employment", {0, 80, 0}), 300, 30, 11);
  popup.m_DispatchGold = &Widget<UILabel>(Child(reward, "Dispatch", {0, 30, 0}), 300, 30, 11);
  popup.m_TotalGold = &Widget<UILabel>(Child(reward, "Total", {0, -20, 0}), 300, 30, 11);
  ClickButton(reward, "Btn_OK", {100, -140, 0}, 160, 60, 12, popup, "OnRewardOK");
  ClickButton(reward, "Btn_Cancel", {-100, -140, 0}, 160, 60, 12, popup, "OnRewardCancel");
}

}  // namespace

void RegisterPOPUP_GuildSupporterTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_GuildSupporter::kPopupName, BuildGuildSupporter);
}
