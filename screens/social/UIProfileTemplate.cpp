// The home page's profile block ("Prefabs/UI/UIProfile"): the picture (the home page's key-card
// touch), nickname and its change button, level and experience gauge, the buff grid of eight icons
// and its fold button.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "screens/social/UIProfile.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

// The names run from Icon_0 to Icon_7. The grid sorts by name, so with more than ten icons Icon_10
// would come before Icon_2 and the order would break.
constexpr int kBuffIcons = 8;

// Builds one icon and hands its parts to the icon component by pointer; the sprite also gets the
// collider through which touches arrive.
void BuffIcon(const engine::TemplateNode& grid, int index) {
  engine::TemplateNode node = Child(grid, "Icon_" + std::to_string(index));
  UIInGameBuffIcon& icon = node.Add<UIInGameBuffIcon>();  // takes the icon's touches
  UISprite& sprite = Widget<UISprite>(node, 56, 56, 6);
  Collider(sprite);
  icon.m_IconWidget = &sprite;
  icon.m_Icon = &node.Add<UIIcon>();
  engine::TemplateNode alarm = Child(node, "Alarm", {22, 22, 0});
  UISprite& mark = Widget<UISprite>(alarm, 18, 18, 7);
  mark.set_spriteName("icon_new");
  icon.m_Alarm = &mark;
  TweenAlpha& pulse = alarm.Add<TweenAlpha>();
  pulse.from = 1.0f;
  pulse.to = 0.3f;
  pulse.duration = 0.6f;
  pulse.style = UITweener::Style::PingPong;
  // The pulse starts switched off. Its style is PingPong, so once enabled it keeps fading between
  // 1 and 0.3 until it is disabled.
  pulse.set_enabled(false);
  icon.m_AlarmTween = &pulse;
}

// Click handlers are bound by method name, so renaming a handler in UIProfile means changing its
// string here too.
void BuildProfile(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("UIProfile").Layer(kUILayer);
  UIProfile& profile = root.Add<UIProfile>();
  Widget<UIWidget>(root, 420, 150, 4);

  engine::TemplateNode picture =
      ClickButton(root, "Picture", {-150, 0, 0}, 110, 110, 5, profile, "OnProfileClick");
  Widget<UITexture>(Child(picture, "Image"), 100, 100, 6);
  // The loader goes on the child that carries the texture, found by the name given to it just
  // above.
  profile.m_ProfileImage = &picture.object()
                                .transform()
                                .Find("Image")
                                ->gameObject()
                                .AddComponent<WQYarrow_ImageLoader>();
  // A tiny widget that serves only as an anchor point below the picture.
  profile.m_ProfileTooltipWidget =
      &Widget<UIWidget>(Child(root, "TooltipPosition", {-150, -70, 0}), 2, 2, 4);

  engine::TemplateNode nickname = Child(root, "Nickname", {30, 40, 0});
  UILabel& name = Widget<UILabel>(nickname, 200, 32, 6);
  name.set_alignment(UILabel::Alignment::Left);
  Collider(name);
  EventDelegate::Add(nickname.Add<UIButton>().onClick,
                     EventDelegate(&profile, "OnNicknameClicked"));
  profile.m_AccountNickname = &name;
  // The width is 260 when nickname changes are disabled, and 200 when the change button needs the
  // room.
  profile.m_AccountNicknameWidths = {260.0f, 200.0f};
  engine::TemplateNode edit = Child(root, "NicknameEdit", {160, 40, 0});
  // This group and ProfilePopup below share the place (160, 40); the block shows one or the other,
  // depending on whether profiles are available.
  profile.m_NicknameEditBtnWidget = &Widget<UIWidget>(edit, 50, 50, 5);
  profile.m_AccountNicknameChangeBtn =
      ClickButton(edit, "Btn_NicknameChange", {}, 44, 44, 6, profile, "OnNicknameChangeClicked")
          .object()
          .GetComponent<UISprite>();
  engine::TemplateNode popup = Child(root, "ProfilePopup", {160, 40, 0});
  profile.m_ProfilePopupBtnWidget = &Widget<UIWidget>(popup, 50, 50, 5);
  ClickButton(popup, "Btn_Profile", {}, 44, 44, 6, profile, "OnPopupProfileClicked");

  profile.m_AccountLevel = &Widget<UILabel>(Child(root, "Level", {-60, -10, 0}), 70, 30, 6);
  engine::TemplateNode gauge =
      ClickButton(root, "ExpGauge", {60, -10, 0}, 180, 24, 5, profile, "OnClickGuage");
  UISprite& fill = *gauge.object().GetComponent<UISprite>();
  // Progress is shown through fillAmount, which needs the Filled type.
  fill.set_type(UIBasicSprite::Type::Filled);
  profile.m_AccountExpGauge = &fill;
  profile.m_Shining = &Widget<UISprite>(Child(gauge, "Shining", {-90, 0, 0}), 12, 28, 6);
  UILabel& exp = Widget<UILabel>(Child(gauge, "ExpText"), 170, 22, 7);
  // The text component sits on the label's own object, so the label can be reached through it.
  profile.m_AccountExpText = &exp.gameObject().AddComponent<LocalizeText>();

  engine::TemplateNode grid = Child(root, "BuffGrid", {-180, -90, 0});
  UIGrid& buffs = grid.Add<UIGrid>();
  // Icons are 56 wide, so cells of 62 leave a gap of 6.
  buffs.cellWidth = 62.0f;
  buffs.cellHeight = 62.0f;
  buffs.sorting = UIGrid::Sorting::Alphabetic;
  profile.m_GameBuffGrid = &buffs;
  for (int i = 0; i < kBuffIcons; ++i) BuffIcon(grid, i);
  engine::TemplateNode fold =
      ClickButton(root, "Btn_Fold", {220, -90, 0}, 44, 56, 6, profile, "OnFoldBuffIconClick");
  profile.m_FoldButton = fold.object().GetComponent<UISprite>();
  profile.m_FoldArrowIcon = &Widget<UISprite>(Child(fold, "Arrow"), 24, 24, 7);
}

}  // namespace

void RegisterUIProfileTemplate() {
  // The path is the key under which the template is looked up, so it must equal the one used to
  // load the block.
  engine::TemplateRegistry::Register("Prefabs/UI/UIProfile", BuildProfile);
}
