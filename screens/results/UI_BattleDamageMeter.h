#pragma once
// UI_BattleDamageMeter: the damage meter window of the result and defeat popups, as they drive it.
// The battle HUD's window replaces this one under the same template name; until then the window
// keeps what it was given and how it was opened, and shows nothing else.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "ui/UIBase.h"

class UI_BattleDamageMeter : public UIBase {
  ENGINE_COMPONENT(UI_BattleDamageMeter, UIBase)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDamageMeter";

  // One Open call as it came.
  struct OpenCall {
    bool open = false;
    bool firstShow = false;
    std::optional<std::vector<std::int64_t>> order;
  };

  void InitMeter(const C_BattleDamageMeterDeckData& user, const std::optional<C_BattleDamageMeterDeckData>& enemy);
  void Open(bool open, bool firstShow, std::optional<std::vector<std::int64_t>> order);
  void Uninit() override;

  bool HasMeter() const { return mUser.has_value(); }
  bool IsVersus() const { return mEnemy.has_value(); }
  const std::vector<OpenCall>& OpenCalls() const { return mOpenCalls; }

 private:
  std::optional<C_BattleDamageMeterDeckData> mUser;
  std::optional<C_BattleDamageMeterDeckData> mEnemy;
  std::vector<OpenCall> mOpenCalls;
};

void RegisterUI_BattleDamageMeterTemplate();
