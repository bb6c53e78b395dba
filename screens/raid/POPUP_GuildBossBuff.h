/*
 * Shows guild boss buffs as rows and turns a tap on a row into a purchase, while the overlay's
 * rows switch renewal. The popup keeps its own list of buff records. A purchase row reports a buff
 * index through the callback from Init, and an overlay row reports the whole record through the
 * callback from Setup. Popup and overlay refer to each other: the popup through a bound field, the
 * overlay through its Init, which must run before it can read the popup's list.
 */
#pragma once
// POPUP_GuildBossBuff: the guild boss buffs a guild officer buys with guild points, one row per
// buff with its skill, price and time left, and an overlay that switches the automatic renewal
// of each applied buff. The guild model holds the catalogue, the buffs in force and the points;
// the server decides every change.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GuildBossBuffData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"

// Declared ahead because the overlay root below names the popup in Init and in a reference, while
// the popup in turn holds the overlay root.
class POPUP_GuildBossBuff;

class UIPopupGuildBossBuffContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildBossBuffContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_SkillRoot;
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UILabel> m_SkillName;
  engine::Ref<UILabel> m_PriceCount;
  engine::Ref<UILabel> m_TimeText;
  engine::Ref<UISpriteMulti> m_Button;
  engine::Ref<UITable> m_ButtonTable;
  engine::Ref<UISprite> m_ButtonApplyIcon;
  engine::Ref<UILabel> m_ButtonText;
  ENGINE_REFS(m_SkillRoot, m_SkillIcon, m_SkillName, m_PriceCount, m_TimeText, m_Button,
              m_ButtonTable, m_ButtonApplyIcon, m_ButtonText)
  ENGINE_METHODS(OnApplyClicked, OnSkillClicked)

  void Init(std::function<void(int32_t)> click) { mClickCallback = std::move(click); }
  void UnInit();
  void Setup(const CS_GuildBossBuffData& buff);
  void Refresh();
  // Reads the countdown flag, so "applied" and "counting down" are one state here; a change to
  // when mTimeUpdate is cleared also changes this answer.
  bool Applied() const { return mTimeUpdate; }
  void OnApplyClicked();
  void OnSkillClicked();

 protected:
  void Update() override;

 private:
  std::function<void(int32_t)> mClickCallback;
  // Held by value, so the row stays valid when the list that Setup's argument came from is
  // rebuilt.
  CS_GuildBossBuffData mGuildBossBuffData;
  bool mTimeUpdate = false;
  KVL::DateTime mBuffEndTime = KVL::DateTime::MinValue();
  float tmpCheckSeconds = 0.0f;
};

class UIPopupGuildBossBuffAutoRenewContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildBossBuffAutoRenewContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_SkillNameLabel;
  engine::Ref<UISprite> m_CheckIcon;
  ENGINE_REFS(m_SkillNameLabel, m_CheckIcon)
  ENGINE_METHODS(OnClicked)

  void Setup(const CS_GuildBossBuffData& buff,
             std::function<void(const CS_GuildBossBuffData&)> click);
  void Refresh();
  void OnClicked();

 private:
  CS_GuildBossBuffData mGuildBossBuffData;
  std::function<void(const CS_GuildBossBuffData&)> mAutoRenewClickCallback;
};

class UIPopupGuildBossBuffAutoRenewRoot : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildBossBuffAutoRenewRoot, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UIPopupGuildBossBuffAutoRenewContent> m_Template;
  ENGINE_REFS(m_Root, m_Frame, m_Grid, m_Template)
  ENGINE_OPTIONAL_REFS(mContentList, mPopupGuildBossBuff)
  ENGINE_METHODS(OnBackgroundClicked)

  void Init(POPUP_GuildBossBuff& popup);
  void UnInit();
  void SetShow(bool show);
  // Both conditions are needed: a root that is active but has alpha 0 counts as hidden. m_Root
  // must be bound before this is called.
  bool IsShown() const { return m_Root->gameObject().activeSelf() && m_Root->alpha() > 0.0f; }
  size_t RowCount() const { return mContentList.size(); }
  void OnBackgroundClicked();
  void OnRowClicked(const CS_GuildBossBuffData& buff);

 private:
  void SetupRows();

  std::vector<engine::Ref<UIPopupGuildBossBuffAutoRenewContent>> mContentList;
  std::vector<CS_GuildBossBuffData> mBuffDataList;
  engine::Ref<POPUP_GuildBossBuff> mPopupGuildBossBuff;
  // Starts far in the past, so the first switch is not held back by a delay of a few seconds
  // counted from this time.
  KVL::DateTime mLastUpdateAutoRenewTime = KVL::DateTime(2000, 1, 1);
};

class POPUP_GuildBossBuff : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildBossBuff, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildBossBuff";

  engine::Ref<UIPopupGuildBossBuffAutoRenewRoot> m_AutoRenew;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  ENGINE_REFS(m_AutoRenew, m_Scroll)
  ENGINE_METHODS(OnEditClick)

  static void OpenPopup(delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void Refresh();
  void OnEditClick();
  // Works with the buff's own index and not its row position: with buffs 1 and 2 listed, row 1
  // stands for buff 2.
  void OnApplyBuff(int32_t buff_index);
  // Returns the popup's own list, so the reference lasts no longer than the popup, and element
  // references or iterators may break when the list is refilled.
  const std::vector<CS_GuildBossBuffData>& Buffs() const { return mGuildBossBuffDataList; }

 private:
  std::vector<CS_GuildBossBuffData> mGuildBossBuffDataList;
  bool mTempAutoRenew = false;
};

void RegisterPOPUP_GuildBossBuffTemplate();
