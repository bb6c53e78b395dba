/*
 * Runs the page as a cycle of request, answer and redraw around the lists in PlayerHallOfFameData.
 * A menu choice or the list's scroll end leads to SendContentsPacket, which takes the modes lock
 * and sends; OnAnswer releases the lock and redraws from the model, not from the message. Find is
 * the gate both share: it maps a category and key to a stored list, and a pair it does not know is
 * neither sent nor drawn. mFirstSend and mScrollFinish decide whether a scroll end may ask for
 * more.
 */
#include "screens/modes/PAGE_HallOfFame.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "engine/ui/UICamera.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerNetwork.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/UIHallOfFameDetail.h"
#include "screens/modes/UIHallOfFameGuildInfo.h"
#include "screens/modes/UIHallOfFameMenu.h"

namespace {

using F = eHallOfFameUI_TabFlag;
using Fame = PlayerHallOfFameData;

// What the model holds of one list: its entries, the own entry and when the server made it.
struct Held {
  // Without a value the model has no list yet; an empty vector is a list that has no entries.
  std::optional<std::vector<HallOfFameEntry>> rows;
  std::optional<HallOfFameEntry> own;
  KVL::DateTime updated = KVL::DateTime::MinValue();
  int32_t last_row = 0;
};

template <class Row>
Held From(const Fame::Paged<Row>& list) {
  Held held;
  // The range form of emplace converts row by row, so a Row type used here must convert to
  // HallOfFameEntry.
  if (list.rows) held.rows.emplace(list.rows->begin(), list.rows->end());
  held.updated = list.last_update;
  held.last_row = list.last_row;
  return held;
}

template <class Row>
Held From(const Fame::Paged<Row>& list, const std::optional<Row>& own) {
  Held held = From(list);
  if (own) held.own = *own;
  return held;
}

std::optional<Held> Find(F category, const std::string& key) {
  const Fame& fame = Fame::Instance();
  if (category == F::Arena && key == "Rank") return From(fame.Arena, fame.mMyArena);
  if (category == F::Arena && key == "Season") return From(fame.ArenaSeason);
  if (category == F::Duel && key == "Rank") return From(fame.Duel, fame.mMyDuel);
  if (category == F::SoulTower && key == "Rank") return From(fame.Soultower, fame.mMySoultower);
  if (category == F::Guild && key == "Point") return From(fame.Guild, fame.mMyGuild);
  if (category == F::ArenaLab && key == "Rank") return From(fame.ArenaLab);
  if (category == F::GuildCrackBoss && (key == "Guild" || key == "User")) {
    // Only the time is shared: last_row stays that of the chosen list, so paging through one does
    // not move the other.
    Held held = key == "Guild" ? From(fame.GuildCrackBossGuild) : From(fame.GuildCrackBossUser);
    // The two crack boss lists are computed together and show one time.
    held.updated =
        std::max(fame.GuildCrackBossGuild.last_update, fame.GuildCrackBossUser.last_update);
    return held;
  }
  if (category == F::TrainingCenter && key == "Season") return From(fame.TrainingCenter);
  return std::nullopt;
}

// The answers name their list differently, so the field is picked at compile time; the branches
// not taken are discarded and need not compile for that Ack. A missing list counts as an empty
// one.
template <class Ack>
bool PageEmpty(const Ack& ack) {
  if constexpr (requires { ack.guild_list; }) {
    return !ack.guild_list || ack.guild_list->empty();
  } else if constexpr (requires { ack.user_list; }) {
    return !ack.user_list || ack.user_list->empty();
  } else {
    return !ack.info_list || ack.info_list->empty();
  }
}

}  // namespace

engine::Task PAGE_HallOfFame::PostInit() {
  // The callbacks outlive this call, so they hold a Ref and test it before use. They are handed
  // over before SetSelectContent, so a selection that reports back already has a receiver.
  engine::Ref<PAGE_HallOfFame> self(this);
  m_Menu->Init([self](F category, const std::string& key) {
    if (self) self->OnSelectSubContent(category, key);
  });
  m_Detail->Init([self] {
    if (self) self->OnDetailInfoScrollEnd();
  });
  m_Menu->SetSelectContent(Fame::Instance().LastContents);
  m_GuildInfoPopup->SetShow(false);
  co_await engine::NextFrame{};
}

void PAGE_HallOfFame::UnInit() {
  PageBase::UnInit();
  m_Menu->UnInit();
  m_Detail->UnInit();
}

template <class Ack>
void PAGE_HallOfFame::OnAnswer(const Ack& ack, F category, const std::string& key) {
  modes::Unlock();
  // mFirstSend is still set while a first page is answered, and SetupDetail clears it, so both
  // uses of it must come before that call. An empty first page leaves mScrollFinish false; an
  // empty later page sets it.
  if (!mFirstSend && PageEmpty(ack)) mScrollFinish = true;
  const std::optional<Held> held = Find(category, key);
  if (!held) return;
  const bool own = hall_of_fame::HasOwnEntry(category, key);
  SetupDetail(category, key, held->rows, ack.reset || mFirstSend, own,
              own ? held->own : std::nullopt);
  m_LastUpdateText->set_text(
      GlobalData::GetLocalizeText("PAGE_HallOfFame_LastUpdate_Time", held->updated));
}

bool PAGE_HallOfFame::SendContentsPacket(F category, const std::string& key, bool first) {
  const std::optional<Held> held = Find(category, key);
  if (!held) return false;
  mScrollFinish = false;
  // The lock is taken before sending because the answer releases it. Each way out must release it
  // once: OnAnswer, the callback when the page is gone, or the failed send below.
  modes::Lock();
  // A follow-up continues from the model's position: with last_row at 50 it sends 50, while a new
  // choice sends 0 even if rows are already held.
  const int32_t last_row = first ? 0 : held->last_row;
  engine::Ref<PAGE_HallOfFame> self(this);
  // Req and Ack appear in no parameter and cannot be deduced, so each call below names the pair.
  const auto send = [&]<class Req, class Ack>() {
    Req request;
    request.last_row = last_row;
    return PlayerNetwork::SendAwaited<Req, Ack>(request, [self, category, key](const Ack& ack) {
      if (self) {
        self->OnAnswer(ack, category, key);
      } else {
        modes::Unlock();
      }
    });
  };
  bool sent = false;
  if (category == F::Arena && key == "Rank") {
    sent = send.template operator()<C2G_HallOfFameArena, G2C_HallOfFameArenaAck>();
  } else if (category == F::Arena) {
    // Find has already rejected unknown keys, so an Arena request that is not "Rank" can only be
    // "Season" here. A key added to Find needs its own branch above the general one of its
    // category.
    sent = send.template operator()<C2G_HallOfFameArenaSeason, G2C_HallOfFameArenaSeasonAck>();
  } else if (category == F::Duel) {
    sent = send.template operator()<C2G_HallOfFameDuel, G2C_HallOfFameDuelAck>();
  } else if (category == F::SoulTower) {
    sent = send.template operator()<C2G_HallOfFameSoulTower, G2C_HallOfFameSoulTowerAck>();
  } else if (category == F::Guild) {
    sent = send.template operator()<C2G_HallOfFameGuild, G2C_HallOfFameGuildAck>();
  } else if (category == F::ArenaLab) {
    sent = send.template operator()<C2G_HallOfFameArenaLab, G2C_HallOfFameArenaLabAck>();
  } else if (category == F::GuildCrackBoss && key == "Guild") {
    sent =
        send.template operator()<C2G_HallOfFameCrackBossGuild, G2C_HallOfFameCrackBossGuildAck>();
  } else if (category == F::GuildCrackBoss) {
    sent = send.template operator()<C2G_HallOfFameCrackBossUser, G2C_HallOfFameCrackBossUserAck>();
  } else if (category == F::TrainingCenter) {
    sent = send.template
           operator()<C2G_HallOfFameTrainingCenterSeason, G2C_HallOfFameTrainingCenterSeasonAck>();
  }
  if (!sent) modes::Unlock();
  return sent;
}

void PAGE_HallOfFame::OnSelectSubContent(F category, const std::string& key) {
  mLastContents = category;
  mLastSubKey = key;
  // Set before sending, so scroll ends are ignored until SetupDetail has shown the new list; a
  // request that was not sent has no answer to clear it, hence the reset.
  mFirstSend = true;
  if (!SendContentsPacket(category, key, true)) mFirstSend = false;
}

void PAGE_HallOfFame::OnDetailInfoScrollEnd() {
  if (mFirstSend || mScrollFinish) return;
  SendContentsPacket(mLastContents, mLastSubKey, false);
}

void PAGE_HallOfFame::SetupDetail(F category, const std::string& key,
                                  const std::optional<std::vector<HallOfFameEntry>>& entries,
                                  bool reset, bool hasOwn,
                                  const std::optional<HallOfFameEntry>& own) {
  m_Detail->SetupUserList(category, key, entries, reset, hasOwn, own);
  mFirstSend = false;
}

void PAGE_HallOfFame::ShowGuildInfoPopup(const std::string& guild_name, int64_t guild_idx) {
  if (guild_idx <= 0) return;
  const engine::Vector3 at = UICamera::lastWorldPosition;
  // The pivot is the corner that lies toward the touched quadrant, so the bubble opens toward the
  // middle: a touch at (-300, 200) gives TopLeft. A touch on either axis, such as (0, -50),
  // matches no branch and keeps TopRight.
  UIWidget::Pivot pivot = UIWidget::Pivot::TopRight;
  if (at.x < 0 && at.y > 0) {
    pivot = UIWidget::Pivot::TopLeft;
  } else if (at.x < 0 && at.y < 0) {
    pivot = UIWidget::Pivot::BottomLeft;
  } else if (at.x > 0 && at.y < 0) {
    pivot = UIWidget::Pivot::BottomRight;
  }
  m_GuildInfoPopup->Setup(guild_name, guild_idx, pivot);
  m_GuildInfoPopup->m_Frame->transform().set_position(at);
  m_GuildInfoPopup->SetShow(true);
}
