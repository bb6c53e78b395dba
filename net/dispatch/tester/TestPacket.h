#pragma once
// TestPacket: the developer's packet tester, a scene component of a test scene that nothing in the
// game starts (non-release builds only). It brings up the network without the game's screens,
// logs a test account in, lets the developer fill in and send login-server and game-server
// requests field by field, and shows every packet log line on screen and in a log file.
//
//   auto& tester = GameObject::Create("TestPacket").AddComponent<TestPacket>();
//   tester.SetAccount({"tester01", "tester01", password});   // the test account
//   engine::GUI::set_enabled(true);                           // the debug GUI draws it
//
// Requests are filled from the catalogue's field descriptions: a plain field from its text (an
// enumeration by member name, letter case ignored), a record field from its sub-fields; lists stay
// empty. Login-server requests go out on the login connection, game-server ones on the game
// connection. The password is enciphered before it is sent and never logged. At start it checks
// the patch list as the game does; requests can be chosen once that check has ended. The top band
// shows the player model's points.
//
// Sections: fields and senders; the component; the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/imgui/GUI.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "net/dispatch/tester/TestPacketLog.h"
#include "net/dispatch/tester/TestPacketLogin.h"
#include "net/messages/MessageCatalogue.h"

enum class eServiceType : int32_t;

class TestPacket : public engine::Behaviour, public engine::GUIDrawer {
 public:
  // ---- Fields and senders.

  // One field of a request as the developer fills it in.
  struct PacketField {
    std::string m_FieldName;
    const KVL::ValueInfo* m_FieldType = nullptr;  // what the field holds (a nullable's value)
    std::string m_StringFieldValue;               // the typed text
    // A record, list or dictionary field: the record's own fields (none for lists).
    std::optional<std::vector<PacketField>> m_SubFieldList;

    bool IsClassType() const { return m_SubFieldList.has_value(); }
    bool IsEnum() const;
    // The type's name after its last ".".
    std::string TypeName() const;
  };

  // Makes a ready request, or none.
  using MakePacketHandler = std::function<CatalogueObject()>;

  class PacketSenderBase {
   public:
    PacketSenderBase(const MessageInfo& info, MakePacketHandler maker);

    const MessageInfo& Info() const { return *m_PacketType; }
    bool IsLoginPacket() const { return m_Direction == MessageDirection::C2L; }
    // The request the maker makes, or one filled from the fields; none, with the error in
    // `error`, when a field does not fill.
    CatalogueObject MakePacket(std::string& error);

    std::vector<PacketField> m_FieldList;  // empty for a maker sender
    MakePacketHandler m_MakePacketHandler;

   protected:
    const MessageInfo* m_PacketType;
    MessageDirection m_Direction;
    int m_VisitCount = 0;
  };

  template <class T>
  class PacketSender : public PacketSenderBase {
   public:
    explicit PacketSender(MakePacketHandler maker = {})
        : PacketSenderBase(
              *MessageCatalogue::Find(T::kDirection, T::kvlPacketAttribute.GetPacketIdRaw()),
              std::move(maker)) {}
  };

  // The public fields of a record in declaration order (a base's first), recursing into record
  // fields. The 10,001st field visited ends the listing with a warning.
  static std::vector<PacketField> ListFields(const KVL::ValueInfo& type, int& visits);
  // Fills the record from the fields in order; the first failure's text, or empty.
  static std::string FillFields(void* record, const KVL::ValueInfo& type,
                                const std::vector<PacketField>& fields, int& visits);
  // Sets one field from "name=value" ("a.b=value" for a sub-field); false when no such field is
  // listed.
  static bool SetFieldText(std::vector<PacketField>& fields, std::string_view path,
                           std::string value);

  // Sends the request on its connection (login or game); the error text, or empty.
  static std::string Send(const MessageInfo& info, const void* packet);

  static constexpr const char* kInfinityLoop = "------- Infinity Loop Detected ~~~~";
  static constexpr int kMaxVisits = 10000;

  // ---- The component.
  ENGINE_COMPONENT(TestPacket, engine::Behaviour)

  TestPacket();
  ~TestPacket() override;

  void SetAccount(TestPacketLogin::Account account) { mAccount = std::move(account); }
  void SetServiceType(eServiceType type);
  template <class T>
  void AddGamePacketSender(MakePacketHandler maker = {}) {
    mGamePacketSenders.push_back(std::make_unique<PacketSender<T>>(std::move(maker)));
  }
  template <class T>
  void AddLoginPacketSender() {
    mLoginPacketSenders.push_back(std::make_unique<PacketSender<T>>());
  }
  const TestPacketLog& Log() const { return *mLog; }
  const std::string& ServerLog() const { return mServerLog; }
  bool WaitResponse() const { return mWaitResponse; }

  void OnGUI() override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Every login-server and game-server request, and the two makers.
  void PacketHandlerInit();
  // The patch-list check's report: an error shows in the server log; a list without a notice
  // runs the patch information check, whose end (or a notice) lets requests be chosen.
  void OnPatchListChecked(bool complete, const std::string& error);
  void LoginConnect();
  void SendSelected();
  void DrawFields(std::vector<PacketField>& fields, float indent, float& y);
  std::vector<std::unique_ptr<PacketSenderBase>>& CurrentSenders();

  eServiceType m_ServiceType;
  engine::Rect mScreenRect;
  engine::Rect mTopRect;
  engine::Rect mLeftRect;
  engine::Rect mRightRect;
  std::vector<std::unique_ptr<PacketSenderBase>> mLoginPacketSenders;
  std::vector<std::unique_ptr<PacketSenderBase>> mGamePacketSenders;
  KVL::ServerType mCurrentServerPacketType = KVL::ServerType::GameServer;
  engine::Vector2 mPacketScroll;
  engine::Vector2 mLoginListScroll;
  engine::Vector2 mGameListScroll;
  engine::Vector2 mLogScroll;
  bool mWaitResponse = false;
  std::unique_ptr<TestPacketLog> mLog;
  std::string mServerLog;
  PacketSenderBase* mSelectedPacketType = nullptr;
  TestPacketLogin::Account mAccount;
  std::unique_ptr<TestPacketLogin> mLogin;
  uint64_t mDisconnectToken = 0;
  std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};
