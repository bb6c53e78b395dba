/*
 * Shows a pulsing mark while a raid invite is pending and carries one invite from the tap to the
 * raid room. The tap puts an invite into mRequestData and asks the player; a yes fetches the
 * raid's info, sends the acceptance, connects and loads the room page, while a no is sent back as
 * a refusal. The steps in between read mRequestData, and their callbacks hold a reference to the
 * alarm that they test before use. Input is locked before an awaited request and unlocked in its
 * callback or when the send fails. The functions at the end find or build the alarm inside a menu
 * slot.
 */
#include "screens/raid/UIRaidRequestAlarm.h"

#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/RaidInfoManager.h"
#include "engine/assets/TemplateBuilder.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/raid/RaidLobbyRules.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"

namespace {

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

bool HasOption(eRAID_ROOM_OPTION_FLAG flags, eRAID_ROOM_OPTION_FLAG flag) {
  return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

void RefreshAlarms() {
  PlayerUiPort::Get().IconAlarmAllUpdate();
}

}  // namespace

void UIRaidRequestAlarm::Init() {
  UI_IconAlarm::Init();
  // The menu bar starts the mark at every page that shows it: the sound is loaded once.
  if (!mSoundLoaded) SoundPort::Get().Load(kSound);
  mSoundLoaded = true;
}

void UIRaidRequestAlarm::UnInit() {
  UI_IconAlarm::UnInit();
  // The flag keeps loads and unloads paired: an UnInit without an Init, or a second one, unloads
  // nothing, and the next Init loads again.
  if (mSoundLoaded) SoundPort::Get().Unload(kSound);
  mSoundLoaded = false;
}

void UIRaidRequestAlarm::StateUpdate() {
  SetShowIcon(PlayerRaidData::Instance().HasInviteAlarm());
}

// Hiding sets the alpha to zero instead of deactivating the object. The sound plays once per
// appearance: show, show, hide, show plays it twice, because only hiding resets mIsSoundPlayed.
void UIRaidRequestAlarm::SetShowIcon(bool show) {
  if (!show) {
    m_Animation->StopAll();
    m_Parent->set_alpha(0.0f);
    mIsSoundPlayed = false;
    return;
  }
  m_Parent->set_alpha(1.0f);
  m_Animation->Play(kAnimName);
  if (!mIsSoundPlayed) {
    SoundPort::Get().PlayOneShot(kSound);
    mIsSoundPlayed = true;
  }
}

void UIRaidRequestAlarm::OnInviteRequestClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  mRequestData = PlayerRaidData::Instance().POPInviteRequest();
  // The invite may be gone by the time of the tap; then no popup opens and the marks are refreshed
  // to match.
  if (!mRequestData) {
    RefreshAlarms();
    return;
  }
  engine::Ref<UIRaidRequestAlarm> self(this);
  POPUP_Message::OpenPopup(
      Text("PAGE_RaidRoom_InviteNotify", mRequestData->requester_nickname,
           PlayerRaidData::GetBossName(mRequestData->raid_idn)),
      {PopupMessageButton(0, "POPUP_Reject", true), PopupMessageButton(1, "POPUP_Accept", true)},
      [self](int button, const ValueArray&) {
        if (self) self->OnAnswer(button);
      });
}

void UIRaidRequestAlarm::OnAnswer(int button) {
  if (!mRequestData) return;
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(mRequestData->raid_idn);
  // Only button 1 accepts. Any other close code, or a raid missing from the raid table, counts as
  // a refusal.
  if (button != 1 || raid == nullptr) {
    Decline();
    return;
  }
  // The pending list is emptied once the player accepts; mRequestData is kept, since Enter and
  // Decline still read it.
  PlayerRaidData::Instance().ClearRequestList();
  engine::Ref<UIRaidRequestAlarm> self(this);
  switch (raid->ContentType) {
    case eRAID_CONTENT_TYPE::PrisonBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss2:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss3: {
      C2G_RaidInfoGet request;
      request.content_type = raid->ContentType;
      request.forced = PlayerRaidData::Instance().FindBaseConfig(raid->ContentType) == nullptr;
      PlayerUiPort::Get().LockInput();
      // The answer's content is not looked at here: its arrival is the signal to go on, so Enter
      // starts only after the raid info was answered.
      if (!PlayerNetwork::SendAwaited<C2G_RaidInfoGet, G2C_RaidInfoGetAck>(
              request, [self](const G2C_RaidInfoGetAck&) {
                PlayerUiPort::Get().UnlockInput();
                if (self) self->Enter();
              })) {
        // A failed send is treated as one that brings no answer, so the lock is released here;
        // otherwise input would stay blocked.
        PlayerUiPort::Get().UnlockInput();
      }
      return;
    }
    case eRAID_CONTENT_TYPE::GuildBoss:
      PlayerUiPort::Get().LockInput();
      if (!PlayerNetwork::SendAwaited<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
              C2G_GuildBossRaidInfoGet{}, [self](const G2C_GuildBossRaidInfoGetAck& ack) {
                PlayerUiPort::Get().UnlockInput();
                if (!self) return;
                // Unlike the other raids, a guild boss can be refused at this step. The error is
                // shown and the invite declined, so the requester still gets an answer.
                if (ack.result == eGuildResult::Success) {
                  self->Enter();
                  return;
                }
                PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
                self->Decline();
              })) {
        PlayerUiPort::Get().UnlockInput();
      }
      return;
    default:
      Decline();
      return;
  }
}

// Sends the refusal without waiting for an answer and then drops the invite by its room key. The
// fields are those of the acceptance in Enter, so both must identify the invite alike.
void UIRaidRequestAlarm::Decline() {
  if (!mRequestData) return;
  C2G_RaidRoomInviteResponse response;
  response.raid_idn = mRequestData->raid_idn;
  response.raid_key = mRequestData->raid_key;
  response.requester_idx = mRequestData->requester_idx;
  response.is_accepted = false;
  response.position = mRequestData->position;
  response.content_server_id = mRequestData->content_server_id;
  PlayerNetwork::Send(response);
  PlayerRaidData::Instance().InviteCanceled(mRequestData->raid_key);
}

void UIRaidRequestAlarm::Enter() {
  engine::Ref<UIRaidRequestAlarm> self(this);
  POPUP_Progress::OpenPopup(
      0.2f,
      [self](PopupBase& popup) {
        if (!self || !self->mRequestData) return;
        // Kept so the later answers can move or close the popup. OnClosed clears it, so an empty
        // reference there means the popup has already closed.
        self->mConnectionPopup = static_cast<POPUP_Progress*>(&popup);
        const G2C_RaidRoomInviteRequest request = *self->mRequestData;
        const std::string text = Text("PAGE_RaidLobby_EnterProgress", request.requester_nickname);
        // The bar's first half covers the wait for the room's answer; the second half, from 0.5 to
        // 1, is started once a connection is granted.
        self->mConnectionPopup->ShowProgress(text, 0.0f, 0.5f, 2.0f);
        C2G_RaidRoomInviteResponse response;
        response.raid_idn = request.raid_idn;
        response.raid_key = request.raid_key;
        response.requester_idx = request.requester_idx;
        response.is_accepted = true;
        response.position = request.position;
        response.content_server_id = request.content_server_id;
        PlayerUiPort::Get().LockInput();
        if (!PlayerNetwork::SendAwaited<C2G_RaidRoomInviteResponse, G2C_RaidRoomEnterAck>(
                response, [self, text](const G2C_RaidRoomEnterAck& ack) {
                  PlayerUiPort::Get().UnlockInput();
                  if (!self) return;
                  if (!ack.raid_room_connection) {
                    // Closing with -1 keeps OnClosed silent, because the failure toast is shown
                    // right here.
                    if (self->mConnectionPopup) self->mConnectionPopup->CloseAdvance(-1, 0.0f);
                    PlayerUiPort::Get().ShowToast(Text("PAGE_RaidRoom_ResponseFailedAlarm"));
                    RefreshAlarms();
                    return;
                  }
                  if (self->mConnectionPopup)
                    self->mConnectionPopup->ShowProgress(text, 0.5f, 1.0f, 2.0f);
                  // The required level is handed on only under the card-level rule: a room of
                  // level 30 passes 30 with ReqCardLevel and 0 without it.
                  const int32_t level =
                      HasOption(ack.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel)
                          ? ack.req_level
                          : 0;
                  PlayerRaidData::Instance().DoRoomConnect(
                      *ack.raid_room_connection, level, [self](bool success, int32_t code) {
                        if (!self) return;
                        // With the popup gone its close callback cannot report the result any
                        // more, so OnClosed is called directly with the same codes.
                        if (!self->mConnectionPopup) {
                          self->OnClosed(success ? 0 : code);
                        } else if (success) {
                          self->mConnectionPopup->CloseAdvance(0, 1.0f);
                        } else {
                          self->mConnectionPopup->CloseAdvance(code, 0.0f);
                        }
                      });
                })) {
          PlayerUiPort::Get().UnlockInput();
          self->mConnectionPopup->CloseAdvance(-1, 0.0f);
        }
      },
      [self](int button, const ValueArray&) {
        if (self) self->OnClosed(button);
      });
}

// The close code decides the outcome: 0 means connected and loads the room page, -1 ends quietly,
// and any other value is a connection failure code that is turned into a toast.
void UIRaidRequestAlarm::OnClosed(int button) {
  mConnectionPopup = nullptr;
  if (button == -1) return;
  if (button == 0) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_RaidRoom");
    return;
  }
  PlayerUiPort::Get().ShowToast(raid_lobby::RoomEnterFailedText(button));
  RefreshAlarms();
}

// Starts at alpha 0, so the mark stays invisible until SetShowIcon(true). The click is bound by
// method name, so renaming OnInviteRequestClicked means changing the string as well.
UIRaidRequestAlarm& BuildRaidRequestAlarm(const engine::TemplateNode& parent) {
  using namespace template_parts;
  engine::TemplateNode node = Child(parent, "RaidRequestAlarm");
  UIWidget& root = Widget<UIWidget>(node, 80, 80, 20);
  root.set_alpha(0.0f);
  UIRaidRequestAlarm& alarm = node.Add<UIRaidRequestAlarm>();
  alarm.m_Parent = &root;
  engine::TemplateNode icon =
      ClickButton(node, "Btn_Invite", {}, 80, 80, 21, alarm, "OnInviteRequestClicked");
  FlitterMiniContainer& pulse = icon.Add<FlitterMiniContainer>();
  FlitterMiniData grow = ScaleFromTo(1.0f, 1.15f, 0.6f);
  grow.looptype = FlitterMini::LoopType::pingPong;
  // The sequence must carry kAnimName, as SetShowIcon plays it by that name. The pingPong loop
  // runs the growth to 1.15 back again, which gives the pulse.
  pulse.m_TweenAnimDataList = {Sequence(UIRaidRequestAlarm::kAnimName, {grow})};
  alarm.m_Animation = &pulse;
  return alarm;
}

namespace {

// Looks at direct children only, which is where BuildRaidRequestAlarm puts the alarm; nested
// deeper it would not be found and a second one would be built.
UIRaidRequestAlarm* AlarmIn(engine::GameObject& slot) {
  engine::Transform& root = slot.transform();
  for (int i = 0; i < root.childCount(); ++i) {
    if (auto* alarm = root.GetChild(i)->gameObject().GetComponent<UIRaidRequestAlarm>())
      return alarm;
  }
  return nullptr;
}

}  // namespace

// May be called repeatedly for one slot: the first call builds the alarm, later ones find and
// start the same one.
void RaidRequestAlarmInit(engine::GameObject& slot) {
  UIRaidRequestAlarm* alarm = AlarmIn(slot);
  if (alarm == nullptr) alarm = &BuildRaidRequestAlarm(engine::TemplateNode(slot));
  alarm->Init();
}

void RaidRequestAlarmUnInit(engine::GameObject& slot) {
  // A slot that never had an alarm is left alone; none is built just to be shut down.
  if (UIRaidRequestAlarm* alarm = AlarmIn(slot)) alarm->UnInit();
}
