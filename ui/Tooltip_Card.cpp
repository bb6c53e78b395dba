/*
 * Shows one card in the shared icon frame and builds the card texts, which are static and need no
 * open tooltip. CreateTooltip lets the base find the frame, looks the card up by mIDN, makes the
 * icon, then fills the labels from the card row and the player's own copy, if there is one.
 * CreateIcon borrows a small card widget only when the caller gave no icon object, and Unset
 * returns it before the base clears the request.
 */
#include "ui/Tooltip_Card.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_CardData.h"
#include "ui/PlayerPort.h"
#include "ui/PrefabManager.h"
#include "ui/Tooltip_StaticIcon.h"
#include "ui/UI_CardSmall.h"

bool Tooltip_Card::CreateTooltip(Tooltip& tooltip) {
  // The base call stores the frame; only after it succeeds may Frame() be dereferenced below.
  if (!TooltipStaticIconProperty::CreateTooltip(tooltip)) return false;
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(mIDN);
  // An unknown card stops here, before CreateIcon borrows a widget.
  if (!row) {
    engine::Log::Warning(KVL::Format("dont find Card : {0}", mIDN));
    return false;
  }
  CreateIcon();
  // Null when the player does not own the card; the icon then shows enchant and level 0, and the
  // possession text changes too.
  const CS_CardData* owned = PlayerPort::Get().GetCard(mIDN);
  // Empty when the caller supplied an icon, since that copy is left as it is.
  if (mCreatedCardIcon) {
    mCreatedCardIcon->UpdateEnchant(owned != nullptr ? owned->enchant : 0,
                                    owned != nullptr ? owned->enchantplus : 0);
    mCreatedCardIcon->UpdateLevel(owned != nullptr ? owned->level : 0);
  }
  Tooltip_StaticIcon& frame = *Frame();
  frame.m_Label_3.Set(GetCardGrade(row, true), GetName(row, false), GetHaveInfo(mIDN, owned));
  if (frame.m_Description) {
    frame.m_Description->set_fontSize(36);
    frame.m_Description->set_text(GetDescription(row));
  }
  return true;
}

void Tooltip_Card::CreateIcon() {
  TooltipStaticIconProperty::CreateIcon();
  Tooltip_StaticIcon* frame = Frame();
  // With an icon object the base has already put its copy in the slot, and a second widget would
  // lie over it.
  if (mIconObject || frame == nullptr || !frame->m_IconParents) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr ? prefabs->GetUI<UI_CardSmall>(
                                                "UI_CardSmall", &frame->m_IconParents->gameObject())
                                          : nullptr;
  if (card == nullptr) return;
  card->Setup(mIDN);
  card->AddWidgetsDepth(10, 50);
  // The icon is for display only, so its click is switched off.
  card->ClickEnable(false, nullptr);
  mCreatedCardIcon = card;
}

void Tooltip_Card::Unset() {
  if (mCreatedCardIcon) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      prefabs->ReleaseUI(mCreatedCardIcon.get());
  }
  mCreatedCardIcon = nullptr;
  TooltipStaticIconProperty::Unset();
}

// ---- text builders ----

std::string Tooltip_Card::GetCardGrade(const CardInfo* row, bool upperColors) {
  return row != nullptr ? GetCardGrade(row->Grade, upperColors) : std::string();
}

std::string Tooltip_Card::GetCardGrade(int grade, bool upperColors) {
  const std::string color =
      upperColors ? UIColor::GetUpperGradeColorText(grade) : UIColor::GetCardGradeColorText(grade);
  // Two lookups: grade 3 first resolves COMMON_CardGrade_3, and that text goes into the outer one
  // after the colour.
  return GlobalData::GetLocalizeText(
      "TOOLTIP_Card_UpperCard", color,
      GlobalData::GetLocalizeText(KVL::Format("COMMON_CardGrade_{0}", grade)));
}

std::string Tooltip_Card::GetName(const CardInfo* row, bool addBrackets) {
  if (row == nullptr) return {};
  std::string name = GlobalData::GetLocalizeText(row->NameKey);
  // Brackets are added before the colouring call, so they belong to the text it receives.
  if (addBrackets) name = KVL::Format("[{0}]", name);
  return UIColor::GetColorizeCardString(name, row->Grade, true);
}

std::string Tooltip_Card::GetName(int cardIdn, bool addBrackets) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(cardIdn);
  return GetName(row, addBrackets);
}

std::string Tooltip_Card::GetDescriptionName(const CardInfo* row) {
  if (row == nullptr) return {};
  return UIColor::GetColorizeCardString(GlobalData::GetLocalizeText(row->NameKey), row->Grade,
                                        false);
}

// An owned card gives its enchant level and spare pieces. Otherwise the text depends on whether
// the player's record says the card was made before; cardIdn is used only in that case.
std::string Tooltip_Card::GetHaveInfo(int cardIdn, const CS_CardData* owned) {
  if (owned != nullptr) {
    return KVL::Format(
        "{0} / {1}",
        GlobalData::GetLocalizeText("TOOLTIP_CardPiece_Enchant", static_cast<int>(owned->enchant)),
        GlobalData::GetLocalizeText("TOOLTIP_PossessionNumCP", owned->card_piece));
  }
  return GlobalData::GetLocalizeText(PlayerPort::Get().IsMakedRecordCard(cardIdn)
                                         ? "TOOLTIP_CardPiece_NoHaveMaked"
                                         : "TOOLTIP_CardPiece_NoHave");
}

std::string Tooltip_Card::GetDescription(const CardInfo* row) {
  if (row == nullptr) return {};
  // The key is the prefix plus the enum name of the main card type, so a new type needs a text
  // under its own name.
  return GlobalData::GetLocalizeText("TOOLTIP_" + KVL::EnumText::ToString(row->GetMainCardType()));
}

std::string Tooltip_Card::GetRaceDescription(const CardInfo* row) {
  if (row == nullptr) return {};
  return GlobalData::GetLocalizeText(KVL::Format("TOOLTIP_CardRace_{0}", ToName(row->RaceType)));
}
