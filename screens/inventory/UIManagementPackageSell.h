#pragma once
// UIManagementPackageSell: the multi-select sell panel of a list. While it shows, a touch on an
// item of the host's list toggles it in the choice; the panel keeps the gold the whole stacks
// chosen would bring and, after one confirmation, sells them all in one request.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIIcon.h"

class UIManagementPackageSell : public engine::Behaviour {
  ENGINE_COMPONENT(UIManagementPackageSell, engine::Behaviour)

 public:
  enum class eSellType : int32_t {
    None = 0,
    Equipment = 1,
    UseItem = 2,
    CardPiece = 3,
    GameItem = 4
  };
  struct SellPackageIDNX {
    int32_t item_idn = 0;
    int32_t expand_idn = 0;
  };

  engine::Ref<UIWidget> m_SellPanel;
  engine::Ref<UILabel> m_TotalPackageGold;
  engine::Ref<UISpriteMulti> m_ToggleButton;
  engine::Ref<UILabel> m_ToggleText;
  engine::Ref<UIIcon> m_Icon;  // the total's currency
  ENGINE_OPTIONAL_REFS(m_SellPanel, m_TotalPackageGold, m_ToggleButton, m_ToggleText, m_Icon)
  ENGINE_METHODS(OnSellClicked)

  bool IsShow = false;

  void Init(eSellType type);
  void SetShow(bool show, std::function<void()> onOff, std::function<void()> refresh);
  void Close();
  void OnSellItemClicked(int32_t itemIdn, int32_t expandIdn);
  bool IsContain(int32_t itemIdn, int32_t expandIdn) const;
  void OnSellClicked();

  // What the chosen items bring, each sold whole.
  int64_t TotalGold() const { return mSellPackageTotalGold; }
  const std::vector<SellPackageIDNX>& Choice() const { return mSellPackageList; }

 private:
  void UpdateTotal();
  void Sell();

  eSellType mSellType = eSellType::None;
  int64_t mSellPackageTotalGold = 0;
  std::vector<SellPackageIDNX> mSellPackageList;
  std::function<void()> mRefreshCallback;
  std::function<void()> mOnOffCallback;
};
