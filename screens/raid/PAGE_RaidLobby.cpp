#include "screens/raid/PAGE_RaidLobby.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <variant>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "data/RaidInfo.h"
#include "data/RaidInfoManager.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/Resources.h"
#include "framework/core/WQX_Bytes.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/raid/RaidLobbyMemory.h"
#include "screens/raid/RaidLobbyRules.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/UIGameRankingList.h"
#include "net/messages/TowerRankingMessages.h"
#include "screens/raid/Dialogue_RaidLobby.h"
#include "screens/raid/POPUP_GuildBossBuff.h"
#include "screens/raid/UIRaidBuffContent.h"
#include "screens/raid/UIRaid_OtherUserCardsInfo.h"
#include "screens/raid/POPUP_StackDamageReward.h"
#include "ui/eREWARD_EFFECT_ID.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UI_CardSmall.h"

namespace {

void Sound(std::string_view name) { SoundPort::Get().PlayOneShot(name); }

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

void Toast(const std::string& text) { PlayerUiPort::Get().ShowToast(text); }
void Lock() { PlayerUiPort::Get().LockInput(); }
void Unlock() { PlayerUiPort::Get().UnlockInput(); }

int32_t AccountLevel() { return PlayerData::Instance().AccountLevel(); }

bool HasOption(eRAID_ROOM_OPTION_FLAG flags, eRAID_ROOM_OPTION_FLAG flag) {
  return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

const CS_GuildBossRaidValue* FindBossValue(int32_t raid_idn) {
  for (const CS_GuildBossRaidValue& value : PlayerGuildData::Instance().BossRaidValueList()) {
    if (value.raid_idn == raid_idn) return &value;
  }
  return nullptr;
}

const CS_GuildBossRaidConfig* FindBossConfig(int32_t raid_idn) {
  for (const CS_GuildBossRaidConfig& config : PlayerGuildData::Instance().BossRaidConfigList()) {
    if (config.raid_idn == raid_idn) return &config;
  }
  return nullptr;
}

// A guild boss raid is open from its opening until it expires, while runes are left to play.
bool IsBossValueOpen(const CS_GuildBossRaidValue& value, KVL::DateTime now, int32_t rune) {
  return value.open_time <= now && now < value.expire_time && value.played_guild_raid_rune < rune;
}

bool IsGuildBossOpen(int32_t raid_idn) { return PAGE_RaidLobby::IsGuildBossRaidOpen(raid_idn); }

}  // namespace

// ---- the difficulty row -------------------------------------------------------------------------

namespace {

std::string Roman(int number) {
  static const std::pair<int, const char*> kDigits[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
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

void UIRaidDungeonDiffListItem::Init(PAGE_RaidLobby& page) { mPage = &page; }

void UIRaidDungeonDiffListItem::SetupRanking(eGameRankingType rank_type, bool selected) {
  mStage = static_cast<int32_t>(rank_type);
  if (m_ReqIcon) m_ReqIcon->gameObject().SetActive(false);
  m_Title->set_text(Text("PAGE_RaidLobby_DiffBtn_RankingTitle"));
  m_Text->set_text(Text("PAGE_RaidLobby_DiffBtn_RankingName_" + ToName(rank_type)));
  m_Lock->set_alpha(0.0f);
  SetSelected(selected, false);
}

void UIRaidDungeonDiffListItem::SetSelected(bool selected, bool multi) {
  m_BackgroundState->set_activeIndex(selected ? (multi ? 2 : 1) : 0);
  const std::string preset = KVL::EnumText::ToString(selected ? UIColor::eCOLOR_PRE_SET::WhiteGra : UIColor::eCOLOR_PRE_SET::BeigeStrong);
  m_Title->ApplyColorPreset(preset);
  m_Text->ApplyColorPreset(preset);
}

void UIRaidDungeonDiffListItem::Setup(int32_t raid_idn, int group_index, int32_t selected_stage) {
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  const RaidGroupInfo* group = raid != nullptr ? raid->GetGroup(group_index) : nullptr;
  const RaidStageInfo* first = group != nullptr && !group->RaidStageList.empty() ? &group->RaidStageList.front() : nullptr;
  mStage = first != nullptr ? first->Stage : 0;
  if (first == nullptr) {
    m_Title->set_text("");
    m_Text->set_text("");
    m_Lock->set_alpha(0.0f);
    if (m_ReqIcon) m_ReqIcon->gameObject().SetActive(false);
    SetSelected(false, false);
    return;
  }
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
    const bool icon = AccountLevel() >= first->ReqLevel && !first->ReqIconID.empty();
    m_ReqIcon->gameObject().SetActive(icon);
    if (icon) m_ReqIcon->SetupRaidIcon(first->ReqIconID);
  }
  const bool selected = std::any_of(group->RaidStageList.begin(), group->RaidStageList.end(),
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
  if (type == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    return {eGameRankingType::GuildCrackBossGuild, eGameRankingType::GuildCrackBossGuildUser,
            eGameRankingType::GuildCrackBossBattleUser};
  }
  if (type == eRAID_CONTENT_TYPE::GuildBoss2) return {eGameRankingType::GuildBoss2Guild, eGameRankingType::GuildBoss2User};
  return {eGameRankingType::StackDamageRaidUser};
}

}  // namespace

bool PAGE_RaidLobby::IsGuildBossRaidOpen(int32_t raid_idn) {
  const CS_GuildBossRaidValue* value = FindBossValue(raid_idn);
  return value != nullptr &&
         IsBossValueOpen(*value, TolvTime::REAL_TIME(), PlayerGuildData::Instance().GetGuildBossRaidRune(raid_idn));
}

// ---- the page's life ------------------------------------------------------------------------------

bool PAGE_RaidLobby::CheckValidParam(const ValueArray&) { return true; }

ValueArray PAGE_RaidLobby::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {};
  std::optional<eRAID_CONTENT_TYPE> type = KVL::EnumText::Parse<eRAID_CONTENT_TYPE>(parameter, false);
  if (!type || *type == eRAID_CONTENT_TYPE::None) return {};
  return {*type};
}

bool PAGE_RaidLobby::IsRoomRaid() const {
  switch (mRaidContentType) {
    case eRAID_CONTENT_TYPE::PrisonBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss2:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss3:
    case eRAID_CONTENT_TYPE::GuildBoss: return true;
    default: return false;
  }
}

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
    set_Params(params);
  }
  if (params.size() > 2) {
    if (const int32_t* idn = params[2].As<int32_t>()) mShortcutRaidIdn = *idn;
  }

  SoundPort::Get().Load("UI_SelectStage");
  m_ForRaidRoomParent->SetActive(true);
  engine::Ref<PAGE_RaidLobby> self(this);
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
              self->m_OtherUserCardsInfo->Setup(UIRaidLobbyRoomListItem::TitleText(row.Room()), row.Room().card_list, at.x,
                                                at.y, at.z, row.Room().room_options);
            };
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIRaidLobbyRoomListItem>()) {
            item->mEnterCallback = nullptr;
            item->mInfoCallback = nullptr;
          }
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          if (auto* item = row->ItemComponent<UIRaidLobbyRoomListItem>()) self->SetupRoomRow(*item, row->Index());
        }
      });
  mRaidIDNList.clear();
  m_Help->SetActive(false);
  m_TwoLineDescParent->SetActive(true);
  m_OneLineDescParent->SetActive(false);
  mDesctionObject = m_ListDescription;
  m_RoomTitle->set_text(Text(KVL::Format("PAGE_RaidLobby_Room_{0}", ToName(mRaidContentType))));
  for (auto& eye : m_EyeSprites) eye->set_activeIndex(0);

  mDifficultyRows = 1;
  switch (mRaidContentType) {
    case eRAID_CONTENT_TYPE::GuildBoss:
      m_Help->SetActive(true);
      for (const CS_GuildBossRaidConfig& config : PlayerGuildData::Instance().BossRaidConfigList()) {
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
    case eRAID_CONTENT_TYPE::None: break;
    default: mRaidIDNList = RaidInfoManager::Instance().GetRaidIDNs(mRaidContentType); break;
  }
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
    mDifficultyRows = static_cast<int>(RankingTabs(mRaidContentType).size());
  }
  // The layout's picture, from the content pack (a template cannot load files while it is built).
  if (!m_BGAsset) m_BGAsset = engine::Resources::Load<engine::TextAsset>(kBGAssetPath);
  m_BG->UnSet();
  if (m_BGAsset) mBGTexture = WQX_Bytes::ImageLoad(*m_BGAsset);
  if (mBGTexture) m_BG->SetupByTexture(mBGTexture.get());
  mEndTime = KVL::DateTime::MaxValue();
  m_DungeonListTitle->set_text(Text(KVL::Format("PAGE_RaidLobby_Content_{0}", ToName(mRaidContentType))));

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
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mRaidIDNList.size())) continue;
          if (auto* item = row->ItemComponent<UIRaidDungeonListItem>()) {
            const int32_t idn = self->mRaidIDNList[static_cast<size_t>(index)];
            item->gameObject().set_name("Raid_" + std::to_string(idn));
            item->Setup(idn, idn == self->mSelectedRaidIDN);
          }
        }
      });
  const bool withBuffs = mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2;
  m_DifficultyScrollRoot->SetActive(!withBuffs);
  m_DifficultyScrollSmallRoot->SetActive(withBuffs);
  m_BuffButton->SetActive(withBuffs);
  mDifficultyList = withBuffs ? m_DifficultyScroll_Small : m_DifficultyScroll;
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
        if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mBuffList.size())) continue;
        if (auto* item = row->ItemComponent<UIRaidBuffContent>()) {
          item->gameObject().set_name("Buff_" + std::to_string(index));
          item->Setup(self->mBuffList[static_cast<size_t>(index)]);
        }
      }
    });
  }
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
  co_await engine::NextFrame();
}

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
      if (!mReloadGuildInfo) {
        RaidRefresh(true, true);
        return;
      }
      mSendingPacket = true;
      Lock();
      if (!PlayerNetwork::Send<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
              C2G_GuildBossRaidInfoGet{}, [self](const G2C_GuildBossRaidInfoGetAck& ack) {
                Unlock();
                if (!self) return;
                self->mSendingPacket = false;
                if (ack.result != eGuildResult::Success) {
                  PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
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
      request.forced = PlayerRaidData::Instance().FindBaseConfig(mRaidContentType) == nullptr;
      mSendingPacket = true;
      Lock();
      if (!PlayerNetwork::Send<C2G_RaidInfoGet, G2C_RaidInfoGetAck>(request, [self](const G2C_RaidInfoGetAck&) {
            Unlock();
            if (!self) return;
            self->mSendingPacket = false;
            self->RaidRefresh(true, true);
            if (const CS_BaseRaidConfig* config = PlayerRaidData::Instance().FindBaseConfig(self->mRaidContentType)) {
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

void PAGE_RaidLobby::RequestRankingRaidInfo(bool is_begin) {
  engine::Ref<PAGE_RaidLobby> self(this);
  mSendingPacket = true;
  Lock();
  bool sent = false;
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    sent = PlayerNetwork::Send<C2G_GuildCrackBossRaidInfoGet, G2C_GuildCrackBossRaidInfoGetAck>(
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
    sent = PlayerNetwork::Send<C2G_GuildBossRaid2InfoGet, G2C_GuildBossRaid2InfoGetAck>(
        C2G_GuildBossRaid2InfoGet{}, [self, is_begin](const G2C_GuildBossRaid2InfoGetAck&) {
          Unlock();
          if (!self) return;
          self->mSendingPacket = false;
          self->RaidRefresh(is_begin, true);
          self->ComputeNextRefresh();
        });
  }
  if (!sent) {
    Unlock();
    mSendingPacket = false;
  }
}

void PAGE_RaidLobby::ComputeNextRefresh() {
  mNextRefreshTime = PlayerRaidData::Instance().GetNextRefreshTime(mRaidContentType, TolvTime::REAL_TIME());
  mRunCheckTime = mNextRefreshTime != KVL::DateTime::MaxValue();
}

void PAGE_RaidLobby::UnInit() {
  SaveUserData& save = SaveData::Instance();
  if (save.LastPlayedRaidContent() != mRaidContentType) save.set_LastPlayedRaidContent(mRaidContentType);
  if (mSelectedRaidIDN > 0) {
    const RaidStageInfo* stage = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
    if (stage != nullptr && AccountLevel() >= stage->ReqLevel) {
      CRaidLobbyMemory::Instance().SetRaidSelect(mRaidContentType, mSelectedRaidIDN, mSelectedRaidStage);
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
  m_BG->UnSet();
  mBGTexture.reset();
  SoundPort::Get().Unload("UI_SelectStage");
  PageBase::UnInit();
}

void PAGE_RaidLobby::CheckMenu() {
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  if (menu == nullptr) return;
  switch (mRaidContentType) {
    case eRAID_CONTENT_TYPE::PrisonBoss: menu->SetPointShow(0, ePOINT_TYPE::Gold, true); break;
    case eRAID_CONTENT_TYPE::GuildBoss:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::GuildCrackBoss:
    case eRAID_CONTENT_TYPE::GuildBoss2: menu->SetPointShow(1, ePOINT_TYPE::Gold, true); break;
    case eRAID_CONTENT_TYPE::PrisonBoss2:
      menu->SetPointShow(1, ePOINT_TYPE::RP2, false);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    case eRAID_CONTENT_TYPE::PrisonBoss3:
      menu->SetPointShow(1, ePOINT_TYPE::RP3, true);
      menu->SetPointShow(0, ePOINT_TYPE::Gold, true);
      break;
    default: break;
  }
}

// ---- the raid list and the selection ------------------------------------------------------------

void PAGE_RaidLobby::RaidRefresh(bool is_begin, bool is_ranking) {
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const raid_lobby::IsOpen open = [this, now](int32_t idn) {
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) return IsGuildBossOpen(idn);
    return PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, idn, now, false);
  };
  if (is_begin) {
    if (const auto* disabled = raids.GetDisabledRaidIDNs(mRaidContentType); disabled != nullptr && *disabled) {
      std::erase_if(mRaidIDNList, [&](int32_t idn) {
        return std::find((*disabled)->begin(), (*disabled)->end(), idn) != (*disabled)->end();
      });
    }
    CRaidLobbyMemory::Instance().GetRaidStage(mRaidContentType, mSelectedRaidIDN, mSelectedRaidStage);
    if (mShortcutRaidIdn > 0) {
      mSelectedRaidIDN = mShortcutRaidIdn;
      mShortcutRaidIdn = 0;
    }
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
      mRaidIDNList = PlayerGuildData::Instance().GetCrackBossRaidIDNs();
      mSelectedRaidStage = 1;
    }
    const bool listed = std::find(mRaidIDNList.begin(), mRaidIDNList.end(), mSelectedRaidIDN) != mRaidIDNList.end();
    if (mSelectedRaidIDN != 0 && (!listed || !raids.IsOpenRaid(mRaidContentType, mSelectedRaidIDN, now, false))) {
      mSelectedRaidIDN = 0;
      mSelectedRaidStage = 0;
    }
  }
  raid_lobby::SortRaidList(mRaidContentType, mRaidIDNList,
                           mRaidContentType != eRAID_CONTENT_TYPE::GuildBoss || !PlayerGuildData::Instance().BossRaidValueList().empty()
                               ? open
                               : raid_lobby::IsOpen{});
  const raid_lobby::RaidSelection chosen =
      raid_lobby::SelectRaid(mRaidIDNList, {mSelectedRaidIDN, mSelectedRaidStage, 0}, AccountLevel(), open);
  mSelectedRaidIDN = chosen.idn;
  mSelectedRaidStage = chosen.stage;
  m_DungeonScroll->Refresh(static_cast<int>(mRaidIDNList.size()));
  if (is_begin) {
    m_DungeonScroll->ForceHeadIndexMove(chosen.head);
    if (m_Dialogue) m_Dialogue->CheckAllDialogue();
    if (mRaidContentType == eRAID_CONTENT_TYPE::PrisonBoss3) {
      if (const auto* config = raids.FindConfig<CS_PrisonBoss3Config>(mRaidContentType)) mEndTime = config->end_time.value_or(KVL::DateTime::MaxValue());
    }
  }
  UpdateButtons(is_ranking, is_begin);
}

void PAGE_RaidLobby::UpdateButtons(bool is_ranking, bool is_begin) {
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss || PlayerRaidData::IsStackDamageRaidContent(mRaidContentType)) {
    UpdateOneButton();
    if (is_ranking) {
      mSelectedRankingType = eGameRankingType::None;
      OnDifficultySelected(static_cast<int32_t>(m_GuildCrackBossRankingList->RankType()), false, true, false, false);
    }
    return;
  }
  if (!IsRoomRaid()) return;
  const int32_t stage = mSelectedRaidStage;
  const bool run = is_ranking || mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss;
  if (run) {
    // The selection is taken again from scratch: a stage the player may not play is dropped.
    mSelectedRaidStage = 0;
    OnDifficultySelected(stage, false, true, false, is_begin);
  }
  m_TwoButtons->set_alpha(1.0f);
  m_OneButton->set_alpha(0.0f);
  std::string key = "PAGE_RaidLobby_FastEnterBtn";
  if (mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss) key = "PAGE_RaidLobby_InstanceBossEnterBtn";
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && !IsGuildBossOpen(mSelectedRaidIDN)) {
    key = "PAGE_RaidLobby_FastEnterNeedOpenBtn";
  }
  m_FastEnterBtnText->set_text(Text(key));
}

void PAGE_RaidLobby::UpdateOneButton() {
  m_TwoButtons->set_alpha(0.0f);
  m_OneButton->set_alpha(1.0f);
  int32_t free_count = 0;
  int32_t used = 0;
  std::optional<CS_RewardData> item;
  m_OneBtnCostIcon->gameObject().SetActive(false);
  m_OneBtnCostText->gameObject().SetActive(false);
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    if (!guild.CrackBossConfig()) {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_GuildCrackBoss_EnterNotText"));
    } else {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_GuildCrackBoss_EnterText"));
      const bool free_left = guild.CheckCrackBossEnter(mSelectedRaidIDN, free_count, used, item);
      SetOneButtonCost(free_left, free_count, used, item, "PAGE_RaidLobby_GuildCrackBoss_FreeCost");
    }
  } else {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    const auto* config = raids.FindConfig<CS_StackDamageRaidConfig>(mRaidContentType);
    const bool has_raid =
        config != nullptr && std::any_of(config->stack_damage_raid_info.raid_data_list.begin(),
                                         config->stack_damage_raid_info.raid_data_list.end(),
                                         [this](const CS_StackDamageRaidData& raid) { return raid.raid_idn == mSelectedRaidIDN; });
    if (!has_raid) {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_StackDamageRaid_EnterNotText"));
    } else if (raids.IsEnableGetRewardStackDamage(mRaidContentType, mSelectedRaidIDN)) {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_EnableTakeBtn"));
    } else {
      m_OneBtnText->set_text(Text("PAGE_RaidLobby_StackDamageRaid_EnterText"));
      const bool free_left = raids.CheckStackDamageRaidEnter(mRaidContentType, free_count, used, item);
      SetOneButtonCost(free_left, free_count, used, item, "PAGE_RaidLobby_StackDamageRaid_FreeCost");
    }
    RefreshBuff();
  }
  m_OneBtnTable->Reposition();
}

void PAGE_RaidLobby::RefreshBuff() {
  mBuffList.clear();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (const auto* config = PlayerRaidData::Instance().FindConfig<CS_StackDamageRaidConfig>(mRaidContentType);
      config != nullptr && config->stack_damage_raid_info.buff_data_list) {
    for (const CS_StackDamageRaidDailyBuff& buff : *config->stack_damage_raid_info.buff_data_list) {
      if (static_cast<int>(buff.day_of_week) == static_cast<int>(now.GetDayOfWeek())) mBuffList.push_back(buff.skill_idn);
    }
  }
  mNextBuffRefreshTime = KVL::DateTime::MaxValue();
  mPauseBuffCheckTime = true;
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const auto& info = guild.GuildBossBuffInfo();
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2 && info) {
    std::vector<CS_GuildBossBuffAppliedData> applied = guild.GetGuildBossBuffAppliedList(now).value_or(std::vector<CS_GuildBossBuffAppliedData>{});
    std::stable_sort(applied.begin(), applied.end(),
                     [](const CS_GuildBossBuffAppliedData& a, const CS_GuildBossBuffAppliedData& b) { return a.index < b.index; });
    KVL::DateTime earliest = KVL::DateTime::MaxValue();
    for (const CS_GuildBossBuffAppliedData& entry : applied) {
      if (info->buff_data_list) {
        for (const CS_GuildBossBuffData& buff : *info->buff_data_list) {
          if (buff.index == entry.index) mBuffList.push_back(buff.skill_idn);
        }
      }
      earliest = std::min(earliest, entry.buff_start_time);
    }
    mPauseBuffCheckTime = false;
    if (earliest != KVL::DateTime::MaxValue()) mNextBuffRefreshTime = earliest.AddDays(info->buff_retention_days);
  }
  if (m_BuffScroll->gameObject().activeInHierarchy() || mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2) {
    m_BuffScroll->Refresh(static_cast<int>(mBuffList.size()));
  }
}

bool PAGE_RaidLobby::IsRankingRaid() const {
  return mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss || PlayerRaidData::IsStackDamageRaidContent(mRaidContentType);
}

namespace {

template <class Request, class Ack>
bool SendRanking(engine::Ref<PAGE_RaidLobby> page, int32_t raid_idn, bool get_state, eGameRankingType shown,
                 bool (*has_state)(const Ack&), bool* sending) {
  Request request;
  request.raid_idn = raid_idn;
  request.get_raid_state = get_state;
  return PlayerNetwork::Send<Request, Ack>(request, [page, shown, has_state, sending](const Ack& ack) {
    if (!page) return;
    *sending = false;
    Unlock();
    if (has_state(ack)) page->RaidRefresh(false, false);
    page->UpdateRankingList(shown);
  });
}

template <class Ack>
bool CrackBossState(const Ack& ack) {
  return ack.boss_raid_state.has_value();
}

template <class Ack>
bool GuildBoss2State(const Ack& ack) {
  return ack.guild_boss2_state.has_value();
}

}  // namespace

void PAGE_RaidLobby::RefreshCrackBossRanking(eGameRankingType rank_type, int32_t raid_idn, bool clicked) {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const PlayerGuildData::RGCB_RankContainer* cached = guild.FindRGCBRanking(rank_type, raid_idn);
  const bool fresh =
      cached != nullptr && TolvTime::REAL_TIME() < cached->last_get_time.AddSeconds(guild.GuildConfig().rank_refresh_timeout);
  if (fresh && clicked) {
    Toast(Text("PAGE_RaidLobby_GuildCrackBossRankingRefreshTimeoutAlarm"));
    return;
  }
  mSelectedRankingType = rank_type;
  m_RankingTitle->set_text(Text("PAGE_RaidLobby_RankTitle_" + ToName(rank_type)));
  m_RankingRewardBtn->SetActive(false);
  if (fresh) {
    UpdateRankingList(rank_type);
    return;
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  bool* sending = &mSendingPacket;
  bool sent = false;
  switch (rank_type) {
    case eGameRankingType::GuildCrackBossGuild:
      sent = SendRanking<C2G_GuildCrackBossGuildRankGet, G2C_GuildCrackBossGuildRankGetAck>(
          self, raid_idn, clicked, rank_type, &CrackBossState<G2C_GuildCrackBossGuildRankGetAck>, sending);
      break;
    case eGameRankingType::GuildCrackBossGuildUser:
      sent = SendRanking<C2G_GuildCrackBossGuildUserRankGet, G2C_GuildCrackBossGuildUserRankGetAck>(
          self, raid_idn, clicked, rank_type, &CrackBossState<G2C_GuildCrackBossGuildUserRankGetAck>, sending);
      break;
    case eGameRankingType::GuildCrackBossBattleUser:
      sent = SendRanking<C2G_GuildCrackBossBattleUserRankGet, G2C_GuildCrackBossBattleUserRankGetAck>(
          self, raid_idn, clicked, rank_type, &CrackBossState<G2C_GuildCrackBossBattleUserRankGetAck>, sending);
      break;
    case eGameRankingType::GuildBoss2Guild:
      sent = SendRanking<C2G_GuildBoss2GuildUserRankGet, G2C_GuildBoss2GuildUserRankGetAck>(
          self, raid_idn, clicked, rank_type, &GuildBoss2State<G2C_GuildBoss2GuildUserRankGetAck>, sending);
      break;
    case eGameRankingType::GuildBoss2User:
      sent = SendRanking<C2G_GuildBoss2BattleUserRankGet, G2C_GuildBoss2BattleUserRankGetAck>(
          self, raid_idn, clicked, rank_type, &GuildBoss2State<G2C_GuildBoss2BattleUserRankGetAck>, sending);
      break;
    default: return;
  }
  if (!sent) return;
  m_GuildCrackBossRankingList->ShowLoading(true);
  mSendingPacket = true;
  Lock();
}

void PAGE_RaidLobby::UpdateRankingList(eGameRankingType rank_type) {
  const PlayerGuildData::RGCB_RankContainer* cached = PlayerGuildData::Instance().FindRGCBRanking(rank_type, mSelectedRaidIDN);
  const auto convert = [](const PlayerGuildData::RGCB_RankEntry& entry) {
    return std::visit([](const auto& row) { return GameRankingRecord(row); }, entry);
  };
  if (cached != nullptr) {
    std::vector<GameRankingRecord> rows;
    rows.reserve(cached->rank_list.size());
    for (const auto& entry : cached->rank_list) rows.push_back(convert(entry));
    std::optional<GameRankingRecord> own;
    if (cached->my_rank) own = convert(*cached->my_rank);
    m_GuildCrackBossRankingList->SetupRankDataList(rank_type, std::move(rows), own ? &*own : nullptr, cached->show_row);
  } else {
    m_GuildCrackBossRankingList->SetupRankDataList(rank_type, {}, nullptr, 0);
  }
  m_RankingRewardBtn->SetActive(rank_type == eGameRankingType::GuildCrackBossGuild);
  mDifficultyList->Refresh(mDifficultyRows);
}

void PAGE_RaidLobby::OnRankingRewardClicked() {
  Sound("UI_Button_A");
  C2G_RankRewardGet request;
  request.get_type = eRankRewardKindType::GuildCrackBoss;
  request.cached_rank_reward_idns = PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::GuildCrackBoss);
  request.req_idn_list = std::vector<int32_t>{mSelectedRaidIDN};
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::Send<C2G_RankRewardGet, G2C_RankRewardGetAck>(request, [self](const G2C_RankRewardGetAck& ack) {
        Unlock();
        if (!self) return;
        const CS_RankRewardData* table =
            PlayerData::Instance().FindRankRewardData(eRankRewardKindType::GuildCrackBoss, ack.rank_reward_idn);
        if (table == nullptr) return;
        int64_t mine = 0;
        int64_t rankers = 0;
        const PlayerGuildData::RGCB_RankContainer* cached =
            PlayerGuildData::Instance().FindRGCBRanking(eGameRankingType::GuildCrackBossGuild, self->mSelectedRaidIDN);
        if (self->mSelectedRankingType == eGameRankingType::GuildCrackBossGuild && cached != nullptr && cached->my_rank) {
          mine = std::visit([](const auto& row) -> int64_t { return row.ranking; }, *cached->my_rank);
          rankers = cached->total_ranker;
        }
        POPUP_RankReward::OpenPopup("PAGE_RaidLobby_GuildCrackBossRankingRewardTitle", mine, rankers, *table);
      })) {
    Unlock();
  }
}

void PAGE_RaidLobby::OnBuffClicked() {
  Sound("UI_Button_A");
  engine::Ref<PAGE_RaidLobby> self(this);
  POPUP_GuildBossBuff::OpenPopup([self](int, const ValueArray&) {
    if (self) self->RefreshBuff();
  });
}

void PAGE_RaidLobby::SetOneButtonCost(bool free_left, int32_t free_count, int32_t used_count,
                                      const std::optional<CS_RewardData>& item, std::string_view free_key) {
  const std::string text = m_OneBtnText->text();
  if (free_left) {
    m_OneBtnText->set_text(text + Text(free_key, free_count - used_count, free_count));
  } else if (item) {
    m_OneBtnCostIcon->gameObject().SetActive(true);
    m_OneBtnCostIcon->SetupRewardIcon(&*item);
    m_OneBtnCostText->gameObject().SetActive(true);
    std::string cost = KVL::Format("-{0}", item->reward_count);
    if (PlayerData::Instance().GetHaveItemCount(*item) < item->reward_count) {
      cost = UIColor::GetColorizePreSetString(cost, UIColor::eCOLOR_PRE_SET::Red);
    }
    m_OneBtnCostText->set_text(cost);
  } else {
    m_OneBtnText->set_text(text + Text(free_key, 0, free_count));
  }
}

void PAGE_RaidLobby::OnDungeonSelected(int32_t raid_idn, bool force) {
  if (raid_idn == mSelectedRaidIDN && !force) return;
  mSelectedRaidIDN = raid_idn;
  mSelectedRaidStage = 0;
  RaidRefresh(false, true);
}

void PAGE_RaidLobby::OnDifficultySelected(int32_t stage, bool alarm_ignore, bool force_refresh, bool reset_position,
                                          bool focus) {
  if (IsRankingRaid()) {
    const auto type = static_cast<eGameRankingType>(stage);
    if (type != mSelectedRankingType) RefreshCrackBossRanking(type, mSelectedRaidIDN, false);
    return;
  }
  if (!force_refresh && stage == mSelectedRaidStage) return;
  const RaidStageInfo* info = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, stage);
  if (info == nullptr) return;
  UpdateRaidRoomEnterDescription(stage);
  if (const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(mSelectedRaidIDN)) {
    if (mDesctionObject) mDesctionObject->set_text(Text(PlayerRaidData::GetRaidDescriptionKey(raid->ID, stage)));
  }
  if (AccountLevel() < info->ReqLevel) {
    if (!alarm_ignore) Toast(Text("PAGE_RaidLobby_ReqLevelUnderAlarm", info->ReqLevel));
    if (mSelectedRaidStage == 0 || force_refresh) {
      mSelectedRaidStage = 0;
      mRoomListPage = 0;
      mRoomListData.clear();
      m_RoomScroll->Refresh(0);
      const bool closedBoss = mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && !IsGuildBossOpen(mSelectedRaidIDN);
      StopLoading(closedBoss ? Text("PAGE_RaidLobby_NotOpen_GuildBoss")
                             : Text("PAGE_RaidLobby_ReqLevelUnderAlarm", info->ReqLevel));
    }
  } else {
    mSelectedRaidStage = stage;
    RequestRaidRoomList(true);
  }
  if (reset_position) mDifficultyList->ForceHeadIndexMove(0);
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(mSelectedRaidIDN);
  if (focus && raid != nullptr) {
    for (int g = 0; g < raid->GetGroupCount(); ++g) {
      const RaidGroupInfo* group = raid->GetGroup(g);
      for (const RaidStageInfo& s : group->RaidStageList) {
        if (s.Stage == stage) mDifficultyList->ForceHeadIndexMove(g);
      }
    }
  }
  mDifficultyList->Refresh(raid != nullptr ? raid->GetGroupCount() : 0);
  m_DungeonScroll->Refresh(static_cast<int>(mRaidIDNList.size()));
}

void PAGE_RaidLobby::UpdateRaidRoomEnterDescription(int32_t stage) {
  m_RefreshBtnDisabler->SetDisable(false);
  m_CreateBtnDisabler->SetDisable(false);
  for (auto& icon : m_InfoIcons) icon->gameObject().SetActive(false);
  for (auto& text : m_InfoTexts) text->gameObject().SetActive(false);
  bool withTitle = true;
  bool withCost = true;
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
    const CS_GuildBossRaidConfig* config = FindBossConfig(mSelectedRaidIDN);
    if (config == nullptr) {
      withTitle = false;
    } else if (IsGuildBossOpen(mSelectedRaidIDN)) {
      m_InfoTitle->set_text(Text("PAGE_RaidLobby_InfoTitleEnter"));
      int32_t save = 0;
      for (const auto& rune : config->stage_save_rune_list.value_or(std::vector<CS_GuildBossRaidSaveRuneConfig>{})) {
        if (rune.stage == stage) save = rune.save_rune;
      }
      m_InfoIcons[1]->gameObject().SetActive(true);
      m_InfoIcons[1]->SetupGuildPoint(eGUILD_POINT_TYPE::GuildRaidRune);
      m_InfoTexts[1]->gameObject().SetActive(true);
      m_InfoTexts[1]->set_text(Text("PAGE_RaidLobby_Content_GuildBoss_SaveRune", save));
    } else {
      m_RefreshBtnDisabler->SetDisable(true);
      m_CreateBtnDisabler->SetDisable(true);
      m_InfoTitle->set_text(Text("PAGE_RaidLobby_InfoTitleOpen"));
      size_t slot = 0;
      for (const CS_GuildPoint& cost : config->open_cost_list.value_or(std::vector<CS_GuildPoint>{})) {
        if (slot >= m_InfoIcons.size()) break;
        m_InfoIcons[slot]->gameObject().SetActive(true);
        m_InfoIcons[slot]->SetupGuildPoint(cost.point_type);
        m_InfoTexts[slot]->gameObject().SetActive(true);
        m_InfoTexts[slot]->set_text(PlayerGuildData::Instance().GetPointDiffText(cost.point_type, cost.value, true, false));
        ++slot;
      }
      withCost = false;
    }
  } else if (mRaidContentType == eRAID_CONTENT_TYPE::None) {
    withTitle = false;
  } else {
    m_InfoTitle->set_text(Text("PAGE_RaidLobby_InfoTitleEnter"));
  }
  m_InfoRoot->SetActive(true);
  m_InfoTitle->gameObject().SetActive(withTitle);
  if (withCost) {
    if (auto cost = PlayerRaidData::Instance().GetEnterCost(mRaidContentType, mSelectedRaidIDN)) {
      m_InfoIcons[0]->gameObject().SetActive(true);
      m_InfoIcons[0]->SetupRewardIcon(&cost->cost_data);
      m_InfoTexts[0]->gameObject().SetActive(true);
      m_InfoTexts[0]->set_text(PlayerData::Instance().GetRewardCountDiffText(cost->cost_data.reward_type,
                                                                           cost->cost_data.reward_value,
                                                                           cost->cost_data.reward_count));
    }
  }
  m_InfoTable->Reposition();
}

UIRaidDungeonListItem* PAGE_RaidLobby::GetDungeonScrollItem(int32_t raid_idn) const {
  for (DP2ListItemBase* row : m_DungeonScroll->GetList()) {
    auto* item = row->ItemComponent<UIRaidDungeonListItem>();
    if (item != nullptr && row->Index() >= 0 && row->Index() < static_cast<int>(mRaidIDNList.size()) &&
        item->RaidIDN() == raid_idn) {
      return item;
    }
  }
  return nullptr;
}

engine::GameObject* PAGE_RaidLobby::GetDungeonScrollItemObject(int32_t raid_idn) const {
  UIRaidDungeonListItem* item = GetDungeonScrollItem(raid_idn);
  return item != nullptr ? &item->gameObject() : nullptr;
}

// ---- the room list --------------------------------------------------------------------------------

void PAGE_RaidLobby::SetupRoomRow(UIRaidLobbyRoomListItem& row, int index) {
  if (index < 0 || index >= static_cast<int>(mRoomListData.size())) return;
  row.gameObject().set_name("Room_" + std::to_string(index));
  row.Setup(mRoomListData[static_cast<size_t>(index)], {AccountLevel(), PlayerCardData::Instance().GetTopCardLevel()});
}

bool PAGE_RaidLobby::CheckStageLevel(bool toast) {
  const RaidStageInfo* stage = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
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
  return CheckStageLevel(false);
}

void PAGE_RaidLobby::StartLoading() {
  mIsListLoading = true;
  m_RoomScroll->gameObject().SetActive(false);
  m_LoadingParent->SetActive(true);
  m_LoadingIcon->set_alpha(1.0f);
  m_LoadingText->set_text(Text("PAGE_RaidLobby_Loading"));
  m_LoadingTween->Play("Spin");
}

void PAGE_RaidLobby::StopLoading(std::string_view text) {
  mIsListLoading = false;
  m_LoadingTween->StopAll();
  m_LoadingIcon->set_alpha(0.0f);
  m_LoadingParent->SetActive(!text.empty());
  m_LoadingText->set_text(std::string(text));
}

void PAGE_RaidLobby::RequestRaidRoomList(bool is_first) {
  StartLoading();
  if (!CheckRaidRequest()) return;
  C2G_RaidRoomListGet request;
  request.raid_idn = mSelectedRaidIDN;
  request.stage = mSelectedRaidStage;
  request.page = is_first ? 1 : mRoomListPage + 1;
  request.guild_idx = PlayerRaidData::Instance().GetRaidGuildIdx(mRaidContentType);
  mSendingPacket = true;
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::Send<C2G_RaidRoomListGet, G2C_RaidRoomListGetAck>(request, [self](const G2C_RaidRoomListGetAck& ack) {
        Unlock();
        if (!self) return;
        self->mSendingPacket = false;
        self->StopLoading("");
        self->m_CreateBtnDisabler->SetDisable(false);
        self->m_FastEnterBtnDisabler->SetDisable(false);
        self->m_RoomScroll->gameObject().SetActive(true);
        self->mRoomListData.clear();
        if (ack.room_list && !ack.room_list->empty()) {
          self->mRoomListPage = ack.page;
          self->mRoomListData = *ack.room_list;
          UIRaidLobbyRoomListItem::SortEnterableFirst(self->mRoomListData,
                                                      {AccountLevel(), PlayerCardData::Instance().GetTopCardLevel()});
        } else {
          self->mRoomListPage = 0;
          self->StopLoading(Text("PAGE_RaidLobby_RoomListEmpty"));
        }
        self->m_RoomScroll->Refresh(static_cast<int>(self->mRoomListData.size()));
        self->m_RoomScroll->ForceHeadIndexMove(0);
      })) {
    Unlock();
    mSendingPacket = false;
  }
}

void PAGE_RaidLobby::OnRefreshClicked() {
  Sound("UI_Button_A");
  if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN, TolvTime::REAL_TIME(), true)) return;
  if (IsRankingRaid()) {
    RefreshCrackBossRanking(mSelectedRankingType, mSelectedRaidIDN, true);
    return;
  }
  RequestRaidRoomList(false);
}

// ---- creating and entering ----------------------------------------------------------------------

bool PAGE_RaidLobby::Expired() {
  if (TolvTime::REAL_TIME() < mEndTime) return false;
  PlayerRaidData::ShowError(eRaidRoomCreateResult::ExpiredRaid);
  GoMain();
  return true;
}

void PAGE_RaidLobby::GoMain() {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
}

void PAGE_RaidLobby::OnCreateClicked() {
  Sound("UI_Button_B");
  if (!CheckRaidRequest()) return;
  if (Expired()) return;
  if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN, TolvTime::REAL_TIME(), true)) return;
  engine::Ref<PAGE_RaidLobby> self(this);
  auto settings = [self] {
    if (!self) return;
    self->m_DungeonScroll->Refresh(static_cast<int>(self->mRaidIDNList.size()));
    const RaidStageInfo* stage = RaidInfoManager::Instance().FindRaidStage(self->mSelectedRaidIDN, self->mSelectedRaidStage);
    if (stage == nullptr) return;
    const auto& config = PlayerData::Instance().mGameConfig();
    auto record = std::make_unique<PopupInputTextProperty>();
    record->m_Title = Text("PAGE_RaidLobby_RoomTitleChangePopupTitle");
    record->m_Desc = Text("PAGE_RaidLobby_RoomTitleChangePopupDesc");
    record->m_Text = Text("PAGE_RaidLobby_RoomName", PlayerData::Instance().AccountNickName());
    record->m_MaxLength = config.raid_title_max_length;
    record->m_PopupType = static_cast<POPUP_InputText::ePopupTypeFlag>(15);
    record->m_NumFieldString = Text("PAGE_RaidLobby_ReqLevel");
    record->m_Min = stage->ReqLevel;
    record->m_Max = config.account_level_max;
    record->m_DefaultNum = stage->ReqLevel;
    record->m_RadioBtnString = Text("PAGE_RaidRoom_RadioText");
    record->m_Radio_num = {1, 5, 10};
    record->m_CheckFieldString = Text("PAGE_RaidRoom_CardLevelLimit");
    record->m_CheckHelpTooltip = Text("PAGE_RaidRoom_CardLevelLimitHelpTooltip");
    record->m_DefaultChecked = false;
    record->m_BoolFieldString = Text("PAGE_RaidLobby_SelectType");
    record->m_BoolField_RaidoBtnString = {Text("PAGE_RaidLobby_Auto"), Text("PAGE_RaidLobby_Manual")};
    record->m_DefaultBool = true;
    record->m_SubmitCallback = [self](const std::string& title, const std::string& defaultText, int number, bool automatic,
                                      bool checked) {
      if (!self) return false;
      if (title != defaultText && !PlayerData::Instance().IsNameTextAllow(title, "COMMON_InputDisallow")) return false;
      self->mRaidRoomTitle = title;
      self->mReqLevel = number;
      int32_t flags = checked ? static_cast<int32_t>(eRAID_ROOM_OPTION_FLAG::ReqCardLevel) : 0;
      if (automatic) flags |= static_cast<int32_t>(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect);
      self->mRoomOptionFlags = static_cast<eRAID_ROOM_OPTION_FLAG>(flags);
      return true;
    };
    record->m_Callback = [self](int button, const ValueArray&) {
      if (!self || button != 1) return;
      const eRAID_ROOM_TYPE type =
          self->mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss ? eRAID_ROOM_TYPE::Guild : eRAID_ROOM_TYPE::Private;
      self->OpenProgress([self, type](POPUP_Progress&) {
        if (self) self->CreateRaidRoom(type, 0.0f, false);
      });
    };
    POPUP_InputText::OpenPopup(std::move(record));
  };
  if (auto costs = PlayerRaidData::Instance().GetOpenCosts(mRaidContentType, mSelectedRaidIDN); costs && !costs->empty()) {
    PlayerUiPort::Get().StartTask(
        PlayerRaidData::Instance().OpenCostCheckRoutine(mSelectedRaidIDN, mSelectedRaidStage, *costs, settings));
  } else {
    settings();
  }
}

void PAGE_RaidLobby::OpenProgress(std::function<void(POPUP_Progress&)> created) {
  engine::Ref<PAGE_RaidLobby> self(this);
  POPUP_Progress::OpenPopup(
      0.2f,
      [self, created = std::move(created)](PopupBase& popup) {
        if (!self) return;
        self->mProgressPopup = static_cast<POPUP_Progress*>(&popup);
        created(*self->mProgressPopup);
      },
      [self](int button, const ValueArray&) {
        if (self) self->OnProgressClosed(button);
      });
}

void PAGE_RaidLobby::CreateRaidRoom(eRAID_ROOM_TYPE room_type, float begin_value, bool is_tutorial) {
  tmpIsTutorial = is_tutorial;
  if (mProgressPopup) mProgressPopup->ShowProgress(Text("PAGE_RaidLobby_CreateProgress"), begin_value, 0.7f, PROGRESS_DURATION);
  C2G_RaidRoomCreate request;
  request.raid_idn = mSelectedRaidIDN;
  request.stage = mSelectedRaidStage;
  request.room_type = room_type;
  request.raid_key = 0;
  request.room_title = mRaidRoomTitle;
  request.req_level = mReqLevel;
  request.is_tutorial = is_tutorial;
  request.room_options = mRoomOptionFlags;
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::Send<C2G_RaidRoomCreate, G2C_RaidRoomCreateAck>(request, [self](const G2C_RaidRoomCreateAck& ack) {
        Unlock();
        if (!self) return;
        if (ack.raid_room_connection) {
          const CS_CardData* forced = self->tmpIsTutorial ? PlayerCardData::Instance().GetTopCard(0) : nullptr;
          self->tmpIsTutorial = false;
          self->ConnectRoom(*ack.raid_room_connection, 0.7f, 0, forced);
          return;
        }
        if (ack.result != eRaidRoomCreateResult::Success) {
          PlayerRaidData::ShowError(ack.result);
          if (ack.result == eRaidRoomCreateResult::NotFoundGuild || ack.result == eRaidRoomCreateResult::IsNotMember) {
            self->GoMain();
          } else if (ack.result == eRaidRoomCreateResult::ExpiredRaid &&
                     self->mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
            Lock();
            if (!PlayerNetwork::Send<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
                    C2G_GuildBossRaidInfoGet{}, [self](const G2C_GuildBossRaidInfoGetAck& info) {
                      Unlock();
                      if (!self) return;
                      if (info.result == eGuildResult::Success) {
                        self->RaidRefresh(false, true);
                      } else {
                        PlayerGuildData::Instance().ShowError(info.result, info.last_user_type);
                        self->GoMain();
                      }
                    })) {
              Unlock();
            }
          }
        } else {
          Toast(Text("PAGE_RaidLobby_RoomCreateFailedAlarm"));
        }
        if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
      })) {
    Unlock();
    if (mProgressPopup) mProgressPopup->CloseAdvance(-1, 0.0f);
  }
}

void PAGE_RaidLobby::OnFastEnterClicked() {
  Sound("UI_Button_B");
  if (Expired()) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
    if (!IsGuildBossOpen(mSelectedRaidIDN)) {
      OpenGuildBossRaid();
      return;
    }
  } else if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN, now, true)) {
    return;
  }
  if (mSelectedRaidIDN == 0) {
    Toast(Text("PAGE_RaidLobby_SelectRaidFirst"));
    return;
  }
  if (mSelectedRaidStage == 0) {
    Toast(Text("PAGE_RaidLobby_SelectStageFirst"));
    return;
  }
  if (!CheckStageLevel(true)) return;
  if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
    EnterGuildCrackBoss();
    return;
  }
  if (PlayerRaidData::IsStackDamageRaidContent(mRaidContentType)) {
    EnterStackDamageRaid();
    return;
  }
  if (!IsRoomRaid()) return;
  engine::Ref<PAGE_RaidLobby> self(this);
  OpenProgress([self](POPUP_Progress& popup) {
    if (!self) return;
    popup.ShowProgress(Text("PAGE_RaidLobby_FastEnterProgress"), 0.0f, 0.3f, PROGRESS_DURATION);
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) {
      self->CreateRaidRoom(eRAID_ROOM_TYPE::Private, 0.3f, true);
      return;
    }
    C2G_RaidRoomEnter request;
    request.raid_idn = self->mSelectedRaidIDN;
    request.raid_stage = self->mSelectedRaidStage;
    request.raid_key = 0;
    request.guild_idx = PlayerRaidData::Instance().GetRaidGuildIdx(self->mRaidContentType);
    request.enter_type = eRAID_ROOM_ENTER_TYPE::Fast;
    request.content_server_id = 0;
    Lock();
    if (!PlayerNetwork::Send<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(request, [self](const G2C_RaidRoomEnterAck& ack) {
          Unlock();
          if (!self || ack.enter_type != eRAID_ROOM_ENTER_TYPE::Fast) return;
          if (ack.raid_room_connection) {
            const int32_t level = HasOption(ack.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? ack.req_level : 0;
            self->ConnectRoom(*ack.raid_room_connection, 0.3f, level, nullptr);
            return;
          }
          if (self->mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss) {
            Toast(Text("PAGE_RaidLobby_NotFindRoom"));
            if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
          } else if (self->mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
            self->CreateRaidRoom(eRAID_ROOM_TYPE::Guild, 0.3f, false);
          } else if (ack.room_state == eRAID_ROOM_STATE_TYPE::NotOpenTimeRaid) {
            Toast(Text("RAID_ROOM_ERROR_NotOpenTimeRaid"));
            if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
          } else {
            self->CreateRaidRoom(eRAID_ROOM_TYPE::Public, 0.3f, false);
          }
        })) {
      Unlock();
      if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
    }
  });
}

void PAGE_RaidLobby::OpenGuildBossRaid() {
  const CS_GuildBossRaidConfig* config = FindBossConfig(mSelectedRaidIDN);
  if (config == nullptr) return;
  PlayerGuildData& guild = PlayerGuildData::Instance();
  if (!guild.CheckAuthority(eGuildAuthority::BossRaidOpen)) {
    Toast(Text("PAGE_RaidLobby_CannotOpenAuth_GuildBoss"));
    return;
  }
  if (!guild.CheckPoint(config->open_cost_list)) {
    Toast(Text("PAGE_RaidLobby_CannotOpenPoint_GuildBoss"));
    return;
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  const int32_t raid_idn = mSelectedRaidIDN;
  POPUP_Message::OpenNoYesPopup(Text("PAGE_RaidLobby_OpenConfirm_GuildBoss"), [self, raid_idn](int button, const ValueArray&) {
    if (!self || button != 1) return;
    C2G_GuildBossRaidOpen request;
    request.raid_idn = raid_idn;
    Lock();
    if (!PlayerNetwork::Send<C2G_GuildBossRaidOpen, G2C_GuildBossRaidOpenAck>(request, [self](const G2C_GuildBossRaidOpenAck& ack) {
          Unlock();
          if (!self) return;
          if (ack.result == eGuildResult::Success) {
            if (ack.open_result == eRaidOpenResult::AlreadyOpend) Toast(Text("PAGE_RaidLobby_AlreadyOpen"));
            self->RaidRefresh(false, true);
          } else if (ack.result == eGuildResult::NotEnoughPoint || ack.result == eGuildResult::NotAuthorize) {
            PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
          } else {
            PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
            self->GoMain();
          }
        })) {
      Unlock();
    }
  });
}

namespace {

// Whole calendar days from the player's guild join date to today; -1 outside the guild.
int GuildMemberDays(KVL::DateTime now) {
  const CS_Guild_User* me = PlayerGuildData::Instance().FindGuildUser(PlayerData::Instance().AccountPlayerIdx());
  if (me == nullptr) return -1;
  return (now.Date() - me->join_time.Date()).Days();
}

}  // namespace

void PAGE_RaidLobby::LoadSupport(eBattleMode mode) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Support", {mode});
}

void PAGE_RaidLobby::EnterGuildCrackBoss() {
  PlayerGuildData& guild = PlayerGuildData::Instance();
  guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN = mSelectedRaidIDN;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const auto running = [&] {
    if (!guild.CrackBossConfig()) return false;
    const auto battle = std::find_if(guild.BattleInfoList().begin(), guild.BattleInfoList().end(), [](const CS_GuildBattleData& b) {
      return b.battle_type == eGuildBattleType::GuildCrackBossRaid;
    });
    if (battle == guild.BattleInfoList().end() || !battle->crack_boss_data || battle->crack_boss_data->end_time <= now) return false;
    const CS_GuildCrackBossRaidInfo* info = guild.FindCrackBossInfo(mSelectedRaidIDN);
    return info != nullptr && info->boss_finished_time == KVL::DateTime::MinValue();
  };
  if (!running()) {
    Toast(Text("PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished"));
    return;
  }
  const int days = GuildMemberDays(now);
  if (days < 0) {
    guild.ShowError(eGuildResult::IsNotMember, eGuildUserType::None);
    return;
  }
  if (const CS_GuildCrackBossRaidConfig* config = guild.FindCrackBossConfig(mSelectedRaidIDN);
      config != nullptr && days < config->join_time_limit_day) {
    Toast(Text("PAGE_RaidLobby_CannotGuildCrackBossJoinDate", static_cast<int>(config->join_time_limit_day)));
    return;
  }
  int32_t free_count = 0;
  int32_t used = 0;
  std::optional<CS_RewardData> item;
  const bool free_left = guild.CheckCrackBossEnter(mSelectedRaidIDN, free_count, used, item);
  if (!free_left && !item) {
    Toast(Text("PAGE_RaidLobby_NotEnoughEnterAlarmParty"));
    return;
  }
  LoadSupport(eBattleMode::RaidGuildCrackBoss);
}

void PAGE_RaidLobby::EnterStackDamageRaid() {
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const bool guild_boss = mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2;
  if (guild_boss) {
    const int days = GuildMemberDays(now);
    if (days < 0) {
      PlayerGuildData::Instance().ShowError(eGuildResult::IsNotMember, eGuildUserType::None);
      GoMain();
      return;
    }
    if (days < 1) {
      PlayerGuildData::Instance().ShowError(eGuildResult::CannotDoWhenJoinDate, eGuildUserType::None);
      return;
    }
  }
  if (raids.IsEnableGetRewardStackDamage(mRaidContentType, mSelectedRaidIDN)) {
    RunStackDamageRaidTakeReward(mSelectedRaidIDN);
    return;
  }
  raids.LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN = mSelectedRaidIDN;
  if (!raids.IsEnableStackDamageRaidEnter(mRaidContentType, mSelectedRaidIDN, now, true)) {
    Toast(Text("PAGE_RaidLobby_GuildBoss2_AlreadyFinished"));
    return;
  }
  int32_t free_count = 0;
  int32_t used = 0;
  std::optional<CS_RewardData> item;
  if (!raids.CheckStackDamageRaidEnter(mRaidContentType, free_count, used, item) && !item) {
    Toast(Text("PAGE_RaidLobby_NotEnoughEnterAlarmParty"));
    return;
  }
  // The guild information is fetched again when the player comes back from the battle.
  ValueArray params = Params();
  if (params.size() > 1) {
    params[1] = ValueArray::value_type(true);
    set_Params(params);
  }
  if (!guild_boss) {
    LoadSupport(eBattleMode::StackDmageRaid);
    return;
  }
  if (PlayerGuildData::Instance().FindGuildUser(PlayerData::Instance().AccountPlayerIdx()) == nullptr) {
    PlayerGuildData::Instance().ShowError(eGuildResult::IsNotMember, eGuildUserType::None);
    GoMain();
    return;
  }
  LoadSupport(eBattleMode::GuildRaidBoss2);
}

void PAGE_RaidLobby::RunStackDamageRaidTakeReward(int32_t raid_idn) {
  if (!PlayerRaidData::Instance().IsEnableGetRewardStackDamage(mRaidContentType, raid_idn)) {
    POPUP_StackDamageReward::OpenPopup(mRaidContentType, raid_idn);
    return;
  }
  C2G_StackDamageRaidTakeReward request;
  request.content_type = mRaidContentType;
  request.raid_idn = raid_idn;
  Lock();
  engine::Ref<PAGE_RaidLobby> self(this);
  if (!PlayerNetwork::Send<C2G_StackDamageRaidTakeReward, G2C_StackDamageRaidTakeRewardAck>(
          request, [self](const G2C_StackDamageRaidTakeRewardAck& ack) {
            PlayerUiPort::Get().StartTask(PlayerData::Instance().RealRewardProcess(
                ack.real_reward_list, ack.apply_reward_data, true, eREWARD_EFFECT_ID::UI_GetItem, true));
            if (self) self->RaidRefresh(false, true);
          })) {
    Unlock();
  }
}

void PAGE_RaidLobby::OnRoomEnterClicked(const CS_RaidRoomListData& room) {
  Sound("UI_Button_B");
  const eRAID_ROOM_STATE_TYPE state = UIRaidLobbyRoomListItem::ShownState(room);
  if (state != eRAID_ROOM_STATE_TYPE::Available) {
    Toast(Text("PAGE_RaidLobby_StateAlarm_" + ToName(state)));
    return;
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  OpenProgress([self, room](POPUP_Progress& popup) {
    if (!self) return;
    popup.ShowProgress(Text("PAGE_RaidLobby_EnterProgress", room.leader_nickname), 0.0f, 1.0f, PROGRESS_DURATION);
    C2G_RaidRoomEnter request;
    request.raid_idn = room.raid_idn;
    request.raid_stage = room.raid_stage;
    request.raid_key = room.raid_key;
    request.guild_idx = PlayerRaidData::Instance().GetRaidGuildIdx(self->mRaidContentType);
    request.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
    request.content_server_id = room.content_server_id;
    Lock();
    const int64_t room_key = room.raid_key;
    if (!PlayerNetwork::Send<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(request, [self, room_key](const G2C_RaidRoomEnterAck& ack) {
          Unlock();
          if (!self || ack.enter_type != eRAID_ROOM_ENTER_TYPE::Select) return;
          if (ack.room_state != eRAID_ROOM_STATE_TYPE::Available || !ack.raid_room_connection) {
            self->UpdateRoomFromEnterAnswer(room_key, ack);
            Toast(Text("PAGE_RaidLobby_StateAlarm_" + ToName(ack.room_state)));
            if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
            return;
          }
          const int32_t level = HasOption(ack.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? ack.req_level : 0;
          self->ConnectRoom(*ack.raid_room_connection, -1.0f, level, nullptr);
        })) {
      Unlock();
      if (self->mProgressPopup) self->mProgressPopup->CloseAdvance(-1, 0.0f);
    }
  });
}

void PAGE_RaidLobby::UpdateRoomFromEnterAnswer(int64_t raid_key, const G2C_RaidRoomEnterAck& ack) {
  for (CS_RaidRoomListData& room : mRoomListData) {
    if (room.raid_key == raid_key) UIRaidLobbyRoomListItem::ApplyEnterAnswer(room, ack.room_state, ack.req_level, ack.room_options);
  }
  for (DP2ListItemBase* row : m_RoomScroll->GetList()) {
    auto* item = row->ItemComponent<UIRaidLobbyRoomListItem>();
    if (item != nullptr && row->Index() >= 0 && item->Room().raid_key == raid_key) {
      item->ShowEnterAnswer(ack.room_state, ack.req_level, ack.room_options);
    }
  }
}

void PAGE_RaidLobby::ConnectRoom(const CS_RaidRoomConnectionData& connection, float begin_value, int32_t req_card_level,
                                 const CS_CardData* forced_card) {
  // A row's entry already shows its bar to the end: it keeps it.
  if (mProgressPopup && begin_value >= 0.0f) {
    mProgressPopup->ShowProgress(Text("PAGE_RaidLobby_EnterProgress", connection.leader_nickname), begin_value, 1.0f,
                                 PROGRESS_DURATION);
  }
  engine::Ref<PAGE_RaidLobby> self(this);
  PlayerRaidData::Instance().DoRoomConnect(
      connection, req_card_level,
      [self](bool success, int32_t code) {
        if (self) self->OnRoomEntered(success, code);
      },
      forced_card);
}

void PAGE_RaidLobby::OnRoomEntered(bool success, int32_t code) {
  if (!mProgressPopup) {
    OnProgressClosed(success ? 0 : code);
    return;
  }
  if (success) {
    mProgressPopup->CloseAdvance(0, 1.0f);
  } else {
    mProgressPopup->CloseAdvance(code, 0.0f);
  }
}

void PAGE_RaidLobby::OnProgressClosed(int button_id) {
  mProgressPopup = nullptr;
  if (button_id == -1) return;
  if (button_id == 0) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_RaidRoom");
    return;
  }
  Toast(raid_lobby::RoomEnterFailedText(button_id));
}

void PAGE_RaidLobby::OnHelpTooltipClicked() {
  Sound("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(nullptr, {Text(KVL::Format("PAGE_RaidLobby_HelpTooltip_{0}", ToName(mRaidContentType)))});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

// ---- the one-second tick ---------------------------------------------------------------------------

void PAGE_RaidLobby::LateUpdate() {
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f) return;
  tmpCheckSeconds = 0.0f;
  if (mSendingPacket) return;
  if (Expired()) return;
  if (mRunCheckTime && mNextRefreshTime <= TolvTime::REAL_TIME()) {
    if (!PlayerRaidData::IsStackDamageRaidContent(mRaidContentType)) {
      RaidRefresh(false, true);
      ComputeNextRefresh();
    } else if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss2) {
      // The boss's open hours changed: its state is fetched again before the refresh.
      mRunCheckTime = false;
      RequestRankingRaidInfo(false);
      return;
    }
  }
  if (!mPauseBuffCheckTime && mNextBuffRefreshTime <= TolvTime::REAL_TIME()) {
    mPauseBuffCheckTime = true;
    engine::Ref<PAGE_RaidLobby> self(this);
    PlayerNetwork::Send<C2G_GuildRaidBossBuffInfoGet, G2C_GuildRaidBossBuffInfoGetAck>(
        C2G_GuildRaidBossBuffInfoGet{}, [self](const G2C_GuildRaidBossBuffInfoGetAck&) {
          if (self) self->RefreshBuff();
        });
  }
}

// ---- the template ---------------------------------------------------------------------------------

namespace {

using namespace template_parts;

UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at, int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

void BuildRaidLobby(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_RaidLobby::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(-100);
  PAGE_RaidLobby& page = root.Add<PAGE_RaidLobby>();
  page.m_PageName = PAGE_RaidLobby::kPageName;
  engine::TemplateNode background = Child(root, "Background");
  Widget<UITexture>(background, 1280, 720, 0);
  page.m_BG = &background.Add<WQYarrow_ImageLoader>();
  Dialogue_RaidLobby& dialogue = root.Add<Dialogue_RaidLobby>();
  dialogue.set_Page(&page);
  page.m_Dialogue = &dialogue;

  // The raid list on the left.
  page.m_DungeonListTitle = &Label(root, "DungeonTitle", {-480, 400, 0}, 400, 40, 5);
  engine::TemplateNode dungeons = Child(root, "Dungeons", {-480, 20, 0});
  UIDraggablePanel2& dungeonScroll = ClippedList(dungeons, -97, 420, 700, UIScrollView::Movement::Vertical, 420, 150, 1);
  engine::TemplateNode raidRow = Child(dungeons, "Row");
  dungeonScroll.TemplatePrefab = &raidRow.object();
  UIRaidDungeonListItem& raidItem = raidRow.Add<UIRaidDungeonListItem>();
  Collider(Widget<UISprite>(raidRow, 410, 140, 3));
  EventDelegate::Add(raidRow.Add<UIButton>().onClick, EventDelegate(&raidItem, "OnClicked"));
  raidItem.m_Blocker = &raidRow.Add<UIDisable>();
  engine::TemplateNode image = Child(raidRow, "Image");
  Widget<UITexture>(image, 410, 140, 2);
  raidItem.m_ListImage = &image.Add<WQYarrow_ImageLoader>();
  raidItem.m_CardParent = &Child(raidRow, "Card", {-140, 0, 0}).object();
  raidItem.m_BossNick = &Label(raidRow, "BossNick", {60, 30, 0}, 378, 30, 5);
  raidItem.m_BossName = &Label(raidRow, "BossName", {60, -5, 0}, 378, 34, 5);
  raidItem.m_Description = &Label(raidRow, "Description", {60, -45, 0}, 378, 28, 5);
  UISprite& raidFrame = Widget<UISprite>(Child(raidRow, "Selected"), 416, 146, 4);
  raidFrame.set_alpha(0.0f);
  raidItem.m_SelectedFrame = &raidFrame;
  // What the content type tells of the raid.
  engine::TemplateNode gauge = Child(raidRow, "Gauge", {60, -20, 0});
  raidItem.m_GaugeRoot = &gauge.object();
  raidItem.m_GaugeTitle = &Label(gauge, "Title", {-100, 0, 0}, 140, 24, 6);
  engine::TemplateNode barNode = Child(gauge, "Bar", {60, 0, 0});
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  bar.backgroundWidget = &Widget<UISprite>(barNode, 180, 18, 5);
  bar.foregroundWidget = &Widget<UISprite>(Child(barNode, "Fill"), 180, 18, 6);
  raidItem.m_Gauge = &bar;
  raidItem.m_GaugeText = &Label(barNode, "Text", {}, 180, 22, 7);
  engine::TemplateNode time = Child(raidRow, "Time", {60, -55, 0});
  raidItem.m_TimeRoot = &time.object();
  raidItem.m_TimeText = &Label(time, "Text", {}, 300, 24, 6);
  raidItem.m_FinishedText = &Label(raidRow, "Finished", {60, -55, 0}, 300, 24, 7);
  engine::TemplateNode dead = Child(raidRow, "DeadBlock");
  Widget<UISprite>(dead, 410, 140, 8);
  raidItem.m_DeadBlock = &dead.object();
  engine::TemplateNode lock = Child(raidRow, "Lock", {180, 45, 0});
  Widget<UISprite>(lock, 36, 36, 8).set_spriteName("icon_lock");
  raidItem.m_LockIcon = &lock.object();
  engine::TemplateNode paid = Child(raidRow, "Paid", {150, 45, 0});
  Widget<UISprite>(paid, 100, 30, 6);
  raidItem.m_PaidBadge = &paid.object();
  raidItem.m_PaidText = &Label(paid, "Text", {}, 96, 24, 7);
  engine::TemplateNode reward = Child(raidRow, "Reward", {160, 0, 0});
  raidItem.m_RewardRoot = &reward.object();
  engine::TemplateNode rewardIcon = Child(reward, "Icon");
  Widget<UISprite>(rewardIcon, 70, 70, 7);
  raidItem.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  raidItem.m_RewardButton = &ClickButton(reward, "Btn_Reward", {}, 76, 76, 8, raidItem, "OnRewardClicked").object();
  raidItem.m_RewardListButton =
      &ClickButton(raidRow, "Btn_RewardList", {185, -50, 0}, 40, 40, 8, raidItem, "OnRewardListClicked").object();
  // The details show as the row's content asks.
  for (engine::GameObject* part : {raidItem.m_GaugeRoot.get(), raidItem.m_TimeRoot.get(), &raidItem.m_FinishedText->gameObject(),
                                   raidItem.m_DeadBlock.get(), raidItem.m_LockIcon.get(), raidItem.m_PaidBadge.get(),
                                   raidItem.m_RewardRoot.get()}) {
    part->SetActive(false);
  }
  page.m_DungeonScroll = &dungeonScroll;

  // The difficulties above the rooms.
  const auto difficulties = [&](const char* name, const engine::Vector3& at, int width) {
    engine::TemplateNode diffs = Child(root, name, at);
    UIDraggablePanel2& diffScroll = ClippedList(diffs, -97, width, 100, UIScrollView::Movement::Horizontal, 170, 90, 1);
    engine::TemplateNode diffRow = Child(diffs, "Row");
    diffScroll.TemplatePrefab = &diffRow.object();
    UIRaidDungeonDiffListItem& diffItem = diffRow.Add<UIRaidDungeonDiffListItem>();
    diffItem.m_Background = &Widget<UISprite>(diffRow, 160, 84, 3);
    UISpriteMulti& looks = diffRow.Add<UISpriteMulti>();
    looks.m_UseWidgetDimension = true;
    looks.m_SpriteDataList = {{"btn_diff_off"}, {"btn_diff_on"}, {"btn_diff_on_multi"}};
    diffItem.m_BackgroundState = &looks;
    Collider(*diffItem.m_Background);
    EventDelegate::Add(diffRow.Add<UIButton>().onClick, EventDelegate(&diffItem, "OnClicked"));
    diffItem.m_Title = &Label(diffRow, "Title", {0, 15, 0}, 150, 30, 5);
    diffItem.m_Text = &Label(diffRow, "Text", {0, -20, 0}, 150, 26, 5);
    diffItem.m_Lock = &Widget<UISprite>(Child(diffRow, "Lock", {60, 25, 0}), 30, 30, 6);
    diffItem.m_Lock->set_spriteName("icon_lock");
    engine::TemplateNode reqIcon = Child(diffRow, "ReqIcon", {0, -20, 0});
    Widget<UISprite>(reqIcon, 40, 40, 6);
    diffItem.m_ReqIcon = &reqIcon.Add<UIIcon>();
    return std::pair<engine::GameObject*, UIDraggablePanel2*>(&diffs.object(), &diffScroll);
  };
  std::tie(page.m_DifficultyScrollRoot, page.m_DifficultyScroll) = difficulties("Difficulties", {150, 330, 0}, 700);
  std::tie(page.m_DifficultyScrollSmallRoot, page.m_DifficultyScroll_Small) =
      difficulties("DifficultiesSmall", {20, 330, 0}, 440);
  // The buffs in force beside the short difficulty list, and the guild buff popup's button.
  engine::TemplateNode buffs = Child(root, "Buffs", {380, 330, 0});
  UIDraggablePanel2& buffScroll = ClippedList(buffs, -96, 200, 100, UIScrollView::Movement::Horizontal, 64, 64, 1);
  engine::TemplateNode buffRow = Child(buffs, "Row");
  buffScroll.TemplatePrefab = &buffRow.object();
  UIRaidBuffContent& buffItem = buffRow.Add<UIRaidBuffContent>();
  buffItem.m_SkillRoot = &Widget<UISprite>(buffRow, 60, 60, 4);
  Collider(*buffItem.m_SkillRoot);
  EventDelegate::Add(buffRow.Add<UIButton>().onClick, EventDelegate(&buffItem, "OnClicked"));
  page.m_BuffScroll = &buffScroll;
  page.m_BuffButton = &ClickButton(root, "Btn_Buff", {540, 330, 0}, 90, 90, 5, page, "OnBuffClicked").object();
  engine::TemplateNode twoLines = Child(root, "Description", {150, 250, 0});
  page.m_TwoLineDescParent = &twoLines.object();
  page.m_ListDescription = &Label(twoLines, "Text", {}, 700, 60, 5);
  engine::TemplateNode oneLine = Child(root, "DescriptionOneLine", {150, 280, 0});
  page.m_OneLineDescParent = &oneLine.object();
  page.m_ListDescriptionOneLine = &Label(oneLine, "Text", {}, 700, 30, 5);
  // The watching eyes over the raid list, open for the prison boss 2.
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode eye = Child(root, "Eye_" + std::to_string(i), {-560.0f + 160.0f * static_cast<float>(i), 460, 0});
    Widget<UISprite>(eye, 60, 30, 6);
    UISpriteMulti& looks = eye.Add<UISpriteMulti>();
    looks.m_UseWidgetDimension = true;
    looks.m_SpriteDataList = {{"img_eye_close"}, {"img_eye_open"}};
    page.m_EyeSprites.emplace_back(&looks);
  }
  page.m_Help = &ClickButton(root, "Btn_Help", {560, 400, 0}, 60, 60, 5, page, "OnHelpTooltipClicked").object();

  // The rooms.
  engine::TemplateNode rooms = Child(root, "Rooms", {150, -40, 0});
  page.m_ForRaidRoomParent = &rooms.object();
  page.m_RoomTitle = &Label(rooms, "Title", {0, 230, 0}, 600, 36, 5);
  engine::TemplateNode roomList = Child(rooms, "List");
  UIDraggablePanel2& roomScroll = ClippedList(roomList, -96, 700, 420, UIScrollView::Movement::Vertical, 700, 80, 1);
  engine::TemplateNode roomRow = Child(roomList, "Row");
  roomScroll.TemplatePrefab = &roomRow.object();
  UIRaidLobbyRoomListItem& roomItem = roomRow.Add<UIRaidLobbyRoomListItem>();
  Collider(Widget<UISprite>(roomRow, 690, 74, 3));
  EventDelegate::Add(roomRow.Add<UIButton>().onClick, EventDelegate(&roomItem, "OnClicked"));
  ClickButton(roomRow, "Btn_Enter", {300, 0, 0}, 80, 60, 6, roomItem, "OnEnterClicked");
  roomItem.m_Disabler = &roomRow.Add<UIDisable>();
  engine::TemplateNode leader = Child(roomRow, "Leader", {-310, 0, 0});
  Widget<UITexture>(leader, 64, 64, 5);
  roomItem.m_LeaderImage = &leader.Add<WQYarrow_ImageLoader>();
  roomItem.m_Title = &Label(roomRow, "Title", {-150, 12, 0}, 360, 30, 5);
  roomItem.m_Count = &Label(roomRow, "Count", {150, 12, 0}, 120, 30, 5);
  roomItem.m_State = &Label(roomRow, "State", {-150, -20, 0}, 360, 26, 5);
  roomItem.m_Select = &Label(roomRow, "Select", {250, -20, 0}, 160, 26, 5);
  page.m_RoomScroll = &roomScroll;
  engine::TemplateNode loading = Child(rooms, "Loading");
  page.m_LoadingParent = &loading.object();
  page.m_LoadingText = &Label(loading, "Text", {0, -40, 0}, 600, 36, 6);
  engine::TemplateNode spinner = Child(loading, "Icon", {0, 30, 0});
  page.m_LoadingIcon = &Widget<UISprite>(spinner, 60, 60, 6);
  page.m_LoadingIcon->set_spriteName("img_loading");
  FlitterMiniContainer& spin = spinner.Add<FlitterMiniContainer>();
  FlitterMiniData turn = Tween(FlitterMiniData::eRegistType::RotateTo, 1.0f);
  turn.use_from_to = true;
  turn.vector3FromValue = {0, 0, 0};
  turn.vector3Value = {0, 0, -360};
  turn.looptype = FlitterMini::LoopType::loop;
  spin.m_TweenAnimDataList = {Sequence("Spin", {turn})};
  page.m_LoadingTween = &spin;

  // The information panel: the entry cost and the guild boss's runes or open costs.
  engine::TemplateNode info = Child(root, "Info", {150, -320, 0});
  page.m_InfoRoot = &info.object();
  page.m_InfoTitle = &Label(info, "Title", {-250, 0, 0}, 200, 30, 5);
  engine::TemplateNode slots = Child(info, "Slots", {40, 0, 0});
  page.m_InfoTable = &slots.Add<UITable>();
  for (int i = 0; i < PAGE_RaidLobby::kInfoSlots; ++i) {
    engine::TemplateNode slot = Child(slots, std::to_string(i) + "_Slot");
    engine::TemplateNode icon = Child(slot, "Icon", {-40, 0, 0});
    Widget<UISprite>(icon, 40, 40, 5);
    page.m_InfoIcons.emplace_back(&icon.Add<UIIcon>());
    page.m_InfoTexts.emplace_back(&Label(slot, "Text", {30, 0, 0}, 120, 30, 5));
  }

  // The room members' cards beside a tapped room.
  engine::TemplateNode others = Child(root, "OtherUserCards");
  UIRaid_OtherUserCardsInfo& cards = others.Add<UIRaid_OtherUserCardsInfo>();
  page.m_OtherUserCardsInfo = &cards;
  cards.m_Panel = &others.Add<UIPanel>();
  cards.m_Panel->set_depth(30);
  engine::TemplateNode othersFrame = Child(others, "Frame");
  cards.m_Frame = &Widget<UISprite>(othersFrame, 520, 220, 1);
  cards.m_UserName = &Label(othersFrame, "Title", {0, 85, 0}, 480, 30, 3);
  engine::TemplateNode limit = Child(othersFrame, "CardLimit", {220, 85, 0});
  Widget<UISprite>(limit, 30, 30, 3);
  cards.m_CardLimit = &limit.Add<UIDisable>();
  for (int i = 0; i < 4; ++i) {
    engine::TemplateNode slot = Child(othersFrame, "Member_" + std::to_string(i), {-180.0f + 120.0f * static_cast<float>(i), 0, 0});
    cards.m_CardParents.emplace_back(&Child(slot, "Card").object());
    cards.m_NickNames.emplace_back(&Label(slot, "Name", {0, -80, 0}, 110, 26, 3));
  }
  ClickButton(othersFrame, "Btn_Close", {240, 95, 0}, 40, 40, 4, cards, "OnCloseClicked");

  // The ranking of the ranking raids, where the rooms of the others are.
  engine::TemplateNode ranking = Child(root, "Ranking", {150, -40, 0});
  page.m_RankingTitle = &Label(ranking, "Title", {0, 230, 0}, 600, 36, 5);
  page.m_RankingRewardBtn = &ClickButton(ranking, "Btn_Reward", {300, 230, 0}, 90, 60, 6, page, "OnRankingRewardClicked").object();
  engine::TemplateNode rankList = Child(ranking, "List");
  page.m_GuildCrackBossRankingList = &modes_parts::RankingList(rankList, 10, 700, 420, 80, true);

  // The buttons of the room raids, and the one button of the ranking raids.
  engine::TemplateNode two = Child(root, "TwoButtons", {150, -400, 0});
  page.m_TwoButtons = &Widget<UIWidget>(two, 700, 90, 4);
  page.m_RefreshBtnDisabler = &ClickButton(two, "Btn_Refresh", {-240, 0, 0}, 200, 80, 5, page, "OnRefreshClicked").Add<UIDisable>();
  page.m_CreateBtnDisabler = &ClickButton(two, "Btn_Create", {0, 0, 0}, 200, 80, 5, page, "OnCreateClicked").Add<UIDisable>();
  engine::TemplateNode fast = ClickButton(two, "Btn_FastEnter", {240, 0, 0}, 200, 80, 5, page, "OnFastEnterClicked");
  page.m_FastEnterBtnDisabler = &fast.Add<UIDisable>();
  page.m_FastEnterBtnText = &Label(fast, "Text", {}, 190, 34, 6);
  page.m_Guide_FastEnter = &fast.object();
  engine::TemplateNode one = Child(root, "OneButton", {150, -400, 0});
  page.m_OneButton = &Widget<UIWidget>(one, 300, 90, 4);
  engine::TemplateNode enter = ClickButton(one, "Btn_Enter", {}, 300, 80, 5, page, "OnFastEnterClicked");
  engine::TemplateNode oneTable = Child(enter, "Table");
  page.m_OneBtnTable = &oneTable.Add<UITable>();
  page.m_OneBtnText = &Label(oneTable, "0_Text", {}, 280, 34, 6);
  engine::TemplateNode costIcon = Child(oneTable, "1_CostIcon");
  Widget<UISprite>(costIcon, 36, 36, 6);
  page.m_OneBtnCostIcon = &costIcon.Add<UIIcon>();
  page.m_OneBtnCostText = &Label(oneTable, "2_CostText", {}, 80, 30, 6);
}

}  // namespace

void RegisterPAGE_RaidLobbyTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/PAGE/") + PAGE_RaidLobby::kPageName, BuildRaidLobby);
}
