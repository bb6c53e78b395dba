/*
 * Runs the popup that turns one card or several into card pieces, and builds its widget template.
 * Opening stores the cards in a popup record; Init copies them out and picks the single or the
 * package layout by their count, and Begin fetches the drop rates if they are needed before the
 * texts are filled in. A press on OK passes through the minimum card count, a collection warning
 * and the equipment choice before a request is sent. The reply is turned into a reward list, shown
 * by a task, and the popup then closes. Input stays locked while a request is under way, and
 * callbacks hold a Ref to the popup that they test before use.
 */
#include "screens/growth/POPUP_CardDisassemble.h"

#include <numeric>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "screens/growth/GrowthShell.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Card.h"

namespace {

// Falls back to grade 0 when the card has no table row, so the rate lookups can still be called
// with an unknown id.
int Grade(int32_t card_idn) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  return row != nullptr ? row->Grade : 0;
}

bool CanEnchantPlus(int32_t card_idn) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  return row != nullptr && row->HasCardFilter(eCARD_FILTER_FLAG::CanCardEnchantPlus);
}

// Takes a fraction, not a percentage: P0 scales by 100 and drops the decimals, so 0.25 reads as 25
// percent.
std::string Percent(float rate) {
  return KVL::Format("{0:P0}", rate);
}

// A template because the single and the package reply are different types that share these field
// names. Each list is optional, and an absent one adds nothing.
template <class Ack>
void AppendReturned(const Ack& ack, POPUP_CardDisassemble::ShownRewards& shown) {
  std::vector<CS_RewardData>& rewards = shown.rewards;
  if (ack.real_reward_list)
    rewards.insert(rewards.end(), ack.real_reward_list->begin(), ack.real_reward_list->end());
  if (ack.add_unequip_equipment_data_list) {
    // Equipment counted by stack fits the plain reward list: one entry per idn with its count, so
    // a stack of 3 becomes one entry of 3.
    for (const CS_PossessedEquipData& stack : *ack.add_unequip_equipment_data_list) {
      rewards.push_back(CS_RewardData::Make(eREWARD_TYPE::EquipmentIDN, stack.idn, stack.count));
    }
  }
  if (ack.add_unequip_equipment_expand_data_list) {
    // Pieces with their own expand data go to the separate equipment list, one entry each, because
    // a plain reward entry made of type, idn and count could not carry that data.
    for (const CS_EquipmentExpandData& piece : *ack.add_unequip_equipment_expand_data_list) {
      shown.equipment.push_back(C_RewardDataEquipmentExpand::Make(eREWARD_TYPE::EquipmentIDN,
                                                                  piece.equipment_idn, piece));
    }
  }
}

float DropExpRate(int32_t card_idn) {
  return PlayerCardData::Instance().FindCardExtractionDropExp(card_idn, Grade(card_idn));
}

}  // namespace

void UIPopupCardDisassembleContent::Init(POPUP_CardDisassemble& popup) {
  mParent = &popup;
  // Picks up the card widget already sitting under the parent instead of creating one. The null
  // test keeps a widget found earlier, and a row without a child simply goes on without a card.
  if (!mCard && m_CardParent && m_CardParent->transform().childCount() > 0) {
    mCard = m_CardParent->transform().GetChild(0)->gameObject().GetComponent<UI_CardSmall>();
    if (mCard) mCard->Init();
  }
  m_DropIcon->set_alpha(0.0f);
}

// Rows are filled again with other cards as the list asks for them, so the id, the card and the
// drop icon are each set on every call, including hiding the icon when the rate is 0.
void UIPopupCardDisassembleContent::Setup(const CS_CardData& card) {
  mCardIDN = card.card_idn;
  if (mCard) mCard->Setup(card);
  m_DropIcon->set_alpha(DropExpRate(card.card_idn) > 0 ? 1.0f : 0.0f);
}

// Reports the id stored by the last Setup, so the popup shows the name of the card now in this
// row.
void UIPopupCardDisassembleContent::OnCardClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mParent) mParent->OnPackageCardClicked(mCardIDN);
}

void POPUP_CardDisassemble::OpenPopup(const CS_CardData& card, delegatePopupCallback closed) {
  OpenPopup(std::vector<CS_CardData>{card}, std::move(closed));
}

// The record owns the cards and the callback until the popup is set up. With no PopupManager the
// record is simply destroyed, and the callback is not called from here.
void POPUP_CardDisassemble::OpenPopup(std::vector<CS_CardData> cards,
                                      delegatePopupCallback closed) {
  auto record = std::make_unique<PopupCardDisassembleProperty>();
  record->m_PopupName = kPopupName;
  record->m_CardDatas = std::move(cards);
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Gives the number of cards the player must still own afterwards. While the GachaGuide dialogue is
// pending it is fixed at 3, whatever the config holds.
int32_t POPUP_CardDisassemble::MinHasCardCount() {
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide)) return 3;
  return PlayerCardData::Instance().mCardConfig().min_has_card_count;
}

// The reply gives just a piece count for a single card, so the caller passes the card id it asked
// for. The pieces go in first, ahead of returned items.
POPUP_CardDisassemble::ShownRewards POPUP_CardDisassemble::BuildRewards(
    const G2C_CardExtractionAck& ack, int32_t card_idn) {
  ShownRewards shown;
  shown.rewards.push_back(
      CS_RewardData::Make(eREWARD_TYPE::CardPieceIDN, card_idn, ack.extraction_piece_count));
  AppendReturned(ack, shown);
  return shown;
}

// Here each entry of the reply names its own card, so no id is passed in. Without a piece list the
// result holds just the returned items, and may be empty.
POPUP_CardDisassemble::ShownRewards POPUP_CardDisassemble::BuildRewards(
    const G2C_CardExtractionPackageAck& ack) {
  ShownRewards shown;
  if (ack.update_piece_list) {
    for (const P_CardExtractionPieceData& piece : *ack.update_piece_list) {
      shown.rewards.push_back(CS_RewardData::Make(
          eREWARD_TYPE::CardPieceIDN, piece.update_piece.card_idn, piece.extraction_count));
    }
  }
  AppendReturned(ack, shown);
  return shown;
}

void POPUP_CardDisassemble::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Must come before the base Init, since the property is moved away there. Later reads go through
  // PropertyAs or GetProperty.
  if (property) property->m_PopupBlockAlpha = 0.5f;
  PopupBase::Init(addedPanelDepth, std::move(property));
  if (const auto* record = PropertyAs<PopupCardDisassembleProperty>())
    mCardDataList = record->m_CardDatas;
  // Two or more cards use the list layout; one card, or none, uses the single one.
  // UpdateDropExpInfo, UnInit and the request code repeat this size test, so mCardDataList must
  // not change while the popup is open.
  const bool package = mCardDataList.size() > 1;
  m_DisassemblePackage->set_alpha(package ? 1.0f : 0.0f);
  m_DisassembleSingle->set_alpha(package ? 0.0f : 1.0f);
  mHasEnchantPlusCard = false;
  // One card that can be enchanted plus is enough to change the description for the whole
  // selection, so the search stops at the first.
  for (const CS_CardData& card : mCardDataList) {
    if (CanEnchantPlus(card.card_idn)) {
      mHasEnchantPlusCard = true;
      break;
    }
  }
  PrefabManager* prefabs = PrefabManager::Instance();
  if (package) {
    // The row template carries the card widget its copies start with.
    if (!mCard && prefabs != nullptr)
      mCard = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_Template->m_CardParent.get());
    if (mCard) mCard->ClickEnable(false, nullptr);
    engine::Ref<POPUP_CardDisassemble> self(this);
    // Comes after the card widget is placed in the template, because each row's Init looks for
    // that widget as the first child of its card parent.
    m_ScrollView->Init(
        static_cast<int>(mCardDataList.size()),
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIPopupCardDisassembleContent>())
              content->Init(*self);
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIPopupCardDisassembleContent>())
              content->UnInit();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (self) self->SetupRows(rows);
        });
    // The text counts the cards beyond the first: with 5 selected it receives 4.
    m_CardCount->set_text(GlobalData::GetLocalizeText(
        "POPUP_CardDisassemble_WithMore",
        UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::GreenGra),
        static_cast<int>(mCardDataList.size()) - 1));
  } else if (!mCardDataList.empty()) {
    if (!mCardMiddle && prefabs != nullptr)
      mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_SingleCardParent.get());
    if (mCardMiddle) {
      // Lifts the loaded card's widgets so that they draw above the popup's own, which have low
      // depths in the template.
      mCardMiddle->AddWidgetsDepth(20, 50);
      mCardMiddle->ClickEnable(false, nullptr);
      mCardMiddle->Setup(mCardDataList.front());
      // The equipment list is optional, so a pointer to its content is passed, or null when the
      // card has none.
      mCardMiddle->SetupEquipSet(
          mCardDataList.front().equipment_list ? &*mCardDataList.front().equipment_list : nullptr);
    }
    m_SingleCardName->set_text(Tooltip_Card::GetName(mCardDataList.front().card_idn, false));
    // Hidden until UpdateDropExpInfo knows the rate and sets it again.
    m_SingleDropIcon->set_alpha(0.0f);
  }
  m_CardDescription->set_text(GlobalData::GetLocalizeText(
      mHasEnchantPlusCard ? "POPUP_CardDisassemble_Description2"
                          : "POPUP_CardDisassemble_Description2NotEnchantPlus",
      Percent(PlayerCardData::Instance().mCardConfig().card_extraction_loss_rate)));
  m_DropExpDescription->set_text("");
  m_UnEquipEquipmentPopup->Init();
  // Loaded here so that it is ready when Finish plays it; UnInit unloads it again.
  SoundPort::Get().Load("UI_CardMelting");
}

// The texts are filled on each path: at once when the rates are already held, after the reply when
// they must be fetched, or at once again when the request could not be sent.
void POPUP_CardDisassemble::Begin() {
  PopupBase::Begin();
  DialoguePort::Get().CustomEvent("POPUP_CardDisassemble_Begin", this);
  if (!PlayerCardData::Instance().NeedCardExtractionDropInfoInfoGet()) {
    UpdateDropExpInfo();
    return;
  }
  // Has to be undone exactly once, either by the reply or by the failed send below. The reply
  // unlocks before testing self, so input comes back even if the popup has gone meanwhile.
  growth_shell::LockInput(true);
  engine::Ref<POPUP_CardDisassemble> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_CardExtractionDropExpGet, G2C_CardExtractionDropExpGetAck>(
          C2G_CardExtractionDropExpGet{}, [self](const G2C_CardExtractionDropExpGetAck&) {
            growth_shell::UnlockInput();
            if (self) self->UpdateDropExpInfo();
          });
  if (!sent) {
    growth_shell::UnlockInput();
    UpdateDropExpInfo();
  }
}

// Writes one text for the whole selection from three rates: experience, unequip cost and enchant
// material. The last two add a line just when above 0, while the first has a wording for both
// cases.
void POPUP_CardDisassemble::UpdateDropExpInfo() {
  const PlayerCardData& cards = PlayerCardData::Instance();
  float exp = 0, unequip = 0, plus = 0;
  // Each rate keeps the first non-zero value found, not a sum or a maximum. With experience rates
  // of 0, 0.1 and 0.2 the text shows 0.1, and the three rates may come from different cards.
  for (const CS_CardData& card : mCardDataList) {
    const int grade = Grade(card.card_idn);
    if (exp == 0) exp = cards.FindCardExtractionDropExp(card.card_idn, grade);
    if (unequip == 0) unequip = cards.FindCardExtractionDropUnEquipCost(card.card_idn, grade);
    if (plus == 0) plus = cards.FindCardExtractionDropEnchantPlusMaterial(card.card_idn, grade);
    if (exp != 0 && unequip != 0 && plus != 0) break;
    if (mCardDataList.size() == 1) break;
  }
  const bool package = mCardDataList.size() > 1;
  std::string text;
  if (exp > 0) {
    text = GlobalData::GetLocalizeText(package ? "POPUP_CardDisassemble_PackageWithDropExp"
                                               : "POPUP_CardDisassemble_SingleWithDropExp",
                                       Percent(exp));
  } else {
    text = GlobalData::GetLocalizeText(mHasEnchantPlusCard
                                           ? "POPUP_CardDisassemble_WithOutDropExp"
                                           : "POPUP_CardDisassemble_WithOutDropExpEnchantPlus");
  }
  if (!package) m_SingleDropIcon->set_alpha(exp > 0 ? 1.0f : 0.0f);
  if (unequip > 0)
    text += "\n" + GlobalData::GetLocalizeText("POPUP_CardDisassemble_PackageWithDropUnEquipCost",
                                               Percent(unequip));
  if (plus > 0)
    text += "\n" +
            GlobalData::GetLocalizeText("POPUP_CardDisassemble_PayBackEnchantPlus", Percent(plus));
  m_DropExpDescription->set_text(text);
  // The text may have changed length, so the scroll goes back to its start.
  if (m_DescriptionScroll) m_DescriptionScroll->ResetPosition();
  // Rows read the drop rate in their Setup, so the list is refreshed here, where the fetched rates
  // can be used.
  if (package) m_ScrollView->Refresh(static_cast<int>(mCardDataList.size()));
  // Fills the name label with the first card before the player touches a row. It calls the popup
  // directly, not the row's handler, so no click sound plays.
  if (package && !mCardDataList.empty()) OnPackageCardClicked(mCardDataList.front().card_idn);
}

void POPUP_CardDisassemble::SetupRows(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    // Skips rows that need no refresh and rows whose index has no card. The negative test must
    // come before the cast, which would turn -1 into a huge size_t.
    if (!row->NeedRefresh || row->Index() < 0 ||
        static_cast<size_t>(row->Index()) >= mCardDataList.size())
      continue;
    if (auto* content = row->ItemComponent<UIPopupCardDisassembleContent>()) {
      content->Setup(mCardDataList[static_cast<size_t>(row->Index())]);
    }
    // Named by position, so that a route or a test finds the n-th card.
    if (row->Target) row->Target->set_name("Card_" + std::to_string(row->Index()));
    row->NeedRefresh = false;
  }
}

void POPUP_CardDisassemble::OnPackageCardClicked(int32_t card_idn) {
  m_PackagCardName->set_text(Tooltip_Card::GetName(card_idn, false));
}

// First step of the chain that leads to the request. A stop here or at a later question leaves the
// popup open with the same cards.
void POPUP_CardDisassemble::OnExtractionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const int32_t least = MinHasCardCount();
  // Tests what would be left after the extraction. With 10 owned, 3 selected and a minimum of 8, 7
  // is left and it is refused; with 11 owned, 8 is left and it goes on. The cast keeps the
  // subtraction from turning unsigned.
  if (PlayerCardData::Instance().GetHaveCardCount() - static_cast<int32_t>(mCardDataList.size()) <
      least) {
    growth_shell::Toast("POPUP_CardDisassemble_ErrMinCard",
                        int{PlayerCardData::Instance().mCardConfig().min_has_card_count});
    DialoguePort::Get().CustomEvent("POPUP_CardDisassemble_Cancel", this);
    return;
  }
  std::vector<int32_t> idns;
  for (const CS_CardData& card : mCardDataList) idns.push_back(card.card_idn);
  // If the collection check finds a match among these cards the player must confirm first; the
  // answer goes to OnRunCardExtraction.
  if (PlayerCollectionData::HasCollection(CollectionInfo::eCollectType::Card, idns)) {
    engine::Ref<POPUP_CardDisassemble> self(this);
    POPUP_Message::OpenNoYesPopup(
        GlobalData::GetLocalizeText("POPUP_CardDisassemble_ContainCollection"),
        [self](int btn_id, const ValueArray&) {
          if (self) self->OnRunCardExtraction(btn_id);
        });
    return;
  }
  // No question was needed, so 1 is passed as if the player had said yes.
  OnRunCardExtraction(1);
}

void POPUP_CardDisassemble::OnRunCardExtraction(int btn_id) {
  // 1 is the yes button; another answer ends the chain with nothing sent.
  if (btn_id != 1) return;
  engine::Ref<POPUP_CardDisassemble> self(this);
  const bool opened = m_UnEquipEquipmentPopup->Open(
      mCardDataList, [self](int id, const std::vector<int32_t>& expand) {
        if (self) self->UnEquipmentCloseCallback(id, expand);
      });
  // When the equipment popup does not open, its callback cannot carry the chain on, so it is
  // called here with a non-zero id and no equipment chosen.
  if (!opened) UnEquipmentCloseCallback(1, {});
}

// Sends the request, by way of the package message for two or more cards and the single message
// for one. Id 0 stops it; other ids go on with the chosen equipment. The empty test also protects
// the front() call below.
void POPUP_CardDisassemble::UnEquipmentCloseCallback(int btn_id,
                                                     const std::vector<int32_t>& expand_idns) {
  if (btn_id == 0 || mCardDataList.empty()) return;
  growth_shell::LockInput(true);
  eMembershipType applied{};
  int flags = 0;
  // The membership buff is looked up just when some equipment was chosen, so with an empty list
  // the request carries false.
  const bool use_membership =
      !expand_idns.empty() && PlayerMembershipData::Instance().AvailableBuff(
                                  eMembershipBuffType::UnEquipEquipmentDiscount, applied, flags);
  engine::Ref<POPUP_CardDisassemble> self(this);
  bool sent = false;
  if (mCardDataList.size() > 1) {
    C2G_CardExtractionPackage request;
    for (const CS_CardData& card : mCardDataList) request.card_idn_list.push_back(card.card_idn);
    request.use_membership = use_membership;
    request.unequip_equipment_list = expand_idns;
    sent = PlayerNetwork::SendAwaited<C2G_CardExtractionPackage, G2C_CardExtractionPackageAck>(
        request, [self](const G2C_CardExtractionPackageAck& ack) {
          growth_shell::UnlockInput();
          // An error leaves the popup open and the cards unchanged, with input already unlocked,
          // so the player can press OK again.
          if (!self || ack.error_code != eCommonError::None) return;
          if (PlayerData::Instance().mGameConfig().HasFlag(
                  eGameConfigFlag::DisableCardExtractionShowPiece)) {
            // With this flag the pieces go into a toast instead of the reward display: counts of
            // 10, 20 and 5 show as 35. Just real_reward_list is passed on, so Finish closes at
            // once when that is empty.
            int total = 0;
            if (ack.update_piece_list) {
              for (const P_CardExtractionPieceData& piece : *ack.update_piece_list)
                total += piece.extraction_count;
            }
            growth_shell::Toast("POPUP_CardDisassemble_SuccessPackageExtraction", total);
            self->Finish({ack.real_reward_list.value_or(std::vector<CS_RewardData>{}), {}},
                         ack.reward_apply_data, false);
            return;
          }
          self->Finish(BuildRewards(ack), ack.reward_apply_data, false);
        });
  } else {
    C2G_CardExtraction request;
    // Copied into a local so the reply handler can name the card without reading the popup's list
    // again.
    const int32_t card_idn = mCardDataList.front().card_idn;
    request.card_idn = card_idn;
    request.use_membership = use_membership;
    request.unequip_equipment_list = expand_idns;
    sent = PlayerNetwork::SendAwaited<C2G_CardExtraction, G2C_CardExtractionAck>(
        request, [self, card_idn](const G2C_CardExtractionAck& ack) {
          growth_shell::UnlockInput();
          if (!self || ack.error_code != eCommonError::None) return;
          if (PlayerData::Instance().mGameConfig().HasFlag(
                  eGameConfigFlag::DisableCardExtractionShowPiece)) {
            growth_shell::Toast("POPUP_CardDisassemble_SuccessSingleExtraction",
                                PlayerCardData::GetName(card_idn), ack.extraction_piece_count);
            self->Finish({ack.real_reward_list.value_or(std::vector<CS_RewardData>{}), {}},
                         ack.reward_apply_data, true);
            return;
          }
          self->Finish(BuildRewards(ack, card_idn), ack.reward_apply_data, true);
        });
  }
  // No reply will come to unlock the input when the send failed, so it is done here.
  if (!sent) growth_shell::UnlockInput();
}

// Ends a successful extraction. The melting sound stands in for the usual closing sound, and
// button id 1 is stored before Close so that the record holds it when the popup closes.
void POPUP_CardDisassemble::Finish(ShownRewards shown, std::optional<CS_RewardApplyData> apply,
                                   bool single) {
  SoundPort::Get().PlayOneShot("UI_CardMelting");
  set_DefaultPlaySoundWhenClosed(false);
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  if (!shown.rewards.empty() || !shown.equipment.empty()) {
    // Close is left to the task, so the popup stays until the rewards have been shown.
    StartTask(AppearReward(std::move(shown), std::move(apply), single));
    return;
  }
  if (single) DialoguePort::Get().CustomEvent("POPUP_CardDisassemble_CardExtractionAck", this);
  Close();
}

// The parameters are taken by value because a coroutine goes on after its caller has returned;
// references to the caller's objects would dangle after the first co_await.
engine::Task POPUP_CardDisassemble::AppearReward(ShownRewards shown,
                                                 std::optional<CS_RewardApplyData> apply,
                                                 bool single) {
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(shown.rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true,
      std::move(shown.equipment));
  while (present.Step()) co_await engine::NextFrame{};
  // Sent before Close because the event is given this popup. Package extractions do not send it.
  if (single) DialoguePort::Get().CustomEvent("POPUP_CardDisassemble_CardExtractionAck", this);
  Close();
}

// Another popup may have been on top, so an open equipment choice redraws itself on return.
void POPUP_CardDisassemble::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  if (m_UnEquipEquipmentPopup->IsOpen()) m_UnEquipEquipmentPopup->Refresh();
}

// The equipment choice lies inside this popup, so the back key closes that first and a second
// press reaches the popup itself.
void POPUP_CardDisassemble::HandleBackKeyClicked() {
  if (m_UnEquipEquipmentPopup->IsOpen()) {
    m_UnEquipEquipmentPopup->Close();
    return;
  }
  PopupBase::HandleBackKeyClicked();
}

// Gives back what Init took. Each widget pointer is cleared after its release, so that a later
// Init fetches a new one instead of using a released widget.
void POPUP_CardDisassemble::UnInit() {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (mCardMiddle && prefabs != nullptr) prefabs->ReleaseUI(mCardMiddle.get());
  mCardMiddle = nullptr;
  if (mCardDataList.size() > 1) {
    // The rows are destroyed before the template's card widget is released.
    m_ScrollView->ItemDestroy();
    if (mCard && prefabs != nullptr) prefabs->ReleaseUI(mCard.get());
    mCard = nullptr;
  }
  m_UnEquipEquipmentPopup->UnInit();
  SoundPort::Get().Unload("UI_CardMelting");
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

// A see-through touch area over a row, above the card widget it holds.
void TouchArea(const engine::TemplateNode& row, const char* name, int width, int height, int depth,
               engine::Component& target, const char* method) {
  engine::TemplateNode node = Child(row, name);
  Collider(Widget<UIWidget>(node, width, height, depth));
  UIButton& button = node.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&target, method));
}

void BuildUnEquip(const engine::TemplateNode& frame, POPUP_CardDisassemble& popup) {
  engine::TemplateNode sub = Child(frame, "UnEquip");
  // Its own panel above the package list, so that it covers the list; hidden, the panel's alpha
  // hides every button in it from the hit-test too.
  UIPanel& panel = sub.Add<UIPanel>();
  panel.set_depth(10);
  UIPopupCardDisassembleUnEquipmentPopup& unequip =
      sub.Add<UIPopupCardDisassembleUnEquipmentPopup>();
  unequip.m_Root = &panel;
  // Fills most of the frame with a collider at depth 20, below the controls at 21 and up, so that
  // touches beside them do not reach the popup underneath.
  Collider(Widget<UIWidget>(Child(sub, "Cover"), 860, 660, 20));
  growth_parts::ScrollParts rows = growth_parts::ScrollList(sub, {0, 40, 0}, 800, 360, 130, 130, 6);
  // The list has a panel of its own, which must lie above the enclosing one at 10.
  rows.drag.gameObject().GetComponent<UIPanel>()->set_depth(11);
  unequip.m_EquipmentScroll = &rows.drag;
  Widget<UIWidget>(rows.row, 120, 120, 22);
  auto& content = rows.row.Add<UIPopupCardDisassembleUnEquipmentPopupContent>();
  engine::TemplateNode equip = Child(rows.row, "Equipment");
  Widget<UIWidget>(equip, 110, 110, 22);
  content.m_EquipmentParent = &equip.object();
  content.m_DropUnEquipIcon =
      &Widget<UISprite>(Child(rows.row, "DropUnEquip", {-40, 40, 0}), 30, 30, 60);
  content.m_CheckIcon = &Widget<UISprite>(Child(rows.row, "Check", {40, 40, 0}), 30, 30, 60);
  // Depth 61 lies just above the two icons at 60, so a touch on an icon still selects the row.
  TouchArea(rows.row, "Touch", 120, 120, 61, content, "OnEquipmentClick");

  engine::TemplateNode cost = Child(sub, "CostTable", {0, -200, 0});
  unequip.m_CostTable = &cost.Add<UITable>();
  engine::TemplateNode costIcon = Child(cost, "CostIcon", {-100, 0, 0});
  Widget<UISprite>(costIcon, 40, 40, 21);
  unequip.m_CostIcon = &costIcon.Add<UIIcon>();
  unequip.m_CostLabel = &Widget<UILabel>(Child(cost, "Cost"), 200, 40, 21);
  unequip.m_DiscountLabel = &Widget<UILabel>(Child(cost, "Discount", {150, 0, 0}), 120, 40, 21);
  engine::TemplateNode membership = Child(sub, "Membership", {0, -240, 0});
  unequip.m_MembershipRoot = &Widget<UIWidget>(membership, 600, 40, 21);
  unequip.m_MembershipTable = &membership.Add<UITable>();
  engine::TemplateNode membershipIcon = Child(membership, "Icon", {-250, 0, 0});
  Widget<UISprite>(membershipIcon, 40, 40, 21);
  unequip.m_MembershipIcon = &membershipIcon.Add<UIIcon>();
  unequip.m_MembershipText = &Widget<UILabel>(Child(membership, "Text"), 480, 40, 21);
  engine::TemplateNode all = ClickButton(sub, "Btn_SelectAll", {300, 250, 0}, 200, 60, 22, unequip,
                                         "OnSelectAllOrUnSelectClick");
  unequip.m_SelectAllBtn = &all.Add<UISpriteMulti>();
  // The order matters to whoever picks a sprite by index: 0 is the unselect picture and 1 the
  // select one.
  unequip.m_SelectAllBtn->m_SpriteDataList = {{"btn_unselect_all"}, {"btn_select_all"}};
  unequip.m_SelectAllLabel = &Widget<UILabel>(Child(all, "Text"), 180, 40, 23);
  growth_parts::ButtonCaption(
      ClickButton(sub, "Btn_OK", {200, -280, 0}, 160, 60, 22, unequip, "OnOkClick"), 150, 23,
      "POPUP_CardDisassemble_UnEquipOk");
  growth_parts::ButtonCaption(
      ClickButton(sub, "Btn_No", {0, -280, 0}, 160, 60, 22, unequip, "OnNoClick"), 150, 23,
      "POPUP_CardDisassemble_UnEquipNo");
  growth_parts::ButtonCaption(
      ClickButton(sub, "Btn_Cancel", {-200, -280, 0}, 160, 60, 22, unequip, "OnCancelClick"), 150,
      23, "POPUP_Cancel");
  popup.m_UnEquipEquipmentPopup = &unequip;
}

// Builds both layouts into one template and fills in the popup's widget pointers; Init later shows
// one of them through alpha. The equipment choice is added last.
void BuildDisassemble(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CardDisassemble>(b, POPUP_CardDisassemble::kPopupName, 900, 700);
  engine::TemplateNode single = Child(frame, "Single", {0, 120, 0});
  popup.m_DisassembleSingle = &Widget<UIWidget>(single, 500, 300, 2);
  engine::TemplateNode singleCard = Child(single, "Card", {0, 20, 0});
  Widget<UIWidget>(singleCard, 200, 260, 2);
  popup.m_SingleCardParent = &singleCard.object();
  popup.m_SingleCardName = &Widget<UILabel>(Child(single, "Name", {0, -160, 0}), 400, 40, 3);
  popup.m_SingleDropIcon = &Widget<UISprite>(Child(single, "DropIcon", {150, 120, 0}), 40, 40, 3);
  engine::TemplateNode package = Child(frame, "Package", {0, 120, 0});
  popup.m_DisassemblePackage = &Widget<UIWidget>(package, 800, 300, 2);
  growth_parts::ScrollParts rows =
      growth_parts::ScrollList(package, {0, 20, 0}, 800, 240, 130, 240, 6);
  popup.m_ScrollView = &rows.drag;
  Widget<UIWidget>(rows.row, 120, 180, 3);
  UIPopupCardDisassembleContent& content = rows.row.Add<UIPopupCardDisassembleContent>();
  engine::TemplateNode rowCard = Child(rows.row, "Card");
  Widget<UIWidget>(rowCard, 110, 170, 3);
  content.m_CardParent = &rowCard.object();
  content.m_DropIcon = &Widget<UISprite>(Child(rows.row, "DropIcon", {40, 70, 0}), 30, 30, 40);
  // Covers the card and its drop icon, whose depth of 40 is one below.
  TouchArea(rows.row, "Touch", 120, 180, 41, content, "OnCardClicked");
  // Init uses this row to place the card widget in it before the list is set up.
  popup.m_Template = &content;
  popup.m_PackagCardName = &Widget<UILabel>(Child(package, "Name", {0, -160, 0}), 400, 40, 3);
  popup.m_CardCount = &Widget<UILabel>(Child(package, "Count", {300, -160, 0}), 200, 40, 3);
  engine::TemplateNode description = Child(frame, "DescriptionScroll", {0, -130, 0});
  UIPanel& clip = description.Add<UIPanel>();
  clip.set_depth(3);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 800, 140});
  popup.m_DescriptionScroll = &description.Add<UIScrollView>();
  popup.m_CardDescription = &Widget<UILabel>(Child(frame, "Description", {0, -90, 0}), 800, 60, 3);
  popup.m_DropExpDescription = &Widget<UILabel>(Child(frame, "DropExp", {0, -170, 0}), 800, 80, 3);
  engine::TemplateNode ok =
      ClickButton(frame, "Btn_OK", {120, -290, 0}, 200, 70, 4, popup, "OnExtractionClicked");
  growth_parts::ButtonCaption(ok, 180, 5, "POPUP_CardDisassemble_Run");
  popup.m_Guide_OKBtn = &ok.object();
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {-120, -290, 0}, 200, 70, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
  BuildUnEquip(frame, popup);
}

}  // namespace

// Registers the builder under a path made from the same kPopupName that OpenPopup puts in its
// record, so both follow a change of that constant.
void RegisterPOPUP_CardDisassembleTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardDisassemble::kPopupName),
                                     BuildDisassemble);
}
