/*
 * Turns an arena league record into the title, icons and text of one notice popup. OpenPopup hands
 * the record to the popup manager; Init reads it back, adds it to the static list of opened
 * records and picks one of two layouts, a pending promotion when the record carries promotion data
 * and otherwise the outcome of a battle. The template registered at the end fills the four widget
 * references that Init writes through without testing them.
 */
#include "screens/results/POPUP_ArenaLeagueUpdate.h"

#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "player/PlayerArenaData.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"

void POPUP_ArenaLeagueUpdate::OpenPopup(std::unique_ptr<PopupArenaLeagueUpdateProperty> property) {
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_ArenaLeagueUpdate::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupArenaLeagueUpdateProperty>();
  // The base call has taken over the record, so it is read back by type. A record of another class
  // adds nothing to the opened list and leaves the widgets as the template built them.
  if (record == nullptr) return;
  // Stored before the layout is chosen, so promotion notices are listed too, though without their
  // target.
  opened_.push_back({record->m_LeagueChanged, record->m_League, record->m_Tier, record->m_Division,
                     record->m_IsWin});
  using Preset = UIColor::eCOLOR_PRE_SET;
  const auto title = [&](const char* key, Preset preset) {
    m_Title->set_text(UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText(key), preset));
  };
  const std::string tierName =
      PlayerArenaData::GetArenaTierName(record->m_Tier, record->m_Division);
  if (record->m_PromotionData) {
    const CS_ArenaLeagueTierDivision& target = *record->m_PromotionData;
    title("POPUP_ArenaLeagueUpdate_NoticeTitle", Preset::GuildName);
    const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
    std::string name;
    // A target in the player's current league is a move between tiers, so the text names the
    // target tier and division. Another league, or no player info, names the league alone and
    // makes the division icon transparent.
    if (info && info->league == target.target_league) {
      m_TierIcon->SetupArenaTierDivision(record->m_Tier, record->m_Division, m_DivisionIcon.get());
      m_DivisionIcon->SetAlpha(1.0f);
      name = PlayerArenaData::GetArenaTierName(target.target_tier, target.target_division);
    } else {
      m_TierIcon->SetupArenaLeague(target.target_league);
      m_DivisionIcon->SetAlpha(0.0f);
      name = PlayerArenaData::GetArenaLeagueName(target.target_league);
    }
    m_GradeText->set_text(
        GlobalData::GetLocalizeText("POPUP_ArenaLeagueUpdate_LeaguePromotion", "<" + name + ">"));
    return;
  }
  title("POPUP_ArenaLeagueUpdate_PopupTitle", record->m_IsWin ? Preset::GreenGra : Preset::RedGra);
  m_TierIcon->SetupArenaTierDivision(record->m_Tier, record->m_Division, m_DivisionIcon.get());
  m_DivisionIcon->SetAlpha(1.0f);
  // The league flag counts only after a win: a loss with m_LeagueChanged set still gets the
  // LeagueDown text with the tier name alone, while a win with it set names both league and tier.
  if (!record->m_IsWin) {
    m_GradeText->set_text(
        GlobalData::GetLocalizeText("POPUP_ArenaLeagueUpdate_LeagueDown", tierName));
  } else if (record->m_LeagueChanged) {
    m_GradeText->set_text(GlobalData::GetLocalizeText(
        "POPUP_ArenaLeagueUpdate_LeagueUpPromotion",
        PlayerArenaData::GetArenaLeagueName(record->m_League), tierName));
  } else {
    m_GradeText->set_text(
        GlobalData::GetLocalizeText("POPUP_ArenaLeagueUpdate_LeagueUp", tierName));
  }
}

void RegisterPOPUP_ArenaLeagueUpdateTemplate() {
  // The path uses the same constant that the record's constructor puts in m_PopupName, so the two
  // stay in step.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", PopupArenaLeagueUpdateProperty::kPopupName),
      [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        auto [popup, frame] = PopupRoot<POPUP_ArenaLeagueUpdate>(
            b, PopupArenaLeagueUpdateProperty::kPopupName, 600, 400);
        popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 150, 0}), 520, 40, 4);
        engine::TemplateNode tier = Child(frame, "TierIcon", {0, 40, 0});
        Widget<UISprite>(tier, 120, 120, 3);
        popup.m_TierIcon = &tier.Add<UIIcon>();
        engine::TemplateNode division = Child(frame, "DivisionIcon", {45, 0, 0});
        Widget<UISprite>(division, 50, 50, 4);
        popup.m_DivisionIcon = &division.Add<UIIcon>();
        popup.m_GradeText = &Widget<UILabel>(Child(frame, "GradeText", {0, -60, 0}), 520, 60, 4);
        ButtonCaption(
            ClickButton(frame, "Btn_OK", {0, -140, 0}, 240, 70, 4, popup, "OnCloseClicked"), 220, 5,
            "POPUP_OK");
      });
}
