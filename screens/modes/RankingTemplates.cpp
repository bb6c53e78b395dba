// The templates of the shared ranking popups: the rank-reward popup with its first tier row, and
// the season-finish popup with its arena and soul tower panels.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/ModesTemplates.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/POPUP_SeasonFinish.h"

namespace {

using namespace modes_parts;

// Handlers are bound by their names as strings, so the compiler won't notice when a method of the
// popup is renamed and the string here isn't.
void BuildRankReward(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      template_parts::PopupRoot<POPUP_RankReward>(b, POPUP_RankReward::kPopupName, 760, 760);
  popup.m_TitleText = &Label(frame, "Title", {0, 330, 0}, 600, 40, 3);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {340, 330, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.Get<UIButton>();
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -30, 0});
  // The scroll area has a panel of its own, because clipping works per panel and must cut the rows
  // without cutting the title and the close button.
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(2);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 700, 600});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  popup.m_Scroller = &view;
  // The clip region is 600 high around the centre, so its top is at 300. A row 100 high centred at
  // 250 touches that edge exactly; change the three numbers together.
  engine::TemplateNode grid = Child(scroll, "Grid", {0, 250, 0});
  popup.m_RewardGrid = &Grid(grid, 700, 110, false);
  engine::TemplateNode row = Child(grid, "Reward_0");
  Widget<UIWidget>(row, 680, 100, 3);
  UIRankRewardItem& item = row.Add<UIRankRewardItem>();
  // The popup picks sprite 0 for ranker tiers and 1 for percentage tiers, so the frame needs both;
  // the cover goes up to index 4 on the fifth row.
  item.m_Frame = &Multi(row, "Frame", {}, 680, 100, 3, 2);
  item.m_Cover = &Multi(row, "Cover", {-280, 0, 0}, 90, 90, 4, 5);
  item.m_RankText = &Label(row, "RankText", {-120, 0, 0}, 200, 40, 5);
  item.m_Reward = &Reward(Child(row, "Reward", {120, 0, 0}), 80, 4);
  item.m_RewardText = &Label(row, "RewardText", {250, 0, 0}, 160, 30, 5);
  item.m_HighLight = &Sprite(row, "HighLight", {}, 690, 110, 6);
  // The only row in the template. The popup takes it as the source of its rows and hides it when
  // the table has no tiers.
  popup.m_RewardSource = &item;
}

// Both season panels are built under one frame and overlap, so the popup must show just one of
// them, chosen by the season type it is opened with.
void BuildSeasonFinish(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      template_parts::PopupRoot<POPUP_SeasonFinish>(b, POPUP_SeasonFinish::kPopupName, 760, 620);
  // A tap beside the frame doesn't dismiss this popup; the OK button below does, through
  // OnCloseClicked.
  popup.m_CloseWhenFrameOutside = false;
  popup.m_Title = &Label(frame, "Title", {0, 260, 0}, 640, 44, 3);
  engine::TemplateNode arena = Child(frame, "Arena");
  popup.m_Arena.m_Root = &arena.object();
  popup.m_Arena.m_ArenaTier = &Icon(arena, "Tier", {-220, 80, 0}, 140, 3);
  popup.m_Arena.m_ArenaDivision = &Icon(arena, "Division", {-220, 0, 0}, 60, 4);
  popup.m_Arena.m_LeagueText = &Label(arena, "League", {90, 120, 0}, 420, 36, 3);
  popup.m_Arena.m_RankText = &Label(arena, "Rank", {90, 70, 0}, 420, 36, 3);
  popup.m_Arena.m_InfoText = &Label(arena, "Info", {0, -60, 0}, 640, 60, 3);
  popup.m_Arena.m_NextSeasonText = &Label(arena, "NextSeason", {0, -130, 0}, 640, 36, 3);
  engine::TemplateNode tower = Child(frame, "Soultower");
  popup.m_Soultower.m_Root = &tower.object();
  popup.m_Soultower.m_RankText = &Label(tower, "Rank", {0, 90, 0}, 640, 40, 3);
  popup.m_Soultower.m_InfoText = &Label(tower, "Info", {0, -20, 0}, 640, 60, 3);
  popup.m_Soultower.m_NextSeasonText = &Label(tower, "NextSeason", {0, -110, 0}, 640, 36, 3);
  engine::TemplateNode buttons = Child(frame, "Buttons", {0, -240, 0});
  popup.m_GridButton = &Grid(buttons, 260, 80, true);
  // Centring the grid lets the OK button sit in the middle when it is the only one shown.
  popup.m_GridButton->pivot = UIPivot::Center;
  engine::TemplateNode reward =
      ClickButton(buttons, "0_Btn_ShowReward", {}, 240, 70, 4, popup, "OnClickedShowReward");
  KeyLabel(reward, "Text", {}, 220, 30, 5, "POPUP_SeasonFinish_ShowReward");
  // The popup keeps the whole object, not the button component, since it switches the object off
  // when it is opened without a reward action.
  popup.m_BtnShowReward = &reward.object();
  engine::TemplateNode ok =
      ClickButton(buttons, "1_Btn_Ok", {}, 240, 70, 4, popup, "OnCloseClicked");
  KeyLabel(ok, "Text", {}, 220, 30, 5, "COMMON_OK");
  popup.m_CloseButton = ok.Get<UIButton>();
  // The title and the placement come in as the popup opens.
  TweenScale& scale = popup.m_Title->gameObject().AddComponent<TweenScale>();
  // The title starts 30% too large and settles within 0.3 seconds; the depth axis stays at 1.
  scale.from = {1.3f, 1.3f, 1.0f};
  scale.duration = 0.3f;
  popup.m_TweenList.emplace_back(&scale);
}

}  // namespace

// Has to run before either popup is opened, because templates are looked up by path. The path and
// the root object both take their name from kPopupName, which keeps the two in step.
void RegisterRankingTemplates() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_RankReward::kPopupName),
                                     BuildRankReward);
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_SeasonFinish::kPopupName),
                                     BuildSeasonFinish);
}
