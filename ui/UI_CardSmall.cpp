/*
 * Draws the small card and opens its tooltip. A set-up first undoes the hiding that an earlier
 * user of the widget may have done, then lets the base Setup drive the Update methods here, and
 * ends with the marks hidden. Hiding is done through alpha, so hidden labels and sprites keep
 * their old text and names. The star list lives from Init to Uninit, and the enchant drawing works
 * on it. The template builds the tree, and its nesting decides what goes away together.
 */
#include "ui/UI_CardSmall.h"

#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITexture.h"
#include "kvl/data/Format.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Card.h"
#include "ui/UI_CardParts.h"

void UI_CardSmall::Init() {
  mImageType = eCARD_IMAGE_TYPE::ISIZE;
  UI_Card::Init();
  // The template puts each UISpriteMulti on the grid's child itself, so the search is not deep.
  mStarList = card_parts::CollectStars(m_EnchantGird.get(), false);
}

void UI_CardSmall::Uninit() {
  // The list holds references into the widget tree, so it is emptied before the base lets go; the
  // next Init collects the stars again.
  mStarList.clear();
  UI_Card::Uninit();
}

void UI_CardSmall::Setup(int cardIdn, std::string_view cardId, std::string_view imageId, int level,
                         int enchant, int enchantPlus, int grade, eCARD_RACE_TYPE race,
                         std::string_view cardType, bool reverse) {
  // HideCardType and HideFrame may have left alpha 0 on a reused widget, so both are shown again
  // before the new card is drawn.
  ShowCardType();
  ShowFrame();
  UI_Card::Setup(cardIdn, cardId, imageId, level, enchant, enchantPlus, grade, race, cardType,
                 reverse);
  // Marks belong to a card the player owns, which a set-up does not tell. A caller that wants them
  // calls UpdateAttributeIcons after Setup, once CardIDN() is the new card.
  HideAttributeIcons();
}

bool UI_CardSmall::UpdateLevel(int level) {
  // Kept even when the label is missing or the level is below 1, so the value is the last one
  // asked for, not the last one drawn.
  mShownLevel = level;
  if (!m_Level) return false;
  // The old text stays in the transparent label. After 9, 0, 9 the last call therefore returns
  // false, because the label still holds "9".
  if (level < 1) {
    m_Level->set_alpha(0.0f);
    return false;
  }
  const std::string text = std::to_string(level);
  // Compared before set_text, since afterwards the two would be equal.
  const bool changed = m_Level->text() != text;
  m_Level->set_alpha(1.0f);
  m_Level->set_text(text);
  return changed;
}

void UI_CardSmall::UpdateGrade(int grade) {
  mShownGrade = grade;
  if (m_CardFrame) m_CardFrame->set_color(UIColor::GetCardFrameColor(grade));
}

void UI_CardSmall::UpdateEnchant(int enchant, int enchantPlus) {
  // The single star and the enchant text are other ways to show the same value, so they are
  // blanked and the star row alone speaks. Enchant 5 with 2 plus stars gives the variants 2, 2, 0,
  // 0, 0.
  if (m_StarIcon) m_StarIcon->set_alpha(0.0f);
  if (m_EnchantText) m_EnchantText->set_text(std::nullopt);
  card_parts::UpdateStars(mStarList, enchant, enchantPlus);
}

void UI_CardSmall::UpdateCardType(eCARD_RACE_TYPE race, std::string_view cardType) {
  const std::string mainType = card_parts::MainTypeName(cardType);
  if (m_CardTypeIcon) {
    m_CardTypeIcon->set_alpha(card_parts::IsUnknownType(mainType) ? 0.0f : 1.0f);
    // The sprite name is left alone for an unknown type, as no icon is named for it; a main type
    // "Tanker" gives "frm_I_cardtype_Tanker".
    if (!card_parts::IsUnknownType(mainType))
      m_CardTypeIcon->set_spriteName(KVL::Format("frm_I_cardtype_{0}", mainType));
  }
  const bool unknownRace = race == eCARD_RACE_TYPE::Unknown;
  if (m_RaceTypeIcon) {
    m_RaceTypeIcon->set_alpha(unknownRace ? 0.0f : 1.0f);
    if (!unknownRace)
      m_RaceTypeIcon->set_spriteName(KVL::Format("frm_I_racetype_{0}", ToName(race)));
  }
}

void UI_CardSmall::UpdateAttributeIcons() {
  card_parts::UpdateAttributeIcons(CardIDN(), m_LockIcon.get(), m_FavoriteIcon.get(),
                                   m_AttributeTable.get());
}

void UI_CardSmall::HideAttributeIcons() {
  card_parts::HideAttributeIcons(m_LockIcon.get(), m_FavoriteIcon.get(), m_AttributeTable.get());
}

void UI_CardSmall::ShowCardType() {
  if (m_CardTypeGroup) m_CardTypeGroup->set_alpha(1.0f);
}

void UI_CardSmall::HideCardType() {
  if (m_CardTypeGroup) m_CardTypeGroup->set_alpha(0.0f);
}

void UI_CardSmall::ShowFrame() {
  if (m_CardFrame) m_CardFrame->set_alpha(1.0f);
}

void UI_CardSmall::HideFrame() {
  if (m_CardFrame) m_CardFrame->set_alpha(0.0f);
}

void UI_CardSmall::HideCardInfo() {
  if (m_CardInfoParent) m_CardInfoParent->set_alpha(0.0f);
}

void UI_CardSmall::SetCustomFrameColor(const engine::Color& color) {
  // Writes the same colour as UpdateGrade does, so the next grade update replaces it. Call this
  // after a set-up.
  if (m_CardFrame) m_CardFrame->set_color(color);
}

void UI_CardSmall::SetUnknown() {
  // Level 1 is passed because a level below 1 would make the label transparent. The dots then
  // replace the "1", so they must come after Setup.
  Setup(0, "", "", 1, 0, 0, 1, eCARD_RACE_TYPE::Unknown, "Unknown", false);
  if (m_Level) m_Level->set_text(". . .");
}

void UI_CardSmall::Tooltip_Draw(bool show) {
  if (!TooltipEnable || !show) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* manager = TooltipManager::Instance();
  if (manager == nullptr) return;
  // The name-only tooltip takes a list of texts, here with the name as its single entry, and needs
  // no card object.
  if (mTooltipShowOnlyName) {
    auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
    record->Setup(m_RootWidget.get(), {Tooltip_Card::GetName(CardIDN(), false)});
    manager->Open(std::move(record));
    return;
  }
  auto record = TooltipProperty::POP<Tooltip_Card>();
  record->Setup(CardIDN(), &gameObject(), m_RootWidget.get());
  manager->Open(std::move(record));
}

void RegisterUI_CardSmallTemplate() {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_CardSmall", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_CardSmall").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 120, 120, 0);
    UI_CardSmall& card = root.Add<UI_CardSmall>();
    card.m_RootWidget = &rootWidget;
    card.m_Collider = &Collider(rootWidget);
    engine::TemplateNode face = Child(root, "Face");
    Widget<UITexture>(face, 110, 110, 1);
    card.m_CardImageLoader = &face.Add<WQYarrow_ImageLoader>();
    UISprite& frame = Widget<UISprite>(Child(root, "Frame"), 120, 120, 2);
    frame.set_spriteName("frm_I_card");
    card.m_CardFrame = &frame;
    // Type, stars, level and marks hang under Info, while face and frame hang on the root.
    // HideCardInfo fades Info and so leaves the picture and its frame.
    engine::TemplateNode info = Child(root, "Info");
    card.m_CardInfoParent = &Widget<UIWidget>(info, 120, 120, 3);
    engine::TemplateNode typeGroup = Child(info, "Type", {40, 40, 0});
    card.m_CardTypeGroup = &Widget<UIWidget>(typeGroup, 30, 60, 4);
    card.m_CardTypeIcon = &Widget<UISprite>(Child(typeGroup, "TypeIcon"), 26, 26, 5);
    card.m_RaceTypeIcon = &Widget<UISprite>(Child(typeGroup, "RaceIcon", {0, -28, 0}), 26, 26, 5);
    engine::TemplateNode stars = Child(info, "Stars", {-40, -50, 0});
    UIGrid& grid = stars.Add<UIGrid>();
    grid.cellWidth = 18.0f;
    card.m_EnchantGird = &grid;
    for (int i = 0; i < 5; ++i) {
      engine::TemplateNode star = Child(stars, std::to_string(i));
      Widget<UISprite>(star, 16, 16, 6);
      // The order is the variant number that the star drawing picks by: 0 coloured, 1 dead, 2
      // plus. Reordering the names changes what each state shows.
      star.Add<UISpriteMulti>().m_SpriteDataList = {
          {"icon_star_0"}, {"icon_star_1"}, {"icon_star_2"}};
    }
    UISprite& starIcon = Widget<UISprite>(Child(info, "StarIcon", {-45, -50, 0}), 16, 16, 6);
    starIcon.set_spriteName("icon_star_0");
    card.m_StarIcon = &starIcon;
    card.m_StartCount = &Widget<UILabel>(Child(info, "StarCount", {-30, -50, 0}), 30, 16, 6);
    UILabel& level = Widget<UILabel>(Child(info, "Level", {-35, 45, 0}), 50, 24, 6);
    level.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    card.m_Level = &level;
    card.m_EnchantText = &Widget<UILabel>(Child(info, "EnchantText", {-35, -50, 0}), 50, 20, 6);
    engine::TemplateNode marks = Child(info, "Marks", {-45, 20, 0});
    card.m_AttributeTable = &marks.Add<UITable>();
    UISprite& lock = Widget<UISprite>(Child(marks, "0.Lock"), 20, 20, 6);
    lock.set_spriteName("icon_card_lock");
    card.m_LockIcon = &lock;
    UISprite& favorite = Widget<UISprite>(Child(marks, "1.Favorite"), 20, 20, 6);
    favorite.set_spriteName("icon_card_favorite");
    card.m_FavoriteIcon = &favorite;
    card.m_EquipSetParent = &Child(info, "EquipSet", {40, -40, 0}).object();
  });
}
