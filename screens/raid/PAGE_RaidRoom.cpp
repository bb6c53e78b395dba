#include "screens/raid/PAGE_RaidRoom.h"

#include <algorithm>
#include <utility>
#include <climits>
#include <string>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "data/RaidInfoManager.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerGameItemData.h"
#include "data/GameItemInfo.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniAnim.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/Format.h"
#include "net/dispatch/ContentServer.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/raid/Dialogue_RaidRoom.h"
#include "screens/social/ChattingManagerComponent.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UIDisable.h"
#include "ui/TweenTemplateParts.h"

namespace {

using Preset = UIColor::eCOLOR_PRE_SET;

void Sound(std::string_view name) { SoundPort::Get().PlayOneShot(name); }

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

void Toast(const std::string& text) { PlayerUiPort::Get().ShowToast(text); }
void Lock() { PlayerUiPort::Get().LockInput(); }
void Unlock() { PlayerUiPort::Get().UnlockInput(); }
int64_t Me() { return PlayerData::Instance().AccountPlayerIdx(); }

eRAID_CONTENT_TYPE ContentOf(int32_t raid_idn) {
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  return raid != nullptr ? raid->ContentType : eRAID_CONTENT_TYPE::None;
}

// During the raid tutorial the guide's helpers go by their cards' names.
void TutorialRename(CS_RaidPlayer& seat) {
  if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) return;
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(seat.card_idn);
  if (card != nullptr) seat.user_nickname = Text("TBL_Card_Name_" + card->ID);
}

CS_RaidPlayer* SeatOf(P_RaidRoomEnterData& room, int64_t player_idx) {
  for (CS_RaidPlayer& seat : room.raid_player_list) {
    if (seat.player_idx == player_idx) return &seat;
  }
  return nullptr;
}

int32_t WaitSeconds(const CS_RaidRoomAutoBanData& data, bool entering) {
  return entering ? data.enter_as_wait_seconds : data.wait_seconds;
}

void CloseProgressIfCurrent() {
  if (PopupManager* popups = PopupManager::Instance()) popups->CloseCurrentPopupByName(POPUP_Progress::kPopupName);
}

}  // namespace

// ---- rules ------------------------------------------------------------------------------------------

std::string PAGE_RaidRoom::RoomTitleText(const P_RaidRoomEnterData& room) {
  if (room.room_title.empty()) {
    std::string leader;
    for (const CS_RaidPlayer& seat : room.raid_player_list) {
      if (UIRaidRoomUser::IsLeaderState(seat.user_state)) leader = seat.user_nickname;
    }
    return Text("PAGE_RaidRoom_RoomName", leader);
  }
  // Typed by a player: its own pre tags go first, so it cannot end the plain run and turn live.
  return ChattingManagerComponent::AsTyped(PlayerData::Instance().FilteredReplaceMessage(room.room_title));
}

bool PAGE_RaidRoom::EnableAutoBan(const P_RaidRoomEnterData& room, bool has_data) {
  if (!has_data || room.room_type == eRAID_ROOM_TYPE::Private || room.room_type == eRAID_ROOM_TYPE::Guild) return false;
  int real = 0;
  int waiting = 0;
  for (const CS_RaidPlayer& seat : room.raid_player_list) {
    if (seat.player_idx <= 0) continue;
    ++real;
    if (!seat.is_ready) ++waiting;
  }
  return real >= 2 && waiting == 1;
}

// ---- the page's life ----------------------------------------------------------------------------------

// Read from the raid model each time: leaving or re-entering the room replaces its record.
P_RaidRoomEnterData* PAGE_RaidRoom::RoomData() const { return PlayerRaidData::Instance().EditRoom(); }

const CS_RaidPlayer* PAGE_RaidRoom::Own() const {
  return RoomData() != nullptr ? SeatOf(*RoomData(), Me()) : nullptr;
}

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
    if (const bool* back = params[0].As<bool>()) mBackFromBattle = *back;
  }
  m_RoomUserList.clear();
  for (int i = 0; i < m_RoomUserGrid->transform().childCount(); ++i) {
    if (auto* seat = m_RoomUserGrid->transform().GetChild(i)->gameObject().GetComponent<UIRaidRoomUser>()) {
      m_RoomUserList.emplace_back(seat);
    }
  }
  RefreshRoom();
  mRoomStateFlagHeight = m_StateFlag->height();
  m_StateFlag->set_height(0);
  m_StateParent->set_alpha(0.0f);
  mUseQuickInvitationUI = false;
  mRunAutoBan = false;
  mAutoBanData.reset();
  mSendingReadyPacket = false;
  const RaidStageInfo* stage =
      RoomData() != nullptr ? RaidInfoManager::Instance().FindRaidStage(RoomData()->raid_idn, RoomData()->raid_stage) : nullptr;
  if (stage != nullptr) {
    const int bg = std::atoi(stage->RoomBG.c_str());
    const URLData::ImageURL room = URLData::GetRaidRoomBG(bg);
    m_Background->Setup(room.tag, room.url, room.path);
    const URLData::ImageURL face = URLData::GetRaidBossFace(std::atoi(stage->FaceIcon.c_str()));
    m_BossImage->Setup(face.tag, face.url, face.path);
    m_BossName->set_text(Text(PlayerRaidData::GetBossNameKey(RoomData()->raid_idn, RoomData()->raid_stage)));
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
      m_CostIcon->gameObject().SetActive(false);
      m_CostText->set_text("");
    }
    m_ReadyTable->Reposition();
  }
  m_AddedInfoGuildBoss.m_Root->SetActive(false);
  m_AddedInfoInstanceBoss.m_Root->SetActive(false);
  m_InvitePopup->SetActive(false);
  if (stage != nullptr) {
    const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
    if (type == eRAID_CONTENT_TYPE::InstanceBoss) {
      UpdateInstanceBossAddedInfo();
    } else if (type == eRAID_CONTENT_TYPE::GuildBoss) {
      if (mBackFromBattle) {
        Lock();
        engine::Ref<PAGE_RaidRoom> page(this);
        if (!PlayerNetwork::Send<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
                C2G_GuildBossRaidInfoGet{}, [page](const G2C_GuildBossRaidInfoGetAck& ack) {
                  Unlock();
                  if (!page) return;
                  if (ack.result == eGuildResult::Success) {
                    page->UpdateGuildBossAddedInfo();
                    return;
                  }
                  PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
                  page->mIsPageExitConfirmIgnore = true;
                  PlayerRaidData::Instance().ExitRaidRoom(true);
                  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
                })) {
          Unlock();
        }
      } else {
        UpdateGuildBossAddedInfo();
      }
    }
  }
  RegisterListeners();
  engine::Ref<PAGE_RaidRoom> self(this);
  PlayerRaidData::set_OnServerDisconnectedCallback([self](ContentServer& server, int32_t code, const std::string& message) {
    return self ? self->OnServerDisconnected(server, code, message) : true;
  });
  co_return;
}

void PAGE_RaidRoom::RegisterListeners() {
  NetworkHandler& handlers = NetworkHandler::Instance();
  engine::Ref<PAGE_RaidRoom> self(this);
  mJoinPending = [self](const CS2C_RaidRoomJoinPendingNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx);
    if (seat == nullptr) return;
    TutorialRename(*seat);
    if (UIRaidRoomUser* user = self->GetRoomUser(notify.position)) user->Setup(seat);
    self->UpdateInfoText();
  };
  mEnter = [self](const CS2C_RaidRoomEnterNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_data.player_idx);
    if (seat == nullptr) return;
    TutorialRename(*seat);
    if (UIRaidRoomUser* user = self->GetRoomUser(seat->position)) user->Setup(seat);
    self->UpdateInfoText();
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(seat);
  };
  mTypeChange = [self](const CS2C_RaidRoomTypeChangeNotify&) {
    if (!self) return;
    self->mIsShowTip = false;
    self->mCurrentShowTipTime = 0.0f;
    self->m_InfoText->set_text(Text("PAGE_RaidRoom_TipRoomInfoChange"));
    self->UpdateRoomState();
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mExit = [self](const CS2C_RaidRoomExitNotify& notify) {
    if (!self || self->RoomData() == nullptr || !notify.exit_player_idx_list) return;
    for (int64_t idx : *notify.exit_player_idx_list) {
      CS_RaidPlayer* seat = SeatOf(*self->RoomData(), idx);
      // An unknown idx is skipped: ending here would leave the later members in their seats.
      if (seat == nullptr) continue;
      if (idx < 0) {
        std::erase_if(self->mCurrent_supporter_list,
                      [idx](const CurrentSupportContainer& c) { return c.support_account_idx == idx; });
      }
      UIRaidRoomUser* user = self->GetRoomUser(seat->position);
      if (notify.is_disconnected) {
        seat->user_state = eRAID_USER_STATE::Disconnected;
        if (user != nullptr) {
          user->UpdateState();
          user->PlayNetDisconnet(static_cast<float>(notify.is_disconnected_timeout));
        }
      } else {
        auto& list = self->RoomData()->raid_player_list;
        list.erase(std::remove_if(list.begin(), list.end(), [idx](const CS_RaidPlayer& s) { return s.player_idx == idx; }),
                   list.end());
        if (user != nullptr) user->SetEmpty();
      }
    }
    self->UpdateInfoText();
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mLeaderChange = [self](const CS2C_RaidRoomLeaderChangeNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.new_leader_player_idx);
    UIRaidRoomUser* user = seat != nullptr ? self->GetRoomUser(seat->position) : nullptr;
    if (user != nullptr) user->UpdateState();
    if (notify.new_leader_player_idx == Me()) {
      if (user != nullptr) user->UpdateButton(false);
      self->UpdateRoomState();
      Toast(Text("PAGE_RaidRoom_LeaderChangeMineAlarm"));
    } else {
      Toast(Text("PAGE_RaidRoom_LeaderChangeAlarm"));
    }
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mCardChange = [self](const CS2C_RaidRoomCardChangeNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    if (const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx)) {
      if (UIRaidRoomUser* user = self->GetRoomUser(seat->position)) user->UpdateCard();
    }
  };
  mInviteReject = [self](const CS2C_RaidRoomInviteRejectNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx);
    const std::string nickname = seat != nullptr ? seat->user_nickname : std::string();
    auto& list = self->RoomData()->raid_player_list;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const CS_RaidPlayer& s) { return s.player_idx == notify.player_idx; }),
               list.end());
    self->UpdateInfoText();
    if (UIRaidRoomUser* user = self->GetRoomUser(notify.position)) user->SetEmpty();
    Toast(Text(notify.is_reject ? "PAGE_RaidRoom_InviteResponseRejectedAlarm" : "PAGE_RaidRoom_InviteCancelSuccessAlarm",
               nickname));
  };
  mReady = [self](const CS2C_RaidRoomReadyNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    if (const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx)) {
      if (UIRaidRoomUser* user = self->GetRoomUser(seat->position)) user->UpdateButton(false);
    }
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mInvite = [self](const CS2C_RaidRoomInviteNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    if (UIRaidRoomUser* user = self->GetRoomUser(notify.invite_position)) {
      user->Setup(SeatOf(*self->RoomData(), notify.invite_player_idx));
    }
    self->UpdateInfoText();
  };
  mTitleChange = [self](const CS2C_RaidroomTitleChangeNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    self->RoomData()->room_title = notify.new_title;
    self->RoomData()->req_level = notify.req_level;
    self->RoomData()->room_options = notify.room_options;
    self->ChangeRoomTitle();
    self->mIsShowTip = false;
    self->mCurrentShowTipTime = 0.0f;
    self->m_InfoText->set_text(Text("PAGE_RaidRoom_TipRoomInfoChange"));
  };
  mBattlePrepare = [self](const CS2C_RaidBattlePrepareNotify&) {
    if (self) self->OnBattlePrepare();
  };
  mChat = [self](const CS2C_ChatMessageReceive& receive) {
    if (!self || receive.chat_message.message_type != eCHATTING_MESSAGE_TYPE::Battle) return;
    for (const auto& seat : self->m_RoomUserList) {
      if (seat) seat->OnChatMessage(receive.chat_message);
    }
  };
  handlers.Add_CS2C_Handler(mJoinPending, false);
  handlers.Add_CS2C_Handler(mEnter, false);
  handlers.Add_CS2C_Handler(mTypeChange, false);
  handlers.Add_CS2C_Handler(mExit, false);
  handlers.Add_CS2C_Handler(mLeaderChange, false);
  handlers.Add_CS2C_Handler(mCardChange, false);
  handlers.Add_CS2C_Handler(mInviteReject, false);
  handlers.Add_CS2C_Handler(mReady, false);
  handlers.Add_CS2C_Handler(mInvite, false);
  handlers.Add_CS2C_Handler(mTitleChange, false);
  handlers.Add_CS2C_Handler(mBattlePrepare, false);
  handlers.Add_CS2C_Handler(mChat, false);
}

void PAGE_RaidRoom::RemoveListeners() {
  NetworkHandler& handlers = NetworkHandler::Instance();
  handlers.Remove_CS2C_Handler(mJoinPending);
  handlers.Remove_CS2C_Handler(mEnter);
  handlers.Remove_CS2C_Handler(mTypeChange);
  handlers.Remove_CS2C_Handler(mExit);
  handlers.Remove_CS2C_Handler(mLeaderChange);
  handlers.Remove_CS2C_Handler(mCardChange);
  handlers.Remove_CS2C_Handler(mInviteReject);
  handlers.Remove_CS2C_Handler(mReady);
  handlers.Remove_CS2C_Handler(mInvite);
  handlers.Remove_CS2C_Handler(mTitleChange);
  handlers.Remove_CS2C_Handler(mBattlePrepare);
  handlers.Remove_CS2C_Handler(mChat);
}

void PAGE_RaidRoom::RefreshRoom() {
  ChangeRoomTitle();
  for (size_t i = 0; i < m_RoomUserList.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    const CS_RaidPlayer* member = nullptr;
    if (RoomData() != nullptr) {
      for (const CS_RaidPlayer& seat : RoomData()->raid_player_list) {
        if (seat.position == position) member = &seat;
      }
    }
    m_RoomUserList[i]->Init(*this, position, member);
  }
  UpdateRoomState();
  UpdateInfoText();
}

void PAGE_RaidRoom::Begin() {
  PageBase::Begin();
  PlayerContentUiPort::Get().EnterBattleChannel(true);
  if (m_Dialogue) m_Dialogue->CheckAllDialogue();
  if (RoomData() != nullptr) {
    const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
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
  for (const auto& seat : m_RoomUserList) seat->UpdateButton(true);
  UpdateForcedEndTime();
  DropInStateFlag();
}

void PAGE_RaidRoom::DropInStateFlag() {
  // The state flag grows back to its designed height, bouncing, then its parent fades in.
  engine::GameObject& flag = m_StateFlag->gameObject();
  FlitterMiniContainer& container = FlitterMiniContainer::Instance(flag);
  container.RemoveAnim(kStateFlagDrop);
  auto anim = FlitterMiniContainer::CreateAnim(kStateFlagDrop);
  auto tween = FlitterMini::ValueTo(flag, FlitterMini::Hash({"from", 0.0f, "to", static_cast<float>(mRoomStateFlagHeight),
                                                             "time", 0.7f, "easetype", "easeOutBounce"}));
  engine::Ref<PAGE_RaidRoom> self(this);
  tween->SetCallback(
      nullptr,
      [self](FlitterMini&, const FlitterMini::Value& value) {
        const float* height = value.Get<float>();
        if (self && height != nullptr) self->m_StateFlag->set_height(static_cast<int>(*height));
      },
      nullptr);
  anim->AddTween(tween);
  container.AddAnim(anim);
  container.set_enabled(true);
  container.Play(kStateFlagDrop, [self] {
    if (!self) return;
    self->m_StateFlag->set_height(self->mRoomStateFlagHeight);
    self->m_StateTween->Play("Show");
  });
}

void PAGE_RaidRoom::UpdateGuildBossAddedInfo() {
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
  if (config == nullptr || value == nullptr || !value->IsOpend(TolvTime::REAL_TIME(), config->guild_raid_rune)) return;
  m_AddedInfoGuildBoss.m_Root->SetActive(true);
  m_AddedInfoGuildBoss.m_Icon->SetupRewardIcon(eREWARD_TYPE::GuildPoint, static_cast<int>(eGUILD_POINT_TYPE::GuildRaidRune));
  m_AddedInfoGuildBoss.m_IconText->set_text(Text("PAGE_RaidRoom_GuildBossAddInfoIconText",
                                     config->guild_raid_rune - value->played_guild_raid_rune, config->guild_raid_rune));
  mGuildBossExpireTime = value->expire_time;
  UpdateGuildBossTime();
  engine::Ref<PAGE_RaidRoom> self(this);
  mOneSecondsUpdateHandler = [self] {
    if (self) self->UpdateGuildBossTime();
  };
}

void PAGE_RaidRoom::UpdateGuildBossTime() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mGuildBossExpireTime > now) {
    m_AddedInfoGuildBoss.m_SubText->set_text(Text("PAGE_RaidRoom_GuildBossAddInfoSubText", TolvTime::ParserShort(mGuildBossExpireTime - now, false)));
    return;
  }
  m_AddedInfoGuildBoss.m_SubText->set_text(Text("PAGE_RaidRoom_GuildBossAddInfoSubTextFinished"));
  mOneSecondsUpdateHandler = nullptr;
}

void PAGE_RaidRoom::UpdateInstanceBossAddedInfo() {
  if (RoomData() == nullptr) return;
  const RaidStageInfo* stage = RaidInfoManager::Instance().FindRaidStage(RoomData()->raid_idn, RoomData()->raid_stage);
  if (stage == nullptr) return;
  m_AddedInfoInstanceBoss.m_Root->SetActive(true);
  m_AddedInfoInstanceBoss.m_ReqIcon->Setup(stage->ReqIconID);
  const std::string requirement = PlayerRaidData::GetRaidReqIconText(stage->ReqIconID);
  m_AddedInfoInstanceBoss.m_ReqIconText->set_text(requirement.empty() ? Text("PAGE_RaidLobby_Content_ReqIconTitle")
                                                      : Text("PAGE_RaidLobby_Content_ReqIconTitleWith", requirement));
  m_AddedInfoInstanceBoss.m_GameItemIcon->Setup("");
  m_AddedInfoInstanceBoss.m_GameItemName->set_text("");
  m_AddedInfoInstanceBoss.m_RemainCount->set_text("");
  const auto costs = PlayerRaidData::Instance().GetOpenCosts(eRAID_CONTENT_TYPE::InstanceBoss, RoomData()->raid_idn);
  if (!costs) return;
  for (const CS_RaidOpenCostData& cost : *costs) {
    if (cost.cost_data.reward_type != eREWARD_TYPE::GameItem) continue;
    const int32_t item = cost.cost_data.reward_value;
    m_AddedInfoInstanceBoss.m_GameItemIcon->SetupGameItemIcon(item);
    m_AddedInfoInstanceBoss.m_GameItemName->set_text(GameItemInfo::GetGameItemInfo(item, GameItemInfo::eGameItemInfoCategory::Name));
    m_AddedInfoInstanceBoss.m_RemainCount->set_text(Text("PAGE_RaidRoom_InstanceBossAddInfoSubText", PlayerGameItemData::Instance().GetItemCount(item)));
    return;
  }
}

void PAGE_RaidRoom::UpdateForcedEndTime() {
  if (RoomData() == nullptr) return;
  const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
  const std::optional<std::vector<CS_RaidOpenTime>>* times = nullptr;
  PlayerRaidData& raids = PlayerRaidData::Instance();
  if (type == eRAID_CONTENT_TYPE::PrisonBoss2) {
    if (const auto* config = raids.FindConfig<CS_PrisonBoss2Config>(type)) times = &config->open_time_list;
  } else if (type == eRAID_CONTENT_TYPE::PrisonBoss3) {
    if (const auto* config = raids.FindConfig<CS_PrisonBoss3Config>(type)) times = &config->open_time_list;
  }
  if (times == nullptr || !*times) return;
  for (const CS_RaidOpenTime& entry : **times) {
    if (entry.raid_idn != RoomData()->raid_idn) continue;
    if (!entry.force_quit) return;
    KVL::DateTime end = KVL::DateTime::MaxValue();
    entry.IsAvailableTime(TolvTime::REAL_TIME(), end);
    mEndTime = end;
    return;
  }
}

void PAGE_RaidRoom::UnInit() {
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
    case eRAID_CONTENT_TYPE::PrisonBoss: menu->SetPointShow(0, ePOINT_TYPE::Gold, true); break;
    case eRAID_CONTENT_TYPE::PrisonBoss2:
      menu->SetPointShow(1, ePOINT_TYPE::RP2, true);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss3:
      menu->SetPointShow(1, ePOINT_TYPE::RP3, true);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::GuildBoss:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::GuildCrackBoss: menu->SetPointShow(1, ePOINT_TYPE::Gold, true); break;
    default: break;
  }
}

// ---- the room's look -----------------------------------------------------------------------------

void PAGE_RaidRoom::ChangeRoomTitle() {
  if (RoomData() != nullptr) m_RoomTitle->set_text(RoomTitleText(*RoomData()));
}

void PAGE_RaidRoom::UpdateRoomState() {
  if (RoomData() == nullptr) return;
  const eRAID_ROOM_TYPE type = RoomData()->room_type;
  m_InviteChatButton->SetActive(PlayerRaidData::Instance().IsLeader());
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
  if (mIsShowTip) {
    m_InfoText->set_text(Text("PAGE_RaidRoom_TipChattingPressing"));
    return;
  }
  if (RoomData() == nullptr) return;
  const int free = RoomData()->max_user - static_cast<int>(RoomData()->raid_player_list.size());
  m_InfoText->set_text(free < 1 ? Text("PAGE_RaidRoom_InfoMaxUser") : Text("PAGE_RaidRoom_InfoWaitPlayers", free));
}

bool PAGE_RaidRoom::CheckClickTime() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mBtnClickCheckTime > now) {
    Toast(Text("PAGE_RaidRoom_ClickCheckTimeAlarm"));
    return false;
  }
  mBtnClickCheckTime = now.AddSeconds(1);
  return true;
}

// ---- ready and room type ---------------------------------------------------------------------------

void PAGE_RaidRoom::OnReadyClicked() {
  Sound("UI_Button_B");
  if (!CheckClickTime() || RoomData() == nullptr) return;
  const CS_RaidPlayer* own = Own();
  if (own != nullptr && !own->is_ready) {
    if (PlayerRaidData::Instance().IsLeader()) {
      for (const CS_RaidPlayer& seat : RoomData()->raid_player_list) {
        if (seat.user_state == eRAID_USER_STATE::WaitingAccept) {
          Toast(Text("PAGE_RaidRoom_CannotReadyFreindInvitingAlarm"));
          return;
        }
      }
    }
    if (RaidInfoManager::Instance().FindRaidStage(RoomData()->raid_idn, RoomData()->raid_stage) == nullptr) return;
    const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
    if (auto cost = PlayerRaidData::Instance().GetEnterCost(type, RoomData()->raid_idn)) {
      if (PlayerData::Instance().GetHaveItemCount(cost->cost_data) < cost->cost_data.reward_count) {
        engine::Ref<PAGE_RaidRoom> self(this);
        // Once the cost is held (or mixed), the hired supporters' gold is checked.
        const PlayerData::delegatePopupCallback enough = [self](int button) {
          if (self) self->OnEnoughCheckCallback(button);
        };
        const auto pay = [enough](const CS_RewardData& reward) {
          PlayerData& player = PlayerData::Instance();
          if (!player.CheckEnoughReward(reward, enough, ePointMixDisableContents::RaidEnter, false)) {
            player.PurchasePoint(GameCalculator::Reward2Point(reward.reward_type), nullptr);
          }
        };
        if (cost->charge_data) {
          const CS_RewardData charge = *cost->charge_data;
          POPUP_Message::OpenRewardChargePopup(cost->cost_data, charge, [pay, charge](int button, const ValueArray&) {
            if (button == 1) pay(charge);
          });
        } else {
          pay(cost->cost_data);
        }
        return;
      }
    }
  }
  OnRoomEnterReady(2);
}

int32_t PAGE_RaidRoom::SupporterGold() const {
  const int32_t raid_idn = RoomData() != nullptr ? RoomData()->raid_idn : 0;
  int64_t sum = 0;
  for (const CurrentSupportContainer& supporter : mCurrent_supporter_list) {
    if (const auto& card = supporter.guild_support_card) {
      sum += PlayerGuildData::Instance().GetGuildSupportGold(raid_idn, card->fighting_power, card->employ_use_count,
                                                             card->last_reset_time);
    } else if (const auto& mercenary = supporter.mercenary_card) {
      sum += POPUP_GuildSupporterInvite::MercenaryPrice(eBattleMode::Raid, mercenary->price_gold);
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void PAGE_RaidRoom::OnEnoughCheckCallback(int button) {
  if (button != 1) return;
  const int32_t gold = SupporterGold();
  if (gold < 1) {
    OnRoomEnterReady(1);
    return;
  }
  engine::Ref<PAGE_RaidRoom> self(this);
  PlayerData& player = PlayerData::Instance();
  if (!player.CheckEnoughPoint(ePOINT_TYPE::Gold, gold, [self](int answer) {
        if (self) self->OnRoomEnterReady(answer);
      }, ePointMixDisableContents::GuildSupport)) {
    player.PurchasePoint(ePOINT_TYPE::Gold, nullptr);
  }
}

void PAGE_RaidRoom::OnRoomEnterReady(int button) {
  if (mIsGoingToBattle) return;
  mUseEnterChargePrice = false;
  if (button != 1 && button != 2) return;
  if (button == 1) mUseEnterChargePrice = true;
  const CS_RaidPlayer* own = Own();
  if (own == nullptr || RoomData() == nullptr) return;
  // The raid tutorial readies the player itself, after its talk.
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) {
    if (m_Dialogue) m_Dialogue->CustomEvent("OnRoomEnterReady", this);
    return;
  }
  SendReady(!own->is_ready, Me());
}

void PAGE_RaidRoom::SendReady(bool is_ready, int64_t player_idx) {
  if (RoomData() == nullptr) return;
  mSendingReadyPacket = true;
  Lock();
  C2CS_RaidRoomReady request;
  request.raid_key = RoomData()->raid_key;
  request.player_idx = player_idx;
  request.is_ready = is_ready;
  request.use_auto_first_skill = SaveData::Instance().IsAutoFirstSkillBattle(eBattleMode::Raid);
  engine::Ref<PAGE_RaidRoom> self(this);
  if (!NetworkContent::Instance().SendRaidPacket<C2CS_RaidRoomReady, CS2C_RaidRoomReadyAck>(
          request, [self](const CS2C_RaidRoomReadyAck& ack) {
            Unlock();
            if (!self) return;
            self->mSendingReadyPacket = false;
            self->UpdateReadyButton(ack.is_success, ack.is_ready);
            self->UpdateAutoBan(false);
            self->UpdateAutoBanProgress(nullptr);
            if (self->m_Dialogue && ack.is_success && ack.is_ready) {
              self->m_Dialogue->CustomEvent("CS2C_RaidRoomReadyAckHandler", self.get());
            }
          })) {
    Unlock();
    mSendingReadyPacket = false;
  }
}

void PAGE_RaidRoom::UpdateReadyButton(bool success, bool ready) {
  if (success) {
    if (const CS_RaidPlayer* own = Own()) {
      if (UIRaidRoomUser* seat = GetRoomUser(own->position)) seat->UpdateButton(true);
    }
    m_ReadyButton->set_activeIndex(ready ? 1 : 0);
    m_ReadyText->set_text(Text(ready ? "PAGE_RaidRoom_Btn_ReadyCancel" : "PAGE_RaidRoom_Btn_Ready"));
    m_ReadyTable->Reposition();
  } else if (!ready) {
    Toast(Text("PAGE_RaidRoom_CannotReadyCancelAlarm"));
  }
}

void PAGE_RaidRoom::OnPublicClicked() {
  Sound("UI_Button_A");
  ChangeRoomType(eRAID_ROOM_TYPE::Public);
}

void PAGE_RaidRoom::OnPrivateClicked() {
  Sound("UI_Button_A");
  ChangeRoomType(eRAID_ROOM_TYPE::Private);
}

bool PAGE_RaidRoom::ChangeRoomType(eRAID_ROOM_TYPE type) {
  if (RoomData() == nullptr || RoomData()->room_type == type || !CheckClickTime()) return false;
  if (type == eRAID_ROOM_TYPE::Public && PlayerRaidData::Instance().IsLeader()) {
    for (const CS_RaidPlayer& seat : RoomData()->raid_player_list) {
      if (seat.user_state == eRAID_USER_STATE::WaitingAccept) {
        Toast(Text("PAGE_RaidRoom_CannotPublicRoomAlarm"));
        return false;
      }
    }
  }
  mIsChangingRoomType = true;
  Lock();
  C2CS_RaidRoomTypeChange request;
  request.raid_key = RoomData()->raid_key;
  request.changed_type = type;
  engine::Ref<PAGE_RaidRoom> self(this);
  if (!NetworkContent::Instance().SendRaidPacket<C2CS_RaidRoomTypeChange, CS2C_RaidRoomTypeChangeAck>(
          request, [self](const CS2C_RaidRoomTypeChangeAck&) {
            Unlock();
            if (!self) return;
            self->mIsChangingRoomType = false;
            self->UpdateRoomState();
            self->UpdateAutoBan(false);
            self->UpdateAutoBanProgress(nullptr);
          })) {
    Unlock();
    mIsChangingRoomType = false;
    return false;
  }
  return true;
}

// ---- the invitation choice and the room type for the seats ----------------------------------------------

bool PAGE_RaidRoom::SetShowGuildInvitationPop(bool show, const RaidInfo* raid, const engine::Transform* anchor,
                                              std::function<void(int)> closed) {
  if (!show) {
    m_InvitePopup->SetActive(false);
    return true;
  }
  const eRAID_CONTENT_TYPE type = raid != nullptr ? raid->ContentType : eRAID_CONTENT_TYPE::None;
  const int32_t raid_idn = raid != nullptr ? raid->IDN : 0;
  const bool guild_room = RoomData() != nullptr && RoomData()->room_type == eRAID_ROOM_TYPE::Guild;
  m_InvitePopupInviteText->set_text(Text(guild_room ? "PAGE_RaidRoom_GuildInvite" : "PAGE_RaidRoom_InviteBtn"));
  if (PlayerGuildData::Instance().IsEnableGuildSupprot(type)) {
    m_InvitePopupSupportText->set_text(Text("PAGE_RaidRoom_GuildSupportInvite"));
  } else if (PlayerRaidData::Instance().IsMercenaryEnabled(type, raid_idn)) {
    m_InvitePopupSupportText->set_text(Text("PAGE_RaidRoom_InviteMercenary"));
  } else {
    m_InvitePopup->SetActive(false);
    mInvitePopupClosed = nullptr;
    return false;
  }
  mInvitePopupClosed = std::move(closed);
  if (anchor != nullptr) m_InvitePopup->transform().set_position(anchor->position());
  m_InvitePopup->SetActive(true);
  return true;
}

void PAGE_RaidRoom::OnInvitePopupInviteClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  m_InvitePopup->SetActive(false);
  if (auto closed = std::exchange(mInvitePopupClosed, nullptr)) closed(0);
}

void PAGE_RaidRoom::OnInvitePopupSupportClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  m_InvitePopup->SetActive(false);
  if (auto closed = std::exchange(mInvitePopupClosed, nullptr)) closed(1);
}

void PAGE_RaidRoom::OnInvitePopupCloseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_C");
  m_InvitePopup->SetActive(false);
}

engine::Task PAGE_RaidRoom::ChangeRoom(engine::Ref<PAGE_RaidRoom> page, eRAID_ROOM_TYPE type, std::function<void()> continuation) {
  if (page && page->ChangeRoomType(type)) {
    while (page && page->mIsChangingRoomType) co_await engine::NextFrame{};
  }
  if (continuation) continuation();
}

// ---- the hired supporters ------------------------------------------------------------------------------

void PAGE_RaidRoom::AddMercenarySupportCard(const CS_SupportMercenaryCardData& card, int64_t supporter_account) {
  const bool known = std::any_of(mCurrent_supporter_list.begin(), mCurrent_supporter_list.end(), [&](const CurrentSupportContainer& c) {
    return c.mercenary_card && c.mercenary_card->mercenary_idx == card.mercenary_idx;
  });
  if (known) return;
  CurrentSupportContainer& added = mCurrent_supporter_list.emplace_back();
  added.original_account_idx = supporter_account;
  added.support_account_idx = card.mercenary_idx;
  added.mercenary_card = card;
}

void PAGE_RaidRoom::AddGuildSupporterCard(const CS_AttributeGuildSupportCardData& card, int64_t supporter_account) {
  const bool known = std::any_of(mCurrent_supporter_list.begin(), mCurrent_supporter_list.end(), [&](const CurrentSupportContainer& c) {
    return c.guild_support_card && c.guild_support_card->account_idx == card.account_idx &&
           c.guild_support_card->supporter_idn == card.supporter_idn;
  });
  if (known) return;
  CurrentSupportContainer& added = mCurrent_supporter_list.emplace_back();
  added.original_account_idx = supporter_account;
  added.support_account_idx = card.account_idx;
  added.guild_support_card = card;
}

const CurrentSupportContainer* PAGE_RaidRoom::GetSupporterCard(int64_t account_idx, int32_t card_idn, bool is_guild) const {
  for (const CurrentSupportContainer& c : mCurrent_supporter_list) {
    if (c.support_account_idx != account_idx) continue;
    if (is_guild ? (c.guild_support_card && c.guild_support_card->card_idn == card_idn) : c.mercenary_card.has_value()) return &c;
  }
  return nullptr;
}

// ---- the chat invitation -------------------------------------------------------------------------------

void PAGE_RaidRoom::OnInviteChatClicked() {
  P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr || !PlayerRaidData::Instance().IsLeader()) return;
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const CS_ChattingConfig* config = chat != nullptr ? chat->ChattingConfig() : nullptr;
  const int timeout = config != nullptr ? config->invite_send_timeout_sec : 0;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (!(mSendInviteChatTime.AddSeconds(timeout) < now)) {
    Toast(Text("PAGE_RaidRoom_ClickCheckTimeAlarm"));
    return;
  }
  if (static_cast<int>(room->raid_player_list.size()) >= room->max_user) {
    Toast(Text("PAGE_RaidRoom_CannotInviteChatMaxUser"));
    return;
  }
  if (room->room_type == eRAID_ROOM_TYPE::Private) {
    Toast(Text("PAGE_RaidRoom_CannotInviteChatPrivate"));
    return;
  }
  UI_Chatting* window = chat != nullptr ? chat->UIChatting() : nullptr;
  if (window == nullptr) return;
  CS_Chatting message;
  message.message_type = eCHATTING_MESSAGE_TYPE::Invite;
  message.sender = PlayerData::Instance().AccountNickName();
  message.specific_filter = eCHATTING_MESSAGE_TYPE::None;
  // The line carries the title as shown: its own pre tags are already stripped.
  message.message_txt = RoomTitleText(*room);
  CS_ChattingRaidInvite& invite = message.raid_invite_data.emplace();
  invite.raid_idn = room->raid_idn;
  invite.raid_stage = room->raid_stage;
  invite.raid_key = room->raid_key;
  invite.content_server_id = room->content_server_id;
  invite.req_level = room->req_level;
  invite.room_options = room->room_options;
  invite.guild_idx = room->room_type == eRAID_ROOM_TYPE::Guild ? room->guild_idx : 0;
  window->Send2Server(message, true);
  mSendInviteChatTime = now;
}

// ---- title and options ------------------------------------------------------------------------------

void PAGE_RaidRoom::OnRoomTitleChangeClicked() {
  Sound("UI_Button_A");
  const P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr) return;
  const RaidStageInfo* stage = RaidInfoManager::Instance().FindRaidStage(room->raid_idn, room->raid_stage);
  if (stage == nullptr) return;
  const bool leading = PlayerRaidData::Instance().IsLeader();
  const auto& config = PlayerData::Instance().mGameConfig();
  auto record = std::make_unique<PopupInputTextProperty>();
  if (leading) {
    record->m_Title = Text("PAGE_RaidRoom_RoomTitleChangePopupTitle");
    record->m_Desc = Text("PAGE_RaidRoom_RoomTitleChangePopupDesc");
    record->m_Text = room->room_title.empty() ? Text("PAGE_RaidLobby_RoomName", PlayerData::Instance().AccountNickName())
                                              : room->room_title;
    engine::Ref<PAGE_RaidRoom> self(this);
    record->m_SubmitCallback = [self](const std::string& text, const std::string& default_text, int number, bool automatic,
                                      bool checked) {
      return self ? self->OnRoomInfoChanged(text, default_text, number, automatic, checked) : true;
    };
  } else {
    record->m_DisableInteraction = true;
    record->m_Title = Text("PAGE_RaidRoom_RoomTitleChangePopupTitleViewOnly");
    record->m_Desc = Text("PAGE_RaidRoom_RoomTitleChangePopupDescViewOnly");
    record->m_Text = room->room_title.empty() ? RoomTitleText(*room) : room->room_title;
  }
  const auto has = [room](eRAID_ROOM_OPTION_FLAG flag) {
    return (static_cast<int32_t>(room->room_options) & static_cast<int32_t>(flag)) != 0;
  };
  record->m_MaxLength = config.raid_title_max_length;
  record->m_PopupType = static_cast<POPUP_InputText::ePopupTypeFlag>(15);
  record->m_NumFieldString = Text("PAGE_RaidRoom_ReqLevel");
  record->m_RadioBtnString = Text("PAGE_RaidRoom_RadioText");
  record->m_Radio_num = {1, 5, 10};
  record->m_Min = stage->ReqLevel;
  record->m_Max = config.account_level_max;
  record->m_DefaultNum = room->req_level;
  record->m_CheckFieldString = Text("PAGE_RaidRoom_CardLevelLimit");
  record->m_DefaultChecked = has(eRAID_ROOM_OPTION_FLAG::ReqCardLevel);
  record->m_CheckHelpTooltip = Text("PAGE_RaidRoom_CardLevelLimitHelpTooltip");
  record->m_BoolFieldString = Text("PAGE_RaidRoom_SelectType");
  record->m_BoolField_RaidoBtnString = {Text("PAGE_RaidRoom_Auto"), Text("PAGE_RaidRoom_Manual")};
  record->m_DefaultBool = has(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect);
  POPUP_InputText::OpenPopup(std::move(record));
}

bool PAGE_RaidRoom::OnRoomInfoChanged(const std::string& text, const std::string& default_text, int number, bool automatic,
                                      bool checked) {
  P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr) return true;
  const auto options = static_cast<eRAID_ROOM_OPTION_FLAG>((automatic ? 2 : 0) | (checked ? 1 : 0));
  if (text == room->room_title && number == room->req_level && options == room->room_options) return true;
  if (text != default_text && !PlayerData::Instance().IsNameTextAllow(text, "COMMON_InputDisallow")) return false;
  C2CS_RaidRoomTitleChange request;
  request.raid_key = room->raid_key;
  request.new_title = text;
  request.req_level = number;
  request.room_options = options;
  NetworkContent::Instance().SendRaidPacket(request);
  return true;
}

// ---- the kick timer -------------------------------------------------------------------------------

void PAGE_RaidRoom::UpdateAutoBan(bool entering) {
  const CS_RaidPlayer* own = Own();
  if (RoomData() != nullptr && EnableAutoBan(*RoomData(), mAutoBanData.has_value()) && own != nullptr && !own->is_ready) {
    if (!mRunAutoBan) {
      mRunAutoBan = true;
      mAutoBanTime = TolvTime::REAL_TIME().AddSeconds(WaitSeconds(*mAutoBanData, entering));
      mAutoBanLastCheckTime = TolvTime::REAL_TIME();
    }
    return;
  }
  mRunAutoBan = false;
}

void PAGE_RaidRoom::UpdateAutoBanProgress(const CS_RaidPlayer* entering) {
  const bool enabled = RoomData() != nullptr && EnableAutoBan(*RoomData(), mAutoBanData.has_value());
  for (const auto& seat : m_RoomUserList) {
    const CS_RaidPlayer* member = seat->GetRaidPlayerData();
    if (!enabled || member == nullptr || seat->IsAI() || member->is_ready) {
      seat->StopAutoBanProgress();
      continue;
    }
    const bool isEntering = entering != nullptr && member->player_idx == entering->player_idx;
    float seconds = static_cast<float>(WaitSeconds(*mAutoBanData, isEntering));
    if (entering != nullptr && entering->player_idx != Me() && !isEntering) {
      seconds += ADJUST_ADD_BAN_TIME_ON_GRAPH_IN_OTHERUSERS;
    }
    seat->StartAutoBanPrograss(seconds);
  }
}

void PAGE_RaidRoom::CheckAutoBanTime() {
  if (!mRunAutoBan || mSendingReadyPacket || !mAutoBanData) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if ((now - mAutoBanLastCheckTime).TotalSeconds() < 1.0) return;
  mAutoBanLastCheckTime = now;
  if (mAutoBanTime <= now) {
    DisconnectByAutoBan();
    return;
  }
  if (mAutoBanData->ui_show_seconds >= 1) {
    const int seconds = static_cast<int>((mAutoBanTime - now).TotalSeconds());
    if (seconds < mAutoBanData->ui_show_seconds) Toast(Text("PAGE_RaidRoom_AutoBanAlarm", seconds + 1));
  }
}

void PAGE_RaidRoom::DisconnectByAutoBan() {
  mRunAutoBan = false;
  mAutoBanData.reset();
  PlayerRaidData::Instance().ExitRaidRoom(true);
  ShowLeaveBox(Text("PAGE_RaidRoom_AutoBan"), "PAGE_RaidLobby");
}

void PAGE_RaidRoom::LeaveTo(const char* page) {
  mIsPageExitConfirmIgnore = true;
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page);
}

void PAGE_RaidRoom::ShowLeaveBox(const std::string& text, const char* page) {
  engine::Ref<PAGE_RaidRoom> self(this);
  POPUP_Message::OpenPopup(text, [self, page](int, const ValueArray&) {
    if (!self) return;
    CloseProgressIfCurrent();
    self->LeaveTo(page);
  });
}

// ---- every frame ------------------------------------------------------------------------------------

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
  tmp_one_seconds = 0.0f;
  if (mOneSecondsUpdateHandler) mOneSecondsUpdateHandler();
  if (mIsGoingToBattle) return;
  if (TolvTime::REAL_TIME() >= mEndTime) {
    mRunAutoBan = false;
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
  if (!own->is_ready && mRunAutoBan) {
    DisconnectByAutoBan();
    return;
  }
  if (mIsGoingToBattle) return;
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

// ---- leaving ----------------------------------------------------------------------------------------

PageBase::ePageExitConfirmType PAGE_RaidRoom::PageExitConfirmType(bool back) {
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
  if (mIsGoingToBattle) return true;
  PlayerRaidData::Instance().ExitRaidRoom(true);
  return PageBase::ProcessWhenPageBack();
}

// ---- the move to battle -------------------------------------------------------------------------------

void PAGE_RaidRoom::OnBattlePrepare() {
  mIsGoingToBattle = true;
  engine::Ref<PAGE_RaidRoom> self(this);
  POPUP_Progress::OpenPopup(
      0.2f,
      [self](PopupBase& popup) {
        if (!self) return;
        if (self->RoomData() == nullptr) {
          self->mIsGoingToBattle = false;
          return;
        }
        self->mProgressPopup = static_cast<POPUP_Progress*>(&popup);
        self->mProgressPopup->ShowProgress(Text("PAGE_RaidRoom_BattleEnterProgress1"), 0.0f, 0.4f, 1.0f);
        Lock();
        C2G_RaidBattlePrepare prepare;
        prepare.raid_idn = self->RoomData()->raid_idn;
        prepare.is_only_check = true;
        prepare.is_leader = PlayerRaidData::Instance().IsLeader();
        prepare.use_enter_charge_point = self->mUseEnterChargePrice;
        std::vector<CS_GuildSupporterRequest> guild;
        std::vector<CS_SupportSelectData> mercenaries;
        for (const CurrentSupportContainer& supporter : self->mCurrent_supporter_list) {
          if (const auto& card = supporter.guild_support_card) {
            CS_GuildSupporterRequest& request = guild.emplace_back();
            request.account_idx = supporter.original_account_idx;
            request.supporter_idn = card->supporter_idn;
            request.use_count = card->use_count;
            request.fighting_power = card->fighting_power;
          } else if (supporter.mercenary_card) {
            CS_SupportSelectData& select = mercenaries.emplace_back();
            select.supporter_type = eSUPPORTER_TYPE::Mercenary;
            select.supporter_idx = supporter.original_account_idx;
          }
        }
        if (!guild.empty()) prepare.supporter_request_list = std::move(guild);
        if (!mercenaries.empty()) prepare.mercenary_support_list = std::move(mercenaries);
        // The battle sends it again for real.
        BattleData::Instance().mRaidBattleEnterPacket = prepare;
        if (!PlayerNetwork::Send<C2G_RaidBattlePrepare, G2C_RaidBattlePrepareAck>(
                prepare, [self](const G2C_RaidBattlePrepareAck& prepared) {
                  Unlock();
                  if (!self || self->RoomData() == nullptr) return;
                  // The bar ends at 0.8 of the way: the battle's own answer fills the rest.
                  if (self->mProgressPopup) {
                    self->mProgressPopup->ShowProgress(Text("PAGE_RaidRoom_BattleEnterProgress2"), 0.4f, 0.8f, 1.0f);
                  }
                  Lock();
                  C2CS_RaidBattleEnter enter;
                  enter.raid_key = self->RoomData()->raid_key;
                  if (const auto& card = PlayerRaidData::Instance().RaidCard()) {
                    static_cast<CS_CardBaseData&>(enter.card_data) = static_cast<const CS_CardBaseData&>(*card);
                    enter.card_data.attribute = card->attribute;
                  }
                  // A prepare that ignores deck buffs sends neither the key card nor the buffs.
                  const bool ignore_buffs = HasAnyFlag(prepared.prefare_flag, eRaidBattlePrepareFlag::IgnoreDeckBuff);
                  enter.key_card_idn = ignore_buffs ? 0 : PlayerData::Instance().AccountKeyCardIDN;
                  if (!ignore_buffs) {
                    auto buffs = BattleData::Instance().CollectDeckBuff(enter.key_card_idn);
                    if (!buffs.empty()) enter.deck_buff_list = std::move(buffs);
                  }
                  std::vector<CS_AttributeGuildSupportCardData> guild_cards;
                  std::vector<CS_AttributeSupportCardData> hired;
                  for (const CurrentSupportContainer& supporter : self->mCurrent_supporter_list) {
                    if (supporter.guild_support_card) guild_cards.push_back(*supporter.guild_support_card);
                    if (!supporter.mercenary_card || !prepared.support_mercenary_card_list) continue;
                    for (const CS_AttributeSupportCardData& card : *prepared.support_mercenary_card_list) {
                      if (card.player_idx != supporter.original_account_idx) continue;
                      CS_AttributeSupportCardData seated = card;
                      seated.player_idx = supporter.support_account_idx;
                      hired.push_back(std::move(seated));
                    }
                  }
                  if (!guild_cards.empty()) enter.guild_supporter_list = std::move(guild_cards);
                  if (!hired.empty()) enter.supporter_list = std::move(hired);
                  if (!NetworkContent::Instance().SendRaidPacket<C2CS_RaidBattleEnter, CS2C_RaidBattleEnterAck>(
                          enter, [self](const CS2C_RaidBattleEnterAck& ack) {
                            Unlock();
                            if (!self || self->RoomData() == nullptr) return;
                            if (ContentOf(self->RoomData()->raid_idn) == eRAID_CONTENT_TYPE::InstanceBoss) {
                              SaveUserData& save = SaveData::Instance();
                              save.set_LastRaidIdn(self->RoomData()->raid_idn);
                              save.set_mLastRaidContentServerID(self->RoomData()->content_server_id);
                              save.set_LastRaidKey(self->RoomData()->raid_key);
                            }
                            BattleData& data = BattleData::Instance();
                            const int32_t raid_idn = self->RoomData()->raid_idn;
                            const auto continues =
                                PlayerRaidData::Instance().GetContinueCostAll(ContentOf(raid_idn), raid_idn);
                            if (data.SetupBattleRaid(*self->RoomData(), ack.play_timeout_seconds,
                                                     ack.command_timeout_seconds, ack.battle_flags,
                                                     ack.monster_card_list, ack.player_card_list,
                                                     continues.value_or(std::vector<CS_BattleContinueCostData>{})) &&
                                data.mBattle) {
                              data.mBattle->InitRandomModule(ack.random_seed);
                              data.mBattle->SyncTimePerSeconds = ack.sync_time_per_seconds;
                            }
                            if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(0, 1.0f);
                            self->mIsGoingToBattle = false;
                          })) {
                    Unlock();
                  }
                })) {
          Unlock();
        }
      },
      [self](int button, const ValueArray&) {
        if (!self) return;
        self->mProgressPopup = nullptr;
        if (button == 0) self->LeaveTo("PAGE_Battle");
      });
}

// ---- the raid connection lost ---------------------------------------------------------------------

bool PAGE_RaidRoom::OnServerDisconnected(ContentServer& server, int32_t code, const std::string& message) {
  engine::Ref<PAGE_RaidRoom> self(this);
  switch (code) {
    case 0: return true;
    case 100:
    case 109:
    case -7:
      PlayerUiPort::Get().StartTask(NetworkContent::Instance().ProcessNetworkReconnect(
          server, [self](ContentServer& connection, bool connected, bool fast) {
            return self ? self->OnServerConnected(connection, connected, fast) : true;
          }));
      return true;
    case 107:
    case -1001:
      if (GameMain* main = GameMain::Instance()) main->CheckDisconnectedReason(code, message, nullptr);
      return true;
    case 3001: {
      const bool instance = RoomData() != nullptr && ContentOf(RoomData()->raid_idn) == eRAID_CONTENT_TYPE::InstanceBoss;
      ShowLeaveBox(Text(instance && !PlayerRaidData::Instance().IsLeader() ? "PAGE_RaidRoom_RaidRoomLeaderExit"
                                                                          : "PAGE_RaidRoom_RaidRoomDestroyed"),
                   "PAGE_RaidLobby");
      return true;
    }
    case 3002: ShowLeaveBox(Text("PAGE_RaidRoom_Disconnected_Ban"), "PAGE_RaidLobby"); return true;
    default: ShowLeaveBox(Text("PAGE_RaidRoom_RaidServerDisconnected", code, message), "PAGE_RaidLobby"); return true;
  }
}

bool PAGE_RaidRoom::OnServerConnected(ContentServer& server, bool connected, bool) {
  if (!connected) return OnServerDisconnected(server, -101, std::string());
  engine::Ref<PAGE_RaidRoom> self(this);
  PlayerRaidData::set_OnServerDisconnectedCallback([self](ContentServer& s, int32_t code, const std::string& message) {
    return self ? self->OnServerDisconnected(s, code, message) : true;
  });
  Lock();
  C2CS_ContentReconnect request;
  request.prev_socket_userindex = server.GetPrevSocketUserIndex();
  if (!NetworkContent::Instance().SendRaidPacket<C2CS_ContentReconnect, CS2C_ContentReconnectAck>(
          request, [self](const CS2C_ContentReconnectAck&) {
            Unlock();
            if (!self) return;
            PlayerRaidData::Instance().DoRaidRoomEnter(PlayerRaidData::Instance().RaidKey(), [self](bool success, int32_t code) {
              if (!self) return;
              if (success) {
                self->RefreshRoom();
                const CS_RaidPlayer* own = self->Own();
                self->UpdateReadyButton(true, own != nullptr && own->is_ready);
                return;
              }
              self->mIsPageExitConfirmIgnore = true;
              PlayerRaidData::Instance().ExitRaidRoom(false);
              Toast(KVL::Format("{0}({1})", Text("PAGE_RaidRoom_ExitDisconnectMessage"), code));
              CloseProgressIfCurrent();
              self->LeaveTo("PAGE_RaidLobby");
            });
          })) {
    Unlock();
  }
  return true;
}

// ---- the template -----------------------------------------------------------------------------------

namespace {

using namespace template_parts;

UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at, int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

UIProgressBar& Bar(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at, UIWidget*& background,
                   UISprite*& thumb) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& back = Widget<UISprite>(node, 200, 16, 8);
  UISprite& fore = Widget<UISprite>(Child(node, "Fore"), 200, 16, 9);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.backgroundWidget = &back;
  bar.foregroundWidget = &fore;
  background = &back;
  thumb = &fore;
  return bar;
}

void Seat(const engine::TemplateNode& grid, int index) {
  engine::TemplateNode node = Child(grid, "Seat_" + std::to_string(index + 1), {-450.0f + 300.0f * index, 0, 0});
  UIRaidRoomUser& seat = node.Add<UIRaidRoomUser>();
  Widget<UIWidget>(node, 280, 420, 2);
  seat.m_CardParent = &Child(node, "Card", {0, 40, 0}).object();
  seat.m_EmptyCardImage = &Widget<UISprite>(Child(node, "Empty", {0, 40, 0}), 200, 280, 3);
  seat.m_CardShadow = &Widget<UISprite>(Child(node, "Shadow", {0, 40, 0}), 210, 290, 2);
  seat.m_CardMask = &Widget<UISprite>(Child(node, "Mask", {0, 40, 0}), 200, 280, 30);
  seat.m_UserName = &Label(node, "Name", {0, -130, 0}, 260, 30, 6);
  engine::TemplateNode badge = Child(engine::TemplateNode(seat.m_UserName->gameObject()), "SeasonBadge");
  Widget<UISprite>(badge, 36, 36, 7);
  seat.m_SeasonBadgeIcon = &badge.Add<UIIcon>();
  engine::TemplateNode icons = Child(node, "Icons", {0, 190, 0});
  seat.m_IconTable = &icons.Add<UITable>();
  seat.m_IconLeader = &Widget<UISprite>(Child(icons, "1_Leader"), 40, 40, 7);
  seat.m_IconProfile = ClickButton(icons, "2_Profile", {}, 40, 40, 7, seat, "OnClickPopupProfile").Get<UISprite>();
  seat.m_IconKeyCardChange = ClickButton(icons, "3_KeyCard", {}, 40, 40, 7, seat, "OnKeyCardChangeClicked").Get<UISprite>();
  seat.m_IconBan = ClickButton(icons, "4_Ban", {}, 40, 40, 7, seat, "OnPlayerBanClick").Get<UISprite>();
  seat.m_IconInviteChat = &Widget<UISprite>(Child(icons, "5_InviteChat"), 40, 40, 7);
  engine::TemplateNode button = ClickButton(node, "Btn_Context", {0, -180, 0}, 220, 60, 6, seat, "OnButtonClicked");
  seat.m_BtnRoot = button.Get<UISprite>();
  UISpriteMulti& looks = button.Add<UISpriteMulti>();
  looks.m_UseWidgetDimension = true;
  looks.m_SpriteDataList = {{"btn_card"}, {"btn_invite"}, {"btn_ready"}, {"btn_ban"}, {"btn_public"}};
  seat.m_BtnSprite = &looks;
  seat.m_BtnText = &Label(button, "Text", {}, 200, 30, 7);
  engine::TemplateNode quick = Child(node, "QuickInvitation", {0, -180, 0});
  seat.m_QuickInvitationRoot = &Widget<UIWidget>(quick, 260, 60, 6);
  UIDisable& quickDisable = quick.Add<UIDisable>();
  // Greyed in a public room, still tappable: the tap asks to turn the room private.
  quickDisable.m_IncludeCollider = false;
  quickDisable.m_IncludeChildCollider = false;
  seat.m_QuickInvitationDisable = &quickDisable;
  engine::TemplateNode quickInvite = ClickButton(quick, "Btn_Invite", {-65, 0, 0}, 125, 56, 7, seat, "OnInviteFriendClick");
  seat.m_QuickInvitatioinBtnInvite = &Label(quickInvite, "Text", {}, 115, 30, 8);
  engine::TemplateNode quickSupport = ClickButton(quick, "Btn_Support", {65, 0, 0}, 125, 56, 7, seat, "OnInviteSupportClick");
  seat.m_QuickInvitatioinBtnMercenary = &Label(quickSupport, "Text", {}, 115, 30, 8);
  seat.m_InvitePopupPosition = &Child(node, "InvitePopupPosition", {0, -60, 0}).object();
  engine::TemplateNode waiting = Child(node, "Waiting", {0, 40, 0});
  Widget<UISprite>(waiting, 80, 80, 31);
  seat.m_WaitingIcons = &waiting.object();
  FlitterMiniContainer& waitAnim = waiting.Add<FlitterMiniContainer>();
  FlitterMiniData pulse = FadeFromTo(1.0f, 0.4f, 0.6f);
  pulse.looptype = FlitterMini::LoopType::pingPong;
  waitAnim.m_TweenAnimDataList = {Sequence(UIRaidRoomUser::kWaitingAnim, {pulse})};
  seat.m_WaitingAnim = &waitAnim;
  engine::TemplateNode disconnected = Child(node, "Disconnected", {0, -90, 0});
  seat.m_NetDisconnetedTimeoutRoot = &Widget<UIWidget>(disconnected, 220, 20, 8);
  UIWidget* back = nullptr;
  UISprite* thumb = nullptr;
  seat.m_NetDisconnectTimeoutProgress = &Bar(disconnected, "Bar", {}, back, thumb);
  engine::TemplateNode balloon = Child(node, "Balloon", {0, 250, 0});
  seat.m_TalkBalloon = &Widget<UISprite>(balloon, 260, 80, 40);
  seat.m_TalkText = &Label(balloon, "Text", {}, 240, 60, 41);
  FlitterMiniContainer& talk = balloon.Add<FlitterMiniContainer>();
  talk.m_TweenAnimDataList = {Sequence(UIRaidRoomUser::kTalkAnim, {FadeFromTo(1.0f, 0.0f, seat.m_TalkHideTime, seat.m_TalkIdleTime)})};
  seat.m_TalkTween = &talk;
  seat.m_AutoBanProgress = &Bar(node, "AutoBan", {0, -110, 0}, back, thumb);
  seat.m_AutoBanBackground = back;
  seat.m_AutoBanProgressThumb = thumb;
}

void BuildRaidRoom(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_RaidRoom::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(-100);
  PAGE_RaidRoom& page = root.Add<PAGE_RaidRoom>();
  page.m_PageName = PAGE_RaidRoom::kPageName;
  engine::TemplateNode background = Child(root, "Background");
  Widget<UITexture>(background, 1440, 960, 0);
  page.m_Background = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode boss = Child(root, "Boss", {-520, 250, 0});
  Widget<UITexture>(boss, 200, 200, 2);
  page.m_BossImage = &boss.Add<WQYarrow_ImageLoader>();
  page.m_BossName = &Label(root, "BossName", {-520, 120, 0}, 300, 36, 5);
  page.m_BossDescription = &Label(root, "BossDescription", {-520, 70, 0}, 300, 60, 5);
  engine::TemplateNode title = ClickButton(root, "Btn_Title", {0, 400, 0}, 700, 50, 4, page, "OnRoomTitleChangeClicked");
  page.m_RoomTitle = &Label(title, "Title", {}, 700, 40, 5);
  engine::TemplateNode flag = Child(root, "StateFlag", {450, 400, 0});
  page.m_StateFlag = &Widget<UISprite>(flag, 200, 80, 4);
  engine::TemplateNode state = Child(flag, "State");
  page.m_StateParent = &Widget<UIWidget>(state, 200, 80, 5);
  FlitterMiniContainer& stateTween = state.Add<FlitterMiniContainer>();
  stateTween.m_TweenAnimDataList = {Sequence("Show", {FadeFromTo(0.0f, 1.0f, 0.5f)})};
  page.m_StateTween = &stateTween;
  engine::TemplateNode leader = Child(state, "Leader");
  page.m_LeaderState = &leader.object();
  engine::TemplateNode open = ClickButton(leader, "Btn_Public", {-60, 0, 0}, 110, 50, 6, page, "OnPublicClicked");
  page.m_PublicButton = &open.Add<UISpriteMulti>();
  page.m_PublicButton->m_SpriteDataList = {{"btn_tab_off"}, {"btn_tab_on"}};
  page.m_PublicLabel = &Label(open, "Text", {}, 100, 30, 7);
  engine::TemplateNode closed = ClickButton(leader, "Btn_Private", {60, 0, 0}, 110, 50, 6, page, "OnPrivateClicked");
  page.m_PrivateButton = &closed.Add<UISpriteMulti>();
  page.m_PrivateButton->m_SpriteDataList = {{"btn_tab_off"}, {"btn_tab_on"}};
  page.m_PrivateLabel = &Label(closed, "Text", {}, 100, 30, 7);
  page.m_InviteChatButton = &ClickButton(state, "Btn_InviteChat", {170, 0, 0}, 60, 50, 6, page, "OnInviteChatClicked").object();
  page.m_StateText = &Label(state, "Text", {}, 200, 30, 6);
  engine::TemplateNode grid = Child(root, "Seats", {150, 40, 0});
  page.m_RoomUserGrid = &grid.object();
  for (int i = 0; i < 4; ++i) Seat(grid, i);
  engine::TemplateNode ready = ClickButton(root, "Btn_Ready", {450, -380, 0}, 300, 90, 5, page, "OnReadyClicked");
  page.m_TutorialStartTarget = &ready.object();
  Dialogue_RaidRoom& dialogue = root.Add<Dialogue_RaidRoom>();
  dialogue.set_Page(&page);
  page.m_Dialogue = &dialogue;
  page.m_ReadyButton = &ready.Add<UISpriteMulti>();
  page.m_ReadyButton->m_SpriteDataList = {{"btn_ready_off"}, {"btn_ready_on"}};
  engine::TemplateNode table = Child(ready, "Table");
  page.m_ReadyTable = &table.Add<UITable>();
  page.m_ReadyText = &Label(table, "1_Text", {}, 200, 36, 6);
  engine::TemplateNode cost = Child(table, "2_Cost");
  Widget<UISprite>(cost, 36, 36, 6);
  page.m_CostIcon = &cost.Add<UIIcon>();
  page.m_CostText = &Label(table, "3_CostText", {}, 100, 30, 6);
  page.m_InfoText = &Label(root, "Info", {0, -380, 0}, 600, 36, 5);
  engine::TemplateNode invite = Child(root, "InvitePopup", {0, 0, 0});
  page.m_InvitePopup = &invite.object();
  Widget<UISprite>(invite, 260, 200, 20);
  engine::TemplateNode inviteBtn = ClickButton(invite, "Btn_Invite", {0, 40, 0}, 220, 60, 21, page, "OnInvitePopupInviteClicked");
  page.m_InvitePopupInviteText = &Label(inviteBtn, "Text", {}, 200, 30, 22);
  engine::TemplateNode supportBtn = ClickButton(invite, "Btn_Support", {0, -40, 0}, 220, 60, 21, page, "OnInvitePopupSupportClicked");
  page.m_InvitePopupSupportText = &Label(supportBtn, "Text", {}, 200, 30, 22);
  ClickButton(invite, "Btn_Close", {115, 85, 0}, 40, 40, 22, page, "OnInvitePopupCloseClicked");
  engine::TemplateNode guildInfo = Child(root, "GuildBossInfo", {-450, 250, 0});
  page.m_AddedInfoGuildBoss.m_Root = &guildInfo.object();
  engine::TemplateNode rune = Child(guildInfo, "Icon", {-120, 0, 0});
  Widget<UISprite>(rune, 40, 40, 5);
  page.m_AddedInfoGuildBoss.m_Icon = &rune.Add<UIIcon>();
  page.m_AddedInfoGuildBoss.m_IconText = &Label(guildInfo, "Text", {20, 12, 0}, 220, 30, 5);
  page.m_AddedInfoGuildBoss.m_SubText = &Label(guildInfo, "SubText", {20, -20, 0}, 220, 28, 5);
  engine::TemplateNode instanceInfo = Child(root, "InstanceBossInfo", {-450, 250, 0});
  page.m_AddedInfoInstanceBoss.m_Root = &instanceInfo.object();
  engine::TemplateNode reqIcon = Child(instanceInfo, "ReqIcon", {-120, 30, 0});
  Widget<UISprite>(reqIcon, 40, 40, 5);
  page.m_AddedInfoInstanceBoss.m_ReqIcon = &reqIcon.Add<UIIcon>();
  page.m_AddedInfoInstanceBoss.m_ReqIconText = &Label(instanceInfo, "ReqText", {20, 30, 0}, 220, 30, 5);
  engine::TemplateNode itemIcon = Child(instanceInfo, "ItemIcon", {-120, -20, 0});
  Widget<UISprite>(itemIcon, 40, 40, 5);
  page.m_AddedInfoInstanceBoss.m_GameItemIcon = &itemIcon.Add<UIIcon>();
  page.m_AddedInfoInstanceBoss.m_GameItemName = &Label(instanceInfo, "ItemName", {20, -10, 0}, 220, 28, 5);
  page.m_AddedInfoInstanceBoss.m_RemainCount = &Label(instanceInfo, "SubText", {20, -40, 0}, 220, 28, 5);
}

}  // namespace

void RegisterPAGE_RaidRoomTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/PAGE/") + PAGE_RaidRoom::kPageName, BuildRaidRoom);
}
