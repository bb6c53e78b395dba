/*
 * Shows guild skills as a grid, one row for each level and one column for each skill group, and
 * lets an authorised member buy the next step. The player's own guild and another guild use the
 * same rows and cells, each supplying its guild level and learned list through InitGrid. A click
 * gives a tooltip for the step now learned or, in the player's own guild, opens POPUP_GuildSkill
 * for the next one. The popup sends the request and reports back to its opener by button number.
 */
#include "screens/guild/UIPageGuildSkill.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/InfoStatic.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Held from just before a request until its answer. Handlers unlock before they test whether their
// page or popup still exists, since the lock belongs to the game and would otherwise outlast them.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
// The column order of the grid: cell i of a row shows group i. Cells beyond the last group are not
// set up.
constexpr std::array<eGuildSkillGroupType, 4> kGroups = {
    eGuildSkillGroupType::GetExp, eGuildSkillGroupType::GetGold, eGuildSkillGroupType::EquipRate,
    eGuildSkillGroupType::CPRate};
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

// Keeps the widget's own alpha, because alpha is what shows and hides parts here and a tint must
// not bring a hidden one back.
void Tint(UIWidget* widget, const engine::Color& color) {
  if (widget == nullptr) return;
  engine::Color c = color;
  c.a = widget->alpha();
  widget->set_color(c);
}
void Alpha(UIWidget* widget, bool shown) {
  if (widget != nullptr) widget->set_alpha(shown ? 1.0f : 0.0f);
}

}  // namespace

// ---- shared

const CS_Guild_SkillInfo* guild_skills::RowOf(eGuildSkillGroupType group) {
  // The result points into the guild's skill table, so use it at once and do not keep it across a
  // change of that table. Null means that the table has no row for the group.
  const auto& table = Guild().GuildSkillInfoList();
  const auto row = std::find_if(table.begin(), table.end(), [group](const CS_Guild_SkillInfo& r) {
    return r.group_type == group;
  });
  return row == table.end() ? nullptr : &*row;
}

// A skill counts as learned when the list has an entry with the row's skill_idn. The result points
// into `learned` and lasts no longer than its contents.
const CS_Guild_Skill* guild_skills::LearnedOf(const CS_Guild_SkillInfo& row,
                                              const std::vector<CS_Guild_Skill>& learned) {
  const auto skill = std::find_if(learned.begin(), learned.end(), [&](const CS_Guild_Skill& s) {
    return s.skill_idn == row.skill_idn;
  });
  return skill == learned.end() ? nullptr : &*skill;
}

std::string guild_skills::BuffText(eGuildSkillGroupType group, int value) {
  return PlayerGameBuffData::GuildBuffTooltip(InfoStatic::GetGuildSkillGameBuffType(group),
                                              static_cast<float>(value));
}

void guild_skills::ShowBuffTooltip(UIWidget* widget, eGuildSkillGroupType group, int value) {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(widget, {UIColor::GetColorizePreSetString(BuffText(group, value),
                                                          UIColor::eCOLOR_PRE_SET::GuildName)});
  tooltips->Open(std::move(record));
}

// Label i shows learned skill i, so with 4 labels and 2 learned skills the last 2 labels are
// hidden. A null list hides them all, and learned skills beyond the last label go unshown.
void guild_skills::FillBuffLabels(const std::vector<engine::Ref<LocalizeText>>& labels,
                                  const std::vector<CS_Guild_Skill>* learned) {
  const size_t count = learned != nullptr ? learned->size() : 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    LocalizeText* label = labels[i].get();
    // A missing label is passed over without moving the others up, so the skill at its index is
    // not shown.
    if (label == nullptr) continue;
    if (i >= count) {
      label->gameObject().SetActive(false);
      continue;
    }
    const CS_Guild_Skill& skill = (*learned)[i];
    const auto& table = Guild().GuildSkillInfoList();
    const auto row = std::find_if(table.begin(), table.end(), [&](const CS_Guild_SkillInfo& r) {
      return r.skill_idn == skill.skill_idn;
    });
    // A learned skill that the table lacks still gets a label, with its text key built from the
    // None group.
    const eGuildSkillGroupType group =
        row != table.end() ? row->group_type : eGuildSkillGroupType::None;
    label->gameObject().SetActive(true);
    // The group's name as EnumText gives it completes the text key, so names and keys must keep
    // matching.
    label->SetText(KVL::Format("PAGE_Guild_GuildBuff{0}", KVL::EnumText::ToString(group)),
                   std::vector<LocalizeText::Param>{skill.skill_value});
  }
}

// ---- cells and rows

void UIPageGuildSkillListContentSkill::SetLearnedLook(bool learned) {
  // The active mark's alpha is also the state that IsLearned reads back, so the mark and the tints
  // must change together.
  const engine::Color color = learned ? engine::Color::white : kGrey;
  Tint(m_SkillIcon->IconSprite(), color);
  Tint(m_SkillLevel->IconSprite(), color);
  Tint(m_BackGround.get(), color);
  Alpha(m_SkillActive.get(), learned);
}

bool UIPageGuildSkillListContentSkill::IsLearned() const {
  return m_SkillActive->alpha() > 0.0f;
}

// Starts from unlearned, locked and unlinked, since a refilled cell still has its old look, then
// opens what applies. With step 3 learned, guild level 5 and top level 10, rows 1 to 3 look
// learned, row 4 is grey but unlocked because 3 + 1 is not below 4, and row 5 is locked. The links
// of rows 1 and 2 are active, while the link of row 3 is shown inactive because step 4 is not
// learned.
void UIPageGuildSkillListContentSkill::Setup(eGuildSkillGroupType group, int guild_level,
                                             int row_level,
                                             const std::vector<CS_Guild_Skill>& learned) {
  mGuildSkillType = group;
  mGuildskillLevel = row_level;
  m_SkillIcon->SetupGuildSkill(group, false);
  m_SkillLevel->SetupGuildSkillLevel(row_level, false);
  SetLearnedLook(false);
  mIsSkillLock = true;
  Alpha(m_Lock.get(), true);
  Alpha(m_NextSkillLink.get(), false);
  Alpha(m_NextSkillLinkActive.get(), false);
  const int max_level = Guild().GuildConfig().max_level;
  const CS_Guild_SkillInfo* row = guild_skills::RowOf(group);
  // A group without a table row is drawn like one with nothing learned.
  const CS_Guild_Skill* skill = row != nullptr ? guild_skills::LearnedOf(*row, learned) : nullptr;
  if (skill != nullptr) {
    if (skill->skill_step >= row_level) SetLearnedLook(true);
    // The top row has no next step and so gets no link.
    if (row_level + 1 <= max_level) {
      Alpha(m_NextSkillLink.get(), true);
      Alpha(m_NextSkillLinkActive.get(), skill->skill_step >= row_level + 1);
    }
    // Above the guild's level the lock set at the start stays, even on the next step: with step 3
    // learned and guild level 3, row 4 remains locked.
    if (guild_level >= row_level) {
      mIsSkillLock = skill->skill_step + 1 < row_level;
      Alpha(m_Lock.get(), mIsSkillLock);
    }
    return;
  }
  // Nothing is learned yet. Row 1 is open whatever the guild level, which OnGuildSkillActive tests
  // on the click; higher rows stay locked, and those below the top level show an inactive link.
  if (row_level == 1) {
    Alpha(m_NextSkillLink.get(), true);
    mIsSkillLock = false;
    Alpha(m_Lock.get(), false);
  } else if (row_level < max_level) {
    Alpha(m_NextSkillLink.get(), true);
  }
}

void UIPageGuildSkillListContentSkill::OnClick() {
  // Without a callback the click makes no sound either. Locked cells pass their clicks on too, and
  // the receiver decides by the level what happens.
  if (!mSkillClickedCallback) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mSkillClickedCallback(m_BackGround.get(), mGuildSkillType, mGuildskillLevel);
}

void UIPageGuildSkillListContent::Init(
    UIPageGuildSkillListContentSkill::OnSkillClickedCallback callback) {
  for (auto& cell : m_Skills) {
    if (cell) cell->Init(callback);
  }
}

void UIPageGuildSkillListContent::Setup(int guild_level, int row_level,
                                        const std::vector<CS_Guild_Skill>& learned) {
  m_SkillLevel->set_text(GlobalData::GetLocalizeText("COMMON_Level", row_level));
  for (size_t i = 0; i < m_Skills.size() && i < kGroups.size(); ++i) {
    if (m_Skills[i]) m_Skills[i]->Setup(kGroups[i], guild_level, row_level, learned);
  }
}

namespace {

// The grid's list: each made row gets the click callback; each row to fill gets (guild level,
// row index + 1, learned list).
void InitGrid(UIDraggablePanel2& list,
              UIPageGuildSkillListContentSkill::OnSkillClickedCallback clicked,
              std::function<int()> guild_level,
              std::function<const std::vector<CS_Guild_Skill>&()> learned) {
  list.Init<UIPageGuildSkillListContent>(
      0,
      [clicked](UIDraggablePanel2::Rows rows) {
        // The callback is set when a row is made and not again on a refill. It gets the group and
        // level the cell holds at the time of the click, so a refilled row reports its current
        // ones.
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildSkillListContent>())
            content->Init(clicked);
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [guild_level, learned](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // Only rows marked for refresh are filled. The index counts from 0 and levels from 1, so
          // the row at index 0 becomes Level_1.
          if (!row->NeedRefresh) continue;
          if (auto* content = row->ItemComponent<UIPageGuildSkillListContent>()) {
            content->gameObject().set_name("Level_" + std::to_string(row->Index() + 1));
            content->Setup(guild_level(), row->Index() + 1, learned());
          }
        }
      });
}

std::vector<engine::Ref<LocalizeText>> BuffLabels(UIGrid& grid) {
  std::vector<engine::Ref<LocalizeText>> labels;
  // Child order decides which learned skill a label shows; children without a LocalizeText take no
  // place in the list.
  for (int i = 0; i < grid.transform().childCount(); ++i) {
    if (auto* label = grid.transform().GetChild(i)->gameObject().GetComponent<LocalizeText>())
      labels.emplace_back(label);
  }
  return labels;
}

// Gives 0 for an empty list; steps 2, 5 and 3 give 5. Both callers test for an empty list before
// they scroll to the result.
int HighestStep(const std::vector<CS_Guild_Skill>& learned) {
  int highest = 0;
  for (const CS_Guild_Skill& skill : learned) highest = std::max(highest, skill.skill_step);
  return highest;
}

}  // namespace

// ---- the skills tab

void UIPageGuildSkill::Init(PAGE_Guild& page) {
  UIPageGuildTabBody::Init(page);
  m_Tab = eGuildUITab::Skill;
  // The grid has no rows until an answer has told how many steps the skill table has.
  mMaxSkillLevel = 0;
}

void UIPageGuildSkill::Begin() {
  UIPageGuildTabBody::Begin();
  engine::Ref<UIPageGuildSkill> self(this);
  // The level and the learned list are read from the guild data at each fill, so a refresh shows a
  // newly learned step without another Begin. Without guild data the level is 0.
  InitGrid(
      *m_SkillScroll,
      [self](UIWidget* widget, eGuildSkillGroupType group, int level) {
        if (self) self->OnGuildSkillActive(widget, group, level);
      },
      [] { return Guild().GuildData() ? static_cast<int>(Guild().GuildData()->guild_level) : 0; },
      []() -> const std::vector<CS_Guild_Skill>& { return Guild().GuildSkillList(); });
  mGuildBuffLabelList = BuffLabels(*m_GuildSkillBuffGrid);
  // Asks for one scroll to the highest learned step, made at the first successful answer.
  // GetSkillInfo then clears the flag, so coming back to the tab does not scroll there again.
  mFocusMaxSkill = true;
}

void UIPageGuildSkill::Show() {
  UIPageGuildTabBody::Show();
  if (mPageGuild && mPageGuild->m_GuildInfo) mPageGuild->m_GuildInfo->SetShow(true);
  GetSkillInfo();
}

void UIPageGuildSkill::UnInit() {
  m_SkillScroll->ItemDestroy();
}

void UIPageGuildSkill::GetSkillInfo() {
  Lock();
  engine::Ref<UIPageGuildSkill> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildSkillInfoGet, G2C_GuildSkillInfoGetAck>(
      C2G_GuildSkillInfoGet{}, [self](const G2C_GuildSkillInfoGetAck& ack) {
        Unlock();
        if (!self) return;
        if (ack.result != eGuildResult::Success) {
          Guild().ShowError(ack.result, eGuildUserType::None);
          if (self->mPageGuild) self->mPageGuild->GetForceGuildInfo();
          return;
        }
        // The row count is the highest step over the whole table, not that of one group: groups
        // ending at steps 10, 10, 15 and 8 give 15 rows.
        int highest = 0;
        for (const CS_Guild_SkillInfo& row : Guild().GuildSkillInfoList()) {
          for (const CS_Guild_SkillStepInfo& step : row.step_list)
            highest = std::max(highest, step.skill_step);
        }
        self->mMaxSkillLevel = highest;
        self->Refresh(self->mFocusMaxSkill);
        // Reached only on success. A failed request returns above and keeps the flag, so the
        // scroll is still due next time.
        self->mFocusMaxSkill = false;
      });
  if (!sent) Unlock();
}

void UIPageGuildSkill::Refresh(bool focus) {
  UpdateOpenSkillInfo();
  m_SkillScroll->Refresh(mMaxSkillLevel);
  const std::vector<CS_Guild_Skill>& learned = Guild().GuildSkillList();
  if (focus && !learned.empty())
    m_SkillScroll->UpdateHeadIndexMoveOnCenter(HighestStep(learned), true);
  guild_skills::FillBuffLabels(mGuildBuffLabelList, &learned);
  // Done after the labels are filled, because filling shows and hides them and the layout has to
  // follow.
  m_GuildSkillBuffGrid->Reposition();
}

void UIPageGuildSkill::UpdateOpenSkillInfo() {
  // A member without the authority still sees the check mark, but the control is disabled.
  m_OpenSkillInfoDisable->SetDisable(!Guild().CheckAuthority(eGuildAuthority::OpenSkillInfo));
  const bool open = Guild().GuildData() && Guild().GuildData()->open_skill_info;
  m_OpenSkillInfoCheck->set_alpha(open ? 1.0f : 0.0f);
}

void UIPageGuildSkill::OnOpenSkillInfoClicked() {
  if (!Guild().CheckAuthority(eGuildAuthority::OpenSkillInfo)) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const auto delay =
      KVL::TimeSpan::FromSeconds(Guild().GuildConfig().open_skill_info_input_delay_seconds);
  // Strict, so with a delay of 5 seconds a click exactly 5 seconds after the last request is still
  // refused.
  if (!(mLastSendOpenSkillInfoTime + delay < now)) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("PAGE_Guild_ErrRequestTooFast");
    return;
  }
  // Noted before sending, so a request that is refused or never sent also starts the delay. The
  // lobby's texts count from the answer instead.
  mLastSendOpenSkillInfoTime = now;
  Lock();
  C2G_GuildOpenSkillInfoChange request;
  // Asks for the opposite of the stored value; without guild data that is true.
  request.open_skill_info = !(Guild().GuildData() && Guild().GuildData()->open_skill_info);
  engine::Ref<UIPageGuildSkill> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildOpenSkillInfoChange, G2C_GuildOpenSkillInfoChangeAck>(
          request, [self](const G2C_GuildOpenSkillInfoChangeAck& ack) {
            Unlock();
            if (!self) return;
            if (ack.result == eGuildResult::Success) {
              // The mark is redrawn from the guild data after a success, not switched ahead on the
              // click.
              self->UpdateOpenSkillInfo();
              return;
            }
            Guild().ShowError(ack.result, eGuildUserType::None);
            if (self->mPageGuild) self->mPageGuild->GetForceGuildInfo();
          });
  if (!sent) Unlock();
}

void UIPageGuildSkill::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(nullptr, {GlobalData::GetLocalizeText(
                             "PAGE_Guild_HelpTooltip2",
                             UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                             UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak),
                             static_cast<int>(Guild().GuildConfig().max_level))});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

// With step 2 learned and guild level 3, a click on level 2 opens the tooltip, on level 3 the
// popup if the member has the authority, and on 1 or 4 nothing. At guild level 2 the click on 3
// does nothing either.
void UIPageGuildSkill::OnGuildSkillActive(UIWidget* widget, eGuildSkillGroupType group, int level) {
  const CS_Guild_SkillInfo* row = guild_skills::RowOf(group);
  const CS_Guild_Skill* learned =
      row != nullptr ? guild_skills::LearnedOf(*row, Guild().GuildSkillList()) : nullptr;
  if (learned != nullptr && learned->skill_step == level) {
    guild_skills::ShowBuffTooltip(widget, group, learned->skill_value);
    return;
  }
  // The tooltip above needs no authority, but raising a skill does. A missing table row also ends
  // here, so `row` can be used below.
  if (!Guild().CheckAuthority(eGuildAuthority::SkillUP) || row == nullptr) return;
  // Steps are learned one at a time: the next is one above the learned step, or 1 when nothing is
  // learned.
  const int next = learned != nullptr ? learned->skill_step + 1 : 1;
  const int guild_level = Guild().GuildData() ? Guild().GuildData()->guild_level : 0;
  if (level != next || guild_level < next) return;
  const auto step =
      std::find_if(row->step_list.begin(), row->step_list.end(),
                   [next](const CS_Guild_SkillStepInfo& s) { return s.skill_step == next; });
  // Without an entry for the next step there is no value or price to offer, as when the skill
  // already stands at its last step.
  if (step == row->step_list.end()) return;
  engine::Ref<UIPageGuildSkill> self(this);
  POPUP_GuildSkill::OpenPopup(group, row->skill_idn, step->skill_step, step->skill_value,
                              step->req_guild_point, [self](int button, const ValueArray& params) {
                                // The page may be gone when the popup closes, so it is tested
                                // before each use. Errors are shown even then.
                                PAGE_Guild* page = self ? self->mPageGuild.get() : nullptr;
                                // 1 comes with success and 2 with a refusal, both set through
                                // POPUP_GuildSkill::CloseWith. Any other number changes nothing.
                                if (button == 1) {
                                  if (page) page->Refresh();
                                  return;
                                }
                                if (button != 2) return;
                                const eGuildResult* result =
                                    params.empty() ? nullptr : params[0].As<eGuildResult>();
                                // The refusal's result travels as params[0]. If it is missing or
                                // of another type the cause is unknown, so the guild is fetched
                                // again.
                                if (result == nullptr) {
                                  if (page) page->GetForceGuildInfo();
                                  return;
                                }
                                Guild().ShowError(*result, eGuildUserType::None);
                                switch (*result) {
                                  // For these three results a page refresh is enough; an unlisted
                                  // one has the guild fetched again.
                                  case eGuildResult::NotEnoughPoint:
                                  case eGuildResult::NotAuthorize:
                                  case eGuildResult::AlreadyGuildSkillUp:
                                    if (page) page->Refresh();
                                    break;
                                  case eGuildResult::IsNotMember:
                                    PAGE_Guild::GotoMainPage();
                                    break;
                                  default:
                                    if (page) page->GetForceGuildInfo();
                                    break;
                                }
                              });
}

// ---- another guild's skills

void UIPageGuildInformationSkill::Init(const std::optional<CS_GuildListData>& guild_data) {
  // Cleared first, so that no guild, or a guild without a skill list, does not keep the skills of
  // the one set before.
  mGuildSkillList.clear();
  mGuildLevel = 0;
  if (!guild_data) return;
  mGuildLevel = guild_data->level;
  if (guild_data->guild_skill_list && !guild_data->guild_skill_list->empty())
    mGuildSkillList = *guild_data->guild_skill_list;
}

void UIPageGuildInformationSkill::Begin() {
  UITabButtonBodyBase::Begin();
  engine::Ref<UIPageGuildInformationSkill> self(this);
  // Reads the level and list that Init stored, so Init has to run before the grid is first filled.
  InitGrid(
      *m_SkillScroll,
      [self](UIWidget* widget, eGuildSkillGroupType group, int level) {
        if (self) self->OnSkillClickedCallback(widget, group, level);
      },
      [self] { return self ? self->mGuildLevel : 0; },
      [self]() -> const std::vector<CS_Guild_Skill>& {
        // The function returns a reference, so the empty list must outlive the call; a plain local
        // would dangle.
        static const std::vector<CS_Guild_Skill> kNone;
        return self ? self->mGuildSkillList : kNone;
      });
  // One row for each level up to the configured top. The player's own tab counts the steps of the
  // skill table instead, after asking the server for it.
  m_SkillScroll->Refresh(Guild().GuildConfig().max_level);
  if (!mGuildSkillList.empty())
    m_SkillScroll->UpdateHeadIndexMoveOnCenter(HighestStep(mGuildSkillList), true);
  mGuildBuffLabelList = BuffLabels(*m_GuildSkillBuffGrid);
  guild_skills::FillBuffLabels(mGuildBuffLabelList, &mGuildSkillList);
  m_GuildSkillBuffGrid->Reposition();
}

void UIPageGuildInformationSkill::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
}

void UIPageGuildInformationSkill::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
}

void UIPageGuildInformationSkill::OnSkillClickedCallback(UIWidget* widget,
                                                         eGuildSkillGroupType group, int level) {
  // The table comes from the player's own guild data, and only the learned list is the other
  // guild's. If the table has no row for the group, the click does nothing.
  const CS_Guild_SkillInfo* row = guild_skills::RowOf(group);
  const CS_Guild_Skill* learned =
      row != nullptr ? guild_skills::LearnedOf(*row, mGuildSkillList) : nullptr;
  // A click can only explain the step now learned; other levels do nothing, as nothing can be
  // bought for another guild.
  if (learned != nullptr && learned->skill_step == level)
    guild_skills::ShowBuffTooltip(widget, group, learned->skill_value);
}

// ---- the step popup

void POPUP_GuildSkill::OpenPopup(eGuildSkillGroupType group, int skill_idn, int level, int value,
                                 int req_guild_point, delegatePopupCallback callback) {
  // The property carries what the popup shows and sends, and its ownership passes to the manager.
  // Without a manager it is dropped and the callback never runs.
  auto property = std::make_unique<PopupGuildSkillProperty>();
  property->m_SkillType = group;
  property->m_GuildSkillIDN = skill_idn;
  property->m_GuildSkillLevel = level;
  property->m_GuildSkillValue = value;
  property->m_ReqGuildPoint = req_guild_point;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildSkill::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The base has to take the property first, because PropertyAs reads it back below.
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupGuildSkillProperty>();
  if (record == nullptr) return;
  m_LearnSkill->set_text(guild_skills::BuffText(record->m_SkillType, record->m_GuildSkillValue));
  m_SkillIcon->SetupGuildSkill(record->m_SkillType, false);
  m_SkillLevel->SetupGuildSkillLevel(record->m_GuildSkillLevel, false);
  const int points = Guild().GuildData() ? Guild().GuildData()->guild_point : 0;
  // Red when the guild has less than the price: 300 points for a price of 500 are red, 500 are
  // white. OnOkClicked draws the line at the same place.
  m_ReqGuildPoint->set_text(GlobalData::GetLocalizeText(
      "POPUP_GuildSkill_RequirePoint",
      UIColor::GetPresetColorString(points < record->m_ReqGuildPoint
                                        ? UIColor::eCOLOR_PRE_SET::Red
                                        : UIColor::eCOLOR_PRE_SET::White),
      points, UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
      record->m_ReqGuildPoint));
  // Laid out last, since the point text set above can change the label's width.
  m_ReqGPTable->Reposition();
}

void POPUP_GuildSkill::OnOkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const auto* record = PropertyAs<PopupGuildSkillProperty>();
  if (record == nullptr) return;
  const int points = Guild().GuildData() ? Guild().GuildData()->guild_point : 0;
  // Tested before the lock is taken, and the popup stays open. The server may still answer
  // NotEnoughPoint if the points were spent meanwhile, which the opener's callback handles.
  if (points < record->m_ReqGuildPoint) {
    Guild().ShowError(eGuildResult::NotEnoughPoint, eGuildUserType::None);
    return;
  }
  Lock();
  C2G_GuildSkillUp request;
  request.skill_idn = record->m_GuildSkillIDN;
  request.skill_step = record->m_GuildSkillLevel;
  engine::Ref<POPUP_GuildSkill> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildSkillUp, G2C_GuildSkillUpAck>(
      request, [self](const G2C_GuildSkillUpAck& ack) {
        Unlock();
        if (!self) return;
        if (ack.result != eGuildResult::Success) {
          // The popup shows no error itself; the result goes to the opener, which shows it and
          // decides what to refresh.
          self->CloseWith(2, {ack.result});
          return;
        }
        if (AlarmManager* alarms = AlarmManager::Instance())
          alarms->Show("POPUP_GuildSkill_SkillUp", self->m_LearnSkill->text());
        self->CloseWith(1, {});
      });
  // If nothing was sent the popup stays open, so the player can press OK again.
  if (!sent) Unlock();
}

void POPUP_GuildSkill::CloseWith(int button, ValueArray parameters) {
  // The number and the parameters have to be on the property before Close, as the opener's
  // callback learns the outcome from them.
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(button);
    record->SetCallbackParams(std::move(parameters));
  }
  // The OK click has already played its own sound, so the default closing sound is turned off.
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

// Builds the popup in code and fills the members that Init writes to. Init uses them without a
// null test, so a part dropped here must be dropped there too.
void BuildSkillPopup(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GuildSkill>(b, POPUP_GuildSkill::kPopupName, 700, 480);
  engine::TemplateNode icon = Child(frame, "SkillIcon", {-200, 100, 0});
  Widget<UISprite>(icon, 100, 100, 5);
  popup.m_SkillIcon = &icon.Add<UIIcon>();
  engine::TemplateNode level = Child(frame, "SkillLevel", {-160, 60, 0});
  Widget<UISprite>(level, 40, 40, 6);
  popup.m_SkillLevel = &level.Add<UIIcon>();
  popup.m_LearnSkill = &Widget<UILabel>(Child(frame, "LearnSkill", {80, 100, 0}), 400, 60, 5);
  engine::TemplateNode table = Child(frame, "RequireTable", {0, -30, 0});
  UITable& require = table.Add<UITable>();
  require.columns = 0;
  require.padding = {8, 0};
  popup.m_ReqGPTable = &require;
  Widget<UISprite>(Child(table, "0_Icon"), 40, 40, 5);
  UILabel& points = Widget<UILabel>(Child(table, "1_Points"), 400, 36, 5);
  // Lets the width follow the text, which is why Init lays the table out again after setting it.
  points.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  popup.m_ReqGuildPoint = &points;
  // The handlers are given by name as strings, so renaming OnOkClicked or OnCloseClicked means
  // changing the string as well.
  ClickButton(frame, "Btn_OK", {140, -170, 0}, 220, 70, 4, popup, "OnOkClicked");
  ClickButton(frame, "Btn_Close", {-140, -170, 0}, 220, 70, 4, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_GuildSkillTemplate() {
  // The path uses the same kPopupName that the builder gives the popup's root, so the two stay in
  // step.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GuildSkill::kPopupName),
                                     BuildSkillPopup);
}
