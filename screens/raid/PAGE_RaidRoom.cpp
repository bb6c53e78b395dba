/*
 * Builds, refreshes, times and closes the waiting room's screen around a room record that
 * PlayerRaidData owns. PostInit collects the seat widgets, fills in the raid's pictures, texts and
 * costs, and hooks up the listeners. Begin then applies the raid's configuration and starts the
 * kick timer and the flag animation. From there LateUpdate drives whatever depends on the clock:
 * the alternating hint, the boss countdown, the forced end and the kick check. Since the room
 * record can be absent, the methods look it up afresh and test it before use, and UnInit takes the
 * callback and listeners down again.
 */
#include "screens/raid/PAGE_RaidRoom.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "data/GameItemInfo.h"
#include "data/RaidInfoManager.h"
#include "engine/time/Time.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/Format.h"
#include "net/dispatch/ContentServer.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/raid/Dialogue_RaidRoom.h"
#include "screens/raid/PAGE_RaidRoomParts.h"
#include "screens/social/ChattingManagerComponent.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/UIDisable.h"

using namespace raid_room;

namespace {

using Preset = UIColor::eCOLOR_PRE_SET;

}  // namespace

// ---- rules
// ------------------------------------------------------------------------------------------

std::string PAGE_RaidRoom::RoomTitleText(const P_RaidRoomEnterData& room) {
  // An untitled room is named after its leader. Should no seat be in a leader state, the name
  // stays empty and the default text is formatted with that.
  if (room.room_title.empty()) {
    std::string leader;
    for (const CS_RaidPlayer& seat : room.raid_player_list) {
      if (UIRaidRoomUser::IsLeaderState(seat.user_state)) leader = seat.user_nickname;
    }
    return Text("PAGE_RaidRoom_RoomName", leader);
  }
  // Typed by a player: its own pre tags go first, so it cannot end the plain run and turn live.
  return ChattingManagerComponent::AsTyped(
      PlayerData::Instance().FilteredReplaceMessage(room.room_title));
}

// Decides from the seat list alone, so the result changes as soon as a seat is added, removed or
// made ready. Three real players with one not ready gives real 3 and waiting 1, so true; with two
// not ready, waiting is 2 and the answer is false.
bool PAGE_RaidRoom::EnableAutoBan(const P_RaidRoomEnterData& room, bool has_data) {
  if (!has_data || room.room_type == eRAID_ROOM_TYPE::Private ||
      room.room_type == eRAID_ROOM_TYPE::Guild)
    return false;
  int real = 0;
  int waiting = 0;
  for (const CS_RaidPlayer& seat : room.raid_player_list) {
    // Hired supporters have negative ids, so they neither help to reach two players nor count as
    // someone being waited for.
    if (seat.player_idx <= 0) continue;
    ++real;
    if (!seat.is_ready) ++waiting;
  }
  // The minimum of two keeps a player who sits alone and unready from being timed: that room has
  // waiting 1 but real 1.
  return real >= 2 && waiting == 1;
}

// ---- the page's life
// ----------------------------------------------------------------------------------

// Read from the raid model each time: leaving or re-entering the room replaces its record.
P_RaidRoomEnterData* PAGE_RaidRoom::RoomData() const {
  // Null means there is no room at the moment. Callers should not hold the pointer across anything
  // that may leave or re-enter the room.
  return PlayerRaidData::Instance().EditRoom();
}

// Null both without a room and when the room has no seat for this player, so callers must handle
// either case.
const CS_RaidPlayer* PAGE_RaidRoom::Own() const {
  return RoomData() != nullptr ? SeatOf(*RoomData(), Me()) : nullptr;
}

// Searches by the position each seat reports, not by list index, and returns null when no seat has
// that position.
UIRaidRoomUser* PAGE_RaidRoom::GetRoomUser(int position) const {
  for (const auto& seat : m_RoomUserList) {
    if (seat && seat->Position() == position) return seat.get();
  }
  return nullptr;
}

engine::Task PAGE_RaidRoom::PostInit() {
  mCurrent_supporter_list.clear();
  const ValueArray& params = Params();
  mBackFromBattle = false;
  if (!params.empty()) {
    // The first page parameter counts only if it is a bool; with no parameters, or one of another
    // type, the page acts as if it was not entered from a battle.
    if (const bool* back = params[0].As<bool>()) mBackFromBattle = *back;
  }
  m_RoomUserList.clear();
  for (int i = 0; i < m_RoomUserGrid->transform().childCount(); ++i) {
    // Children without the seat component are skipped, so the list index follows the order of real
    // seats in the grid and not the child index.
    if (auto* seat =
            m_RoomUserGrid->transform().GetChild(i)->gameObject().GetComponent<UIRaidRoomUser>()) {
      m_RoomUserList.emplace_back(seat);
    }
  }
  // Must come after the list is filled, because it assigns positions and members by walking
  // m_RoomUserList.
  RefreshRoom();
  // The designed height has to be read before the next line flattens the flag to 0. In the other
  // order the drop-in would grow from 0 to 0 and the flag would stay invisible.
  mRoomStateFlagHeight = m_StateFlag->height();
  m_StateFlag->set_height(0);
  m_StateParent->set_alpha(0.0f);
  mUseQuickInvitationUI = false;
  mRunAutoBan = false;
  mAutoBanData.reset();
  mSendingReadyPacket = false;
  // Stays null without a room or when the stage is unknown. The blocks below then leave the boss,
  // cost and added-info parts unfilled, while the listeners are still registered.
  const RaidStageInfo* stage =
      RoomData() != nullptr
          ? RaidInfoManager::Instance().FindRaidStage(RoomData()->raid_idn, RoomData()->raid_stage)
          : nullptr;
  if (stage != nullptr) {
    // The stage table keeps these numbers as text. strtol reads the leading digits, so "12" gives
    // 12, and text that starts with no number gives 0.
    const int bg = static_cast<int>(std::strtol(stage->RoomBG.c_str(), nullptr, 10));
    const URLData::ImageURL room = URLData::GetRaidRoomBG(bg);
    m_Background->Setup(room.tag, room.url, room.path);
    const URLData::ImageURL face = URLData::GetRaidBossFace(
        static_cast<int>(std::strtol(stage->FaceIcon.c_str(), nullptr, 10)));
    m_BossImage->Setup(face.tag, face.url, face.path);
    m_BossName->set_text(
        Text(PlayerRaidData::GetBossNameKey(RoomData()->raid_idn, RoomData()->raid_stage)));
    const CardInfo* boss = CardInfoManager::Instance().GetInfoByStrKey(stage->BossCardID);
    m_BossDescription->set_text(boss != nullptr ? Text(boss->DescriptionKey) : std::string());
    m_ReadyButton->set_activeIndex(0);
    m_ReadyText->set_text(Text("PAGE_RaidRoom_Btn_Ready"));
    const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
    if (auto cost = PlayerRaidData::Instance().GetEnterCost(type, RoomData()->raid_idn)) {
      m_CostIcon->gameObject().SetActive(true);
      m_CostIcon->SetupRewardIcon(&cost->cost_data);
      m_CostText->set_text(KVL::Format("-{0:N0}", cost->cost_data.reward_count));
    } else {
      // A raid without an entry cost hides the icon and blanks the text, and the table is
      // repositioned afterwards in either case so the button's contents close up.
      m_CostIcon->gameObject().SetActive(false);
      m_CostText->set_text("");
    }
    m_ReadyTable->Reposition();
  }
  // Both panels start hidden whatever the raid is; only the update method for the matching raid
  // type shows one again.
  m_AddedInfoGuildBoss.m_Root->SetActive(false);
  m_AddedInfoInstanceBoss.m_Root->SetActive(false);
  m_InvitePopup->SetActive(false);
  if (stage != nullptr) {
    const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
    if (type == eRAID_CONTENT_TYPE::InstanceBoss) {
      UpdateInstanceBossAddedInfo();
    } else if (type == eRAID_CONTENT_TYPE::GuildBoss) {
      // After a battle the guild boss panel waits for the server's answer, with input locked
      // meanwhile. On any other entry it is drawn at once from the lists PlayerGuildData already
      // holds.
      if (mBackFromBattle) {
        Lock();
        engine::Ref<PAGE_RaidRoom> page(this);
        if (!PlayerNetwork::SendAwaited<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
                C2G_GuildBossRaidInfoGet{}, [page](const G2C_GuildBossRaidInfoGetAck& ack) {
                  // Unlocking comes before the test for the page, so the lock is released even if
                  // the page went away while the request was under way.
                  Unlock();
                  if (!page) return;
                  if (ack.result == eGuildResult::Success) {
                    page->UpdateGuildBossAddedInfo();
                    return;
                  }
                  PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
                  // Has to be set before LoadPage: without it PageExitConfirmType answers Cannot
                  // for a move that is not a back step, and the page could not be left for
                  // PAGE_Main.
                  page->mIsPageExitConfirmIgnore = true;
                  PlayerRaidData::Instance().ExitRaidRoom(true);
                  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
                })) {
          // When the request could not be sent, the answer handler will not release the lock, so
          // it is released here.
          Unlock();
        }
      } else {
        UpdateGuildBossAddedInfo();
      }
    }
  }
  RegisterListeners();
  // The callback is stored outside the page, so it holds a reference that it tests before calling
  // in, and answers true when the page is gone.
  engine::Ref<PAGE_RaidRoom> self(this);
  PlayerRaidData::set_OnServerDisconnectedCallback(
      [self](ContentServer& server, int32_t code, const std::string& message) {
        return self ? self->OnServerDisconnected(server, code, message) : true;
      });
  // Lost while the page loaded, before it listened: the page would wait on a dead connection.
  if (const auto lost = PlayerRaidData::Instance().TakeLostRoomConnection()) {
    if (ContentServer* server = NetworkContent::Instance().GetServer(eContentServerFlags::Raid)) {
      OnServerDisconnected(*server, lost->code, lost->text);
    }
  }
  co_return;
}

void PAGE_RaidRoom::RefreshRoom() {
  ChangeRoomTitle();
  for (size_t i = 0; i < m_RoomUserList.size(); ++i) {
    // Positions in the room start at 1 while the list starts at 0: the widget at index 0 shows the
    // member whose position is 1.
    const int position = static_cast<int>(i) + 1;
    const CS_RaidPlayer* member = nullptr;
    if (RoomData() != nullptr) {
      for (const CS_RaidPlayer& seat : RoomData()->raid_player_list) {
        if (seat.position == position) member = &seat;
      }
    }
    // A null member is passed on purpose for a position nobody holds, so that a seat whose player
    // left is reset too.
    m_RoomUserList[i]->Init(*this, position, member);
  }
  // Runs after the seats have been initialised, because it may go on to update their buttons.
  UpdateRoomState();
  UpdateInfoText();
}

void PAGE_RaidRoom::Begin() {
  PageBase::Begin();
  PlayerContentUiPort::Get().EnterBattleChannel(true);
  if (m_Dialogue) m_Dialogue->CheckAllDialogue();
  if (RoomData() != nullptr) {
    const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
    // If the raid type has no base configuration, mAutoBanData stays empty, UseAutoBan reports
    // false and quick invitation stays off.
    if (const CS_BaseRaidConfig* config = PlayerRaidData::Instance().FindBaseConfig(type)) {
      // No kick timer while the tutorial runs.
      if (config->auto_ban_data && !(m_Dialogue && m_Dialogue->IsRunGuide())) {
        mAutoBanData = *config->auto_ban_data;
        UpdateAutoBan(true);
        UpdateAutoBanProgress(Own());
      }
      mUseQuickInvitationUI = HasAnyFlag(config->flags, eRaidConfigFlag::UseQuickInvitation);
    }
  }
  // Comes after the configuration block, since seats can ask the page for UseQuickInvitationUI and
  // UseAutoBan, and both are settled only there.
  for (const auto& seat : m_RoomUserList) seat->UpdateButton(true);
  UpdateForcedEndTime();
  DropInStateFlag();
}

void PAGE_RaidRoom::DropInStateFlag() {
  // The state flag grows back to its designed height, bouncing, then its parent fades in.
  engine::GameObject& flag = m_StateFlag->gameObject();
  FlitterMiniContainer& container = FlitterMiniContainer::Instance(flag);
  // Removing an animation of the same name first means a replay replaces the old one and does not
  // pile up beside it.
  container.RemoveAnim(kStateFlagDrop);
  auto anim = FlitterMiniContainer::CreateAnim(kStateFlagDrop);
  auto tween = FlitterMini::ValueTo(
      flag, FlitterMini::Hash({"from", 0.0f, "to", static_cast<float>(mRoomStateFlagHeight), "time",
                               0.7f, "easetype", "easeOutBounce"}));
  engine::Ref<PAGE_RaidRoom> self(this);
  tween->SetCallback(
      nullptr,
      [self](FlitterMini&, const FlitterMini::Value& value) {
        // The height is cut to whole units on every step, so 59.8 is shown as 59.
        const float* height = value.Get<float>();
        if (self && height != nullptr) self->m_StateFlag->set_height(static_cast<int>(*height));
      },
      nullptr);
  anim->AddTween(tween);
  container.AddAnim(anim);
  container.set_enabled(true);
  container.Play(kStateFlagDrop, [self] {
    if (!self) return;
    // Sets the exact height once the tween is over, so no rounding from the last step remains, and
    // only then starts the fade.
    self->m_StateFlag->set_height(self->mRoomStateFlagHeight);
    self->m_StateTween->Play("Show");
  });
}

void PAGE_RaidRoom::UpdateGuildBossAddedInfo() {
  // The old tick is dropped before any early return. Otherwise a boss that is no longer open would
  // keep its countdown running behind a hidden panel.
  mOneSecondsUpdateHandler = nullptr;
  m_AddedInfoGuildBoss.m_Root->SetActive(false);
  if (RoomData() == nullptr) return;
  const int32_t raid_idn = RoomData()->raid_idn;
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const CS_GuildBossRaidConfig* config = nullptr;
  for (const CS_GuildBossRaidConfig& entry : guild.BossRaidConfigList()) {
    if (entry.raid_idn == raid_idn) config = &entry;
  }
  const CS_GuildBossRaidValue* value = nullptr;
  for (const CS_GuildBossRaidValue& entry : guild.BossRaidValueList()) {
    if (entry.raid_idn == raid_idn) value = &entry;
  }
  // The panel needs both the raid's configuration, which gives the rune total, and its current
  // value, which gives the runes played and the expiry. If either is missing or the raid is not
  // open, it stays hidden.
  if (config == nullptr || value == nullptr ||
      !value->IsOpend(TolvTime::REAL_TIME(), config->guild_raid_rune))
    return;
  m_AddedInfoGuildBoss.m_Root->SetActive(true);
  m_AddedInfoGuildBoss.m_Icon->SetupRewardIcon(eREWARD_TYPE::GuildPoint,
                                               static_cast<int>(eGUILD_POINT_TYPE::GuildRaidRune));
  // With a total of 100 runes and 30 already played, the text receives 70 and 100.
  m_AddedInfoGuildBoss.m_IconText->set_text(
      Text("PAGE_RaidRoom_GuildBossAddInfoIconText",
           config->guild_raid_rune - value->played_guild_raid_rune, config->guild_raid_rune));
  mGuildBossExpireTime = value->expire_time;
  // Called once directly so that the time is visible immediately and not only after the first
  // one-second tick.
  UpdateGuildBossTime();
  engine::Ref<PAGE_RaidRoom> self(this);
  mOneSecondsUpdateHandler = [self] {
    if (self) self->UpdateGuildBossTime();
  };
}

// Works out the remaining time from the clock on each call, so late or skipped ticks do not make
// the countdown drift.
void PAGE_RaidRoom::UpdateGuildBossTime() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mGuildBossExpireTime > now) {
    m_AddedInfoGuildBoss.m_SubText->set_text(
        Text("PAGE_RaidRoom_GuildBossAddInfoSubText",
             TolvTime::ParserShort(mGuildBossExpireTime - now, false)));
    return;
  }
  m_AddedInfoGuildBoss.m_SubText->set_text(Text("PAGE_RaidRoom_GuildBossAddInfoSubTextFinished"));
  mOneSecondsUpdateHandler = nullptr;
}

void PAGE_RaidRoom::UpdateInstanceBossAddedInfo() {
  if (RoomData() == nullptr) return;
  const RaidStageInfo* stage =
      RaidInfoManager::Instance().FindRaidStage(RoomData()->raid_idn, RoomData()->raid_stage);
  if (stage == nullptr) return;
  m_AddedInfoInstanceBoss.m_Root->SetActive(true);
  m_AddedInfoInstanceBoss.m_ReqIcon->Setup(stage->ReqIconID);
  const std::string requirement = PlayerRaidData::GetRaidReqIconText(stage->ReqIconID);
  m_AddedInfoInstanceBoss.m_ReqIconText->set_text(
      requirement.empty() ? Text("PAGE_RaidLobby_Content_ReqIconTitle")
                          : Text("PAGE_RaidLobby_Content_ReqIconTitleWith", requirement));
  // The item fields are blanked first because the opening costs may be absent or contain no game
  // item, and the method then ends with these values on screen.
  m_AddedInfoInstanceBoss.m_GameItemIcon->Setup("");
  m_AddedInfoInstanceBoss.m_GameItemName->set_text("");
  m_AddedInfoInstanceBoss.m_RemainCount->set_text("");
  const auto costs = PlayerRaidData::Instance().GetOpenCosts(eRAID_CONTENT_TYPE::InstanceBoss,
                                                             RoomData()->raid_idn);
  if (!costs) return;
  for (const CS_RaidOpenCostData& cost : *costs) {
    // Other kinds of cost are passed over, and the return below ends the search at the first game
    // item, so a second one would not be shown.
    if (cost.cost_data.reward_type != eREWARD_TYPE::GameItem) continue;
    const int32_t item = cost.cost_data.reward_value;
    m_AddedInfoInstanceBoss.m_GameItemIcon->SetupGameItemIcon(item);
    m_AddedInfoInstanceBoss.m_GameItemName->set_text(
        GameItemInfo::GetGameItemInfo(item, GameItemInfo::eGameItemInfoCategory::Name));
    m_AddedInfoInstanceBoss.m_RemainCount->set_text(
        Text("PAGE_RaidRoom_InstanceBossAddInfoSubText",
             PlayerGameItemData::Instance().GetItemCount(item)));
    return;
  }
}

void PAGE_RaidRoom::UpdateForcedEndTime() {
  if (RoomData() == nullptr) return;
  const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
  // Points at the optional list inside the configuration. It stays null for raid types other than
  // the two below and when their configuration is not found.
  const std::optional<std::vector<CS_RaidOpenTime>>* times = nullptr;
  PlayerRaidData& raids = PlayerRaidData::Instance();
  if (type == eRAID_CONTENT_TYPE::PrisonBoss2) {
    if (const auto* config = raids.FindConfig<CS_PrisonBoss2Config>(type))
      times = &config->open_time_list;
  } else if (type == eRAID_CONTENT_TYPE::PrisonBoss3) {
    if (const auto* config = raids.FindConfig<CS_PrisonBoss3Config>(type))
      times = &config->open_time_list;
  }
  if (times == nullptr || !*times) return;
  for (const CS_RaidOpenTime& entry : **times) {
    if (entry.raid_idn != RoomData()->raid_idn) continue;
    // Without force_quit, mEndTime keeps its default of MaxValue, which the check in LateUpdate
    // does not reach in practice, so the room has no forced end.
    if (!entry.force_quit) return;
    KVL::DateTime end = KVL::DateTime::MaxValue();
    entry.IsAvailableTime(TolvTime::REAL_TIME(), end);
    mEndTime = end;
    return;
  }
}

void PAGE_RaidRoom::UnInit() {
  // The callback goes first, so a connection lost during the teardown below no longer reaches this
  // page.
  PlayerRaidData::set_OnServerDisconnectedCallback(nullptr);
  RemoveListeners();
  m_Background->UnSet();
  m_BossImage->UnSet();
  for (const auto& seat : m_RoomUserList) {
    if (seat) seat->UnInit();
  }
  PlayerRaidData::Instance().UpdateRaidMercenary(std::vector<CS_SupportMercenaryCardData>{});
  PageBase::UnInit();
}

void PAGE_RaidRoom::CheckMenu() {
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  if (menu == nullptr || RoomData() == nullptr) return;
  switch (ContentOf(RoomData()->raid_idn)) {
    case eRAID_CONTENT_TYPE::PrisonBoss:
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss2:
      // These raids show two currencies, so their own points take slot 1 and gold takes slot 0;
      // guild and instance bosses put gold in slot 1.
      menu->SetPointShow(1, ePOINT_TYPE::RP2, true);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss3:
      menu->SetPointShow(1, ePOINT_TYPE::RP3, true);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::GuildBoss:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::GuildCrackBoss:
      menu->SetPointShow(1, ePOINT_TYPE::Gold, true);
      break;
    default:
      break;
  }
}

// ---- the room's look
// -----------------------------------------------------------------------------

void PAGE_RaidRoom::ChangeRoomTitle() {
  if (RoomData() != nullptr) m_RoomTitle->set_text(RoomTitleText(*RoomData()));
}

void PAGE_RaidRoom::UpdateRoomState() {
  if (RoomData() == nullptr) return;
  const eRAID_ROOM_TYPE type = RoomData()->room_type;
  // Set before the guild branch returns, so the leader of a guild room keeps the chat invitation
  // even though the public and private switch is hidden there.
  m_InviteChatButton->SetActive(PlayerRaidData::Instance().IsLeader());
  // Tested before leadership because a guild room's type is shown as plain text to everyone, the
  // leader included.
  if (type == eRAID_ROOM_TYPE::Guild) {
    m_StateText->gameObject().SetActive(true);
    m_StateText->set_text(Text("PAGE_RaidRoom_RoomStateType_" + ToName(type)));
    m_LeaderState->SetActive(false);
    for (const auto& seat : m_RoomUserList) seat->UpdateButton(false);
    return;
  }
  if (PlayerRaidData::Instance().IsLeader()) {
    m_StateText->gameObject().SetActive(false);
    m_LeaderState->SetActive(true);
    // The two buttons are kept as opposites: in a public room the public one gets index 1 and a
    // white label, the private one index 0 and a beige label.
    const bool open = type == eRAID_ROOM_TYPE::Public;
    m_PublicButton->set_activeIndex(open ? 1 : 0);
    m_PrivateButton->set_activeIndex(open ? 0 : 1);
    m_PublicLabel->set_color(UIColor::GetPresetColor(open ? Preset::White : Preset::BeigeStrong));
    m_PrivateLabel->set_color(UIColor::GetPresetColor(open ? Preset::BeigeStrong : Preset::White));
    for (const auto& seat : m_RoomUserList) seat->UpdateButton(false);
    return;
  }
  m_StateText->gameObject().SetActive(true);
  m_StateText->set_text(Text("PAGE_RaidRoom_RoomStateType_" + ToName(type)));
  m_LeaderState->SetActive(false);
}

void PAGE_RaidRoom::UpdateInfoText() {
  // The hint takes the line over completely while its turn lasts. Calls made in that time, for
  // example when a player joins, leave the hint in place, and the count appears at the next
  // switch.
  if (mIsShowTip) {
    m_InfoText->set_text(Text("PAGE_RaidRoom_TipChattingPressing"));
    return;
  }
  if (RoomData() == nullptr) return;
  // Every entry in the list uses up a place, hired supporters too. With max_user 4 and three
  // entries one place is free; with four the result is 0 and the full-room text is chosen.
  const int free = RoomData()->max_user - static_cast<int>(RoomData()->raid_player_list.size());
  m_InfoText->set_text(free < 1 ? Text("PAGE_RaidRoom_InfoMaxUser")
                                : Text("PAGE_RaidRoom_InfoWaitPlayers", free));
}

bool PAGE_RaidRoom::CheckClickTime() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // A refused click does not extend the wait. After a click at 10.0 s the limit is 11.0 s: one at
  // 10.4 s gets the toast, one at exactly 11.0 s passes.
  if (mBtnClickCheckTime > now) {
    Toast(Text("PAGE_RaidRoom_ClickCheckTimeAlarm"));
    return false;
  }
  mBtnClickCheckTime = now.AddSeconds(1);
  return true;
}

// ---- every frame
// ------------------------------------------------------------------------------------

void PAGE_RaidRoom::LateUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  mCurrentShowTipTime += dt;
  if (mCurrentShowTipTime > CHANGE_TIP_TIME) {
    mCurrentShowTipTime = 0.0f;
    mIsShowTip = !mIsShowTip;
    UpdateInfoText();
  }
  tmp_one_seconds += dt;
  if (tmp_one_seconds < 1.0f) return;
  // Resets to zero and drops the remainder. With frames of 0.4 s the sum reaches 1.2 on the third
  // frame, the tick runs, and counting restarts from 0 and not 0.2.
  tmp_one_seconds = 0.0f;
  // Runs before the battle check, so the added-info countdown continues while the move into battle
  // is under way, whereas the forced end and the kick check stop.
  if (mOneSecondsUpdateHandler) mOneSecondsUpdateHandler();
  if (mIsGoingToBattle) return;
  if (TolvTime::REAL_TIME() >= mEndTime) {
    mRunAutoBan = false;
    // Cleared so that the expiry is handled once; otherwise the next tick would leave the room and
    // open the box again.
    mEndTime = KVL::DateTime::MaxValue();
    PlayerRaidData::Instance().ExitRaidRoom(true);
    ShowLeaveBox(Text("RAID_ROOM_ERROR_ExpiredRaid"), "PAGE_RaidLobby");
    return;
  }
  CheckAutoBanTime();
}

void PAGE_RaidRoom::OnApplicationPause(bool paused) {
  if (!paused || RoomData() == nullptr) return;
  CS_RaidPlayer* own = SeatOf(*RoomData(), Me());
  if (own == nullptr) return;
  // A player who is being timed for not readying up cannot wait it out in the background: pausing
  // the app takes the same path as the kick.
  if (!own->is_ready && mRunAutoBan) {
    DisconnectByAutoBan();
    return;
  }
  if (mIsGoingToBattle) return;
  // The local seat is changed without waiting for the server, so the button and kick-timer updates
  // below already see the player as not ready.
  own->is_ready = false;
  C2CS_RaidRoomReady request;
  request.raid_key = RoomData()->raid_key;
  request.player_idx = Me();
  request.is_ready = false;
  request.use_auto_first_skill = false;
  NetworkContent::Instance().SendRaidPacket(request);
  UpdateReadyButton(true, false);
  UpdateAutoBan(false);
  UpdateAutoBanProgress(nullptr);
}

// ---- leaving
// ----------------------------------------------------------------------------------------

PageBase::ePageExitConfirmType PAGE_RaidRoom::PageExitConfirmType(bool back) {
  // Set when the page itself decides to leave, so that neither the question nor the refusal gets
  // in the way.
  if (mIsPageExitConfirmIgnore) return ePageExitConfirmType::None;
  return back ? ePageExitConfirmType::Confirm : ePageExitConfirmType::Cannot;
}

std::string PAGE_RaidRoom::GetPageExitConfirmMessage(bool back) {
  if (!back) return Text("PAGE_RaidRoom_ExitCannotMessage");
  if (RoomData() != nullptr && PlayerRaidData::Instance().IsLeader() &&
      ContentOf(RoomData()->raid_idn) == eRAID_CONTENT_TYPE::InstanceBoss) {
    return Text("PAGE_RaidRoom_ExitConfirmMessage_InstanceBoss");
  }
  return Text("PAGE_RaidRoom_ExitConfirmMessage");
}

bool PAGE_RaidRoom::ProcessWhenPageBack() {
  // Once the move into battle has begun, going back must not give up the room, so neither
  // ExitRaidRoom nor the base handling runs.
  if (mIsGoingToBattle) return true;
  // The room is left before the base class handles the step back, so the server is not left with a
  // member whose page has closed.
  PlayerRaidData::Instance().ExitRaidRoom(true);
  return PageBase::ProcessWhenPageBack();
}
