/*
 * Builds the raid lobby for one raid content type and keeps it up to date. PostInit picks the type
 * and lays out the lists, Begin asks the server for that type's state where needed, and the
 * answers lead to RaidRefresh. Raid, difficulty and room rows read the page's selection and lists
 * at the moment they refresh, so a changed selection shows only after a refresh. Requests that
 * lock the screen also set `mSendingPacket`, which holds back the one-second tick in LateUpdate
 * until the answer arrives. UnInit stores the last choice and releases the lists, picture and
 * sound.
 */
#include "screens/raid/PAGE_RaidLobby.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/RaidInfo.h"
#include "data/RaidInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/time/Time.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/raid/Dialogue_RaidLobby.h"
#include "screens/raid/PAGE_RaidLobbyParts.h"
#include "screens/raid/RaidLobbyMemory.h"
#include "screens/raid/RaidLobbyRules.h"
#include "screens/raid/UIRaidBuffContent.h"
#include "screens/raid/UIRaid_OtherUserCardsInfo.h"
#include "ui/SoundPort.h"

namespace {

using namespace raid_lobby;

// Null means the guild holds no value for this raid. The result points into the guild data's own
// list, so use it at once and do not keep it across a reload.
const CS_GuildBossRaidValue* FindBossValue(int32_t raid_idn) {
  for (const CS_GuildBossRaidValue& value : PlayerGuildData::Instance().BossRaidValueList()) {
    if (value.raid_idn == raid_idn) return &value;
  }
  return nullptr;
}

}  // namespace

// ---- the difficulty row -------------------------------------------------------------------------

namespace {

// Takes the largest value that still fits, again and again, so the table must stay in falling
// order: 14 takes X, then IV, and gives XIV. Zero and negative numbers give an empty text, and as
// nothing above X is in the table, 40 comes out as XXXX.
std::string Roman(int number) {
  static const std::pair<int, const char*> kDigits[] = {
      {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
  std::string text;
  for (const auto& [value, digits] : kDigits) {
    while (number >= value) {
      text += digits;
      number -= value;
    }
  }
  return text;
}

}  // namespace

void UIRaidDungeonDiffListItem::Init(PAGE_RaidLobby& page) {
  mPage = &page;
}

void UIRaidDungeonDiffListItem::SetupRanking(eGameRankingType rank_type, bool selected) {
  // On a ranking raid `mStage` holds the ranking type's number instead of a stage, so a click
  // sends that number to OnDifficultySelected.
  mStage = static_cast<int32_t>(rank_type);
  if (m_ReqIcon) m_ReqIcon->gameObject().SetActive(false);
  m_Title->set_text(Text("PAGE_RaidLobby_DiffBtn_RankingTitle"));
  m_Text->set_text(Text("PAGE_RaidLobby_DiffBtn_RankingName_" + ToName(rank_type)));
  m_Lock->set_alpha(0.0f);
  SetSelected(selected, false);
}

void UIRaidDungeonDiffListItem::SetSelected(bool selected, bool multi) {
  // State 0 is unselected, 1 is selected, and 2 is selected where the row's group holds several
  // stages.
  m_BackgroundState->set_activeIndex(selected ? (multi ? 2 : 1) : 0);
  const std::string preset = KVL::EnumText::ToString(
      selected ? UIColor::eCOLOR_PRE_SET::WhiteGra : UIColor::eCOLOR_PRE_SET::BeigeStrong);
  m_Title->ApplyColorPreset(preset);
  m_Text->ApplyColorPreset(preset);
}

// One row stands for one stage group, and the group's first stage decides its lock, its texts and
// what a click selects. A raid, group or stage that cannot be found leaves a blank, unselected
// row.
void UIRaidDungeonDiffListItem::Setup(int32_t raid_idn, int group_index, int32_t selected_stage) {
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  const RaidGroupInfo* group = raid != nullptr ? raid->GetGroup(group_index) : nullptr;
  const RaidStageInfo* first =
      group != nullptr && !group->RaidStageList.empty() ? &group->RaidStageList.front() : nullptr;
  // Stage 0 marks a row without data; OnClicked ignores it.
  mStage = first != nullptr ? first->Stage : 0;
  if (first == nullptr) {
    m_Title->set_text("");
    m_Text->set_text("");
    m_Lock->set_alpha(0.0f);
    if (m_ReqIcon) m_ReqIcon->gameObject().SetActive(false);
    SetSelected(false, false);
    return;
  }
  // The level test comes first, so a group that also asks for an icon shows only the missing level
  // until that is reached: with ReqLevel 30, a level 29 account sees the lock and the 30.
  if (AccountLevel() < first->ReqLevel) {
    m_Title->set_text(Text("PAGE_RaidLobby_Content_DiffTitle"));
    m_Text->set_text(Text("PAGE_RaidLobby_Content_DiffText", first->ReqLevel));
    m_Lock->set_alpha(1.0f);
  } else if (first->ReqIconID.empty()) {
    m_Title->set_text(Text("PAGE_RaidLobby_Content_ReqDiffTitle", Roman(group->StageGroup)));
    m_Text->set_text("");
    m_Lock->set_alpha(0.0f);
  } else {
    // A stage that asks for a raid icon names it instead of its group number.
    m_Title->set_text(Text("PAGE_RaidLobby_Content_ReqIconTitle"));
    m_Text->set_text("");
    m_Lock->set_alpha(0.0f);
  }
  if (m_ReqIcon) {
    // Has to agree with the branches above: the icon shows just where the icon title was set. Rows
    // are set up again for other groups, so it is switched off as well as on.
    const bool icon = AccountLevel() >= first->ReqLevel && !first->ReqIconID.empty();
    m_ReqIcon->gameObject().SetActive(icon);
    if (icon) m_ReqIcon->SetupRaidIcon(first->ReqIconID);
  }
  // The selected stage may be any stage of the group, not just the first: with stages 3 and 4 in
  // the group and 4 selected, the row is lit although its own `mStage` is 3.
  const bool selected =
      std::any_of(group->RaidStageList.begin(), group->RaidStageList.end(),
                  [selected_stage](const RaidStageInfo& s) { return s.Stage == selected_stage; });
  SetSelected(selected, group->RaidStageList.size() > 1);
}

void UIRaidDungeonDiffListItem::OnClicked() {
  Sound("UI_Button_A");
  if (mPage && mStage > 0) mPage->OnDifficultySelected(mStage, false, false, false, false);
}

namespace {

// The ranking tabs of a ranking raid, in row order.
std::vector<eGameRankingType> RankingTabs(eRAID_CONTENT_TYPE type) {
  // The order matters beyond display: a row finds its tab by its index here, the first entry is
  // the ranking list's starting tab, and the number of entries becomes the difficulty list's row
  // count. The result is never empty, which the call to front() in PostInit relies on.
  if (type == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    return {eGameRankingType::GuildCrackBossGuild, eGameRankingType::GuildCrackBossGuildUser,
            eGameRankingType::GuildCrackBossBattleUser};
  }
  if (type == eRAID_CONTENT_TYPE::GuildBoss2)
    return {eGameRankingType::GuildBoss2Guild, eGameRankingType::GuildBoss2User};
  return {eGameRankingType::StackDamageRaidUser};
}

}  // namespace

bool PAGE_RaidLobby::IsGuildBossRaidOpen(int32_t raid_idn) {
  const CS_GuildBossRaidValue* value = FindBossValue(raid_idn);
  // Open until it expires while runes are left: the server's opening time is no test, since the
  // client's clock may trail the server that has just opened it.
  return value != nullptr &&
         value->IsOpend(TolvTime::REAL_TIME(),
                        PlayerGuildData::Instance().GetGuildBossRaidRune(raid_idn));
}

// ---- the page's life
// ------------------------------------------------------------------------------

bool PAGE_RaidLobby::CheckValidParam(const ValueArray&) {
  // Any parameters will do, because PostInit tests the type of each one and keeps its default when
  // a value is absent or of another type.
  return true;
}

// An empty, unknown or None name gives no parameters, and PostInit then opens the content type
// played last. A valid name gives the type alone, so the guild information is reloaded and no raid
// is preset.
ValueArray PAGE_RaidLobby::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {};
  std::optional<eRAID_CONTENT_TYPE> type =
      KVL::EnumText::Parse<eRAID_CONTENT_TYPE>(parameter, false);
  if (!type || *type == eRAID_CONTENT_TYPE::None) return {};
  return {*type};
}

bool PAGE_RaidLobby::IsRoomRaid() const {
  switch (mRaidContentType) {
    case eRAID_CONTENT_TYPE::PrisonBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss2:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss3:
    case eRAID_CONTENT_TYPE::GuildBoss:
      return true;
    default:
      return false;
  }
}

// Reads up to three parameters by position: the content type, whether to reload the guild
// information, and a raid to open on. The content type has to be settled before anything else, as
// the raid list, the difficulty row count, the choice of scroll and the visible parts all follow
// from it.
engine::Task PAGE_RaidLobby::PostInit() {
  mRaidContentType = SaveData::Instance().LastPlayedRaidContent();
  ValueArray params = Params();
  if (params.size() > 0) {
    if (const auto* type = params[0].As<eRAID_CONTENT_TYPE>()) mRaidContentType = *type;
  }
  mReloadGuildInfo = true;
  if (params.size() > 1) {
    if (const bool* reload = params[1].As<bool>()) mReloadGuildInfo = *reload;
    // A return through the page stack fetches the guild information again.
    params[1] = ValueArray::value_type(true);
    // `params` is a local copy, so the changed flag reaches the page's own parameters only through
    // this call. The current visit still uses the value read above.
    set_Params(params);
  }
  if (params.size() > 2) {
    if (const int32_t* idn = params[2].As<int32_t>()) mShortcutRaidIdn = *idn;
  }

  SoundPort::Get().Load("UI_SelectStage");
  m_ForRaidRoomParent->SetActive(true);
  // The list and network callbacks can run after the page is gone. They capture this Ref instead
  // of `this` and test it before touching the page.
  engine::Ref<PAGE_RaidLobby> self(this);
  // The three callbacks prepare new rows, release them, and fill the ones marked for refresh. The
  // other lists below follow the same pattern.
  m_RoomScroll->Init<UIRaidLobbyRoomListItem>(
      6,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIRaidLobbyRoomListItem>()) {
            item->mEnterCallback = [self](const CS_RaidRoomListData& room) {
              if (self) self->OnRoomEnterClicked(room);
            };
            item->mInfoCallback = [self](UIRaidLobbyRoomListItem& row) {
              if (!self) return;
              const engine::Vector3 at = row.transform().position();
              // The card panel gets the row's world position, so it can open next to the row that
              // was pressed.
              self->m_OtherUserCardsInfo->Setup(UIRaidLobbyRoomListItem::TitleText(row.Room()),
                                                row.Room().card_list, at.x, at.y, at.z,
                                                row.Room().room_options);
            };
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIRaidLobbyRoomListItem>()) {
            // Clearing the callbacks drops the closures, and the Refs they hold, from rows that
            // are being released.
            item->mEnterCallback = nullptr;
            item->mInfoCallback = nullptr;
          }
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          if (auto* item = row->ItemComponent<UIRaidLobbyRoomListItem>())
            self->SetupRoomRow(*item, row->Index());
        }
      });
  mRaidIDNList.clear();
  m_Help->SetActive(false);
  m_TwoLineDescParent->SetActive(true);
  m_OneLineDescParent->SetActive(false);
  // `mDesctionObject` names the description label in use; the ranking layout below switches it to
  // the one-line label together with that label's parent.
  mDesctionObject = m_ListDescription;
  m_RoomTitle->set_text(Text(KVL::Format("PAGE_RaidLobby_Room_{0}", ToName(mRaidContentType))));
  for (auto& eye : m_EyeSprites) eye->set_activeIndex(0);

  mDifficultyRows = 1;
  // Guild boss raids come from the configuration list the server sent, the others from the local
  // raid table. None leaves the list empty.
  switch (mRaidContentType) {
    case eRAID_CONTENT_TYPE::GuildBoss:
      m_Help->SetActive(true);
      for (const CS_GuildBossRaidConfig& config :
           PlayerGuildData::Instance().BossRaidConfigList()) {
        mRaidIDNList.push_back(config.raid_idn);
      }
      break;
    case eRAID_CONTENT_TYPE::InstanceBoss:
      m_Help->SetActive(true);
      mRaidIDNList = RaidInfoManager::Instance().GetRaidIDNs(mRaidContentType);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss2:
      mRaidIDNList = RaidInfoManager::Instance().GetRaidIDNs(mRaidContentType);
      for (auto& eye : m_EyeSprites) eye->set_activeIndex(1);
      break;
    case eRAID_CONTENT_TYPE::None:
      break;
    default:
      mRaidIDNList = RaidInfoManager::Instance().GetRaidIDNs(mRaidContentType);
      break;
  }
  // The ranking parts are shown or hidden on each opening, whatever the type, so nothing depends
  // on the state they were left in.
  m_GuildCrackBossRankingList->gameObject().SetActive(IsRankingRaid());
  m_RankingTitle->gameObject().SetActive(IsRankingRaid());
  m_RankingRewardBtn->SetActive(false);
  if (IsRankingRaid()) {
    if (PlayerRaidData::IsStackDamageRaidContent(mRaidContentType)) m_Help->SetActive(true);
    m_ForRaidRoomParent->SetActive(false);
    m_TwoLineDescParent->SetActive(false);
    m_OneLineDescParent->SetActive(true);
    mDesctionObject = m_ListDescriptionOneLine;
    m_GuildCrackBossRankingList->Init(RankingTabs(mRaidContentType).front(), 7);
    m_RankingTitle->set_text("");
    // Overrides the single row set above. It must happen before the difficulty list's Init further
    // down, which takes the count.
    mDifficultyRows = static_cast<int>(RankingTabs(mRaidContentType).size());
  }
  // The layout's picture, from the content pack (a template cannot load files while it is built).
  if (!m_BGAsset) m_BGAsset = engine::Resources::Load<engine::TextAsset>(kBGAssetPath);
  // The widget lets go of the old picture before `mBGTexture` is replaced. The page owns the
  // texture and hands the widget only a raw pointer, so the other order would leave the widget
  // with a freed texture.
  m_BG->UnSet();
  if (m_BGAsset) mBGTexture = WQX_Bytes::ImageLoad(*m_BGAsset);
  if (mBGTexture) m_BG->SetupByTexture(mBGTexture.get());
  mEndTime = KVL::DateTime::MaxValue();
  m_DungeonListTitle->set_text(
      Text(KVL::Format("PAGE_RaidLobby_Content_{0}", ToName(mRaidContentType))));

  m_DungeonScroll->Init<UIRaidDungeonListItem>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIRaidDungeonListItem>()) item->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIRaidDungeonListItem>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // A row can stand at an index with no raid behind it, and such a row is left as it is.
          // The signed comparison also keeps a negative index from turning into a huge size_t.
          if (!row->NeedRefresh || index < 0 ||
              index >= static_cast<int>(self->mRaidIDNList.size()))
            continue;
          if (auto* item = row->ItemComponent<UIRaidDungeonListItem>()) {
            const int32_t idn = self->mRaidIDNList[static_cast<size_t>(index)];
            item->gameObject().set_name("Raid_" + std::to_string(idn));
            item->Setup(idn, idn == self->mSelectedRaidIDN);
          }
        }
      });
  // GuildBoss2 alone has buffs, and it swaps the normal difficulty scroll for the small one.
  const bool withBuffs = mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2;
  m_DifficultyScrollRoot->SetActive(!withBuffs);
  m_DifficultyScrollSmallRoot->SetActive(withBuffs);
  m_BuffButton->SetActive(withBuffs);
  // Later code, UnInit included, works through `mDifficultyList`, so the choice must be made
  // before the list is filled and must not change while the page lives.
  mDifficultyList = withBuffs ? m_DifficultyScroll_Small : m_DifficultyScroll;
  // The buff list is set up for this type only; UnInit releases it under the same condition, and
  // the two must stay in step.
  if (withBuffs) {
    m_BuffScroll->Init<UIRaidBuffContent>(
        0,
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* item = row->ItemComponent<UIRaidBuffContent>()) item->Init();
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* item = row->ItemComponent<UIRaidBuffContent>()) item->UnInit();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            const int index = row->Index();
            if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mBuffList.size()))
              continue;
            if (auto* item = row->ItemComponent<UIRaidBuffContent>()) {
              item->gameObject().set_name("Buff_" + std::to_string(index));
              item->Setup(self->mBuffList[static_cast<size_t>(index)]);
            }
          }
        });
  }
  // One list serves two uses: ranking tabs on a ranking raid, and the selected raid's stage groups
  // otherwise. The fill callback reads the selection afresh on each refresh, so Init may run
  // before a raid is selected.
  mDifficultyList->Init<UIRaidDungeonDiffListItem>(
      mDifficultyRows,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIRaidDungeonDiffListItem>()) item->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIRaidDungeonDiffListItem>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh || row->Index() < 0) continue;
          if (auto* item = row->ItemComponent<UIRaidDungeonDiffListItem>()) {
            item->gameObject().set_name("Diff_" + std::to_string(row->Index()));
            if (self->IsRankingRaid()) {
              const std::vector<eGameRankingType> tabs = RankingTabs(self->mRaidContentType);
              if (row->Index() < static_cast<int>(tabs.size())) {
                const eGameRankingType tab = tabs[static_cast<size_t>(row->Index())];
                item->SetupRanking(tab, tab == self->mSelectedRankingType);
              }
            } else {
              item->Setup(self->mSelectedRaidIDN, row->Index(), self->mSelectedRaidStage);
            }
          }
        }
      });
  m_OtherUserCardsInfo->Init(5, 50);
  m_OtherUserCardsInfo->SetShow(false);
  m_InfoRoot->SetActive(false);
  // The only pause in this routine; all the setup above runs in one go, before the next frame.
  co_await engine::NextFrame();
}

// Resets the room panel to its empty message, then brings in the state of the content type. Types
// with guild data can skip the request when the page was opened with reload off; the prison and
// instance types ask each time.
void PAGE_RaidLobby::Begin() {
  PageBase::Begin();
  m_TwoButtons->set_alpha(0.0f);
  m_OneButton->set_alpha(0.0f);
  m_LoadingTween->StopAll();
  m_LoadingParent->SetActive(true);
  m_LoadingIcon->set_alpha(0.0f);
  m_LoadingText->set_text(Text("PAGE_RaidLobby_RoomListEmpty"));
  mSendingPacket = false;
  engine::Ref<PAGE_RaidLobby> self(this);
  switch (mRaidContentType) {
    case eRAID_CONTENT_TYPE::GuildBoss:
      // Without a reload the guild data already held is used, so the refresh runs at once and
      // nothing is locked.
      if (!mReloadGuildInfo) {
        RaidRefresh(true, true);
        return;
      }
      // Flag and lock are set before sending, and both the answer and the failed send below undo
      // them. A path that missed this would leave the screen locked and the tick stopped.
      mSendingPacket = true;
      Lock();
      if (!PlayerNetwork::SendAwaited<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
              C2G_GuildBossRaidInfoGet{}, [self](const G2C_GuildBossRaidInfoGetAck& ack) {
                // Unlocking comes before the test of `self`, because the lock covers the whole
                // screen and must go even when the page has been closed meanwhile.
                Unlock();
                if (!self) return;
                self->mSendingPacket = false;
                if (ack.result != eGuildResult::Success) {
                  PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
                  // A refusal, such as one for an account no longer in a guild, shows the error
                  // and leaves the page without refreshing it.
                  self->GoMain();
                  return;
                }
                self->RaidRefresh(true, true);
              })) {
        Unlock();
        mSendingPacket = false;
      }
      return;
    case eRAID_CONTENT_TYPE::PrisonBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss2:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss3:
    case eRAID_CONTENT_TYPE::None: {
      C2G_RaidInfoGet request;
      request.content_type = mRaidContentType;
      // Forced is asked for when no base configuration is held for this type; otherwise the
      // request goes out unforced.
      request.forced = PlayerRaidData::Instance().FindBaseConfig(mRaidContentType) == nullptr;
      mSendingPacket = true;
      Lock();
      if (!PlayerNetwork::SendAwaited<C2G_RaidInfoGet, G2C_RaidInfoGetAck>(
              request, [self](const G2C_RaidInfoGetAck&) {
                Unlock();
                if (!self) return;
                self->mSendingPacket = false;
                self->RaidRefresh(true, true);
                // Looked up only after the answer, since a first visit has no configuration before
                // it. If there is still none, the room options keep their former value.
                if (const CS_BaseRaidConfig* config =
                        PlayerRaidData::Instance().FindBaseConfig(self->mRaidContentType)) {
                  self->mRoomOptionFlags = config->default_room_option_flags;
                }
                self->ComputeNextRefresh();
              })) {
        Unlock();
        mSendingPacket = false;
      }
      return;
    }
    case eRAID_CONTENT_TYPE::GuildCrackBoss:
    case eRAID_CONTENT_TYPE::GuildBoss2:
      if (!mReloadGuildInfo) {
        RaidRefresh(true, true);
        // No answer will arrive to set the next refresh time on this path, so it is worked out
        // here. GuildCrackBoss has no such timer.
        if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2) ComputeNextRefresh();
        return;
      }
      RequestRankingRaidInfo(true);
      return;
    default:
      // The reserved stack-damage types are neither fetched nor refreshed.
      return;
  }
}

// Fetches the guild raid's state for Begin and for the tick. `is_begin` tells the refresh whether
// the page is opening or merely updating, and is passed on for GuildBoss2; the GuildCrackBoss
// answer always refreshes as an opening.
void PAGE_RaidLobby::RequestRankingRaidInfo(bool is_begin) {
  engine::Ref<PAGE_RaidLobby> self(this);
  mSendingPacket = true;
  Lock();
  bool sent = false;
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    sent =
        PlayerNetwork::SendAwaited<C2G_GuildCrackBossRaidInfoGet, G2C_GuildCrackBossRaidInfoGetAck>(
            C2G_GuildCrackBossRaidInfoGet{}, [self](const G2C_GuildCrackBossRaidInfoGetAck& ack) {
              Unlock();
              if (!self) return;
              self->mSendingPacket = false;
              if (ack.result != eGuildResult::Success) {
                PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
                self->GoMain();
                return;
              }
              self->RaidRefresh(true, true);
            });
  } else {
    sent = PlayerNetwork::SendAwaited<C2G_GuildBossRaid2InfoGet, G2C_GuildBossRaid2InfoGetAck>(
        C2G_GuildBossRaid2InfoGet{}, [self, is_begin](const G2C_GuildBossRaid2InfoGetAck&) {
          Unlock();
          if (!self) return;
          self->mSendingPacket = false;
          self->RaidRefresh(is_begin, true);
          // Turns the clock test back on, which LateUpdate switches off before it asks for a new
          // state.
          self->ComputeNextRefresh();
        });
  }
  // Nothing was sent, so no answer will come to release the lock and the flag.
  if (!sent) {
    Unlock();
    mSendingPacket = false;
  }
}

void PAGE_RaidLobby::ComputeNextRefresh() {
  mNextRefreshTime =
      PlayerRaidData::Instance().GetNextRefreshTime(mRaidContentType, TolvTime::REAL_TIME());
  // MaxValue means that no further refresh is due, and the tick then skips its clock test.
  mRunCheckTime = mNextRefreshTime != KVL::DateTime::MaxValue();
}

// Saves the visit first, while the selection and lists are intact, and then takes the page apart,
// with the base class last. The conditions around the buff and ranking lists mirror those in
// PostInit.
void PAGE_RaidLobby::UnInit() {
  SaveUserData& save = SaveData::Instance();
  if (save.LastPlayedRaidContent() != mRaidContentType)
    save.set_LastPlayedRaidContent(mRaidContentType);
  if (mSelectedRaidIDN > 0) {
    // Only a stage the account may enter is remembered. With ReqLevel 40 and a level 35 account,
    // or a stage missing from the table, 0 and 0 are stored, so the next visit does not reopen on
    // a stage that cannot be played. With no raid selected the earlier memory stays.
    const RaidStageInfo* stage =
        RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
    if (stage != nullptr && AccountLevel() >= stage->ReqLevel) {
      CRaidLobbyMemory::Instance().SetRaidSelect(mRaidContentType, mSelectedRaidIDN,
                                                 mSelectedRaidStage);
    } else {
      CRaidLobbyMemory::Instance().SetRaidSelect(mRaidContentType, 0, 0);
    }
  }
  m_DungeonScroll->ItemDestroy();
  mDifficultyList->ItemDestroy();
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2) m_BuffScroll->ItemDestroy();
  m_RoomScroll->ItemDestroy();
  m_OtherUserCardsInfo->UnInit();
  if (IsRankingRaid()) m_GuildCrackBossRankingList->UnInit();
  // Same order as in PostInit: the widget releases the picture first, then the page frees the
  // texture.
  m_BG->UnSet();
  mBGTexture.reset();
  SoundPort::Get().Unload("UI_SelectStage");
  PageBase::UnInit();
}

// Sets which currencies the top menu shows for the content type. Without a GameMain or a menu it
// does nothing, and types not named here leave the menu as it is.
void PAGE_RaidLobby::CheckMenu() {
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  if (menu == nullptr) return;
  switch (mRaidContentType) {
    case eRAID_CONTENT_TYPE::PrisonBoss:
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::GuildBoss:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::GuildCrackBoss:
    case eRAID_CONTENT_TYPE::GuildBoss2:
      menu->SetPointShow(1, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss2:
      menu->SetPointShow(1, ePOINT_TYPE::RP2, false);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss3:
      menu->SetPointShow(1, ePOINT_TYPE::RP3, true);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    default:
      break;
  }
}

// ---- the room list
// --------------------------------------------------------------------------------

void PAGE_RaidLobby::SetupRoomRow(UIRaidLobbyRoomListItem& row, int index) {
  // Rows can outnumber the rooms; one beyond the end of the list keeps its contents.
  if (index < 0 || index >= static_cast<int>(mRoomListData.size())) return;
  row.gameObject().set_name("Room_" + std::to_string(index));
  // The same pair of levels is used to sort the list, so that a row's look and its place among the
  // enterable rooms agree.
  row.Setup(mRoomListData[static_cast<size_t>(index)],
            {AccountLevel(), PlayerCardData::Instance().GetTopCardLevel()});
}

// Tells whether the selected stage exists and the account's level reaches it; a level equal to
// ReqLevel passes. `toast` picks where a refusal is shown: as a toast, or in the room panel, which
// also ends the loading state.
bool PAGE_RaidLobby::CheckStageLevel(bool toast) {
  const RaidStageInfo* stage =
      RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
  if (stage == nullptr) {
    if (toast) {
      Toast(Text("PAGE_RaidLobby_InvalidRaid"));
    } else {
      StopLoading(Text("PAGE_RaidLobby_InvalidRaid"));
    }
    return false;
  }
  if (AccountLevel() < stage->ReqLevel) {
    const std::string text = Text("PAGE_RaidLobby_ReqLevelUnderAlarm", stage->ReqLevel);
    if (toast) {
      Toast(text);
    } else {
      StopLoading(text);
    }
    return false;
  }
  return true;
}

// Checks the selection step by step, from raid to stage to opening to level, and stops at the
// first failure; 0 means nothing is selected yet. Each failure calls StopLoading, because the
// caller has already started the loading display and would otherwise leave it spinning.
bool PAGE_RaidLobby::CheckRaidRequest() {
  if (mSelectedRaidIDN == 0) {
    Toast(Text("PAGE_RaidLobby_SelectRaidFirst"));
    StopLoading(Text("PAGE_RaidLobby_RoomListEmpty"));
    return false;
  }
  if (mSelectedRaidStage == 0) {
    Toast(Text("PAGE_RaidLobby_SelectStageFirst"));
    StopLoading(Text("PAGE_RaidLobby_RoomListEmpty"));
    return false;
  }
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && !IsGuildBossOpen(mSelectedRaidIDN)) {
    StopLoading(Text("PAGE_RaidLobby_NotOpen_GuildBoss"));
    return false;
  }
  // Passing false sends the refusal to the room panel, where the loading display is running.
  return CheckStageLevel(false);
}

void PAGE_RaidLobby::StartLoading() {
  mIsListLoading = true;
  // StopLoading does not bring the room list back. The answer in RequestRaidRoomList does, so
  // after a refusal the panel's message stands alone.
  m_RoomScroll->gameObject().SetActive(false);
  m_LoadingParent->SetActive(true);
  m_LoadingIcon->set_alpha(1.0f);
  m_LoadingText->set_text(Text("PAGE_RaidLobby_Loading"));
  m_LoadingTween->Play("Spin");
}

// The text decides what remains: an empty one hides the panel, any other stays on it as a message
// without the spinner.
void PAGE_RaidLobby::StopLoading(std::string_view text) {
  mIsListLoading = false;
  m_LoadingTween->StopAll();
  m_LoadingIcon->set_alpha(0.0f);
  m_LoadingParent->SetActive(!text.empty());
  m_LoadingText->set_text(std::string(text));
}

// Fetches one page of rooms for the selected stage, which replaces the page on show.
void PAGE_RaidLobby::RequestRaidRoomList(bool is_first) {
  StartLoading();
  if (!CheckRaidRequest()) return;
  C2G_RaidRoomListGet request;
  request.raid_idn = mSelectedRaidIDN;
  request.stage = mSelectedRaidStage;
  // Each refresh asks for the following page, and an empty answer starts over: after page 2 the
  // next request is for 3; if that is empty, `mRoomListPage` becomes 0 and the one after asks for
  // 1 again.
  request.page = is_first ? 1 : mRoomListPage + 1;
  request.guild_idx = PlayerRaidData::Instance().GetRaidGuildIdx(mRaidContentType);
  mSendingPacket = true;
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_RaidRoomListGet, G2C_RaidRoomListGetAck>(
          request, [self](const G2C_RaidRoomListGetAck& ack) {
            Unlock();
            if (!self) return;
            self->mSendingPacket = false;
            // Ends the loading state with the panel hidden; the empty case below calls StopLoading
            // again with a text, which brings the panel back.
            self->StopLoading("");
            self->m_CreateBtnDisabler->SetDisable(false);
            self->m_FastEnterBtnDisabler->SetDisable(false);
            self->m_RoomScroll->gameObject().SetActive(true);
            self->mRoomListData.clear();
            if (ack.room_list && !ack.room_list->empty()) {
              // The page number is taken from the answer, not from the request, so the next step
              // counts on from what the server really sent.
              self->mRoomListPage = ack.page;
              self->mRoomListData = *ack.room_list;
              UIRaidLobbyRoomListItem::SortEnterableFirst(
                  self->mRoomListData,
                  {AccountLevel(), PlayerCardData::Instance().GetTopCardLevel()});
            } else {
              self->mRoomListPage = 0;
              self->StopLoading(Text("PAGE_RaidLobby_RoomListEmpty"));
            }
            // The list must know its new row count before it is moved, and moving to 0 shows the
            // new page from its top instead of the old scroll position.
            self->m_RoomScroll->Refresh(static_cast<int>(self->mRoomListData.size()));
            self->m_RoomScroll->ForceHeadIndexMove(0);
          })) {
    Unlock();
    mSendingPacket = false;
  }
}

void PAGE_RaidLobby::OnRefreshClicked() {
  Sound("UI_Button_A");
  if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN,
                                             TolvTime::REAL_TIME(), true))
    return;
  if (IsRankingRaid()) {
    RefreshCrackBossRanking(mSelectedRankingType, mSelectedRaidIDN, true);
    return;
  }
  // False asks for the next page, so repeated presses walk through the rooms instead of loading
  // the same ones again.
  RequestRaidRoomList(false);
}

// ---- the one-second tick
// ---------------------------------------------------------------------------

void PAGE_RaidLobby::LateUpdate() {
  // Unscaled time keeps the tick at real speed when the game's time scale changes. The counter
  // restarts from zero and drops the excess: with frames of 0.4 seconds it fires at 1.2, then
  // again 1.2 seconds later.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f) return;
  tmpCheckSeconds = 0.0f;
  // The counter is already reset, so a tick that falls during a request is dropped, and the checks
  // run again a second later.
  if (mSendingPacket) return;
  if (Expired()) return;
  if (mRunCheckTime && mNextRefreshTime <= TolvTime::REAL_TIME()) {
    if (!PlayerRaidData::IsStackDamageRaidContent(mRaidContentType)) {
      RaidRefresh(false, true);
      // Without a new time the old one would stay in the past and the refresh would repeat every
      // second.
      ComputeNextRefresh();
    } else if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2) {
      // The boss's open hours changed: its state is fetched again before the refresh.
      mRunCheckTime = false;
      RequestRankingRaidInfo(false);
      // The buff check below waits for a later tick, after this answer.
      return;
    }
  }
  if (!mPauseBuffCheckTime && mNextBuffRefreshTime <= TolvTime::REAL_TIME()) {
    // Set before sending, so that later ticks do not ask again while the buff answer is due. This
    // request takes no lock and leaves `mSendingPacket` alone, so the page stays usable and the
    // other checks go on.
    mPauseBuffCheckTime = true;
    engine::Ref<PAGE_RaidLobby> self(this);
    PlayerNetwork::Send<C2G_GuildRaidBossBuffInfoGet, G2C_GuildRaidBossBuffInfoGetAck>(
        C2G_GuildRaidBossBuffInfoGet{}, [self](const G2C_GuildRaidBossBuffInfoGetAck&) {
          if (self) self->RefreshBuff();
        });
  }
}
