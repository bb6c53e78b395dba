#pragma once
// UIBattle_Board: the board image under the cards, its screen effect and the floating-text layer.
// UIBattle_Background: the far background image. Image names come from battle data and become
// cache paths, so a name with a path separator or ".." is refused (the board stays as it was).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/Enums.h"

class Battle;
class BattleHudHost;
class FlitterMiniContainer;
class UIBattle_TextContainer;
class WaitEventDelegate;

enum class eBoardSwitchType : int {
  None = 0,
  Top2Bottom = 1,
  Bottom2Top = 2,
  Left2Right = 3,
  Right2Left = 4,
  Fade = 5
};

// Whether a board or background name from battle data may name an image: not empty, no separator,
// no "..".
bool IsSafeBattleImageName(std::string_view name);

// The board, its screen effect and the background a battle shows: world and heavenial dungeons
// take their stage's pictures at its last step; a simulation takes its own and falls back to the
// stage's first step; every other mode shows what its battle data names.
struct BattleSceneImages {
  std::string board;
  std::string screenEffect;
  std::string background;
  eBGIMotion backgroundMotion = eBGIMotion::None;
};
BattleSceneImages BattleSceneImagesOf(const Battle& battle);

class UIBattle_Board : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Board, engine::Behaviour)

 public:
  static constexpr int kBoardBaseWidth = 1380;
  static constexpr int kBoardBaseHeight = 720;
  static constexpr float kSmoothEdge = 84.0f;

  // ---- template settings ----
  engine::Ref<UIBattle_TextContainer> m_TextContainer;
  engine::Ref<UIWidget> m_MainRoot;
  engine::Ref<UISprite> m_BoardTopSmooth;
  engine::Ref<UISprite> m_BoardBottomSmooth;
  engine::Ref<UISprite> m_BoardLeftSmooth;
  engine::Ref<UISprite> m_BoardRightSmooth;
  engine::Ref<WQYarrow_ImageLoader> m_BoardLoader0;
  engine::Ref<WQYarrow_ImageLoader> m_BoardLoader1;
  // The parent of both loaders: a rising switch moves it up by a screen.
  engine::Ref<engine::GameObject> m_BoardImageTransform;
  engine::Ref<FlitterMiniContainer> m_TweenContainer;  // the board's shakes
  ENGINE_REFS(m_TextContainer, m_MainRoot)
  ENGINE_OPTIONAL_REFS(m_BoardTopSmooth, m_BoardBottomSmooth, m_BoardLeftSmooth, m_BoardRightSmooth,
                       m_BoardLoader0, m_BoardLoader1, m_BoardImageTransform, m_TweenContainer)

  static constexpr const char* kNormalAttackShake = "normal_attack_shake";
  static constexpr const char* kCriticalAttackShake = "critical_attack_shake";

  void Init(BattleHudHost& page, std::string_view image, std::string_view effect);
  void Begin();
  // Shows another board image and screen effect; false (nothing changed) for a refused name.
  bool BoardSwitch(eBoardSwitchType type, std::string_view image, std::string_view effect,
                   WaitEventDelegate* wait, float seconds);
  void UnInit();
  // Plays the board's named sequence (a shake); nothing without the container or the sequence.
  void PlayTween(std::string_view name);

  const std::string& BoardImage() const { return mBoardImage; }
  const std::string& BoardEffect() const { return mBoardEffect; }
  int CurrentLoader() const { return mCurrBoardIdx; }
  bool IsSwitching() const { return mSwitching; }
  std::uint32_t SwitchGeneration() const { return mSwitchGeneration; }

  // The loader's answers for the switch it belongs to (stale ones are ignored).
  void OnBoardLoaded(std::uint32_t generation, bool loaded);
  void OnBoardApplied(std::uint32_t generation, bool applied);

 private:
  WQYarrow_ImageLoader* Loader(int index) const;
  // The switch's end: the other loader emptied, the caller's wait released once.
  void EndSwitch();
  void PlaceEdges(int boardWidth);

  BattleHudHost* mPage = nullptr;
  std::string mBoardImage;
  std::string mBoardEffect;
  std::string mBoardEffectUnloadReserve;
  int mCurrBoardIdx = 0;
  eBoardSwitchType mBoardSwitchType = eBoardSwitchType::None;
  float mSwitchBoardTime = 0.5f;
  bool mSwitching = false;
  std::uint32_t mSwitchGeneration = 0;
  WaitEventDelegate* mSwitchWait = nullptr;
  std::function<void()> mSwitchEnd;
};

class UIBattle_Background : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Background, engine::Behaviour)

 public:
  static constexpr int kBaseWidth = 1920;
  static constexpr int kBaseHeight = 640;
  static constexpr float kPanSeconds = 50.0f;
  static constexpr float kTurnSeconds = 100.0f;

  engine::Ref<UIWidget> m_Root;
  engine::Ref<WQYarrow_ImageLoader> m_BackgroundLoader;
  ENGINE_OPTIONAL_REFS(m_Root, m_BackgroundLoader)

  // False for a refused name (no image shown).
  bool Init(BattleHudHost& page, std::string_view image, eBGIMotion motion);
  void Begin();
  void UnInit();

  const std::string& BGImage() const { return mBGImage; }
  eBGIMotion Motion() const { return mBGImageMotion; }
  // The picture arrived: one not of the base size is sized again to cover the root.
  void OnBackgroundApplied(bool applied);

 private:
  BattleHudHost* mPage = nullptr;
  std::string mBGImage;
  eBGIMotion mBGImageMotion = eBGIMotion::None;
};
