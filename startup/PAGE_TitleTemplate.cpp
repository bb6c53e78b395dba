// PAGE_Title's template: the background of the hour and the background that starts the game when
// touched, the brand, the title effect's anchor between its two panels, the rating and region
// marks, the texts, the sign-in buttons and the title music.
#include <memory>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITexture.h"
#include "startup/PAGE_Title.h"
#include "ui/TemplateParts.h"

namespace {

// The touch-to-start label's animations: it comes in, then breathes until the touch.
struct TouchClip {
  // Serves both as the animation's state name and as the end of the resource path. It must match
  // the names PlayTouchToStart asks for, or that method takes its way without animation.
  const char* name;
  // Seconds for one run from `from` to `to`.
  float length;
  // The label's alpha at the start and at the end of the run.
  float from, to;
  engine::ClipWrapMode wrap;
};
// "start_show" ends at alpha 1.0, where "start_idle" begins, so the change from one to the other
// makes no jump. The idle clip runs 1.2 s down to 0.35 and 1.2 s back, 2.4 s for a full breath.
constexpr TouchClip kTouchClips[] = {
    {"start_show", 0.5f, 0.0f, 1.0f, engine::ClipWrapMode::Once},
    {"start_idle", 1.2f, 1.0f, 0.35f, engine::ClipWrapMode::PingPong},
};

// Prefers a clip that exists under the path, such as AnimationClip/PAGE_Title_start_show, and
// builds one only when there is none. The built clip is added to the resources under that path, so
// a later call finds it instead of building another.
engine::AnimationClip* TouchClipOf(const TouchClip& touch) {
  const std::string path = std::string("AnimationClip/PAGE_Title_") + touch.name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(touch.name, touch.length);
  // A straight line over the clip's length: "start_idle" stands at 0.675 after 0.6 s, halfway
  // between 1.0 and 0.35.
  clip->SetCurve("", "alpha",
                 engine::AnimationCurve::Linear(0.0f, touch.from, touch.length, touch.to));
  clip->set_wrapMode(touch.wrap);
  engine::Resources::Add(path, std::move(clip));
  // Ownership went to the resources with the move, so the pointer to return is fetched back from
  // there.
  return engine::Resources::Load<engine::AnimationClip>(path);
}

}  // namespace

// Registers a builder that creates the parts and points the page's fields at them. Several methods
// use m_LoggingInText and m_TouchToStartText without a null check, so those two must be set here.
void RegisterPAGE_TitleTemplate() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Title", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root(PAGE_Title::kPageName).Layer(kUILayer);
    PAGE_Title& page = root.Add<PAGE_Title>();
    page.m_PageName = PAGE_Title::kPageName;
    // Makes a touchable sprite whose click is bound by method name. The name is a plain string, so
    // a misspelt one still compiles; it has to be among those in PAGE_Title's ENGINE_METHODS list.
    const auto button = [&](const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& at, int width, int height, int depth,
                            const char* method) -> UISprite& {
      engine::TemplateNode node = Child(parent, name, at);
      UISprite& sprite = Widget<UISprite>(node, width, height, depth);
      Collider(sprite);
      EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(&page, method));
      return sprite;
    };
    // The background picture covers the screen that m_Root spans; the effect's two panels sit
    // below and above the page's widgets.
    engine::TemplateNode background = Child(root, "BG");
    // SetupBackground reads this widget's width and height to fit the picture, so its size is more
    // than decoration.
    page.m_Root = &Widget<UIWidget>(background, 1440, 960, 0);
    engine::TemplateNode picture = Child(background, "BGImage");
    // Depth -10 keeps the picture behind the page's other widgets, whose depths start at 0.
    Widget<UITexture>(picture, 1440, 960, -10);
    WQYarrow_ImageLoader& loader = picture.Add<WQYarrow_ImageLoader>();
    loader.m_SmoothedApply = false;
    page.m_BGImageLoader = &loader;
    engine::TemplateNode below = Child(root, "UIBelowPanel");
    page.m_UIBelowPanel = &below.Add<UIPanel>();
    page.m_UIBelowPanel->set_depth(-1);
    engine::TemplateNode above = Child(root, "UIAbovePanel");
    page.m_UIAbovePanel = &above.Add<UIPanel>();
    page.m_UIAbovePanel->set_depth(10);
    page.m_BIEffectParent = &Child(root, "BIEffectParent", {0, 60, 0}).object();
    // Spans the same 1440 by 960 as the background but lies at depth 0, beneath the buttons at 4
    // and 5, so that a touch on one of them is not meant for the start of the game.
    page.m_BackgroundCollider =
        &button(root, "BackgroundCollider", {0, 0, 0}, 1440, 960, 0, "OnTouchToStart");
    page.m_VersionText = &Widget<UILabel>(Child(root, "VersionText", {560, -440, 0}), 300, 30, 2);
    page.m_LoggingInText = &Widget<UILabel>(Child(root, "LoggingInText", {0, -300, 0}), 900, 40, 2);
    engine::TemplateNode touch = Child(root, "TouchToStartText", {0, -250, 0});
    page.m_TouchToStartText = &Widget<UILabel>(touch, 600, 50, 2);
    touch.Add<LocalizeText>().m_Key = "PAGE_Title_TouchToStart";
    page.m_TouchToStartTween = &touch.Add<engine::Animation>();
    // The label must not come in by itself when the page opens; PlayTouchToStart starts it once
    // the sign-in is through.
    page.m_TouchToStartTween->set_playAutomatically(false);
    // Each clip is added under its own name, which is the name PlayTouchToStart uses to look for
    // the state.
    for (const TouchClip& clip : kTouchClips)
      page.m_TouchToStartTween->AddClip(TouchClipOf(clip), clip.name);
    engine::TemplateNode parent = Child(root, "LoginBtnParent", {0, -200, 0});
    page.m_LoginBtnParent = &Widget<UIWidget>(parent, 900, 200, 3);
    engine::TemplateNode multi = Child(parent, "LoginMulti");
    page.m_LoginMulti = &Widget<UIWidget>(multi, 900, 120, 3);
    // The buttons the build offers sit side by side, centred: the grid leaves out hidden ones.
    page.m_LoginBtnGrid = &multi.Add<UIGrid>();
    page.m_LoginBtnGrid->pivot = UIPivot::Center;
    // Cells of 300 around buttons 260 wide leave gaps of 40. Three visible buttons stand at -300,
    // 0 and 300; with one hidden, the other two move to -150 and 150.
    page.m_LoginBtnGrid->cellWidth = 300;
    page.m_LoginPlatform =
        &button(multi, "LoginPlatform", {-300, 0, 0}, 260, 100, 4, "OnPlatformClicked");
    page.m_LoginPlatform->set_spriteName("login_platform");
    page.m_LoginIDPW = &button(multi, "LoginIDPW", {0, 0, 0}, 260, 100, 4, "OnIDPWClicked");
    page.m_LoginIDPW->set_spriteName("login_idpw");
    page.m_LoginGuest = &button(multi, "LoginGuest", {300, 0, 0}, 260, 100, 4, "OnGuestClicked");
    page.m_LoginGuest->set_spriteName("login_guest");
    // A child of the outer parent rather than of LoginMulti, so the grid neither counts nor moves
    // it. At 500 wide it covers the middle of the button row, which makes it an alternative to the
    // row, not an addition.
    page.m_LoginSinglePlatform =
        &button(parent, "LoginSinglePlatform", {0, 0, 0}, 500, 100, 4, "OnSinglePlatformClicked");
    page.m_PatchRecovery =
        &button(root, "PatchRecovery", {620, 400, 0}, 120, 80, 5, "OnPatchRecoveryClicked");
    page.m_AccountSelect =
        &button(root, "AccountSelect", {480, 400, 0}, 120, 80, 5, "OnAccountSelectClicked");
    // Builds one rating mark. The order of `sprites` carries meaning: RefreshRatingMarks selects
    // by position with the record's GameRatingIndex, so reordering a list changes which rating is
    // displayed.
    const auto marks = [&](const char* name, const engine::Vector3& at,
                           std::initializer_list<const char*> sprites) -> UISpriteMulti& {
      engine::TemplateNode node = Child(root, name, at);
      Widget<UISprite>(node, 80, 96, 6);
      UISpriteMulti& multi = node.Add<UISpriteMulti>();
      multi.m_UseWidgetDimension = true;
      for (const char* sprite : sprites) multi.m_SpriteDataList.push_back({sprite});
      return multi;
    };
    page.m_GameRating =
        &marks("GameRating", {-640, 400, 0},
               {"mark_rating_all", "mark_rating_12", "mark_rating_15", "mark_rating_18"});
    // Has three sprites, positions 0 to 2, against four on the global mark, so an index of 3 has a
    // picture only there.
    page.m_GameRatingCN = &marks("GameRatingCN", {-640, 400, 0},
                                 {"mark_rating_cn_8", "mark_rating_cn_12", "mark_rating_cn_16"});
    // Both region marks are created at the same place, so only one of them can sensibly be shown.
    // The object itself is returned because the page's fields hold objects, not sprites.
    const auto regionMark = [&](const char* name, const char* sprite) {
      engine::TemplateNode node = Child(root, name, {-560, -440, 0});
      Widget<UISprite>(node, 200, 40, 2).set_spriteName(sprite);
      return &node.object();
    };
    page.m_RegionMarkCN = regionMark("RegionMarkCN", "mark_region_cn");
    page.m_RegionMarkGlobal = regionMark("RegionMarkGlobal", "mark_region_global");
    // The brand of every region (WL, the fallback): the content's pictures as image bytes.
    const auto bytesOf = [](const char* path) {
      // Stays empty when the asset is missing. An empty picture counts as none: that brand part is
      // hidden, and PlayBrandFade fills its time with an interval where the length depends on it.
      std::vector<uint8_t> bytes;
      if (const auto* asset = engine::Resources::Load<engine::TextAsset>(path))
        bytes.assign(asset->bytes().begin(), asset->bytes().end());
      return bytes;
    };
    PAGE_Title::TitleGlobalData brand;
    // One entry is enough for all regions, because FindGlobalBI falls back to WL when a region has
    // none of its own.
    brand.m_GlobalType = eGlobalType::WL;
    brand.m_BIImageAsset = bytesOf("images/title_bi_image");
    brand.m_BIImagePosition = {0, 190, 0};
    brand.m_BIImagePixelPerfect = true;
    brand.m_BITitleAsset = bytesOf("images/title_bi_title");
    brand.m_BITitlePosition = {0, 70, 0};
    brand.m_BITitlePixelPerfect = true;
    // `brand` is moved from here and must not be read afterwards.
    page.m_GlobalBIList = {std::move(brand)};
    // Only a starting position: placing the region's brand puts the image where its entry says,
    // here at a height of 190.
    engine::TemplateNode image = Child(root, "BIImage", {0, 150, 0});
    Widget<UITexture>(image, 600, 300, 1);
    page.m_BIImage = &image.Add<WQYarrow_ImageLoader>();
    page.m_BIImage->m_SmoothedApply = false;  // the brand fade brings it in
    engine::TemplateNode title = Child(root, "BITitle", {0, 0, 0});
    Widget<UITexture>(title, 600, 150, 1);
    page.m_BITitle = &title.Add<WQYarrow_ImageLoader>();
    page.m_BITitle->m_SmoothedApply = false;
    engine::TemplateNode part2 = Child(root, "BI_Part2", {250, 40, 0});
    page.m_BI_Part2 = &Widget<UISprite>(part2, 120, 60, 2);
    page.m_BI_Part2->set_spriteName("title_part2");
    // Starts invisible, and PlayBrandFade raises it only for part 2 outside CN; with any other
    // part number it stays out of sight.
    page.m_BI_Part2->set_alpha(0.0f);
    engine::TemplateNode line = Child(root, "BILine", {0, 30, 0});
    // Visible from the start, unlike the part mark; the brand fade hides it outside CN when the
    // part number is above 2.
    page.m_BILine = &Widget<UISprite>(line, 600, 8, 2);
    page.m_BILine->set_spriteName("title_bi_line");
    page.m_TitleBGMClip = std::make_shared<engine::AudioClip>("BG_Title", 120.0f);
  });
}
