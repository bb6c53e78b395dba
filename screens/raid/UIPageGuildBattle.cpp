/*
 * Runs the guild page's battle tab: a list of the guild's battles, the details of the selected
 * one, and the button that fetches its raid data and then loads the raid lobby. Show sends
 * RequestBattleList, and a successful answer leads to Refresh, which fills the rows from the list
 * in PlayerGuildData. A tapped row reports to the tab, which keeps the selected type in itself and
 * in PlayerGuildData, so the next visit starts on it. Every request locks the input, and its
 * answer or a failed send has to unlock it.
 */
#include "screens/raid/UIPageGuildBattle.h"

#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/TweenTemplateParts.h"

namespace {

void Sound(std::string_view name) {
  SoundPort::Get().PlayOneShot(name);
}

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

std::string TypeName(eGuildBattleType type) {
  return std::string(KVL::EnumText::ToString(type));
}

// The first entry of the type counts, and null means the guild has no such battle. The pointer
// leads into PlayerGuildData's list, so use it at once and do not keep it across a list update.
const CS_GuildBattleData* FindBattle(eGuildBattleType type) {
  for (const CS_GuildBattleData& battle : PlayerGuildData::Instance().BattleInfoList()) {
    if (battle.battle_type == type) return &battle;
  }
  return nullptr;
}

void SetAlpha(UIWidget* widget, float alpha) {
  if (widget != nullptr) widget->set_alpha(alpha);
}

}  // namespace

// ---- guild boss 2's daily window --------------------------------------------------------------

eRAID_CONTENT_TYPE UIPageGuildBattle::ContentTypeOf(eGuildBattleType type) {
  // None means the type has no raid lobby; OnEnterClicked relies on it to stop before it locks the
  // input. A new battle type needs a case here before it can be entered.
  switch (type) {
    case eGuildBattleType::GuildBossRaid:
      return eRAID_CONTENT_TYPE::GuildBoss;
    case eGuildBattleType::GuildCrackBossRaid:
      return eRAID_CONTENT_TYPE::GuildCrackBoss;
    case eGuildBattleType::GuildBossRaid2:
      return eRAID_CONTENT_TYPE::GuildBoss2;
    default:
      return eRAID_CONTENT_TYPE::None;
  }
}

KVL::DateTime UIPageGuildBattle::GetOpenTime(const CS_GuildBattle_GuildBoss2Data& data,
                                             KVL::DateTime day) {
  // Only the time of day counts in the stored value; its date is ignored. An open_time of 20:00
  // with a day value of 13:30 gives 20:00 on that same day.
  return day.Date() + data.open_time.TimeOfDay();
}

KVL::DateTime UIPageGuildBattle::GetCloseTime(const CS_GuildBattle_GuildBoss2Data& data,
                                              KVL::DateTime day) {
  // The closing is placed on the same day as the opening, so the window lies within one calendar
  // day.
  return day.Date() + data.close_time.TimeOfDay();
}

bool UIPageGuildBattle::IsGuildBoss2Open(const CS_GuildBattle_GuildBoss2Data& data,
                                         KVL::DateTime now) {
  // The opening moment itself is still closed and the closing moment is still open: for 20:00 to
  // 22:00, exactly 20:00 gives false and exactly 22:00 gives true. Update's strict comparison fits
  // this, as it refreshes only once the boundary has passed and the state has really changed.
  return GetOpenTime(data, now) < now && now <= GetCloseTime(data, now);
}

KVL::DateTime UIPageGuildBattle::NextRefreshTime(const CS_GuildBattle_GuildBoss2Data& data,
                                                 KVL::DateTime now) {
  // While the window is open, the next change is its closing.
  if (IsGuildBoss2Open(data, now)) return GetCloseTime(data, now);
  return GetOpenTime(data, now.AddDays(1));
}

// ---- the row ------------------------------------------------------------------------------------

void UIPageGuildBattleListContent::Init(UIPageGuildBattle& tab) {
  // The row needs the tab to report its taps. The texts are blanked and the animation stopped so
  // that nothing shows before Setup fills the row.
  mGuildBattle = &tab;
  m_Title->set_text("");
  m_Description->set_text("");
  m_WatchingDescription->set_text("");
  m_WatchingAnimation->StopAll();
}

void UIPageGuildBattleListContent::UnInit() {
  // With the loader unset, the next Setup loads its picture even if the tag is the same. Clearing
  // the tab and both flags makes a late tap or Update do nothing.
  m_BGLoader->UnSet();
  mGuildBattle = nullptr;
  mCheckBeginTime = false;
  mCheckEndTime = false;
}

void UIPageGuildBattleListContent::Setup(const CS_GuildBattleData& battle) {
  // The row keeps its own copy, so its once-a-second Update can work without looking into the
  // guild's list again.
  mBattleData = battle;
  mBattleType = battle.battle_type;
  const URLData::ImageURL url =
      URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, battle.banner_image);
  // Rows are reused as the list changes: only a different picture reloads.
  if (!m_BGLoader->IsSetup() || m_BGLoader->ImageTag() != url.tag) {
    m_BGLoader->UnSet();
    m_BGLoader->Setup(url.tag, url.url, url.path);
  }
  // The type's enum text completes the key, so each battle type needs a title string of its own.
  m_Title->set_text(Text(KVL::Format("PAGE_Guild_BattleTitle_{0}", TypeName(mBattleType))));
  UpdateBattleInfo();
}

void UIPageGuildBattleListContent::UpdateBattleInfo() {
  // Rows are reused, so a row that last showed a crack boss must drop its timers here. Only the
  // crack boss case below sets one again, and at most one of the two.
  mCheckBeginTime = false;
  mCheckEndTime = false;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  switch (mBattleType) {
    case eGuildBattleType::GuildBossRaid2: {
      const auto& data = mBattleData.guild_boss2_data;
      // Outside the daily window the row shows 0, whatever count the server sent: an open_count of
      // 3 reads as 3 during the window and as 0 after it.
      const int32_t count =
          data && UIPageGuildBattle::IsGuildBoss2Open(*data, now) ? mBattleData.open_count : 0;
      m_Description->set_text(Text("PAGE_Guild_BattleDesc_GuildBossRaid2", count));
      m_WatchingDescription->gameObject().SetActive(false);
      m_WatchingAnimation->StopAll();
      break;
    }
    case eGuildBattleType::GuildCrackBossRaid: {
      const auto& crack = mBattleData.crack_boss_data;
      // Without crack boss data both times are the minimum, so neither lies ahead and the row
      // shows the closed text with no timer running.
      const KVL::DateTime begin = crack ? crack->begin_time : KVL::DateTime::MinValue();
      const KVL::DateTime end = crack ? crack->end_time : KVL::DateTime::MinValue();
      if (mBattleData.open_count > 0 && end > now) {
        m_Description->set_text(Text("PAGE_Guild_BattleDesc_GuildCrackBossRaid_Open",
                                     TolvTime::Parser(end - now, false)));
        m_WatchingDescription->gameObject().SetActive(false);
        m_WatchingAnimation->StopAll();
        // From here on Update rewrites the remaining time once a second, until the end is reached.
        mCheckEndTime = true;
        mBattleEndTime = end;
      } else {
        // Only a begin time still ahead is waited for. After a battle that is over, both flags
        // stay false and Update returns at once.
        if (begin > now) {
          mCheckBeginTime = true;
          mBattleBeginTime = begin;
        }
        // The two labels sit at the same place in the row, so the description is emptied while the
        // blinking closed text shows, and the closed text is switched off in the other cases.
        m_Description->set_text("");
        m_WatchingDescription->gameObject().SetActive(true);
        m_WatchingDescription->set_text(Text("PAGE_Guild_BattleDesc_GuildCrackBossRaid_Closed"));
        m_WatchingAnimation->Play(kWatchingAnim);
      }
      break;
    }
    case eGuildBattleType::GuildBossRaid:
      m_Description->set_text(Text("PAGE_Guild_BattleDesc_GuildBossRaid", mBattleData.open_count));
      m_WatchingDescription->gameObject().SetActive(false);
      m_WatchingAnimation->StopAll();
      break;
    default:
      break;
  }
}

void UIPageGuildBattleListContent::SetSelect(bool selected) {
  m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPageGuildBattleListContent::OnSelectClicked() {
  Sound("UI_Button_A");
  if (mGuildBattle) mGuildBattle->OnSelectRow(*this);
}

void UIPageGuildBattleListContent::Update() {
  // Only crack boss rows have something to wait for; the others leave here every frame.
  if (!mCheckBeginTime && !mCheckEndTime) return;
  // Unscaled time keeps the countdown going at real speed whatever the game's time scale is.
  tmp_one_sec += engine::Time::unscaledDeltaTime();
  if (tmp_one_sec < 1.0f) return;
  tmp_one_sec = 0.0f;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // A reached begin or end time makes the row work out its state again from its stored data,
  // without asking the server. The end test matches the one in UpdateBattleInfo: at exactly the
  // end time, end > now is false there, so the row turns to closed in the same step.
  if (mCheckBeginTime && mBattleBeginTime <= now) {
    mCheckBeginTime = false;
    UpdateBattleInfo();
  } else if (mCheckEndTime && mBattleEndTime <= now) {
    mCheckEndTime = false;
    UpdateBattleInfo();
  } else if (mCheckEndTime) {
    m_Description->set_text(Text("PAGE_Guild_BattleDesc_GuildCrackBossRaid_Open",
                                 TolvTime::Parser(mBattleEndTime - now, false)));
  }
}

// ---- the tab ------------------------------------------------------------------------------------

void UIPageGuildBattle::Init(UIPageGuildBattleHost* guildPage) {
  mPAGE_Guild = guildPage;
  // The list's callbacks hold a reference that can be tested instead of a bare pointer, as they
  // may be called after the tab is gone.
  engine::Ref<UIPageGuildBattle> self(this);
  m_ScrollView->Init<UIPageGuildBattleListContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildBattleListContent>())
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildBattleListContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const auto& list = PlayerGuildData::Instance().BattleInfoList();
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // The index is checked against the current list, since the rows can be filled at another
          // moment than the one at which their number was set.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(list.size())) continue;
          auto* content = row->ItemComponent<UIPageGuildBattleListContent>();
          if (content == nullptr) continue;
          content->gameObject().set_name("Battle_" + std::to_string(index));
          content->Setup(list[static_cast<size_t>(index)]);
          // With nothing selected yet, the first battle is chosen while its row is filled. Every
          // other row, and every later fill, compares its type with the selection, so the frame
          // stays with the battle even when its row is reused.
          if (self->mSelectedBattleType == eGuildBattleType::None && index == 0) {
            self->SelectType(content->BattleType());
            content->SetSelect(true);
            self->UpdateDetailText(self->mSelectedBattleType);
          } else {
            content->SetSelect(content->BattleType() == self->mSelectedBattleType);
          }
        }
      });
  m_NotGuildBattleMessage->set_alpha(0.0f);
  // Starts on the type chosen on the last visit. If that is None, the row callback above picks the
  // first battle.
  mSelectedBattleType = PlayerGuildData::Instance().LAST_SELECTED_GUILD_BATTLE_TYPE;
}

void UIPageGuildBattle::UnInit() {
  m_ScrollView->ItemDestroy();
  mPAGE_Guild = nullptr;
}

void UIPageGuildBattle::Begin() {
  UITabButtonBodyBase::Begin();
  // Shows what PlayerGuildData already holds; the answer to Show's request refreshes it again.
  Refresh();
}

void UIPageGuildBattle::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
  if (mPAGE_Guild != nullptr) {
    SetAlpha(mPAGE_Guild->GuildInfoWidget(), 1.0f);
    mPAGE_Guild->SetLastTabType(eGuildUITab::Battle);
  }
  // The crack boss box stays hidden until UpdateDetailText finds that battle selected.
  m_ForCrackBossRoot->SetActive(false);
  RequestBattleList();
}

void UIPageGuildBattle::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
}

void UIPageGuildBattle::RequestBattleList() {
  // Keeps Update from sending a second request while this one is out. Only a successful answer
  // with guild boss 2 data starts the timer again, because no other battle has a refresh time.
  mTimePause = true;
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIPageGuildBattle> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildBattleListGet, G2C_GuildBattleListGetAck>(
      C2G_GuildBattleListGet{}, [self](const G2C_GuildBattleListGetAck& ack) {
        // The input lock does not belong to the tab, so it is released before the check of self; a
        // tab closed in the meantime would otherwise leave the whole game locked.
        PlayerUiPort::Get().UnlockInput();
        if (!self) return;
        if (ack.result != eGuildResult::Success) {
          PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
          if (self->mPAGE_Guild != nullptr) self->mPAGE_Guild->GetForceGuildInfo();
          return;
        }
        if (const CS_GuildBattleData* boss2 = FindBattle(eGuildBattleType::GuildBossRaid2);
            boss2 != nullptr && boss2->guild_boss2_data) {
          self->mTimePause = false;
          self->mNextRefreshTime = NextRefreshTime(*boss2->guild_boss2_data, TolvTime::REAL_TIME());
        }
        self->Refresh();
      });
  // When nothing was sent, no answer will come to unlock the input, so it is done here.
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

void UIPageGuildBattle::Update() {
  if (mTimePause) return;
  tmp_one_sec += engine::Time::unscaledDeltaTime();
  if (tmp_one_sec < 1.0f) return;
  tmp_one_sec = 0.0f;
  // With a window closing at 22:00, the first check after 22:00 asks for the list again, and its
  // answer sets the time to the next day's opening.
  if (mNextRefreshTime < TolvTime::REAL_TIME()) RequestBattleList();
}

void UIPageGuildBattle::Refresh() {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const int32_t max = guild.GuildData() ? guild.GuildData()->user_max_count : 0;
  m_GuildMemberCount->set_text(
      Text("PAGE_Guild_GuildMemberCount", static_cast<int>(guild.GuildMemberList().size()), max));
  const int count = static_cast<int>(guild.BattleInfoList().size());
  // Filling the rows may select the first battle, so the details are updated after it, at the end.
  // Should the rows be filled later, the row callback updates the details itself.
  m_ScrollView->Refresh(count);
  if (count == 0) {
    m_NotGuildBattleMessage->set_alpha(1.0f);
    // With no battle in the list there is nothing to enter, so the button is disabled together
    // with showing the message.
    m_BattleEnterButtonDisable->SetDisable(true);
  } else {
    m_NotGuildBattleMessage->set_alpha(0.0f);
    m_BattleEnterButtonDisable->SetDisable(false);
  }
  UpdateDetailText(mSelectedBattleType);
}

void UIPageGuildBattle::SelectType(eGuildBattleType type) {
  // Both copies must change together, so set the selection only through here. The frames and the
  // detail text are not touched; the callers update them.
  mSelectedBattleType = type;
  PlayerGuildData::Instance().LAST_SELECTED_GUILD_BATTLE_TYPE = type;
}

void UIPageGuildBattle::OnSelectRow(UIPageGuildBattleListContent& row) {
  const eGuildBattleType type = row.BattleType();
  // Tapping the row that is already selected changes nothing.
  if (type == eGuildBattleType::None || type == mSelectedBattleType) return;
  SelectType(type);
  // Clears the frame on every row the panel holds before setting the tapped one, so that only one
  // is framed. Rows filled later get theirs from the selected type.
  for (DP2ListItemBase* item : m_ScrollView->GetList()) {
    if (auto* content = item->ItemComponent<UIPageGuildBattleListContent>())
      content->SetSelect(false);
  }
  row.SetSelect(true);
  UpdateDetailText(type);
}

void UIPageGuildBattle::UpdateDetailText(eGuildBattleType type) {
  // Both texts are emptied first, so a type that is no longer in the list leaves no old details
  // behind, and a type without a value text shows none.
  m_BattleDetailText->set_text("");
  m_BattleValueText->set_text("");
  const CS_GuildBattleData* battle = FindBattle(type);
  if (battle == nullptr) return;
  switch (type) {
    case eGuildBattleType::GuildBossRaid2: {
      const CS_GuildBattle_GuildBoss2Data data =
          battle->guild_boss2_data.value_or(CS_GuildBattle_GuildBoss2Data{});
      m_BattleDetailText->set_text(
          Text("PAGE_Guild_GuildBoss2_Description", data.open_time, data.close_time));
      m_ForCrackBossRoot->SetActive(false);
      break;
    }
    case eGuildBattleType::GuildCrackBossRaid:
      m_BattleDetailText->set_text(
          battle->crack_boss_data ? battle->crack_boss_data->description_text : std::string());
      // A ranking chosen before is kept; only an unset one gets the default.
      if (mSelectedRankType == eGameRankingType::None)
        mSelectedRankType = eGameRankingType::GuildCrackBossGuild;
      m_ForCrackBossRoot->SetActive(true);
      break;
    case eGuildBattleType::GuildBossRaid: {
      const int32_t runes = battle->boss_data ? battle->boss_data->raid_rune_count : 0;
      m_BattleValueText->set_text(
          Text(KVL::Format("PAGE_Guild_BattleValue_{0}", TypeName(type)), runes));
      m_BattleDetailText->set_text(
          Text(KVL::Format("PAGE_Guild_BattleDetail_{0}", TypeName(type))));
      m_ForCrackBossRoot->SetActive(false);
      break;
    }
    default:
      break;
  }
}

void UIPageGuildBattle::OnEnterClicked() {
  Sound("UI_Button_A");
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // More than five full seconds must have passed: after a request at 12:00:00, a tap at 12:00:05
  // exactly is still refused. The error is shown without asking the server.
  if (!(mLastRequestTime.AddSeconds(5) < now)) {
    PlayerGuildData::Instance().ShowError(eGuildResult::RequestTooFast, eGuildUserType::None);
    return;
  }
  const eRAID_CONTENT_TYPE content = ContentTypeOf(mSelectedBattleType);
  // A type that asks for nothing must not lock the input: nothing would unlock it.
  if (content == eRAID_CONTENT_TYPE::None) return;
  // Set after the type check, so a tap that asks for nothing does not start the five seconds. It
  // is set before sending, so a failed send does.
  mLastRequestTime = now;
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIPageGuildBattle> self(this);
  bool sent = false;
  switch (mSelectedBattleType) {
    case eGuildBattleType::GuildBossRaid2: {
      // Holds back the timed list request while the raid data is being fetched. The next
      // successful list answer with guild boss 2 data lets it run again.
      mTimePause = true;
      C2G_GuildBossRaid2InfoGet request;
      // The raid config is asked for only when the client does not hold one yet.
      request.force_get_raid_config =
          PlayerRaidData::Instance().FindBaseConfig(eRAID_CONTENT_TYPE::GuildBoss2) == nullptr;
      sent = PlayerNetwork::SendAwaited<C2G_GuildBossRaid2InfoGet, G2C_GuildBossRaid2InfoGetAck>(
          request, [self, content](const G2C_GuildBossRaid2InfoGetAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (self) self->OnRaidInfoAnswer(ack.result, eGuildUserType::None, content);
          });
      break;
    }
    case eGuildBattleType::GuildCrackBossRaid:
      sent = PlayerNetwork::SendAwaited<C2G_GuildCrackBossRaidInfoGet,
                                        G2C_GuildCrackBossRaidInfoGetAck>(
          C2G_GuildCrackBossRaidInfoGet{},
          [self, content](const G2C_GuildCrackBossRaidInfoGetAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (self) self->OnRaidInfoAnswer(ack.result, ack.last_user_type, content);
          });
      break;
    // Only GuildBossRaid gets here, since ContentTypeOf has turned the remaining types away. A
    // type added there needs a case of its own here, or it would send the guild boss request.
    default:
      sent = PlayerNetwork::SendAwaited<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
          C2G_GuildBossRaidInfoGet{}, [self, content](const G2C_GuildBossRaidInfoGetAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (self) self->OnRaidInfoAnswer(ack.result, ack.last_user_type, content);
          });
      break;
  }
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

void UIPageGuildBattle::OnRaidInfoAnswer(eGuildResult result, eGuildUserType last_user_type,
                                         eRAID_CONTENT_TYPE content) {
  // A player who is no longer a member is sent to the guild's main page. On other errors the host
  // fetches the guild's data again.
  if (result == eGuildResult::IsNotMember) {
    PlayerGuildData::Instance().ShowError(result, last_user_type);
    if (mPAGE_Guild != nullptr) mPAGE_Guild->GotoMainPage();
    return;
  }
  if (result != eGuildResult::Success) {
    PlayerGuildData::Instance().ShowError(result, last_user_type);
    if (mPAGE_Guild != nullptr) mPAGE_Guild->GetForceGuildInfo();
    return;
  }
  // The return tab is set before the lobby loads, so the guild page knows where to come back to.
  // The content type was captured at the tap, so the lobby fits the request even if the selection
  // has changed since.
  if (mPAGE_Guild != nullptr) mPAGE_Guild->SetReturnTab(eGuildUITab::Battle);
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_RaidLobby", {content, false});
}

void UIPageGuildBattle::OnCrackBossHelpClicked() {
  Sound("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  // Leaves before a record is taken, as nobody would open it.
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  UIWidget* anchor = m_ForCrackBossRoot ? m_ForCrackBossRoot->GetComponent<UIWidget>() : nullptr;
  record->Setup(anchor, {Text("PAGE_Guild_HelpTooltip_CrackBoss")});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  // The record is handed over to the manager, so it has to be set up completely before this call
  // and cannot be used after it.
  tooltips->Open(std::move(record));
}

// ---- the template -------------------------------------------------------------------------------

UIPageGuildBattle& BuildGuildBattleTab(const engine::TemplateNode& parent) {
  using namespace template_parts;
  // The tab starts invisible through its alpha, and Show and Hide switch the same widget through
  // m_Root.
  engine::TemplateNode root = Child(parent, "GuildBattle");
  UIWidget& rootWidget = Widget<UIWidget>(root, 1200, 760, 1);
  rootWidget.set_alpha(0.0f);
  UIPageGuildBattle& tab = root.Add<UIPageGuildBattle>();
  tab.m_Root = &rootWidget;
  tab.m_GuildMemberCount = &Widget<UILabel>(Child(root, "MemberCount", {-420, 340, 0}), 300, 36, 5);

  engine::TemplateNode list = Child(root, "List", {-250, -20, 0});
  UIDraggablePanel2& scroll =
      ClippedList(list, 3, 680, 600, UIScrollView::Movement::Vertical, 680, 180, 1);
  engine::TemplateNode row = Child(list, "Row");
  // The panel makes its rows from this one object, so whatever is wired to it below is what each
  // row starts with.
  scroll.TemplatePrefab = &row.object();
  UIPageGuildBattleListContent& content = row.Add<UIPageGuildBattleListContent>();
  // The row's box takes the taps that choose it and the touches that drag the list.
  Collider(Widget<UISprite>(row, 670, 170, 3));
  // The handler is found by its name as text, so renaming the method means changing it here too.
  // The same holds for the two ClickButton calls below.
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnSelectClicked"));
  engine::TemplateNode banner = Child(row, "Banner");
  Widget<UITexture>(banner, 670, 170, 2);
  content.m_BGLoader = &banner.Add<WQYarrow_ImageLoader>();
  content.m_Title = &Widget<UILabel>(Child(row, "Title", {0, 50, 0}), 600, 40, 5);
  content.m_Description = &Widget<UILabel>(Child(row, "Description", {0, -30, 0}), 600, 34, 5);
  engine::TemplateNode watching = Child(row, "Watching", {0, -30, 0});
  content.m_WatchingDescription = &Widget<UILabel>(watching, 600, 34, 6);
  FlitterMiniContainer& pulse = watching.Add<FlitterMiniContainer>();
  FlitterMiniData blink = FadeFromTo(1.0f, 0.3f, 0.8f);
  blink.looptype = FlitterMini::LoopType::pingPong;
  // UpdateBattleInfo plays the blink by this name, so both must use kWatchingAnim.
  pulse.m_TweenAnimDataList = {Sequence(UIPageGuildBattleListContent::kWatchingAnim, {blink})};
  content.m_WatchingAnimation = &pulse;
  UISprite& frame = Widget<UISprite>(Child(row, "Selected"), 676, 176, 4);
  frame.set_alpha(0.0f);
  content.m_SelectedFrame = &frame;
  tab.m_ScrollView = &scroll;

  tab.m_NotGuildBattleMessage = &Widget<UILabel>(Child(root, "NoBattle", {-250, 0, 0}), 600, 40, 6);
  tab.m_BattleDetailText = &Widget<UILabel>(Child(root, "Detail", {350, 120, 0}), 440, 300, 5);
  tab.m_BattleValueText = &Widget<UILabel>(Child(root, "Value", {350, -80, 0}), 440, 40, 5);
  engine::TemplateNode enter =
      ClickButton(root, "Btn_Enter", {350, -300, 0}, 260, 80, 5, tab, "OnEnterClicked");
  // Refresh switches the button through this component, depending on whether the list has battles.
  tab.m_BattleEnterButtonDisable = &enter.Add<UIDisable>();
  Widget<UILabel>(Child(enter, "Label"), 240, 40, 6);
  engine::TemplateNode crack = Child(root, "CrackBoss", {350, -180, 0});
  Widget<UIWidget>(crack, 440, 60, 5);
  crack.object().SetActive(false);
  tab.m_ForCrackBossRoot = &crack.object();
  ClickButton(crack, "Btn_Help", {190, 0, 0}, 56, 56, 6, tab, "OnCrackBossHelpClicked");
  return tab;
}
