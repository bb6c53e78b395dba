#pragma once
// POPUP_GuildSupporterInvite: the cards a player can hire for a raid battle, guild members' lent
// cards or mercenaries, each with its owner and its price in gold. A hire closes the popup with
// button 1 and [owner id (int64), card id (int32)]; too little gold opens the gold purchase
// instead. The mercenary list can be refreshed once per refresh time-out.
//
// The row shows the price the hire charges (the guild supporter's employ count), and a row without
// a record hires nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GuildSupportShortCardData.h"
#include "net/messages/CS_SupportMercenaryCardData.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

class POPUP_GuildSupporterInvite;

class PopupGuildSupporterInviteProperty : public PopupProperty {
 public:
  eBattleMode m_BattleMode = eBattleMode::WorldDungeon;
  int32_t m_RaidIDN = 0;
  std::optional<std::vector<CS_GuildSupportShortCardData>> m_GuildSupportList;
  std::optional<std::vector<CS_SupportMercenaryCardData>> m_MercenaryList;
  int32_t m_AlreadySupporterTotalPrice = 0;
  std::function<void(POPUP_GuildSupporterInvite&)> m_RefreshCallback;
};

// One card to hire.
class UIGuildSupporterInviteListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIGuildSupporterInviteListItem, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_NicknameText;
  engine::Ref<UILabel> m_CardText;
  engine::Ref<UILabel> m_TypeText;
  engine::Ref<UILabel> m_Gold;
  // The small card of the row is made under this at Init.
  engine::Ref<engine::GameObject> m_CardParent;
  ENGINE_REFS(m_NicknameText, m_CardText, m_TypeText, m_Gold, m_CardParent)
  ENGINE_OPTIONAL_REFS(mParentPopup, mCard)
  ENGINE_METHODS(OnEmployClicked)

  void Init(POPUP_GuildSupporterInvite& popup, int32_t raid_idn);
  void UnInit();
  void SetupGuildSupport(const CS_GuildSupportShortCardData& record);
  void SetupMercenary(eBattleMode mode, const CS_SupportMercenaryCardData& record);
  void OnEmployClicked();

 private:
  void ShowCard(const CS_CardBaseShortData& card, const std::string& nickname, int32_t price);

  engine::Ref<POPUP_GuildSupporterInvite> mParentPopup;
  engine::Ref<UI_CardSmall> mCard;
  std::optional<CS_GuildSupportShortCardData> mGuildSupporterData;
  std::optional<CS_SupportMercenaryCardData> mMercenaryData;
  eBattleMode mBattleMode = eBattleMode::Raid;
  int32_t mRaidIDN = 0;
};

class POPUP_GuildSupporterInvite : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildSupporterInvite, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildSupporterInvite";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIDraggablePanel2> m_scrollview;
  engine::Ref<UISprite> m_MercenaryRefreshBtn;
  ENGINE_REFS(m_Title, m_Description, m_scrollview, m_MercenaryRefreshBtn)
  ENGINE_METHODS(OnMercenaryRefreshClicked)

  static void OpenPopupGuildRaidSupport(int32_t raid_idn,
                                        std::vector<CS_GuildSupportShortCardData> list,
                                        int32_t committed_gold, delegatePopupCallback closed);
  static void OpenPopupBattleSupportMercenary(
      int32_t raid_idn, eBattleMode mode, std::vector<CS_SupportMercenaryCardData> list,
      int32_t committed_gold, delegatePopupCallback closed,
      std::function<void(POPUP_GuildSupporterInvite&)> refresh);

  // The hire price of a guild supporter for the raid, as the guild model charges it: the employ
  // count restarts with each cost cycle since the card's last reset.
  static int32_t GuildSupportGold(int32_t raid_idn, const CS_GuildSupportShortCardData& card);
  // In the raid, a mercenary costs its price less the mercenary discounts; elsewhere its price.
  static int32_t MercenaryPrice(eBattleMode mode, int32_t price_gold);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  const PopupGuildSupporterInviteProperty* Prop() const { return mProp; }
  void RefreshMercenaryList(std::optional<std::vector<CS_SupportMercenaryCardData>> list);
  void OnInviteSuppoter(int64_t owner, int32_t card);
  void OnMercenaryRefreshClicked();
  void RefreshRows();

 private:
  int RowCount() const;

  PopupGuildSupporterInviteProperty* mProp = nullptr;
  KVL::DateTime mLastSupportRefreshTime = KVL::DateTime::MinValue();
};

void RegisterPOPUP_GuildSupporterInviteTemplate();
