// PAGE_Main's template: the lobby background with its effect anchor and the buttons, each named
// after what it opens and bound to its handler.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "screens/home/PAGE_Main.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

struct ButtonSpec {
  const char* name;
  const char* method;
};

// The buttons in rows of six across the page.
constexpr ButtonSpec kButtons[] = {
    {"Btn_Gacha", "OnClickedGachaPage"},
    {"Btn_Friend", "OnFriendClicked"},
    {"Btn_Attendance", "OnAttendanceClick"},
    {"Btn_CardManagement", "OnClickCardManagement"},
    {"Btn_EquipmentManagement", "OnClickEquipmentManagement"},
    {"Btn_CardPieceManagement", "OnClickCardPieceManagement"},
    {"Btn_Achievement", "OnClickAchievement"},
    {"Btn_Quest", "OnClickQuest"},
    {"Btn_Mission", "OnClickMission"},
    {"Btn_Shop", "OnClickShop"},
    {"Btn_Cafe", "OnCafeClicked"},
    {"Btn_Event", "OnEventClicked"},
    {"Btn_Package", "OnPackageBtnClicked"},
    {"Btn_RecommandPackage", "OnRecommandPackageClicked"},
    {"Btn_KeyCardSet", "OnKeyCardSetClicked"},
    {"Btn_Guild", "OnGuildClicked"},
    {"Btn_GooglePlay", "OnGooglePlayClicked"},
    {"Btn_Notice", "OnNoticeClicked"},
    {"Btn_CS", "OnCSIconClicked"},
    {"Btn_GameGuide", "OnGameGuideClicked"},
    {"Btn_CardBook", "OnCardBookClicked"},
    {"Btn_Collection", "OnCollectionClicked"},
    {"Btn_Questionnaire", "OnQuestionnaireClicked"},
    {"Btn_ContentStats", "OnContentStatsClicked"},
    {"Btn_DeckGuide", "OnDeckGuideClicked"},
    {"Btn_Membership", "OnMembershipClick"},
    {"Btn_EventShortcut", "OnEventShortcutClicked"},
    {"Content_WorldDungeon", "OnWorldDungeonClicked"},
    {"Content_EventDungeon", "OnEventDungeonClicked"},
    {"Content_Raid", "OnRaidClicked"},
    {"Content_Duel", "OnDuelClicked"},
    {"Content_Arena", "OnArenaClicked"},
    {"Content_SoulTower", "OnSoulTowerClicked"},
    {"Content_HallOfFame", "OnHallOfFameClicked"},
};

void BuildPageMain(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("PAGE_Main").Layer(kUILayer);
  UIPanel& panel = root.Add<UIPanel>();
  PAGE_Main& page = root.Add<PAGE_Main>();
  page.m_Panel = &panel;
  page.m_Root = &Widget<UIWidget>(Child(root, "Root"), 1440, 960, 0);

  engine::TemplateNode background = Child(root, "Background");
  Widget<UITexture>(background, 1440, 960, 1);
  page.m_BackgroundImage = &background.Add<WQYarrow_ImageLoader>();
  page.m_EffectParent = &Child(root, "EffectParent").object();
  page.m_PackageRecommandNextRestTimeText =
      &Widget<UILabel>(Child(root, "PackageRestTime", {560, -300, 0}), 200, 30, 6);

  engine::TemplateNode icons = Child(root, "Icons");
  int index = 0;
  for (const ButtonSpec& spec : kButtons) {
    const float x = -600.0f + 220.0f * static_cast<float>(index % 6);
    const float y = 300.0f - 110.0f * static_cast<float>(index / 6);
    engine::TemplateNode node = Child(icons, spec.name, {x, y, 0});
    Collider(Widget<UISprite>(node, 200, 90, 5));
    UIButton& button = node.Add<UIButton>();
    EventDelegate::Add(button.onClick, EventDelegate(&page, spec.method));
    ++index;
  }
}

}  // namespace

void RegisterPAGE_MainTemplate() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Main", BuildPageMain);
}
