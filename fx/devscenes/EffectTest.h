#pragma once
// EffectTest: a developer test panel (no game screen opens it) that lays out a miniature battle
// board for trying card effects: four enemy and four own middle cards, and three hidden holders
// of large cards (left and right for a two-card display, one for a single card).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "ui/UIBase.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_CardMiddle.h"

class EffectTest : public UIBase {
  ENGINE_COMPONENT(EffectTest, UIBase)
  ENGINE_OPTIONAL_REFS(m_EnemyGrid, m_SelfGrid, m_Panel_Board, m_Panel_EnemyDeck, m_Panel_SelfDeck,
                       m_Panel_BoardTop, m_Panel_Top, m_SingleCard, m_DualLeft, m_DualRight, m_Root,
                       m_Background, m_Board)

  struct EffectInfoData {
    std::string effect_id;
    engine::Ref<engine::AssetBundle> loaded_bundle;
  };

  engine::Ref<UIGrid> m_EnemyGrid, m_SelfGrid;
  engine::Ref<UIPanel> m_Panel_Board, m_Panel_EnemyDeck, m_Panel_SelfDeck, m_Panel_BoardTop,
      m_Panel_Top;
  engine::Ref<engine::GameObject> m_SingleCard, m_DualLeft, m_DualRight;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<WQYarrow_ImageLoader> m_Background, m_Board;

  bool mActOwnerSelf = true;
  std::array<bool, 3> mTargetSelect = {true, false, false};
  int mBigTargetIndex = 0;
  bool mIsBigCard = false;
  bool mIsDual = false;

  EffectTest() = default;
  EffectTest(const EffectTest& other);

  void Init() override;
  void Uninit() override;
  void UnSetCards();
  // One debug-GUI button 200 wide and 30 high; whether it was pressed.
  static bool DrawButton(std::string_view text);
  bool IsGUIEnabled() const { return mGUIEnabled; }
  void set_IsGUIEnabled(bool enabled) { mGUIEnabled = enabled; }
  const std::vector<engine::Ref<UI_CardMiddle>>& EnemyMiddles() const { return mEnemyMiddles; }
  const std::vector<engine::Ref<UI_CardMiddle>>& SelfMiddles() const { return mSelfMiddles; }
  const std::vector<engine::Ref<UI_CardLarge>>& CardLargeList() const { return mCardLargeList; }

 private:
  std::vector<engine::Ref<UI_CardMiddle>> mEnemyMiddles, mSelfMiddles;
  std::vector<engine::Ref<UI_CardLarge>> mCardLargeList;
  bool mGUIEnabled = false;
};

// UISrcPreview: holds a panel, a source image and a texture widget for previewing an image.
class UISrcPreview : public engine::Behaviour {
  ENGINE_COMPONENT(UISrcPreview, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Panel, m_SrcImage, m_UITexture)
  engine::Ref<UIPanel> m_Panel;
  engine::Ref<engine::Texture> m_SrcImage;
  engine::Ref<UIWidget> m_UITexture;
};
