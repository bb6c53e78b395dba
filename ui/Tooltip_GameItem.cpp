/*
 * Fills the static icon frame for a game item and builds its texts from the item's table row and
 * the player's count. CreateTooltip runs the base step, checks the row, makes the icon and then
 * sets the labels. The text builders are static and can be used without a tooltip; those that take
 * a row return an empty text for a null one, which the full description uses to leave lines out.
 */
#include "ui/Tooltip_GameItem.h"

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameItemInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "ui/PlayerPort.h"
#include "ui/Tooltip_StaticIcon.h"

bool Tooltip_GameItem::Expires(const KVL::DateTime& deleteTime) {
  return deleteTime != KVL::DateTime::MinValue() && deleteTime != KVL::DateTime::MaxValue();
}

bool Tooltip_GameItem::CreateTooltip(Tooltip& tooltip) {
  // The base step comes first, since the frame is used further down; if it refuses, nothing here
  // runs.
  if (!TooltipStaticIconProperty::CreateTooltip(tooltip)) return false;
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mIDN);
  // Checked before the icon is made, so a refused tooltip creates none.
  if (!row) {
    engine::Log::Error(KVL::Format("dont find gameitem info : {0}", mIDN));
    return false;
  }
  CreateIcon();
  Tooltip_StaticIcon& frame = *Frame();
  int count = 0;
  frame.m_Label_3.Set(GetUpperName(KVL::EnumText::ToString(row->ItemType)), GetName(mIDN),
                      GetHaveInfo(mIDN, count));
  if (frame.m_Description) {
    // The frame is shared with other kinds of tooltip, so the font size is set on each opening and
    // not assumed.
    frame.m_Description->set_fontSize(36);
    frame.m_Description->set_text(GetFullDescription(mIDN));
  }
  return true;
}

// The type name becomes part of the text key: "Useable" looks up "TOOLTIP_GameItem_Useable". The
// closing [-] ends the colour, so it does not run into later text.
std::string Tooltip_GameItem::GetUpperName(std::string_view itemType) {
  return KVL::Format("[{0}]{1}[-]",
                     UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                     GlobalData::GetLocalizeText(KVL::Format("TOOLTIP_GameItem_{0}", itemType)));
}

std::string Tooltip_GameItem::GetName(int gameItemIdn) {
  return KVL::Format(
      "[{0}]{1}[-]", UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeGraWeak),
      GameItemInfo::GetGameItemInfo(gameItemIdn, GameItemInfo::eGameItemInfoCategory::Name));
}

std::string Tooltip_GameItem::GetHaveInfo(int gameItemIdn, int& count) {
  count = PlayerPort::Get().GameItemCount(gameItemIdn);
  return GlobalData::GetLocalizeText("TOOLTIP_PossessionNum", count);
}

std::string Tooltip_GameItem::GetDescription(int gameItemIdn) {
  return GameItemInfo::GetGameItemInfo(gameItemIdn,
                                       GameItemInfo::eGameItemInfoCategory::Description);
}

// For value 50, duration 3600, no cool time and a maximum of 3, the result is three lines: the
// function with 50, the duration, and the cool time text with the stacking text behind it.
std::string Tooltip_GameItem::GetOptionDescription(const GameItemInfo* row) {
  if (row == nullptr || !row->HasAbility()) return {};
  const std::string key =
      KVL::Format("Tooltip_GameItem_Function_{0}", KVL::EnumText::ToString(row->OptionFunction));
  std::string text = GlobalData::GetLocalizeText(key, row->OptionValue);
  // Without a duration the function line stands alone; cool time and stacking are then left out as
  // well.
  if (row->OptionDuration < 1) return text;
  // Each line appended in place: GCC 12's Release inlining of "\n" + a temporary reports a memcpy
  // past any object's size (-Wstringop-overflow) that cannot happen.
  text.push_back('\n');
  text += GlobalData::GetLocalizeText("Tooltip_GameItem_Duration",
                                      TolvTime::ParserDuration(row->OptionDuration));
  text.push_back('\n');
  text += row->UseCoolTime < 1
              ? GlobalData::GetLocalizeText("Tooltip_GameItem_NoCoolTime")
              : GlobalData::GetLocalizeText("Tooltip_GameItem_CoolTime",
                                            TolvTime::ParserDuration(row->UseCoolTime));
  // No line break is added here, so any space before the stacking text must come from the
  // localized string. A maximum of 0 or 1 counts as not stackable.
  text += row->OptionMaxCount > 1
              ? GlobalData::GetLocalizeText("Tooltip_GameItem_ValueAdd", row->OptionMaxCount)
              : GlobalData::GetLocalizeText("Tooltip_GameItem_CannotValueAdd");
  return text;
}

std::string Tooltip_GameItem::GetOptionDescription(int gameItemIdn) {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(gameItemIdn);
  return GetOptionDescription(row);
}

// An empty result means no expiry line, for a null row as well as for an item that never expires.
std::string Tooltip_GameItem::GetTimeDescription(const GameItemInfo* row) {
  if (row == nullptr || !Expires(row->DeleteTime)) return {};
  return GlobalData::GetLocalizeText("Tooltip_GameItem_DeleteTime",
                                     TolvTime::ParserFullTimeMinute(row->DeleteTime));
}

std::string Tooltip_GameItem::GetTimeDescription(int gameItemIdn) {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(gameItemIdn);
  return GetTimeDescription(row);
}

// The row may be null here: both builders accept that, and just the plain description remains.
std::string Tooltip_GameItem::GetFullDescription(int gameItemIdn) {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(gameItemIdn);
  std::string text = GetDescription(gameItemIdn);
  const std::string option = GetOptionDescription(row);
  // A line break is added just for a part that has text, so an item without an ability but with an
  // expiry gets two parts and no blank line between them.
  if (!option.empty()) text = KVL::Format("{0}\n{1}", text, option);
  const std::string time = GetTimeDescription(row);
  if (!time.empty()) text = KVL::Format("{0}\n{1}", text, time);
  return text;
}
