#include "net/dispatch/tester/TestPacket.h"

#include "app/LoginRoad.h"
#include "base/GlobalData.h"
#include "data/ConfigManager.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "net/dispatch/Network.h"
#include "net/messages/CardMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/Enums.h"
#include "startup/QVRPatch.h"

namespace {

constexpr float kTopHeight = 150.0f;
constexpr float kRow = 24.0f;

CatalogueObject C2G_WorldDungeonStageClearCheck_Maker() {
  CatalogueObject packet = MakeCatalogueObject<C2G_WorldDungeonStageClearCheck>();
  static_cast<C2G_WorldDungeonStageClearCheck*>(packet.get())->dungeon_idn_list = {1, 2, 3, 4};
  return packet;
}

CatalogueObject C2G_CardExtractionPackage_Maker() {
  CatalogueObject packet = MakeCatalogueObject<C2G_CardExtractionPackage>();
  static_cast<C2G_CardExtractionPackage*>(packet.get())->card_idn_list = {1, 3, 5, 6, 8, 9};
  return packet;
}

}  // namespace

TestPacket::TestPacket() : m_ServiceType(GlobalData::g_ServiceType()) {}

TestPacket::~TestPacket() = default;

void TestPacket::SetServiceType(eServiceType type) {
  m_ServiceType = type;
}

// ---- Start and frames.

void TestPacket::Start() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  mScreenRect = engine::Rect(0, 0, width, height);
  mTopRect = engine::Rect(0, 0, width, kTopHeight);
  mLeftRect = engine::Rect(0, kTopHeight, width / 2, height - kTopHeight);
  mRightRect = engine::Rect(width / 2, kTopHeight, width / 2, height - kTopHeight);

  mLog = std::make_unique<TestPacketLog>(TestPacketLog::DefaultPath(KVL::DateTime::Now()));
  GlobalData::set_g_LoginPlatform(LoginPlatform::ID_PW);
  GlobalData::set_g_ServiceType(m_ServiceType);
  ConfigManager& tables = ConfigManager::Instance();
  tables.FirstInit();
  tables.Init();
  tables.Reload();
  Network& network = Network::Instance();
  network.set_ForPacketTest(true);
  network.Init();
  // Every packet, in full, to the tester's log.
  for (KVL::Connector* connection : {static_cast<KVL::Connector*>(network.GetLoginServer()),
                                     static_cast<KVL::Connector*>(network.GetGameServer())}) {
    if (connection != nullptr) connection->SetSessionLogType(KVL::SessionLogType::Detail);
  }
  const auto write = [log = mLog.get()](const std::string& text) { log->Write(text); };
  KVL::Log::_Log = write;
  KVL::Log::_LogWarning = write;
  KVL::Log::_LogError = write;
  KVL::Log::_LogImportant = write;
  mLogin = std::make_unique<TestPacketLogin>();
  PacketHandlerInit();
  // The patch-list check: requests wait for it, as they do in the game.
  mWaitResponse = true;
  // The patcher keeps its callbacks past this component; they reach it only while it lives.
  StartTask(QVRPatch::Instance().Begin(false,
                                       [this, alive = std::weak_ptr<int>(mAlive)](
                                           bool complete, float, const std::string& error) {
                                         if (!alive.expired()) OnPatchListChecked(complete, error);
                                       }),
            "TestPacket.PatchList");
}

void TestPacket::OnPatchListChecked(bool complete, const std::string& error) {
  if (!complete) {
    if (!error.empty()) mServerLog = error;
    return;
  }
  QVRPatch& patch = QVRPatch::Instance();
  if (patch.GetNotice() && patch.GetNotice()->IsValid()) {
    mWaitResponse = false;
    return;
  }
  StartTask(
      patch.CheckPatchInfo({},
                           [this, alive = std::weak_ptr<int>(mAlive)](const std::string&, bool) {
                             if (alive.expired()) return;
                             mWaitResponse = false;
                             QVRPatch::Instance().Clear();
                           },
                           {}),
      "TestPacket.PatchInfo");
}

void TestPacket::Update() {
  Network::Instance().UpdateNetwork();
  if (mLogin) mLogin->Update();
}

void TestPacket::OnDestroy() {
  mAlive.reset();
  if (mDisconnectToken != 0)
    NetworkHandler::Instance().OnServerDisconnectedHandler.Remove(mDisconnectToken);
  KVL::Log::_Log = nullptr;
  KVL::Log::_LogWarning = nullptr;
  KVL::Log::_LogError = nullptr;
  KVL::Log::_LogImportant = nullptr;
  mLogin.reset();
  mLog.reset();
}

void TestPacket::PacketHandlerInit() {
  for (const MessageInfo& info : MessageCatalogue::Messages(MessageDirection::C2L)) {
    mLoginPacketSenders.push_back(std::make_unique<PacketSenderBase>(info, MakePacketHandler{}));
  }
  AddGamePacketSender<C2G_WorldDungeonStageClearCheck>(&C2G_WorldDungeonStageClearCheck_Maker);
  AddGamePacketSender<C2G_CardExtractionPackage>(&C2G_CardExtractionPackage_Maker);
  for (const MessageInfo& info : MessageCatalogue::Messages(MessageDirection::C2G)) {
    mGamePacketSenders.push_back(std::make_unique<PacketSenderBase>(info, MakePacketHandler{}));
  }
}

std::vector<std::unique_ptr<TestPacket::PacketSenderBase>>& TestPacket::CurrentSenders() {
  return mCurrentServerPacketType == KVL::ServerType::LoginServer ? mLoginPacketSenders
                                                                  : mGamePacketSenders;
}

// ---- Actions.

void TestPacket::LoginConnect() {
  mLog->Clear();
  mWaitResponse = true;
  mLogin->Login(mAccount, [this](bool success, TestPacketLogin::eLoginState state, int32_t code,
                                 const std::string& message) {
    using State = TestPacketLogin::eLoginState;
    if (!success) {
      mWaitResponse = false;
      mServerLog = KVL::Format("[Login] {0}:{1}", message, code);
      return;
    }
    if (state != State::Finished && state != State::FastFinished) return;
    mWaitResponse = false;
    if (mDisconnectToken != 0) return;
    mDisconnectToken = NetworkHandler::Instance().OnServerDisconnectedHandler.Add(
        [this](KVL::ServerType server, int32_t error, const std::string& text) {
          mServerLog = KVL::Format("[{0}] {1}:{2}", KVL::EnumText::ToString(server), text, error);
        });
  });
}

void TestPacket::SendSelected() {
  if (mSelectedPacketType == nullptr) return;
  mLog->Clear();
  std::string error;
  CatalogueObject packet = mSelectedPacketType->MakePacket(error);
  if (packet) error = Send(mSelectedPacketType->Info(), packet.get());
  if (!error.empty())
    mLog->Write(KVL::Format("Send {0} error:{1}", mSelectedPacketType->Info().name, error));
}

// ---- The screen.

void TestPacket::OnGUI() {
  Network& network = Network::Instance();
  using engine::GUI;
  using engine::Rect;
  // Top band.
  GUI::Label(Rect(10, 5, 300, kRow), KVL::Format("Packet Version:{0}", 125));
  GUI::Label(Rect(310, 5, 200, kRow), KVL::Format("  Wait Response:{0}", mWaitResponse));
  if (GUI::Button(Rect(520, 5, 140, kRow), "Open Log File") && mLog) {
    engine::Application::OpenURL("file://" + mLog->Path().string());
  }
  GUI::Label(Rect(10, 5 + kRow, 80, kRow), "Service : ");
  GUI::Label(Rect(90, 5 + kRow, 120, kRow), KVL::EnumText::ToString(m_ServiceType));
  if (network.IsLoginConnected() || network.IsGameConnected()) {
    GUI::Label(Rect(220, 5 + kRow, 300, kRow),
               KVL::Format("Connected: Login:{0} Game:{1}", network.IsLoginConnected(),
                           network.IsGameConnected()));
    if (GUI::Button(Rect(520, 5 + kRow, 140, kRow), "Logout")) network.DisconnectAll(0, "");
  } else if (GUI::Button(Rect(220, 5 + kRow, 140, kRow), "Login Connect")) {
    LoginConnect();
  }
  GUI::Label(Rect(10, 5 + 2 * kRow, 100, kRow), "Server Type:");
  float x = 110;
  for (const KVL::EnumMember& member : KvlEnumInfo(KVL::ServerType{}).members) {
    const auto type = static_cast<KVL::ServerType>(member.value);
    const engine::Color tint = GUI::color();
    if (type == mCurrentServerPacketType) GUI::set_color(engine::Color::green);
    if (GUI::Button(Rect(x, 5 + 2 * kRow, 110, kRow), member.name)) mCurrentServerPacketType = type;
    GUI::set_color(tint);
    x += 115;
  }
  GUI::Label(Rect(10, 5 + 3 * kRow, mTopRect.width - 20, kRow), LoginRoad::PointsOfPlayer());

  // Left half: the request list of the chosen server and the chosen request's fields.
  if (mCurrentServerPacketType == KVL::ServerType::GameServer ||
      mCurrentServerPacketType == KVL::ServerType::LoginServer) {
    const bool game = mCurrentServerPacketType == KVL::ServerType::GameServer;
    auto& senders = CurrentSenders();
    const Rect list(mLeftRect.x, mLeftRect.y, mLeftRect.width / 2, mLeftRect.height);
    GUI::Label(Rect(list.x + 5, list.y, list.width, kRow),
               KVL::Format("{0}({1})", game ? "Game Packets" : "Login Packets", senders.size()));
    engine::Vector2& scroll = game ? mGameListScroll : mLoginListScroll;
    scroll = GUI::BeginScrollView(
        Rect(list.x, list.y + kRow, list.width, list.height - kRow), scroll,
        Rect(0, 0, list.width - 20, kRow * static_cast<float>(senders.size())));
    float y = 0;
    for (auto& sender : senders) {
      if (GUI::Button(Rect(0, y, list.width - 20, kRow - 2), sender->Info().name) &&
          !mWaitResponse) {
        mSelectedPacketType = sender.get();
      }
      y += kRow;
    }
    GUI::EndScrollView();

    if (mSelectedPacketType != nullptr && mSelectedPacketType->IsLoginPacket() == !game) {
      const Rect area(mLeftRect.x + list.width, mLeftRect.y, mLeftRect.width / 2, mLeftRect.height);
      mPacketScroll = GUI::BeginScrollView(area, mPacketScroll, Rect(0, 0, area.width - 20, 2000));
      float fieldsY = 0;
      DrawFields(mSelectedPacketType->m_FieldList, 0, fieldsY);
      const engine::Color tint = GUI::color();
      GUI::set_color(engine::Color::red);
      if (GUI::Button(Rect(0, fieldsY + 4, 120, kRow),
                      mSelectedPacketType->m_MakePacketHandler ? "Send Dummy" : "Send")) {
        SendSelected();
      }
      GUI::set_color(tint);
      GUI::EndScrollView();
    }
  }

  // Right half: the server log and the packet log.
  GUI::Label(Rect(mRightRect.x + 5, mRightRect.y, 250, kRow), "Send and Receive Packet Log");
  if (GUI::Button(Rect(mRightRect.x + 260, mRightRect.y, 80, kRow), "Clear") && mLog) mLog->Clear();
  GUI::Label(Rect(mRightRect.x + 5, mRightRect.y + kRow, mRightRect.width - 10, kRow), mServerLog);
  mLogScroll = GUI::BeginScrollView(
      Rect(mRightRect.x, mRightRect.y + 2 * kRow, mRightRect.width, mRightRect.height - 2 * kRow),
      mLogScroll, Rect(0, 0, mRightRect.width - 20, 4000));
  GUI::Label(Rect(0, 0, mRightRect.width - 20, 4000), mLog ? mLog->Tail() : std::string_view());
  GUI::EndScrollView();
}

void TestPacket::DrawFields(std::vector<PacketField>& fields, float indent, float& y) {
  using engine::GUI;
  using engine::Rect;
  for (PacketField& field : fields) {
    const std::string label = KVL::Format("{0}({1})", field.m_FieldName, field.TypeName());
    GUI::Label(Rect(indent, y, 220, kRow), label);
    if (field.IsClassType()) {
      y += kRow;
      DrawFields(*field.m_SubFieldList, indent + 20, y);
      continue;
    }
    field.m_StringFieldValue =
        GUI::TextField(Rect(indent + 225, y, 100, kRow - 2), field.m_StringFieldValue);
    y += kRow;
    if (field.IsEnum()) {
      std::string names;
      for (const KVL::EnumMember& member : field.m_FieldType->enumInfo()->members)
        names += KVL::Format("[{0}] ", member.name);
      const engine::Color tint = GUI::color();
      GUI::set_color(engine::Color::green);
      GUI::Label(Rect(indent + 20, y, 600, kRow), names);
      GUI::set_color(tint);
      y += kRow;
    }
  }
}
