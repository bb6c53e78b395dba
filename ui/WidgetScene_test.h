#pragma once
// WidgetScene: the scene the common widgets' tests run in: the screens' scene (UI root and camera,
// template and popup managers, recording shell and sounds), every template of ui/, and a tooltip
// manager with its two layers. The player comes from the fake below, which a test fills (design
// tables from ui/WidgetTables_test.h). Make it after the harness; it resets the ports, the tooltip
// pool and the string table when it goes.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/ClientStringData.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_CardPieceData.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "ui/PlayerPort.h"
#include "ui/ScreenScene_test.h"
#include "ui/ScreensPort.h"
#include "ui/TooltipManager.h"
#include "ui/UITemplates.h"

namespace widgets_testing {

// The player: owned cards, pieces, equipment instances, item counts, buffs and social state.
class FakePlayer : public PlayerPort {
 public:
  std::map<int, CS_CardData> cards;
  std::map<int, CS_CardPieceData> pieces;
  std::map<int, CS_EquipmentExpandData> instances;
  std::map<int, int> possession, gameItems, useItems;
  std::map<eGameBuffType, std::vector<CS_GameBuffData>> buffs;
  std::map<std::string, bool, std::less<>> friends;  // nickname -> online
  std::map<std::string, eGuildUserFlag, std::less<>> members;
  eFriendFlag friendFlags = eFriendFlag::None;
  int gameConfigFlags = 0;
  int maxEnchant = 5;
  bool profile = true;
  std::vector<std::string> profilesOpened;
  int haveCount = 0;
  std::vector<int> guildBattleTypes;

  bool HasGameConfigFlag(eGameConfigFlag flags) override {
    return (gameConfigFlags & static_cast<int>(flags)) != 0;
  }
  const CS_CardData* GetCard(int idn) override { return Ptr(cards, idn); }
  const CS_CardPieceData* GetCardPiece(int idn) override { return Ptr(pieces, idn); }
  int CardMaxEnchant() override { return maxEnchant; }
  const CS_EquipmentExpandData* FindExpandEquipData(int idn) override {
    return Ptr(instances, idn);
  }
  int GetPossessionCount(int idn) override { return Value(possession, idn); }
  int GameItemCount(int idn) override { return Value(gameItems, idn); }
  int UseItemCount(int idn) override { return Value(useItems, idn); }
  std::vector<CS_GameBuffData> GetBuff(eGameBuffType type) override {
    auto it = buffs.find(type);
    return it != buffs.end() ? it->second : std::vector<CS_GameBuffData>{};
  }
  std::string GameBuffTooltip(std::string_view category, const std::vector<CS_GameBuffData>& list,
                              std::string& sub) override {
    double sum = 0.0;
    for (const CS_GameBuffData& b : list) sum += b.buff_value;
    sub = std::to_string(list.size()) + " buffs";
    return sum > 0.0 ? std::string(category) + " " + std::to_string(static_cast<int>(sum))
                     : std::string();
  }
  bool ProfileAvailable() override { return profile; }
  void OpenPopupProfile(std::string_view name) override { profilesOpened.emplace_back(name); }
  std::optional<bool> FriendOnline(std::string_view name) override {
    auto it = friends.find(name);
    if (it == friends.end()) return std::nullopt;
    return it->second;
  }
  eFriendFlag FriendConfigFlags() override { return friendFlags; }
  std::optional<eGuildUserFlag> GuildMemberFlags(std::string_view name) override {
    auto it = members.find(name);
    if (it == members.end()) return std::nullopt;
    return it->second;
  }
  int GetHaveItemCount(const CS_RewardData&) override { return haveCount; }
  void SetLastSelectedGuildBattleType(int type) override { guildBattleTypes.push_back(type); }

 private:
  template <class M>
  static const typename M::mapped_type* Ptr(const M& map, int idn) {
    auto it = map.find(idn);
    return it != map.end() ? &it->second : nullptr;
  }
  static int Value(const std::map<int, int>& map, int idn) {
    auto it = map.find(idn);
    return it != map.end() ? it->second : 0;
  }
};

// The social actions the friend bar asks for, as "Action:name".
class RecordingScreens : public ScreensPort {
 public:
  std::vector<std::string> calls;
  void OpenCardBookDetail(int card, bool) override {
    calls.push_back("CardBook:" + std::to_string(card));
  }
  void RequestFriend(std::string_view n) override { calls.push_back("Friend:" + std::string(n)); }
  void DoPvP(std::string_view n) override { calls.push_back("PvP:" + std::string(n)); }
  void AddBlock(std::string_view n) override { calls.push_back("Block:" + std::string(n)); }
  void StartToWisper(std::string_view n) override { calls.push_back("Whisper:" + std::string(n)); }
};

// The alpha the player sees a widget at: its own times that of every widget and panel above it.
inline float ShownAlpha(const UIWidget& widget) {
  float alpha = 1.0f;
  for (const engine::Transform* at = &widget.transform(); at != nullptr; at = at->parent()) {
    std::vector<UIRect*> rects;
    at->gameObject().GetComponents(rects);
    for (const UIRect* rect : rects) alpha *= rect->alpha();
  }
  return alpha;
}

// The sprites under the object that the player sees (active, not faded out with their parents)
// but that draw no picture: their path below the object. A widget part that shows must name its
// sprite, in the template or when it is set up.
inline std::vector<std::string> ShownSpritesWithoutPicture(engine::GameObject& object) {
  std::vector<UISprite*> sprites;
  object.GetComponentsInChildren(sprites, false);
  std::vector<std::string> faults;
  for (UISprite* sprite : sprites) {
    if (ShownAlpha(*sprite) <= 0.0f || !sprite->spriteName().empty()) continue;
    std::string path;
    for (engine::Transform* at = &sprite->transform(); at != &object.transform();
         at = at->parent()) {
      path = path.empty() ? at->gameObject().name() : at->gameObject().name() + "/" + path;
    }
    faults.push_back(path);
  }
  return faults;
}

class WidgetScene {
 public:
  WidgetScene() {
    RegisterUITemplates();
    auto p = std::make_unique<FakePlayer>();
    player = p.get();
    PlayerPort::Install(std::move(p));
    auto r = std::make_unique<RecordingScreens>();
    screensPort = r.get();
    ScreensPort::Install(std::move(r));
    engine::GameObject& object = screens.ui.Object("Tooltips", &screens.ui.root().transform());
    tooltips = &object.AddComponent<TooltipManager>();
    tooltips->m_Root = &screens.ui.root();
    tooltips->Init();
  }
  ~WidgetScene() {
    TooltipProperty::ClearPool();
    ScreensPort::Reset();
    KVL::ClientStringData::ClearInstance();
  }
  WidgetScene(const WidgetScene&) = delete;
  WidgetScene& operator=(const WidgetScene&) = delete;

  Tooltip& Layer1() const { return *tooltips->FirstLayer(); }
  Tooltip& Layer2() const { return *tooltips->SecondLayer(); }
  // The request the first layer shows, as a T (none when it shows another kind or nothing).
  template <class T>
  T* Shown(int layer = 1) const {
    Tooltip& t = layer == 1 ? Layer1() : Layer2();
    return dynamic_cast<T*>(t.CurrentProperty());
  }

  screens_testing::ScreenScene screens;
  FakePlayer* player = nullptr;
  RecordingScreens* screensPort = nullptr;
  TooltipManager* tooltips = nullptr;
};

}  // namespace widgets_testing
