/*
 * Draws the large card and registers the template it is built from. Values arrive through Setup
 * and the Update methods, and the card_parts helpers turn them into stars, frame colours and level
 * text. The hiding methods draw over that result, so they belong after the values are set: a later
 * UpdateGrade or UpdateEnchant draws its part again. Init has to come before any star work because
 * it fills mStarList, and Uninit drops that list together with the cached effect widgets. A click
 * on the type or race icon ends in OpenTypeTooltip, which reads the card's table row instead of
 * the drawn state.
 */
#include "ui/UI_CardLarge.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/render/Shader.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Card.h"
#include "ui/UI_CardFaceTemplate.h"
#include "ui/UI_CardParts.h"

namespace {

constexpr const char* kFaceShader = "Unlit/Transparent Colored";

}  // namespace

// The root's zero alpha hides the widgets below it. The enchant text's parent is switched off as
// an object instead, so SetEnchant can switch it on again without touching that alpha.
void UI_CardLarge::GLOBAL_JP::Init() {
  if (m_CardName) m_CardName->set_text(std::nullopt);
  if (m_EnchantText) m_EnchantText->set_text(std::nullopt);
  if (m_Root) m_Root->set_alpha(0.0f);
  if (m_EnchantTextParent) m_EnchantTextParent->SetActive(false);
}

// Zero or a negative enchant empties the text and switches its parent off. Neither path touches
// m_Root, so after Init the number stays unseen until something raises the root's alpha.
void UI_CardLarge::GLOBAL_JP::SetEnchant(int enchant) {
  if (enchant < 1) {
    if (m_EnchantText) m_EnchantText->set_text(std::nullopt);
    if (m_EnchantTextParent) m_EnchantTextParent->SetActive(false);
    return;
  }
  if (m_EnchantTextParent) m_EnchantTextParent->SetActive(true);
  if (m_EnchantText) {
    m_EnchantText->set_color(engine::Color::white);
    m_EnchantText->set_text(YarrowTools::Num2BitmapText("num_", "p", enchant));
  }
}

void UI_CardLarge::Init() {
  // The image type is set before the base Init so that the base already finds the large size
  // there.
  mImageType = eCARD_IMAGE_TYPE::LSIZE;
  UI_Card::Init();
  if (m_CardImageLoader) {
    if (UITexture* face = m_CardImageLoader->UITexture())
      face->set_shader(engine::Shader::Find(kFaceShader));
  }
  // The search is deep because the template puts each star in a "Star" node below its slot, not on
  // the slot itself. CollectStars also makes the stars transparent, so none shows before the first
  // UpdateEnchant.
  mStarList = card_parts::CollectStars(m_VerKR.m_EnchantGird.get(), true);
  m_VerJP.Init();
}

void UI_CardLarge::Uninit() {
  // The cached list refers to the star sprites as well, so both go together. If it were kept,
  // GetFXWidgets would go on returning the old widgets after another Init had collected new stars.
  mFXWidgetCached.reset();
  mStarList.clear();
  UI_Card::Uninit();
}

void UI_CardLarge::UnSet() {
  UI_Card::UnSet();
  // CloneFaceForFX leaves a loader that is already set up alone, so the effect image has to be
  // unset along with the card's own face.
  if (m_CardImageForFX) m_CardImageForFX->UnSet();
}

// The base Setup runs first and the parts special to this size follow. A card starts with its
// tooltip buttons disabled and no lock or favourite mark, so a screen that wants them calls
// SetEnableTooltip(true) and UpdateAttributeIcons afterwards.
void UI_CardLarge::Setup(int cardIdn, std::string_view cardId, std::string_view imageId, int level,
                         int enchant, int enchantPlus, int grade, eCARD_RACE_TYPE race,
                         std::string_view cardType, bool reverse) {
  UI_Card::Setup(cardIdn, cardId, imageId, level, enchant, enchantPlus, grade, race, cardType,
                 reverse);
  SetImageReverse(reverse);
  // The name follows the card ID and not the image ID, so a card drawn with another card's image
  // keeps its own name. A card ID of "A1" gives the key "TBL_Card_Name_A1".
  SetCardName(KVL::Format("TBL_Card_Name_{0}", cardId));
  card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), 0,
                         UIColor::GetCardFrameColor(grade));
  SetEnableTooltip(false);
  HideAttributeIcons();
}

// The label is written on each call, and the result only tells whether the level differs from the
// last one stored. From the initial -1, the levels 5, 5, 6 return true, false, true.
bool UI_CardLarge::UpdateLevel(int level) {
  const int previous = mCardLevel;
  mCardLevel = level;
  mShownLevel = level;
  if (m_CardLevel) m_CardLevel->set_text(card_parts::LevelText(level));
  return level != previous;
}

// Changes the badge without storing the grade, which lets the hiding methods show another badge
// while mCardGrade keeps its value.
void UI_CardLarge::ShowGradeSprite(int grade) {
  if (m_VerKR.m_CardGrade)
    m_VerKR.m_CardGrade->set_spriteName(KVL::Format("icon_class_{0}", grade));
}

void UI_CardLarge::UpdateGrade(int grade) {
  mCardGrade = grade;
  mShownGrade = grade;
  ShowGradeSprite(grade);
  // Variant 0 also brings back the normal frame picture after a hidden grade has switched it to 1.
  card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), 0,
                         UIColor::GetCardFrameColor(grade));
}

// Both numbers are kept because DeadStars needs the plus count later and SetDeadFromBattle(false)
// redraws from the pair.
void UI_CardLarge::UpdateEnchant(int enchant, int enchantPlus) {
  mCardEnchant = enchant;
  mCardEnchantPlus = enchantPlus;
  card_parts::UpdateStars(mStarList, enchant, enchantPlus);
}

void UI_CardLarge::UpdateCardType(eCARD_RACE_TYPE race, std::string_view cardType) {
  const std::string mainType = card_parts::MainTypeName(cardType);
  // Fading the background is enough to hide the type icon too, since the icon is its child. The
  // icon keeps its previous sprite until a known type arrives.
  if (m_CardTypeBackGround)
    m_CardTypeBackGround->set_alpha(card_parts::IsUnknownType(mainType) ? 0.0f : 1.0f);
  if (!card_parts::IsUnknownType(mainType) && m_CardTypeIcon) {
    m_CardTypeIcon->set_spriteName(KVL::Format("frm_LM_cardtype_{0}", mainType));
  }
  // Only Unknown hides the race. None passes this test and goes into the sprite name like any
  // other race.
  const bool unknownRace = race == eCARD_RACE_TYPE::Unknown;
  if (m_RaceTypeIcon) m_RaceTypeIcon->set_alpha(unknownRace ? 0.0f : 1.0f);
  if (!unknownRace && m_ButtonRaceTypeTooltip) {
    // The race picture is set as the button's normal sprite, not on m_RaceTypeIcon directly, so
    // without the button the picture does not change.
    m_ButtonRaceTypeTooltip->set_normalSprite(KVL::Format("frm_LM_racetype_{0}", ToName(race)));
  }
}

// Each flag hides its own part, and a flag that is not set leaves its part as it is. Nothing is
// shown again here, so the real values have to be drawn before this call.
void UI_CardLarge::UpdateFromSecretFlags(eCardSecretValueFlag flags) {
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardGradeHide)) {
    ShowGradeSprite(999);
    card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), 1, engine::Color::white);
  }
  // Unlike the grade above, the hidden level goes through UpdateLevel and so replaces the stored
  // level. The enchant below is overwritten with zeros in the same way.
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardLevelHide))
    UpdateLevel(kHiddenLevel);
  // The group holds both the type and the race icon, so one alpha hides the two.
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardTypeHide) && m_CardTypeGroup) {
    m_CardTypeGroup->set_alpha(0.0f);
  }
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardEnchantHide)) UpdateEnchant(0, 0);
}

// Looks the card up by its number on each call, so it has to be called again after a lock or
// favourite change. A card that is not found shows neither mark.
void UI_CardLarge::UpdateAttributeIcons() {
  card_parts::UpdateAttributeIcons(CardIDN(), m_LockIcon.get(), m_FavoriteIcon.get(),
                                   m_AttributeTable.get());
}

void UI_CardLarge::HideAttributeIcons() {
  card_parts::HideAttributeIcons(m_LockIcon.get(), m_FavoriteIcon.get(), m_AttributeTable.get());
}

void UI_CardLarge::SetCardName(std::string_view key) {
  if (m_VerKR.m_CardName) m_VerKR.m_CardName->set_text(GlobalData::GetLocalizeText(key));
}

void UI_CardLarge::SetEnableTooltip(bool enable) {
  if (m_ButtonCardTypeTooltip) m_ButtonCardTypeTooltip->set_isEnabled(enable);
  if (m_ButtonRaceTypeTooltip) m_ButtonRaceTypeTooltip->set_isEnabled(enable);
}

void UI_CardLarge::SetCustomFrameColor(const engine::Color& color) {
  // The negative variant changes the colour but keeps whichever frame picture is active.
  card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), -1, color);
}

// Hides type, race, level and stars but leaves the name, grade badge and frame. UpdateEnchant
// makes the stars visible again, while UpdateLevel only writes text and does not raise the label's
// alpha.
void UI_CardLarge::HideCardData() {
  if (m_CardTypeGroup) m_CardTypeGroup->set_alpha(0.0f);
  if (m_CardLevel) m_CardLevel->set_alpha(0.0f);
  for (engine::Ref<UISpriteMulti>& star : mStarList) {
    if (star) star->set_alpha(0.0f);
  }
  if (m_VerJP.m_EnchantTextParent) m_VerJP.m_EnchantTextParent->SetActive(false);
}

// One alpha on the parent hides all the information widgets below it. The stored grade, level and
// enchant are not changed.
void UI_CardLarge::HideCardInfo() {
  if (m_CardInfoParent) m_CardInfoParent->set_alpha(0.0f);
  ShowGradeSprite(999);
  SetCustomFrameColor(UIColor::GetColorCode("CardSecretCardInfoHideColor"));
}

void UI_CardLarge::UnknownCardInfo(bool /*unused*/) {
  // With both counts at zero each star falls into the transparent branch of UpdateStars.
  UpdateEnchant(0, 0);
  UpdateLevel(kHiddenLevel);
}

// The dead look changes only the stars. The way back redraws from the stored values, because
// DeadStars has replaced the star pictures and colours and cannot be undone from the sprites
// alone.
void UI_CardLarge::SetDeadFromBattle(bool dead) {
  if (dead) {
    card_parts::DeadStars(mStarList, mCardEnchantPlus);
    return;
  }
  UpdateGrade(mCardGrade);
  UpdateEnchant(mCardEnchant, mCardEnchantPlus);
}

// The list is built on the first call and kept until Uninit, so call it after Init or the stars
// will be missing from it. The returned reference points into the cache and must not be used after
// Uninit.
const std::vector<engine::Ref<UIWidget>>& UI_CardLarge::GetFXWidgets(bool cloneImage) {
  if (!mFXWidgetCached) {
    std::vector<engine::Ref<UIWidget>> list;
    auto add = [&](UIWidget* w) {
      if (w != nullptr) list.emplace_back(w);
    };
    add(m_VerKR.m_CardName.get());
    add(m_CardLevel.get());
    add(m_RaceTypeIcon.get());
    add(m_CardTypeBackGround.get());
    add(m_CardTypeIcon.get());
    add(m_VerKR.m_CardGrade.get());
    add(m_FrameTop.get());
    // A UISpriteMulti is not added itself; the sprite it controls is what an effect can tint. The
    // stars below are handled the same way.
    add(m_FrameTopColor ? m_FrameTopColor->mSprite() : nullptr);
    add(m_FrameBottom.get());
    add(m_FrameLeft.get());
    add(m_FrameRight.get());
    add(m_FrameRightColor ? m_FrameRightColor->mSprite() : nullptr);
    for (engine::Ref<UISpriteMulti>& star : mStarList) add(star ? star->mSprite() : nullptr);
    add(m_CardImageLoader ? m_CardImageLoader->UITexture() : nullptr);
    mFXWidgetCached = std::move(list);
  }
  // Cloning stands outside the cache test, so a caller may ask for the image after an earlier call
  // has already built the list.
  if (cloneImage) card_parts::CloneFaceForFX(m_CardImageLoader.get(), m_CardImageForFX.get());
  return *mFXWidgetCached;
}

// The click sound plays even when no table row is found and no tooltip opens. Both texts come from
// the row, so hiding or changing the icons does not alter them.
void UI_CardLarge::OpenTypeTooltip(bool race) {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(CardIDN());
  if (row == nullptr) return;
  std::string text;
  if (race) {
    text = GlobalData::GetLocalizeText(
        "POPUP_CardDetail_TooltipCardRace",
        GlobalData::GetLocalizeText(KVL::Format("COMMON_CardRace_{0}", ToName(row->RaceType))),
        Tooltip_Card::GetRaceDescription(row));
  } else {
    text = GlobalData::GetLocalizeText(
        "POPUP_CardDetail_TooltipCardType",
        GlobalData::GetLocalizeText("COMMON_CardType_" + card_parts::MainTypeName(row->CardTypeID)),
        Tooltip_Card::GetDescription(row));
  }
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(race ? m_RaceTypeIcon.get() : m_CardTypeIcon.get(), {std::move(text)});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({30});
  record->SetMaxDescriptionWidth(560);
  // The anchor is optional: without it the record keeps the placement that Setup gave it from the
  // icon.
  if (engine::Transform* at =
          race ? m_RaceTypeTooltipPosition.get() : m_CardTypeTooltipPosition.get()) {
    const engine::Vector3 p = at->position();
    record->SetCustomPosition(p.x, p.y, p.z, TooltipProperty::eTooltipPivot::Left);
  }
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(record));
}

void UI_CardLarge::OnClickCardTypeTooltip() {
  OpenTypeTooltip(false);
}

void UI_CardLarge::OnClickRaceTypeTooltip() {
  OpenTypeTooltip(true);
}

// ---- the template ----

void RegisterUI_CardLargeTemplate() {
  // The builder function creates the nodes and fills the card's references as it goes. Positions
  // are relative to the parent node, so moving a group such as "Type" moves its icons and tooltip
  // anchors with it.
  engine::TemplateRegistry::Register("Prefabs/UI/UI_CardLarge", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_CardLarge").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 400, 560, 0);
    UI_CardLarge& card = root.Add<UI_CardLarge>();
    BuildCardFace(root, rootWidget, card, 400, 560, 40, 20);
    engine::TemplateNode info = Child(root, "Info");
    card.m_CardInfoParent = &Widget<UIWidget>(info, 400, 560, 2);
    card.m_CardLevel = &Widget<UILabel>(Child(info, "Level", {-120, 240, 0}), 120, 30, 6);
    engine::TemplateNode typeGroup = Child(info, "Type", {150, 230, 0});
    card.m_CardTypeGroup = &Widget<UIWidget>(typeGroup, 80, 120, 5);
    // The type icon lies on its background: an unknown type hides both.
    engine::TemplateNode typeBackNode = Child(typeGroup, "BG");
    UISprite& typeBack = Widget<UISprite>(typeBackNode, 60, 60, 5);
    typeBack.set_spriteName("frm_LM_cardtype_bg");
    card.m_CardTypeBackGround = &typeBack;
    engine::TemplateNode typeIcon = Child(typeBackNode, "TypeIcon");
    card.m_CardTypeIcon = &Widget<UISprite>(typeIcon, 50, 50, 6);
    Collider(*card.m_CardTypeIcon);
    card.m_ButtonCardTypeTooltip = &typeIcon.Add<UIButton>();
    // The handler is named by a string, so renaming the method means changing this text and the
    // ENGINE_METHODS list in the header as well.
    EventDelegate::Add(card.m_ButtonCardTypeTooltip->onClick,
                       EventDelegate(&card, "OnClickCardTypeTooltip"));
    card.m_CardTypeTooltipPosition = &Child(typeGroup, "TypeTooltipAt", {-60, 0, 0}).transform();
    engine::TemplateNode raceIcon = Child(typeGroup, "RaceIcon", {0, -60, 0});
    card.m_RaceTypeIcon = &Widget<UISprite>(raceIcon, 50, 50, 6);
    Collider(*card.m_RaceTypeIcon);
    card.m_ButtonRaceTypeTooltip = &raceIcon.Add<UIButton>();
    EventDelegate::Add(card.m_ButtonRaceTypeTooltip->onClick,
                       EventDelegate(&card, "OnClickRaceTypeTooltip"));
    // This anchor hangs on the group and not on the race icon, so it repeats the icon's height of
    // -60. Moving the icon means moving the anchor too.
    card.m_RaceTypeTooltipPosition = &Child(typeGroup, "RaceTooltipAt", {-60, -60, 0}).transform();
    engine::TemplateNode kr = Child(info, "KR");
    card.m_VerKR.m_Root = &Widget<UIWidget>(kr, 400, 560, 5);
    card.m_VerKR.m_CardName = &Widget<UILabel>(Child(kr, "Name", {0, -220, 0}), 300, 36, 6);
    card.m_VerKR.m_CardGrade = &Widget<UISprite>(Child(kr, "Grade", {-150, 200, 0}), 60, 60, 6);
    engine::TemplateNode stars = Child(kr, "Stars", {-100, -250, 0});
    UIGrid& grid = stars.Add<UIGrid>();
    grid.cellWidth = 40.0f;
    card.m_VerKR.m_EnchantGird = &grid;
    // Five slots are the upper limit of what UpdateStars can show: an enchant of 7 still lights
    // five stars. Cells are 40 wide and stars 36, which leaves a gap of 4.
    for (int i = 0; i < 5; ++i) {
      engine::TemplateNode slot = Child(stars, std::to_string(i));
      engine::TemplateNode star = Child(slot, "Star");
      Widget<UISprite>(star, 36, 36, 7);
      // The order matters because the code selects by index: 0 is the ordinary star, 1 the dead
      // plus star and 2 the plus star.
      star.Add<UISpriteMulti>().m_SpriteDataList = {
          {"icon_star_0"}, {"icon_star_1"}, {"icon_star_2"}};
    }
    engine::TemplateNode jp = Child(info, "JP");
    card.m_VerJP.m_Root = &Widget<UIWidget>(jp, 400, 560, 5);
    card.m_VerJP.m_CardName = &Widget<UILabel>(Child(jp, "Name"), 300, 36, 6);
    card.m_VerJP.m_GradeGrid = &Child(jp, "Grades").Add<UIGrid>();
    engine::TemplateNode enchant = Child(jp, "Enchant");
    card.m_VerJP.m_EnchantTextParent = &enchant.object();
    card.m_VerJP.m_EnchantText = &Widget<UILabel>(Child(enchant, "Text"), 100, 36, 6);
    engine::TemplateNode marks = Child(info, "Marks", {-150, -180, 0});
    card.m_AttributeTable = &marks.Add<UITable>();
    UISprite& lock = Widget<UISprite>(Child(marks, "0.Lock"), 40, 40, 6);
    lock.set_spriteName("icon_card_lock");
    card.m_LockIcon = &lock;
    UISprite& favorite = Widget<UISprite>(Child(marks, "1.Favorite"), 40, 40, 6);
    favorite.set_spriteName("icon_card_favorite");
    card.m_FavoriteIcon = &favorite;
    card.m_EquipSetParent = &Child(info, "EquipSet", {150, -200, 0}).object();
  });
}
