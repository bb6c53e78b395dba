/*
 * Builds the guild skill screens from shared parts: a row component holds the cells, and both the
 * own guild's tab and the read-only view use the same rows and the guild_skills helpers. Guild
 * level, row level and the learned list go down through Setup, while taps come back up through the
 * callback handed in by Init, carrying widget, group and level. On the own tab such a tap may lead
 * to the popup, whose input travels in a property object because popups are opened by name. The
 * popup answers through the callback given to OpenPopup.
 */
#pragma once
// Guild skills: the step grid (one row per level, one cell per skill group), the guild's current
// buffs, the switch that shows the skills to other players, and POPUP_GuildSkill confirming one
// step. The guild information page shows another guild's grid read-only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GuildListData.h"
#include "net/messages/CS_Guild_Skill.h"
#include "screens/guild/PAGE_Guild.h"
#include "ui/PopupBase.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UITabButtonBodyBase.h"

// One group's cell of a grid row.
class UIPageGuildSkillListContentSkill : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildSkillListContentSkill, engine::Behaviour)

 public:
  using OnSkillClickedCallback =
      std::function<void(UIWidget* widget, eGuildSkillGroupType group, int level)>;

  engine::Ref<UISprite> m_BackGround;
  engine::Ref<UIWidget> m_NextSkillLink;
  engine::Ref<UIWidget> m_NextSkillLinkActive;
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UIIcon> m_SkillLevel;
  engine::Ref<UIWidget> m_Lock;
  engine::Ref<UIWidget> m_SkillActive;
  ENGINE_REFS(m_BackGround, m_NextSkillLink, m_NextSkillLinkActive, m_SkillIcon, m_SkillLevel,
              m_Lock, m_SkillActive)
  ENGINE_METHODS(OnClick)

  eGuildSkillGroupType mGuildSkillType = eGuildSkillGroupType::None;
  int mGuildskillLevel = 0;
  // Starts locked, so a cell that has not been through Setup does not pass for an open step.
  bool mIsSkillLock = true;

  // The cell keeps its own copy of the callback, so whatever the callback captures has to outlive
  // the cell's taps.
  void Init(OnSkillClickedCallback callback) { mSkillClickedCallback = std::move(callback); }
  // The state comes from comparing the row with both the learned step and the guild's level. With
  // guild level 3 and step 2 learned, row 3 is open and row 4 is locked; with nothing learned, row
  // 2 is locked as well, because only row 1 can come next.
  void Setup(eGuildSkillGroupType group, int guild_level, int row_level,
             const std::vector<CS_Guild_Skill>& learned);
  void OnClick();
  // True for every step up to the one reached, not just for the latest: at step 2, rows 1 and 2
  // both count.
  bool IsLearned() const;

 private:
  void SetLearnedLook(bool learned);
  OnSkillClickedCallback mSkillClickedCallback;
};

class UIPageGuildSkillListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildSkillListContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_SkillLevel;
  // The position in this list stands for the group, so the order here and the order in which the
  // template appends cells must change together.
  std::vector<engine::Ref<UIPageGuildSkillListContentSkill>>
      m_Skills;  // GetExp, GetGold, EquipRate, CPRate
  ENGINE_REFS(m_SkillLevel, m_Skills)

  void Init(UIPageGuildSkillListContentSkill::OnSkillClickedCallback callback);
  void UnInit() {}
  void Setup(int guild_level, int row_level, const std::vector<CS_Guild_Skill>& learned);
};

// What the own guild's tab and another guild's read-only tab share: the grid and the buff labels.
namespace guild_skills {
// The table row of a group, if the table holds it.
const CS_Guild_SkillInfo* RowOf(eGuildSkillGroupType group);
// Learned entries are matched to the table by skill_idn, so a group must first be turned into its
// row before its learned step can be found.
const CS_Guild_Skill* LearnedOf(const CS_Guild_SkillInfo& row,
                                const std::vector<CS_Guild_Skill>& learned);
// Label i shows learned skill i's buff; the others hide.
void FillBuffLabels(const std::vector<engine::Ref<LocalizeText>>& labels,
                    const std::vector<CS_Guild_Skill>* learned);
std::string BuffText(eGuildSkillGroupType group, int value);
void ShowBuffTooltip(UIWidget* widget, eGuildSkillGroupType group, int value);
}  // namespace guild_skills

class UIPageGuildSkill : public UIPageGuildTabBody {
  ENGINE_COMPONENT(UIPageGuildSkill, UIPageGuildTabBody)

 public:
  engine::Ref<UIDisable> m_OpenSkillInfoDisable;
  engine::Ref<UIWidget> m_OpenSkillInfoCheck;
  engine::Ref<UIDraggablePanel2> m_SkillScroll;
  engine::Ref<UIGrid> m_GuildSkillBuffGrid;
  ENGINE_REFS(m_OpenSkillInfoDisable, m_OpenSkillInfoCheck, m_SkillScroll, m_GuildSkillBuffGrid)
  ENGINE_METHODS(OnOpenSkillInfoClicked, OnHelpTooltipClicked)

  void Init(PAGE_Guild& page) override;
  void Begin() override;
  void Show() override;
  void UnInit() override;
  // Hides the choice of focus from callers that know only the base class; they get a refresh with
  // focus false.
  void Refresh() override { Refresh(false); }
  void Refresh(bool focus);
  void GetSkillInfo();
  void UpdateOpenSkillInfo();
  void OnOpenSkillInfoClicked();
  void OnHelpTooltipClicked();
  // Acts on three cases. The step currently held shows its buff to anyone, the next open step
  // brings up the popup if the member has the SkillUP authority, and taps on other steps do
  // nothing.
  void OnGuildSkillActive(UIWidget* widget, eGuildSkillGroupType group, int level);
  int MaxSkillLevel() const { return mMaxSkillLevel; }

 private:
  int mMaxSkillLevel = 0;
  std::vector<engine::Ref<LocalizeText>> mGuildBuffLabelList;
  // Starts at the minimum time, so the first press of the switch is never held back by the pause.
  KVL::DateTime mLastSendOpenSkillInfoTime = KVL::DateTime::MinValue();
  bool mFocusMaxSkill = true;
};

class UIPageGuildInformationSkill : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPageGuildInformationSkill, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIDraggablePanel2> m_SkillScroll;
  engine::Ref<UIGrid> m_GuildSkillBuffGrid;
  ENGINE_REFS(m_Root, m_SkillScroll, m_GuildSkillBuffGrid)

  void Init(const std::optional<CS_GuildListData>& guild_data);
  void Begin() override;
  void Show() override;
  void Hide() override;
  void OnSkillClickedCallback(UIWidget* widget, eGuildSkillGroupType group, int level);

 private:
  std::vector<engine::Ref<LocalizeText>> mGuildBuffLabelList;
  std::vector<CS_Guild_Skill> mGuildSkillList;
  int mGuildLevel = 0;
};

class POPUP_GuildSkill : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildSkill, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildSkill";

  engine::Ref<UILabel> m_LearnSkill;
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UIIcon> m_SkillLevel;
  engine::Ref<UITable> m_ReqGPTable;
  engine::Ref<UILabel> m_ReqGuildPoint;
  ENGINE_REFS(m_LearnSkill, m_SkillIcon, m_SkillLevel, m_ReqGPTable, m_ReqGuildPoint)
  ENGINE_METHODS(OnOkClicked)

  static void OpenPopup(eGuildSkillGroupType group, int skill_idn, int level, int value,
                        int req_guild_point, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  // Too few points give a toast, send no request and leave the popup open, for example 250 points
  // against a price of 300.
  void OnOkClicked();

 private:
  void CloseWith(int button, ValueArray parameters);
};

class PopupGuildSkillProperty : public PopupProperty {
 public:
  PopupGuildSkillProperty() { m_PopupName = POPUP_GuildSkill::kPopupName; }
  eGuildSkillGroupType m_SkillType = eGuildSkillGroupType::None;
  int m_GuildSkillIDN = 0;
  // The step to be learned, not the one held: with step 2 learned, this is 3.
  int m_GuildSkillLevel = 0;
  int m_GuildSkillValue = 0;
  int m_ReqGuildPoint = 0;
};

void RegisterPOPUP_GuildSkillTemplate();
