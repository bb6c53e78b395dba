/*
 * Both login entry points end in one coroutine task on GameMain, which builds a LoginRoad, awaits
 * its run and reports each stage through the handler. The road stays in road_ once the task is
 * over, so the world queries answer from it and fall back to the base class's list or 0 before a
 * road exists.
 */
#include "app/main/RoadLogin.h"

#include "app/GameMain.h"
#include "engine/tasks/TaskHandle.h"
#include "app/GlobalData.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "startup/POPUP_WorldSelect.h"

void RoadLogin::PlatformLogin(const std::string&, const std::string&, const std::string&, eLoginTypeFlag,
                              LoginPlatform platform, delegateLoginProcess handler) {
  GlobalData::set_g_LoginPlatform(platform);
  PlatformLoginHack(std::move(handler));
}

void RoadLogin::PlatformLoginHack(delegateLoginProcess handler) {
  GameMain* main = GameMain::Instance();
  // Without a GameMain no task is started and the handler is not called at all.
  if (main == nullptr) return;
  main->StartTask(Run(std::move(handler)), "RoadLogin");
}

engine::Task RoadLogin::Run(delegateLoginProcess handler) {
  // The road takes a copy that is moved from below, so settings_ stays whole for a further login.
  LoginRoad::Settings settings = settings_;
  settings.worldPicker = [](const std::vector<P_LoginV2Data>&, std::function<void(int32_t)> choose) {
    POPUP_WorldSelect::OpenPopup(POPUP_WorldSelect::eOpenType::ShowAllWorld,
                                 [choose](int btnId, const ValueArray& parameters) {
                                   const int32_t* idn = parameters.empty() ? nullptr : parameters[0].As<int32_t>();
                                   // Only button 1 with an int32 first parameter passes on a
                                   // world; every other way out of the popup answers 0.
                                   choose(btnId == 1 && idn != nullptr ? *idn : 0);
                                 });
  };
  try {
    road_ = std::make_unique<LoginRoad>(std::move(settings));
  } catch (const std::exception& e) {
    // A constructor that throws counts as a failed connection, with the exception's text as the
    // reason.
    if (handler) handler(false, eLoginProgress::Connect, static_cast<int32_t>(KVL::DisconnectErrorCode::ConnectFail), e.what());
    co_return;
  }
  if (handler) handler(true, eLoginProgress::Connect, 0, "");
  LoginRoad& road = *road_;
  engine::Task run = road.Run(timeoutSeconds_);
  co_await run;
  if (!road.Succeeded()) {
    if (handler) {
      handler(false, eLoginProgress::Connect, static_cast<int32_t>(KVL::DisconnectErrorCode::ConnectFail), road.Error());
    }
    co_return;
  }
  if (handler) handler(true, eLoginProgress::Login, 0, "");
  if (handler) handler(true, eLoginProgress::Finished, 0, "");
}

const std::vector<P_LoginV2Data>& RoadLogin::LoginV2DataList() {
  if (road_ != nullptr) return road_->Worlds();
  return StartLoginPort::LoginV2DataList();
}

int32_t RoadLogin::CurrentWorldIDN() {
  if (road_ != nullptr && road_->World()) return road_->World()->world_idn;
  return 0;
}
