#include "screens/modes/UIGameRankingListItem.h"

#include "base/GlobalData.h"
#include "kvl/data/Format.h"
#include "player/PlayerProfileData.h"
#include "screens/modes/ModesWidgets.h"
#include "ui/ScreensPort.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipProfileProperty.h"

namespace {

std::string Thousands(int64_t value) { return KVL::Format("{0:N0}", value); }

}  // namespace

void UIGameRankingListItem::Init(int createFlags, bool isMine) {
  if ((createFlags & CardSmall) != 0) mCardSmall = modes::TakeCardSmall(m_CardSmallParent.get(), 5, 50);
  if ((createFlags & GuildEmblem) != 0) mGuildEmblem = modes::TakeGuildEmblem(m_GuildEmblemParent.get(), 5, 50);
  if ((createFlags & GuildDetailEmblem) != 0) {
    mGuildDetailEmblem = modes::TakeGuildEmblem(m_DetailTwo->m_DetailLeftUIParent.get(), 5, 50);
  }
  m_RankBG->set_activeIndex(isMine ? 1 : 0);
  m_DetailBG->set_activeIndex(isMine ? 1 : 0);
  m_DetailOne->SetShow(false);
  m_DetailTwo->SetShow(false);
}

void UIGameRankingListItem::UnInit() {
  modes::Release(mCardSmall.get());
  modes::Release(mGuildEmblem.get());
  modes::Release(mGuildDetailEmblem.get());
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
  mAccountNickName.clear();
}

void UIGameRankingListItem::Setup(const GameRankingRecord* record) {
  SetupEmpty();
  if (record == nullptr) return;
  // Each type has its record class; any other pairing, and the types the list does not draw,
  // leave the row empty.
  const eGameRankingType type = RankingBase(*record).ranking_type;
  switch (type) {
    case eGameRankingType::GuildCrackBossGuild:
      if (const auto* row = std::get_if<CS_RGCB_GuildRankData>(record)) Draw(*row);
      break;
    case eGameRankingType::GuildCrackBossGuildUser:
      if (const auto* row = std::get_if<CS_RGCB_GuildUserRankData>(record)) Draw(*row);
      break;
    case eGameRankingType::GuildCrackBossBattleUser:
      if (const auto* row = std::get_if<CS_RGCB_BattleUserRankData>(record)) Draw(*row);
      break;
    case eGameRankingType::TrainingCenter:
      if (const auto* row = std::get_if<CS_TrainingCenteRankingData>(record)) Draw(*row);
      break;
    default:
      break;
  }
}

void UIGameRankingListItem::SetRankNum(int rank) {
  m_RankFrame->set_activeIndex(rank >= 0 && rank < m_RankFrame->Count() ? rank : 0);
  m_RankNum->set_text(std::to_string(rank));
  const char* preset = rank == 1 ? "GoldGraWeak" : rank == 2 ? "WhiteGra" : rank == 3 ? "GoldGraStrong" : "BeigeGraWeak";
  m_RankNum->ApplyColorPreset(preset);
}

void UIGameRankingListItem::ShowEmblem(engine::Ref<UIBase>& emblem, const std::string& code) {
  if (UIBase* widget = emblem.get()) {
    widget->gameObject().SetActive(true);
    ScreensPort::Get().SetupGuildEmblem(*widget, code);
  }
}

void UIGameRankingListItem::ShowUser(int level, const std::string& nickname, int key_card_idn) {
  mAccountNickName = nickname;
  m_RankName->set_text(GlobalData::GetLocalizeText("COMMON_Ranking_UserName", level, nickname));
  if (UI_CardSmall* card = mCardSmall.get()) {
    m_CardSmallParent->SetActive(true);
    card->Setup(key_card_idn);
  }
}

void UIGameRankingListItem::DetailValue(DetailBase& detail, int icon, const std::string& text, const char* preset) {
  detail.SetShow(true);
  detail.m_DetailIcon->set_activeIndex(icon);
  detail.m_DetailValue->set_text(text);
  detail.m_DetailValue->ApplyColorPreset(preset);
  detail.m_DetailTable->Reposition();
}

void UIGameRankingListItem::Draw(const CS_RGCB_GuildRankData& row) {
  SetRankNum(row.ranking);
  m_RankName->set_text(GlobalData::GetLocalizeText("COMMON_Ranking_GuildName", row.guild_level, row.guild_name));
  if (mGuildEmblem) {
    m_GuildEmblemParent->SetActive(true);
    ShowEmblem(mGuildEmblem, row.guild_emblem);
  }
  if (row.is_finished) {
    DetailValue(*m_DetailOne, 1, GlobalData::GetLocalizeText("PAGE_Guild_RankingClearTime", row.finished_time), "Red");
  } else {
    DetailValue(*m_DetailOne, 0, Thousands(row.total_damage), "Green");
  }
}

void UIGameRankingListItem::Draw(const CS_RGCB_GuildUserRankData& row) {
  SetRankNum(row.ranking);
  ShowUser(row.account_level, row.nickname, row.key_card_idn);
  DetailValue(*m_DetailOne, 0, Thousands(row.total_damage), "Green");
}

void UIGameRankingListItem::Draw(const CS_RGCB_BattleUserRankData& row) {
  SetRankNum(row.ranking);
  ShowUser(row.account_level, row.nickname, row.key_card_idn);
  m_DetailTwo->m_DetailLeftIcon->SetActive(true);
  m_DetailTwo->m_DetailLeftUIParent->SetActive(true);
  ShowEmblem(mGuildDetailEmblem, row.guild_emblem);
  m_DetailTwo->m_DetailLeftValue->set_text(
      GlobalData::GetLocalizeText("COMMON_Ranking_GuildName", row.guild_level, row.guild_name));
  DetailValue(*m_DetailTwo, row.is_finished ? 1 : 0, Thousands(row.total_damage), row.is_finished ? "Red" : "Green");
}

void UIGameRankingListItem::Draw(const CS_TrainingCenteRankingData& row) {
  SetRankNum(row.ranking);
  ShowUser(row.account_level, row.nick_name, row.key_card_idn);
  // A player outside a guild shows the (empty) name without an emblem.
  const bool inGuild = row.guild_idx != 0;
  m_DetailTwo->m_DetailLeftUIParent->SetActive(inGuild);
  if (inGuild) ShowEmblem(mGuildDetailEmblem, row.guild_emblem);
  m_DetailTwo->m_DetailLeftValue->set_text(row.guild_name);
  m_DetailTwo->m_DetailLeftIcon->SetActive(false);
  DetailValue(*m_DetailTwo, 0, Thousands(row.max_damage), "Green");
}

void UIGameRankingListItem::OnClickPopupProfile() {
  if (mAccountNickName.empty() || !PlayerProfileData::Instance().ProfileAvailable()) return;
  modes::SoundTooltip();
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipProfileProperty>();
  record->Setup(mAccountNickName);
  tooltips->Open(std::move(record));
}
