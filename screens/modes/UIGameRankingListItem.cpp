/*
 * Draws one ranking row from whichever record type it is given. Init takes the card and emblem
 * widgets the flags ask for, and UnInit gives them back. Setup picks a Draw overload by ranking
 * type, and each overload sets the visible parts, the rank, the name and the detail value. Because
 * rows are reused while scrolling, text colours, the card and the table layout are touched only
 * when they differ from what the row already shows. The stored nickname links drawing to the
 * profile click.
 */
#include "screens/modes/UIGameRankingListItem.h"

#include "base/GlobalData.h"
#include "kvl/data/Format.h"
#include "player/PlayerProfileData.h"
#include "screens/modes/ModesWidgets.h"
#include "ui/ScreensPort.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipProfileProperty.h"

namespace {

std::string Thousands(int64_t value) {
  return modes::Thousands(value);
}

}  // namespace

void UIGameRankingListItem::Init(int createFlags, bool isMine) {
  // Widgets without their flag stay null, and the drawing code below leaves such parts out.
  if ((createFlags & CardSmall) != 0)
    mCardSmall = modes::TakeCardSmall(m_CardSmallParent.get(), 5, 50);
  if ((createFlags & GuildEmblem) != 0)
    mGuildEmblem = modes::TakeGuildEmblem(m_GuildEmblemParent.get(), 5, 50);
  if ((createFlags & GuildDetailEmblem) != 0) {
    mGuildDetailEmblem = modes::TakeGuildEmblem(m_DetailTwo->m_DetailLeftUIParent.get(), 5, 50);
  }
  // Index 1 is the background of the player's own row, 0 that of the others.
  m_RankBG->set_activeIndex(isMine ? 1 : 0);
  m_DetailBG->set_activeIndex(isMine ? 1 : 0);
  m_DetailOne->SetShow(false);
  m_DetailTwo->SetShow(false);
}

void UIGameRankingListItem::UnInit() {
  modes::Release(mCardSmall.get());
  modes::Release(mGuildEmblem.get());
  modes::Release(mGuildDetailEmblem.get());
  // Cleared after the release, so the row cannot draw into widgets it has given back.
  mCardSmall = nullptr;
  mGuildEmblem = nullptr;
  mGuildDetailEmblem = nullptr;
  mAccountNickName.clear();
}

void UIGameRankingListItem::SetupEmpty() {
  m_RankFrame->set_activeIndex(0);
  m_RankNum->set_text("");
  m_RankName->set_text("");
  m_DetailOne->SetShow(false);
  m_DetailTwo->SetShow(false);
  m_CardSmallParent->SetActive(false);
  m_GuildEmblemParent->SetActive(false);
  // An empty nickname also turns off the profile click.
  mAccountNickName.clear();
}

void UIGameRankingListItem::Setup(const GameRankingRecord* record) {
  // Each type has its record class; any other pairing, and the types the list does not draw,
  // leave the row empty. A drawn row sets every part itself: rows are reused as the list scrolls,
  // and switching parts off and on again for every new record would cost a scroll its frame.
  const eGameRankingType type =
      record != nullptr ? RankingBase(*record).ranking_type : eGameRankingType::None;
  // Both the type and the stored alternative have to agree; the second test keeps std::get from
  // throwing when they do not.
  if (type == eGameRankingType::GuildCrackBossGuild &&
      std::holds_alternative<CS_RGCB_GuildRankData>(*record)) {
    return Draw(std::get<CS_RGCB_GuildRankData>(*record));
  }
  if (type == eGameRankingType::GuildCrackBossGuildUser &&
      std::holds_alternative<CS_RGCB_GuildUserRankData>(*record)) {
    return Draw(std::get<CS_RGCB_GuildUserRankData>(*record));
  }
  if (type == eGameRankingType::GuildCrackBossBattleUser &&
      std::holds_alternative<CS_RGCB_BattleUserRankData>(*record)) {
    return Draw(std::get<CS_RGCB_BattleUserRankData>(*record));
  }
  if (type == eGameRankingType::TrainingCenter &&
      std::holds_alternative<CS_TrainingCenteRankingData>(*record)) {
    return Draw(std::get<CS_TrainingCenteRankingData>(*record));
  }
  SetupEmpty();
}

void UIGameRankingListItem::Parts(bool one, bool two, bool card, bool emblem) {
  m_DetailOne->SetShow(one);
  m_DetailTwo->SetShow(two);
  // The parent stays off when Init took no widget, so a row shows no empty frame.
  m_CardSmallParent->SetActive(card && mCardSmall);
  m_GuildEmblemParent->SetActive(emblem && mGuildEmblem);
}

void UIGameRankingListItem::Preset(UILabel& label, std::string& applied, const char* preset) {
  // The name of the last preset is the only record of the label's colours. Recolouring the label
  // by another route would leave this cache stale, and the next call could be skipped.
  if (applied == preset) return;
  applied = preset;
  label.ApplyColorPreset(preset);
}

void UIGameRankingListItem::SetRankNum(int rank) {
  // The rank itself is the frame index, with 0 as the plain frame for ranks that have none: with 4
  // frames, ranks 1 to 3 get their own and rank 4 gets 0. The number is printed in either case.
  m_RankFrame->set_activeIndex(rank >= 0 && rank < m_RankFrame->Count() ? rank : 0);
  m_RankNum->set_text(std::to_string(rank));
  Preset(*m_RankNum, mRankPreset,
         rank == 1   ? "GoldGraWeak"
         : rank == 2 ? "WhiteGra"
         : rank == 3 ? "GoldGraStrong"
                     : "BeigeGraWeak");
}

void UIGameRankingListItem::ShowEmblem(engine::Ref<UIBase>& emblem, const std::string& code) {
  // Does nothing when the flags in Init left this emblem out.
  if (UIBase* widget = emblem.get()) {
    widget->gameObject().SetActive(true);
    ScreensPort::Get().SetupGuildEmblem(*widget, code);
  }
}

void UIGameRankingListItem::ShowUser(int level, const std::string& nickname, int key_card_idn) {
  // Kept for OnClickPopupProfile, which opens the profile by nickname.
  mAccountNickName = nickname;
  m_RankName->set_text(GlobalData::GetLocalizeText("COMMON_Ranking_UserName", level, nickname));
  if (UI_CardSmall* card = mCardSmall.get()) {
    // A reused row often shows the same card again, and then the setup is skipped.
    if (card->CardIDN() != key_card_idn) card->Setup(key_card_idn);
  }
}

void UIGameRankingListItem::DetailValue(DetailBase& detail, int icon, const std::string& text,
                                        const char* preset) {
  // The table lays out by the widgets' sizes: a new text in a label of the same size moves nothing.
  UILabel& value = *detail.m_DetailValue;
  // The old size and icon are read before they are overwritten; they decide below whether the
  // table must be laid out again.
  const int width = value.width(), height = value.height();
  const bool moved = detail.m_DetailIcon->activeIndex() != icon;
  detail.m_DetailIcon->set_activeIndex(icon);
  value.set_text(text);
  // The two details have separate labels, so each has its own preset cache, chosen here by
  // address.
  Preset(value, &detail == m_DetailOne.get() ? mDetailOnePreset : mDetailTwoPreset, preset);
  // Going from "1,200" to "1,300" at equal label size skips the layout. The mLaidOut flag forces
  // it the first time, when nothing has been placed yet.
  if (moved || value.width() != width || value.height() != height || !detail.mLaidOut) {
    detail.m_DetailTable->Reposition();
    detail.mLaidOut = true;
  }
}

void UIGameRankingListItem::Draw(const CS_RGCB_GuildRankData& row) {
  Parts(true, false, false, true);
  // A guild row stands for no single player, so a name left by an earlier user row must not stay
  // clickable.
  mAccountNickName.clear();
  SetRankNum(row.ranking);
  m_RankName->set_text(
      GlobalData::GetLocalizeText("COMMON_Ranking_GuildName", row.guild_level, row.guild_name));
  ShowEmblem(mGuildEmblem, row.guild_emblem);
  // A finished guild shows its clear time in place of the damage, with the other icon and in red.
  if (row.is_finished) {
    DetailValue(*m_DetailOne, 1,
                GlobalData::GetLocalizeText("PAGE_Guild_RankingClearTime", row.finished_time),
                "Red");
  } else {
    DetailValue(*m_DetailOne, 0, Thousands(row.total_damage), "Green");
  }
}

void UIGameRankingListItem::Draw(const CS_RGCB_GuildUserRankData& row) {
  // The guild is not shown here, so the single detail and the card are enough.
  Parts(true, false, true, false);
  SetRankNum(row.ranking);
  ShowUser(row.account_level, row.nickname, row.key_card_idn);
  DetailValue(*m_DetailOne, 0, Thousands(row.total_damage), "Green");
}

void UIGameRankingListItem::Draw(const CS_RGCB_BattleUserRankData& row) {
  Parts(false, true, true, false);
  SetRankNum(row.ranking);
  ShowUser(row.account_level, row.nickname, row.key_card_idn);
  // Switched on explicitly because the training center row turns this icon off and a row may be
  // reused between types.
  m_DetailTwo->m_DetailLeftIcon->SetActive(true);
  m_DetailTwo->m_DetailLeftUIParent->SetActive(true);
  ShowEmblem(mGuildDetailEmblem, row.guild_emblem);
  m_DetailTwo->m_DetailLeftValue->set_text(
      GlobalData::GetLocalizeText("COMMON_Ranking_GuildName", row.guild_level, row.guild_name));
  // Here the damage stays visible after the finish; just the icon and the colour change.
  DetailValue(*m_DetailTwo, row.is_finished ? 1 : 0, Thousands(row.total_damage),
              row.is_finished ? "Red" : "Green");
}

void UIGameRankingListItem::Draw(const CS_TrainingCenteRankingData& row) {
  Parts(false, true, true, false);
  SetRankNum(row.ranking);
  ShowUser(row.account_level, row.nick_name, row.key_card_idn);
  // A player outside a guild shows the (empty) name without an emblem.
  const bool inGuild = row.guild_idx != 0;
  // Set both ways, since the reused row may still show the emblem of the previous player's guild.
  m_DetailTwo->m_DetailLeftUIParent->SetActive(inGuild);
  if (inGuild) ShowEmblem(mGuildDetailEmblem, row.guild_emblem);
  m_DetailTwo->m_DetailLeftValue->set_text(row.guild_name);
  m_DetailTwo->m_DetailLeftIcon->SetActive(false);
  DetailValue(*m_DetailTwo, 0, Thousands(row.max_damage), "Green");
}

void UIGameRankingListItem::OnClickPopupProfile() {
  // Empty rows and guild rows have no nickname, so they stop here before the sound is played.
  if (mAccountNickName.empty() || !PlayerProfileData::Instance().ProfileAvailable()) return;
  modes::SoundTooltip();
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipProfileProperty>();
  record->Setup(mAccountNickName);
  tooltips->Open(std::move(record));
}
