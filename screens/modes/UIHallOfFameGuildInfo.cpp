/*
 * Shows a guild's name in a bubble and, on a tap, leads to that guild's page. OnInfoClicked tries
 * the cheapest route first: the player's own guild, then details already held by
 * PlayerHallOfFameData, then a request to the server. The last two end in LoadInformation, which
 * reads the held details by guild index.
 */
#include "screens/modes/UIHallOfFameGuildInfo.h"

#include "app/GameMain.h"
#include "framework/core/AnyValue.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerNetwork.h"
#include "screens/modes/ModesWidgets.h"

void UIHallOfFameGuildInfo::Setup(const std::string& guild_name, int64_t guild_idx,
                                  UIWidget::Pivot pivot) {
  mGuildIdx = guild_idx;
  m_GuildName->set_text(guild_name);
  m_Frame->set_pivot(pivot);
  // Changing the frame's pivot shifts its rectangle, so the listed rects recompute their anchors
  // afterwards; empty slots are skipped.
  for (engine::Ref<UIRect>& rect : m_UpdatePivotList) {
    if (rect) rect->UpdateAnchors();
  }
}

void UIHallOfFameGuildInfo::SetShow(bool show) {
  m_Panel->gameObject().SetActive(show);
}

bool UIHallOfFameGuildInfo::IsShow() const {
  return m_Panel->gameObject().activeSelf();
}

void UIHallOfFameGuildInfo::LoadInformation(int64_t guild_idx) {
  const PlayerHallOfFameData& fame = PlayerHallOfFameData::Instance();
  const CS_GuildListData* guild = fame.GetGuildDetailInfo(guild_idx);
  if (guild == nullptr) return;
  const std::vector<CS_Guild_User>* members = fame.GetGuildUserInfo(guild_idx);
  // A guild without a held member list still opens its page, with an empty vector as the second
  // parameter.
  ValueArray parameters{AnyValue(*guild),
                        AnyValue(members != nullptr ? *members : std::vector<CS_Guild_User>{})};
  if (GameMain* main = GameMain::Instance())
    main->LoadPage("PAGE_GuildInformation", std::move(parameters));
}

void UIHallOfFameGuildInfo::OnInfoClicked() {
  modes::SoundA();
  int32_t level = 0;
  if (PlayerData::Instance().IsLockedContent("Guild", level)) {
    modes::Toast("COMMON_LevelLockedContent", level);
    return;
  }
  PlayerGuildData& guilds = PlayerGuildData::Instance();
  // The test for a positive index matters because mGuildIdx starts at 0: without it, 0 on both
  // sides would count as the player's own guild.
  if (guilds.CheckedGuildIdx() > 0 && guilds.CheckedGuildIdx() == mGuildIdx) {
    guilds.LoadGuildPage(eGuildResult::Success, eGuildUserType::None, eGuildUITab::None);
    return;
  }
  if (PlayerHallOfFameData::Instance().IsExistGuildDetailInfo(mGuildIdx)) {
    LoadInformation(mGuildIdx);
    return;
  }
  modes::Lock();
  C2G_GuildShortInfoGet request;
  request.guild_idx = mGuildIdx;
  engine::Ref<UIHallOfFameGuildInfo> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildShortInfoGet, G2C_GuildShortInfoGetAck>(
      request, [self](const G2C_GuildShortInfoGetAck& ack) {
        // Unlocking comes before the check of self, so input is released even if the bubble was
        // destroyed while the request was under way.
        modes::Unlock();
        if (self) self->OnShortInfo(ack);
      });
  if (!sent) modes::Unlock();
}

void UIHallOfFameGuildInfo::OnShortInfo(const G2C_GuildShortInfoGetAck& ack) {
  if (ack.result == eGuildResult::Success) {
    // The page is built from PlayerHallOfFameData and not from the ack, so the guild's details
    // must be held there by now; otherwise LoadInformation returns without opening anything.
    LoadInformation(mGuildIdx);
    return;
  }
  PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
  // For these two results the bubble closes, while after other errors it stays open and can be
  // tapped again.
  if (ack.result == eGuildResult::Invalid || ack.result == eGuildResult::IsDeleted) SetShow(false);
}
