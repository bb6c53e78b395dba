/*
 * Shows the pieces of one card in the shared icon frame; mIDN is the card's IDN, so the card table
 * supplies name and grade. CreateTooltip takes the frame from the base, then combines the card row
 * with two player records, the owned card and the piece record, either of which may be null. The
 * static builders choose their text from which of these exist, and the overloads taking only an
 * IDN fetch the records themselves.
 */
#include "ui/Tooltip_CardPiece.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_CardPieceData.h"
#include "ui/PlayerPort.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_StaticIcon.h"

bool Tooltip_CardPiece::CreateTooltip(Tooltip& tooltip) {
  if (!TooltipStaticIconProperty::CreateTooltip(tooltip)) return false;
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(mIDN);
  if (!row) {
    engine::Log::Error(KVL::Format("dont find CardInfo info : {0}", mIDN));
    return false;
  }
  // The base version runs here, so the slot is filled only if the caller gave an icon object.
  CreateIcon();
  Tooltip_StaticIcon& frame = *Frame();
  const CS_CardData* owned = PlayerPort::Get().GetCard(mIDN);
  const CS_CardPieceData* piece = PlayerPort::Get().GetCardPiece(mIDN);
  // GetHaveInfo also reports the number of pieces through this; the tooltip needs only the text.
  int count = 0;
  frame.m_Label_3.Set(GetCardPieceGrade(row, true), Tooltip_Card::GetName(row, false),
                      GetHaveInfo(mIDN, owned, piece, count));
  if (frame.m_Description) {
    frame.m_Description->set_fontSize(36);
    frame.m_Description->set_text(GetDescription(owned, piece, row));
  }
  return true;
}

std::string Tooltip_CardPiece::GetCardPieceGrade(const CardInfo* row, bool upperColors) {
  return row != nullptr ? GetCardPieceGrade(row->Grade, upperColors) : std::string();
}

std::string Tooltip_CardPiece::GetCardPieceGrade(int grade, bool upperColors) {
  const std::string color =
      upperColors ? UIColor::GetUpperGradeColorText(grade) : UIColor::GetCardGradeColorText(grade);
  return GlobalData::GetLocalizeText(
      "TOOLTIP_CardPiece_Upper", color,
      GlobalData::GetLocalizeText(KVL::Format("COMMON_CardGrade_{0}", grade)));
}

// Held pieces come from different records: card_piece once the card is owned, piece_count before
// that, and 0 when there is no piece record. count is set on both paths, so callers need not
// preset it.
std::string Tooltip_CardPiece::GetHaveInfo(int cardIdn, const CS_CardData* owned,
                                           const CS_CardPieceData* piece, int& count) {
  std::string state;
  if (owned != nullptr) {
    state =
        GlobalData::GetLocalizeText("TOOLTIP_CardPiece_Enchant", static_cast<int>(owned->enchant));
    count = owned->card_piece;
  } else {
    const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(cardIdn);
    // Checked before the made record, so a card that cannot be summoned gives that reason even if
    // it was made once.
    if (row != nullptr && row->HasCardFilter(eCARD_FILTER_FLAG::CannotSummon)) {
      state = GlobalData::GetLocalizeText("TOOLTIP_CardPiece_CannotSummon");
    } else {
      state = GlobalData::GetLocalizeText(PlayerPort::Get().IsMakedRecordCard(cardIdn)
                                              ? "TOOLTIP_CardPiece_NoHaveMaked"
                                              : "TOOLTIP_CardPiece_NoHave");
    }
    count = piece != nullptr ? piece->piece_count : 0;
  }
  return KVL::Format("{0} / {1}", state,
                     GlobalData::GetLocalizeText("TOOLTIP_PossessionNumCP", count));
}

std::string Tooltip_CardPiece::GetHaveInfo(int cardIdn, int& count) {
  return GetHaveInfo(cardIdn, PlayerPort::Get().GetCard(cardIdn),
                     PlayerPort::Get().GetCardPiece(cardIdn), count);
}

std::string Tooltip_CardPiece::GetDescription(const CS_CardData* owned,
                                              const CS_CardPieceData* piece, const CardInfo* row) {
  const std::string green = UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green);
  // Comes first, so such a card shows its own description whether it is owned or not.
  if (row != nullptr && row->HasCardFilter(eCARD_FILTER_FLAG::CannotSummon)) {
    return row->ParseCPValue(GlobalData::GetLocalizeText(row->DescriptionKey), green);
  }
  if (owned != nullptr) {
    // At the maximum there is no next level to look up, so this must return before the sum below.
    if (owned->enchant >= PlayerPort::Get().CardMaxEnchant())
      return GlobalData::GetLocalizeText("TOOLTIP_CardPiece_MaxEnchant");
    const int next = owned->enchant + 1;
    const int grade = row != nullptr ? row->Grade : 0;
    // The table value is a total, so the experience already gained is taken off: if it gives 50
    // for the next level and enchant_exp is 20, the text asks for 30 pieces.
    const int needed = CardPieceInfoManager::Instance().GetTotalEnchantPieceValue(grade, next) -
                       owned->enchant_exp;
    return GlobalData::GetLocalizeText("TOOLTIP_CardPiece_EnchantNeedPiece", next, green, needed);
  }
  // The price to make an unowned card comes from the piece record if there is one, else from the
  // card row, else it is 0. This is the full price; pieces already held are not taken off.
  const int needed =
      piece != nullptr ? piece->product_piece_count : (row != nullptr ? row->CPMake : 0);
  return GlobalData::GetLocalizeText("TOOLTIP_CardPiece_MakeNeedPiece", green, needed);
}

std::string Tooltip_CardPiece::GetDescription(int cardIdn) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(cardIdn);
  return GetDescription(PlayerPort::Get().GetCard(cardIdn), PlayerPort::Get().GetCardPiece(cardIdn),
                        row);
}
