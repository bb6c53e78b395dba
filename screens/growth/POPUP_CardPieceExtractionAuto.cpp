/*
 * Adds a refresh countdown and a player-requested list change to the extraction list popup. Update
 * drives Tick about once a second, and Tick asks the server for a new list when the time is up. A
 * click on change goes through GetChangeTerms and a question to SendRefresh. Both ways end in
 * Reload, which rebuilds the list and restarts the countdown. mCheckRefresh_time gates the ticking
 * and is off while either request is out; the input lock taken for a request is released in its
 * answer or when sending fails.
 */
#include "screens/growth/POPUP_CardPieceExtractionAuto.h"

#include <cmath>
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/RecordConversions.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CardMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "screens/growth/GrowthShell.h"
#include "ui/GachaScreensPort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"

void POPUP_CardPieceExtractionAuto::OpenPopup(delegatePopupCallback closed) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_CardPieceExtractionAuto::Begin() {
  POPUP_CardPieceExtractionList::Begin();
  mCheckRefresh_time = true;
  // Makes the first Update write the countdown at once instead of after a full second.
  mTimeForceRefresh = true;
  RearrangeCardList(true);
  RefreshList();
}

// The text below the list for the selected grade; empty when there is no group, piece, grade or
// matching entry. The group's first piece stands for the whole group: its card gives the grade for
// the lookup and the value per piece. The piece count is rounded up, so a need_value of 100 at a
// CPValue of 30 gives 4 pieces.
std::string POPUP_CardPieceExtractionAuto::Description(
    const CS_CardPieceExtractionGuaranteeInfo* group) const {
  if (group == nullptr || group->card_piece_idn.empty() || mCurrentGrade <= 0) return {};
  const CardInfo* reference =
      CardInfoManager::Instance().GetInfoByIntKey(group->card_piece_idn.front());
  if (reference == nullptr) return {};
  const CS_CardPieceExtractionGuaranteeInfo* entry =
      PlayerCardData::Instance().GetCardPieceExtractionGuranteeInfo(reference->Grade);
  if (entry == nullptr) return {};
  // A grade made from a critical result has its own text, with neither piece count nor fee.
  if (entry->create_from_critical_grade != 0) {
    return GlobalData::GetLocalizeText(
        "POPUP_CardPieceExtractionAuto_MaxGrade",
        Tooltip_Card::GetCardGrade(entry->create_from_critical_grade, false));
  }
  // A reference card worth nothing gives no count of pieces.
  const int pieces =
      reference->CPValue > 0
          ? static_cast<int>(std::ceil(static_cast<double>(entry->need_value) / reference->CPValue))
          : 0;
  // A fee below 1 leaves its place in the text empty. Otherwise the name of the point type
  // completes the key "COMMON_Point_".
  const std::string fee = entry->fee < 1
                              ? std::string()
                              : GlobalData::GetLocalizeText(
                                    "POPUP_CardPieceExtractionAuto_FeeText",
                                    GlobalData::GetLocalizeText(
                                        "COMMON_Point_" + KVL::EnumText::ToString(entry->fee_type)),
                                    entry->fee);
  return GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_GeneralGrade",
                                     Tooltip_CardPiece::GetCardPieceGrade(mCurrentGrade, false),
                                     pieces, fee);
}

void POPUP_CardPieceExtractionAuto::Update() {
  if (!mCheckRefresh_time) return;
  // Unscaled time keeps the countdown going when the game time is slowed or stopped.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f && !mTimeForceRefresh) return;
  // The remainder is dropped, not carried over: frames of 0.4 seconds tick at 1.2 and start again
  // from 0. The countdown does not drift, because Tick reads the time left from the player's data.
  tmpCheckSeconds = 0;
  mTimeForceRefresh = false;
  Tick();
}

// Writes the time left, then requests a new list if it is due. The text comes first so that it is
// also updated when nothing is sent.
void POPUP_CardPieceExtractionAuto::Tick() {
  PlayerCardData& cards = PlayerCardData::Instance();
  m_CountDown->set_text(GlobalData::GetLocalizeText(
      "POPUP_CardPieceExtractionAuto_RefreshTime",
      TolvTime::Parser(cards.GetLeftCardpieceExtractionRefreshTime(), false)));
  // Without a period the list would be due again every second: nothing is asked for by itself.
  if (cards.mCardPieceExtractionConfig().cpextraction_maintain_hour <= 0) {
    // Tick keeps coming here every second without a period, so the flag limits the warning to one
    // per popup.
    if (!mWarnedNoPeriod)
      engine::Log::Warning(
          "the extraction list has no refresh period; it is not reloaded by itself");
    mWarnedNoPeriod = true;
    return;
  }
  if (!cards.IsCardpieceExtractionRefreshTime()) return;
  // Stops Update before the request goes out; otherwise the list would still be due at the next
  // tick and be requested again. Reload turns it back on.
  mCheckRefresh_time = false;
  growth_shell::LockInput(true);
  engine::Ref<POPUP_CardPieceExtractionAuto> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardPieceExtractionGuarantee,
                                               G2C_CardPieceExtractionGuaranteeAck>(
      C2G_CardPieceExtractionGuarantee{}, [self](const G2C_CardPieceExtractionGuaranteeAck&) {
        // The lock is released before the popup is tested, because input has to come back even if
        // the popup was closed in the meantime.
        growth_shell::UnlockInput();
        if (self) self->Reload();
      });
  if (!sent) growth_shell::UnlockInput();
}

// Runs after a new list has arrived, for the timed and the requested refresh alike. It sets the
// same two flags as Begin, so the new countdown shows at the next Update.
void POPUP_CardPieceExtractionAuto::Reload() {
  SoundPort::Get().PlayOneShot("UI_GaugeUp");
  mCheckRefresh_time = true;
  mTimeForceRefresh = true;
  RearrangeCardList(true);
  RefreshList();
}

// Works out what a list change costs now. There are three kinds of result: the price alone, the
// price with a note on the membership needed, or a free change without a price.
POPUP_CardPieceExtractionAuto::ChangeTerms POPUP_CardPieceExtractionAuto::GetChangeTerms() {
  PlayerCardData& cards = PlayerCardData::Instance();
  ChangeTerms terms;
  // The price depends on how many refreshes were already made.
  terms.price = cards.GetCardPieceExtracionRefreshPoint(cards.GetCardPieceExtractionRefreshCount());
  const PlayerMembershipData& membership = PlayerMembershipData::Instance();
  const CS_MembershipBuffInfo* buff =
      membership.GetMembershipBuff(eMembershipBuffType::FreeChangeCardPieceExtractionList);
  if (buff == nullptr) return terms;
  eMembershipType applied{};
  int flags = 0;
  PopupMessageMembership block;
  // Fills applied and flags. When the buff is not available the price stands, and the flags only
  // tell the message which membership to show.
  if (!membership.AvailableBuff(eMembershipBuffType::FreeChangeCardPieceExtractionList, applied,
                                flags)) {
    block.m_MembershipType = static_cast<eClientMembershipTypeFlag>(flags);
    block.m_MembershipText = PlayerMembershipData::GetMembershipBuffNeedMessage(buff).value_or("");
    terms.membership = block;
    return terms;
  }
  // The count of the next use today (today's count plus one).
  const int next_use = PlayerData::Instance().GetDailyCountCheckCount(buff->daily_count_check_type,
                                                                      TolvTime::REAL_TIME());
  // next_use already includes the change being asked for. With a buff value of 3 and none used
  // today, next_use is 1, left is 2 and free_left is 3. On the third use left is 0 and free_left
  // is 1; on the fourth left is -1 and the price applies again.
  const int left = static_cast<int>(buff->GetBuffValue(applied)) - next_use;
  if (left >= 0) {
    terms.free = true;
    terms.free_left = left + 1;
    // The empty price makes the click handler skip the check for enough points.
    terms.price.reset();
    block.m_MembershipUseBG = true;
    block.m_MembershipType = static_cast<eClientMembershipTypeFlag>(flags);
    block.m_MembershipText = GlobalData::GetLocalizeText(
        "Membership_LeftFreeCount", PlayerMembershipData::GetMembershipName(applied, true),
        terms.free_left);
    terms.membership = block;
  }
  return terms;
}

void POPUP_CardPieceExtractionAuto::OnCardGuaranteeChangeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const ChangeTerms terms = GetChangeTerms();
  const std::optional<CS_RewardData> price =
      terms.price ? std::optional(ToReward(*terms.price)) : std::nullopt;
  engine::Ref<POPUP_CardPieceExtractionAuto> self(this);
  const bool free = terms.free;
  // The answer comes after this method has returned, so price and free are captured by value. Only
  // button 1 goes on; any other id leaves the list as it is.
  const auto answered = [self, price, free](int btn_id, const ValueArray&) {
    if (!self || btn_id != 1) return;
    if (!price) {
      self->SendRefresh(free);
      return;
    }
    // A paid change is sent only when this check reports 1. The popup is tested again, since it
    // may have closed while the check was open.
    PlayerData::Instance().CheckEnoughReward(
        *price,
        [self, free](int check) {
          if (self && check == 1) self->SendRefresh(free);
        },
        ePointMixDisableContents::CardPieceExt, false);
  };
  POPUP_Message::OpenNoYesPopup(
      true, GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_ChangeCardList"),
      price ? &*price : nullptr, terms.membership ? &*terms.membership : nullptr, answered);
}

// Sends the change, free under the membership or paid. The countdown is stopped first so that Tick
// cannot send its own request while this one is out.
void POPUP_CardPieceExtractionAuto::SendRefresh(bool use_membership) {
  growth_shell::LockInput(true);
  mCheckRefresh_time = false;
  C2G_CardPieceExtractionRefresh request;
  request.use_membership = use_membership;
  engine::Ref<POPUP_CardPieceExtractionAuto> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_CardPieceExtractionRefresh, G2C_CardPieceExtractionRefreshAck>(
          request, [self](const G2C_CardPieceExtractionRefreshAck& ack) {
            growth_shell::UnlockInput();
            // Only an answer without an error rebuilds the list; the input lock is released either
            // way.
            if (self && ack.error_code == eCommonError::None) self->Reload();
          });
  if (!sent) growth_shell::UnlockInput();
}

void POPUP_CardPieceExtractionAuto::OnShowListClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Without a selected grade there is nothing to look up, so only the click sound is heard.
  if (mCurrentGrade < 1) return;
  growth_shell::LockInput(true);
  C2G_GachaProductDetailGet request;
  request.detail_type = eGachaProductDetailType::CardPieceExtraction;
  // The grade travels as gacha_type and comes back in the answer, which uses it for both the
  // lookup and the title. The title thus fits the grade asked for even if the selection has
  // changed since.
  request.gacha_type = mCurrentGrade;
  request.is_forced = false;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GachaProductDetailGet, G2C_GachaProductDetailGetAck>(
          request, [](const G2C_GachaProductDetailGetAck& ack) {
            growth_shell::UnlockInput();
            // The detail is read from PlayerCardData rather than from the answer itself; if none
            // is stored for the grade, a toast says so.
            const CS_GachaProductDetailData* detail =
                PlayerCardData::Instance().GetCardPieceExtractionProductDetail(ack.gacha_type);
            if (detail == nullptr) {
              growth_shell::Toast("POPUP_CardPieceExtractionAuto_CannotShowDetail");
              return;
            }
            const int grade = ack.gacha_type;
            const std::string title = GlobalData::GetLocalizeText(
                "POPUP_CardPieceExtractionAuto_ShowDetailTitle",
                GlobalData::GetLocalizeText(KVL::Format("COMMON_CardGrade_{0}", grade)));
            GachaScreensPort::Get().OpenGachaProductDetail(
                UIColor::GetColorizeCardString(title, grade, false),
                GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_ShowDetailDescription"),
                "", *detail, nullptr);
          });
  if (!sent) growth_shell::UnlockInput();
}

// Joins two texts with a line break into one tooltip. Without a current TooltipManager only the
// sound plays.
void POPUP_CardPieceExtractionAuto::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Current())
    tooltips->ShowHelpTooltip(
        GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_HelpTooltip") + "\n" +
        GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_HelpTooltip_1"));
}
