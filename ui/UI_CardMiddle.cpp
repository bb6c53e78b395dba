/*
 * Draws the middle-sized card and registers its template. It follows the same path as the large
 * card: Init collects the stars, Setup and the Update methods draw the values through card_parts,
 * and the hiding methods then cover parts of the result. It differs in having no name, grade badge
 * or tooltips, in hiding the level background for levels below 1, and in having a cover for
 * disabled cards. Uninit releases the star list and the effect cache that depends on it.
 */
#include "ui/UI_CardMiddle.h"

#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/render/Shader.h"
#include "engine/ui/UITexture.h"
#include "kvl/data/Format.h"
#include "ui/TemplateParts.h"
#include "ui/UI_CardFaceTemplate.h"
#include "ui/UI_CardParts.h"

void UI_CardMiddle::Init() {
  // Set ahead of the base Init, so that the base already finds the middle size.
  mImageType = eCARD_IMAGE_TYPE::MSIZE;
  UI_Card::Init();
  if (m_CardImageLoader) {
    if (UITexture* face = m_CardImageLoader->UITexture())
      face->set_shader(engine::Shader::Find("Unlit/Transparent Colored"));
  }
  // The search is shallow because in this template the UISpriteMulti sits on the grid's child
  // itself.
  mStarList = card_parts::CollectStars(m_EnchantGird.get(), false);
}

void UI_CardMiddle::Uninit() {
  // The cache contains star sprites, so it is dropped together with the star list and built again
  // after the next Init.
  mFXWidgetCached.reset();
  mStarList.clear();
  UI_Card::Uninit();
}

void UI_CardMiddle::UnSet() {
  UI_Card::UnSet();
  // An effect image that stays set up would be skipped by the next clone and keep the old face.
  if (m_CardImageForFX) m_CardImageForFX->UnSet();
}

// Beyond the base values, this resets what an earlier use of the same card may have left behind:
// the frame colour, the lock and favourite marks and the disable cover. Call UpdateAttributeIcons
// or SetDisable(true) after it, not before.
void UI_CardMiddle::Setup(int cardIdn, std::string_view cardId, std::string_view imageId, int level,
                          int enchant, int enchantPlus, int grade, eCARD_RACE_TYPE race,
                          std::string_view cardType, bool reverse) {
  UI_Card::Setup(cardIdn, cardId, imageId, level, enchant, enchantPlus, grade, race, cardType,
                 reverse);
  card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), 0,
                         UIColor::GetCardFrameColor(grade));
  HideAttributeIcons();
  SetDisable(false);
}

// mShownLevel takes any value, but mCardLevel keeps the last level of at least 1. From the initial
// -1, the levels 5, 0, 5 return true, false, false: the 0 hides the background, and the second 5
// shows it again but is no change.
bool UI_CardMiddle::UpdateLevel(int level) {
  mShownLevel = level;
  if (level < 1) {
    if (LevelBG) LevelBG->set_alpha(0.0f);
    return false;
  }
  const int previous = mCardLevel;
  mCardLevel = level;
  if (m_CardLevel) m_CardLevel->set_text(card_parts::LevelText(level));
  if (LevelBG) LevelBG->set_alpha(1.0f);
  return level != previous;
}

// With no badge at this size, the grade shows only in the frame colour. It is stored so that
// SetDeadFromBattle(false) can restore that colour.
void UI_CardMiddle::UpdateGrade(int grade) {
  mCardGrade = grade;
  mShownGrade = grade;
  card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), 0,
                         UIColor::GetCardFrameColor(grade));
}

void UI_CardMiddle::UpdateEnchant(int enchant, int enchantPlus) {
  mCardEnchant = enchant;
  mCardEnchantPlus = enchantPlus;
  card_parts::UpdateStars(mStarList, enchant, enchantPlus);
}

void UI_CardMiddle::UpdateCardType(eCARD_RACE_TYPE race, std::string_view cardType) {
  const std::string mainType = card_parts::MainTypeName(cardType);
  // The type icon is a child of the background, so this alpha hides or shows both.
  if (m_CardTypeBackGround)
    m_CardTypeBackGround->set_alpha(card_parts::IsUnknownType(mainType) ? 0.0f : 1.0f);
  if (!card_parts::IsUnknownType(mainType) && m_CardTypeIcon) {
    m_CardTypeIcon->set_spriteName(KVL::Format("frm_LM_cardtype_{0}", mainType));
  }
  const bool unknownRace = race == eCARD_RACE_TYPE::Unknown;
  // There is no race button at this size, so the picture is set on the icon itself. For an unknown
  // race the old picture stays in place, unseen.
  if (m_RaceTypeIcon) {
    m_RaceTypeIcon->set_alpha(unknownRace ? 0.0f : 1.0f);
    if (!unknownRace)
      m_RaceTypeIcon->set_spriteName(KVL::Format("frm_LM_racetype_{0}", ToName(race)));
  }
}

// Must follow the calls that draw the real values, because UpdateGrade and UpdateEnchant would
// show them again. Flags that are not set restore nothing.
void UI_CardMiddle::UpdateFromSecretFlags(eCardSecretValueFlag flags) {
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardGradeHide)) {
    // Picture 1 in plain white replaces the grade's colour, while mCardGrade keeps the real grade.
    card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), 1, engine::Color::white);
  }
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardLevelHide))
    UpdateLevel(kHiddenLevel);
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardTypeHide) && m_CardTypeGroup) {
    m_CardTypeGroup->set_alpha(0.0f);
  }
  // Zeros are stored here, so a later return from the dead look draws no stars either.
  if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardEnchantHide)) UpdateEnchant(0, 0);
}

void UI_CardMiddle::UpdateAttributeIcons() {
  card_parts::UpdateAttributeIcons(CardIDN(), m_LockIcon.get(), m_FavoriteIcon.get(),
                                   m_AttributeTable.get());
}

void UI_CardMiddle::HideAttributeIcons() {
  card_parts::HideAttributeIcons(m_LockIcon.get(), m_FavoriteIcon.get(), m_AttributeTable.get());
}

void UI_CardMiddle::SetDisable(bool disable) {
  // The cover is only faded, so its object stays active in both states.
  if (m_DisableFrame) m_DisableFrame->set_alpha(disable ? 1.0f : 0.0f);
}

// Fades the information widgets with their parent and recolours the frame, since the grade's
// colour would still give the grade away. The disable cover hangs on the root and is not affected.
void UI_CardMiddle::HideCardInfo() {
  if (m_CardInfoParent) m_CardInfoParent->set_alpha(0.0f);
  SetCustomFrameColor(UIColor::GetColorCode("CardSecretCardInfoHideColor"));
}

void UI_CardMiddle::SetCustomFrameColor(const engine::Color& color) {
  card_parts::TintFrames(m_FrameTopColor.get(), m_FrameRightColor.get(), -1, color);
}

// Dead stars keep their visibility and change only picture and colour. Passing false redraws frame
// and stars from the stored grade and enchant.
void UI_CardMiddle::SetDeadFromBattle(bool dead) {
  if (dead) {
    card_parts::DeadStars(mStarList, mCardEnchantPlus);
    return;
  }
  UpdateGrade(mCardGrade);
  UpdateEnchant(mCardEnchant, mCardEnchantPlus);
}

// Built once and kept until Uninit, so the first call has to come after Init for the stars to be
// included. The lock and favourite marks and the disable cover are not in the list.
const std::vector<engine::Ref<UIWidget>>& UI_CardMiddle::GetFXWidgets(bool cloneImage) {
  if (!mFXWidgetCached) {
    std::vector<engine::Ref<UIWidget>> list;
    auto add = [&](UIWidget* w) {
      // Missing widgets are left out, so callers can use each entry without a null test but cannot
      // rely on fixed positions in the list.
      if (w != nullptr) list.emplace_back(w);
    };
    add(LevelBG.get());
    add(m_CardLevel.get());
    add(m_RaceTypeIcon.get());
    add(m_CardTypeBackGround.get());
    add(m_CardTypeIcon.get());
    add(m_FrameTop.get());
    add(m_FrameTopColor ? m_FrameTopColor->mSprite() : nullptr);
    add(m_FrameBottom.get());
    add(m_FrameLeft.get());
    add(m_FrameRight.get());
    add(m_FrameRightColor ? m_FrameRightColor->mSprite() : nullptr);
    add(m_CardImageLoader ? m_CardImageLoader->UITexture() : nullptr);
    for (engine::Ref<UISpriteMulti>& star : mStarList) add(star ? star->mSprite() : nullptr);
    mFXWidgetCached = std::move(list);
  }
  if (cloneImage) card_parts::CloneFaceForFX(m_CardImageLoader.get(), m_CardImageForFX.get());
  return *mFXWidgetCached;
}

// ---- the template ----

void RegisterUI_CardMiddleTemplate() {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_CardMiddle", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_CardMiddle").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 200, 280, 0);
    UI_CardMiddle& card = root.Add<UI_CardMiddle>();
    // The same helper builds the face for both sizes, and the four numbers here are half of those
    // used for the large card.
    BuildCardFace(root, rootWidget, card, 200, 280, 20, 10);
    engine::TemplateNode info = Child(root, "Info");
    card.m_CardInfoParent = &Widget<UIWidget>(info, 200, 280, 2);
    UISprite& levelBack = Widget<UISprite>(Child(info, "LevelBG", {-60, 115, 0}), 80, 30, 5);
    levelBack.set_spriteName("frm_M_level_bg");
    card.LevelBG = &levelBack;
    // The label is a sibling of the background at the same position and not its child, so the
    // background's alpha does not reach it.
    card.m_CardLevel = &Widget<UILabel>(Child(info, "Level", {-60, 115, 0}), 80, 24, 6);
    engine::TemplateNode typeGroup = Child(info, "Type", {75, 110, 0});
    card.m_CardTypeGroup = &Widget<UIWidget>(typeGroup, 40, 80, 5);
    // The type icon lies on its background: an unknown type hides both.
    engine::TemplateNode typeBackNode = Child(typeGroup, "BG");
    UISprite& typeBack = Widget<UISprite>(typeBackNode, 36, 36, 5);
    typeBack.set_spriteName("frm_LM_cardtype_bg");
    card.m_CardTypeBackGround = &typeBack;
    card.m_CardTypeIcon = &Widget<UISprite>(Child(typeBackNode, "TypeIcon"), 30, 30, 6);
    card.m_RaceTypeIcon = &Widget<UISprite>(Child(typeGroup, "RaceIcon", {0, -40, 0}), 30, 30, 6);
    card.m_VerKR = &Widget<UIWidget>(Child(info, "KR"), 200, 280, 5);
    card.m_VerJP = &Widget<UIWidget>(Child(info, "JP"), 200, 280, 5);
    engine::TemplateNode stars = Child(info, "Stars", {-60, -120, 0});
    UIGrid& grid = stars.Add<UIGrid>();
    grid.cellWidth = 24.0f;
    card.m_EnchantGird = &grid;
    for (int i = 0; i < 5; ++i) {
      // Each star is placed directly on its grid child, which is why Init collects with a shallow
      // search. An extra node in between would leave mStarList empty.
      engine::TemplateNode star = Child(stars, std::to_string(i));
      Widget<UISprite>(star, 22, 22, 7);
      star.Add<UISpriteMulti>().m_SpriteDataList = {
          {"icon_star_0"}, {"icon_star_1"}, {"icon_star_2"}};
    }
    card.m_GradeGrid = &Child(info, "Grades").Add<UIGrid>();
    engine::TemplateNode enchant = Child(info, "Enchant");
    card.m_EnchantTextParent = &enchant.object();
    card.m_EnchantText = &Widget<UILabel>(Child(enchant, "Text"), 60, 24, 6);
    engine::TemplateNode marks = Child(info, "Marks", {-75, -90, 0});
    card.m_AttributeTable = &marks.Add<UITable>();
    UISprite& lock = Widget<UISprite>(Child(marks, "0.Lock"), 24, 24, 6);
    lock.set_spriteName("icon_card_lock");
    card.m_LockIcon = &lock;
    UISprite& favorite = Widget<UISprite>(Child(marks, "1.Favorite"), 24, 24, 6);
    favorite.set_spriteName("icon_card_favorite");
    card.m_FavoriteIcon = &favorite;
    // The disabled cover darkens the whole card.
    UISprite& disable = Widget<UISprite>(Child(root, "Disable"), 200, 280, 8);
    disable.set_spriteName("frm_M_card_disable");
    disable.set_type(UISprite::Type::Sliced);
    card.m_DisableFrame = &disable;
    card.m_EquipSetParent = &Child(info, "EquipSet", {75, -100, 0}).object();
  });
}
