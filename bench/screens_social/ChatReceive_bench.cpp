// One chat line received: a CS2C_ChatMessageReceive handed to the chat connection's handler, the
// line checked and stored in a full store (the oldest dropped), marked up and shown in the open
// chat window's general tab (the window's full history scrolled on by one), against setting the
// same finished markup on a label of the window's line template and laying it out.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "app/BootScene.h"
#include "app/ShellChatPort.h"
#include "bench/common/Ratio.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/ClientStringData.h"
#include "net/dispatch/ContentServer.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/SocialPorts.h"
#include "screens/social/SocialTemplates.h"
#include "screens/social/UI_Chatting.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;
// Limit given to the chat store. The scene pushes five lines more than this, so the store is
// already full when measuring starts.
constexpr int kStored = 50;

std::string NetworkConfig() {
  // The three connectors get identical settings and differ in their element names alone.
  const std::string node =
      "<Log Local=\"None\" CheckEmptyHandler=\"Manual\"/><BufferSize Send=\"65536\" "
      "Receive=\"65536\"/>"
      "<Connector UseAsyncConnect=\"True\" Timeout=\"5\" PingTime=\"10\" PingCheckTime=\"30\"/>"
      "<Packet UseEncrypt=\"False\" ConvertDatetime=\"True\" UseProtocolVersion=\"True\"/>";
  return "<Configs><LoginConnector>" + node + "</LoginConnector><GameConnector>" + node +
         "</GameConnector><ContentConnector>" + node + "</ContentConnector></Configs>";
}

// The number wraps at 97, so Line(1) and Line(98) have the same text, but any 97 consecutive lines
// differ. That is more than the store keeps, and the text length hardly varies between iterations.
CS_Chatting Line(int i) {
  CS_Chatting line;
  line.message_type = T::General;
  line.sender = "Bryony";
  line.message_txt =
      "the dragon at the gate falls in " + std::to_string(i % 97) + " turns, who joins?";
  return line;
}

// The general line's format, as the string table gives it.
void LoadLineFormat() {
  pugi::xml_document doc;
  // Builds DataList, UI and T nodes in memory with a single entry, so no table file is read for
  // the format.
  pugi::xml_node group = doc.append_child("DataList").append_child("UI");
  pugi::xml_node entry = group.append_child("T");
  entry.append_attribute("id") = "Chatting_FromGeneral";
  entry.text().set("[ffffff]{0}[-] : {1}");
  KVL::ClientStringData& strings = KVL::ClientStringData::Instance();
  strings.Load(doc, strings.Localize(), false);
}

// Hands the message to the connection's handler, as its pump does with one read off the wire.
void Deliver(KVL::Connector& connection, CS2C_ChatMessageReceive packet) {
  // The packet was taken by value and is moved into shared ownership, so its strings are not
  // copied here. The type and attribute pointers refer to static members of the packet class and
  // therefore outlive the container.
  KVL::PacketContainer container;
  container.packet = std::make_shared<CS2C_ChatMessageReceive>(std::move(packet));
  container.type = &CS2C_ChatMessageReceive::kvlValueInfo;
  container.attr = &CS2C_ChatMessageReceive::kvlPacketAttribute;
  connection.GetPacketHandlerManager()->handle_packet(connection, container);
}

// Holds the open chat window that both benchmarks work on. Construction can stop early and leave
// server null, so callers must ask Ready() before using Lines() or server.
struct ChatScene {
  engine::testing::Harness h;
  ChattingManagerComponent* chat = nullptr;
  ContentServer* server = nullptr;

  ChatScene() {
    BootScene::RegisterResources();
    RegisterSocialTemplates();
    BootScene::Build(true);
    h.Frames(2);
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    LoadLineFormat();
    // The chat port has to be installed before ChattingInit, which is called through it, and the
    // manager instance is fetched after that.
    ShellChatPort::Install(std::make_unique<SocialChatPort>());
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.nick_name = "Aster";
    login.level = 30;
    PlayerDataBaseManager::SetupFromLogin(login);
    ShellChatPort::Get().ChattingInit();
    chat = ChattingManagerComponent::Instance();
    // Leaving here keeps server null, so Ready() returns false and the benchmarks report an error
    // instead of running.
    if (chat == nullptr || chat->UIChatting() == nullptr) return;
    G2C_AccountLoginPostNotify post;
    CS_ChattingConfig& config = post.chatting_config;
    config.max_save_message = kStored;
    config.max_input_character = 60;
    config.has_flags = eChattingConfigHasFlags::UseDefaultTabs;
    CS_ChattingMessageTypeInfo general;
    general.filter_type = T::General;
    general.show_flag = static_cast<eChattingMessageTypeShowFlag>(3);
    config.filter_list = {general};
    chat->SetupFromLoginPost(post);
    // The configuration is loaded before the chat server is looked up, and a null result is caught
    // by Ready().
    NetworkContent::Instance().Load(NetworkConfig(), 0);
    server = NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
    // Pushes 55 lines against a limit of 50.
    for (int i = 0; i < kStored + 5; ++i) chat->PushMessage(Line(i), false, false);
    ShellChatPort::Get().ChattingOpen(true, true, 0);
    // The window gets thirty frames to open before Ready() asks whether it is showing.
    h.Frames(30);
  }
  // The body runs before the members are destroyed, so the player data is reset while the harness
  // still exists.
  ~ChatScene() { PlayerDataBaseManager::Reset(); }
  // The null tests come first, so IsChattingShow() is not called on a missing manager.
  bool Ready() const { return chat != nullptr && server != nullptr && chat->IsChattingShow(); }
  UITextList& Lines() const { return *chat->UIChatting()->m_ChattingWindow->m_TextList; }
};

// The scene is built on the first call and kept until the process ends. Both benchmarks and their
// repeated runs share it, so lines delivered by one run are still in the window for the next.
ChatScene& Scene() {
  static ChatScene scene;
  return scene;
}

void ChatReceive__Line(benchmark::State& state) {
  ChatScene& scene = Scene();
  if (!qvr::bench::Check(state, scene.Ready(), "the chat window did not open")) return;
  int i = 0;
  for (auto _ : state) {
    // The packet is built inside the timed loop, so its construction counts towards the result.
    // The counter rises before use, so the first line is Line(1), and Line(i) after the loop is
    // the last one delivered.
    CS2C_ChatMessageReceive packet;
    packet.chat_message = Line(++i);
    Deliver(*scene.server, std::move(packet));
  }
  // No frame is run between delivery and this check, so the newest line must reach the last
  // visible label within the handler call itself. The store may hold at most 52 lines, two above
  // its limit.
  const std::vector<UILabel*> shown = scene.Lines().VisibleLabels();
  const std::string expected = Line(i).message_txt;
  qvr::bench::Check(state,
                    !shown.empty() && shown.back()->text().find(expected) != std::string::npos &&
                        scene.chat->GetAllMessage().size() <= static_cast<size_t>(kStored) + 2,
                    "the last line is not the newest one shown, or the store grew");
}
BENCHMARK(ChatReceive__Line);

void ChatReceive__Reference(benchmark::State& state) {
  ChatScene& scene = Scene();
  if (!qvr::bench::Check(state, scene.Ready(), "the chat window did not open")) return;
  const std::vector<UILabel*> shown = scene.Lines().VisibleLabels();
  if (!qvr::bench::Check(state, !shown.empty(), "the window shows no line")) return;
  UILabel& label = *shown.back();
  // A copy is kept because the loop overwrites the label's text and needs the original markup for
  // each pass.
  const std::string markup = label.text();
  int heights = 0;
  for (auto _ : state) {
    // While heights grows by one per pass, the suffix alternates between 0 and 1, so the text
    // differs from the one set just before and the label cannot treat it as unchanged.
    label.set_text(markup + std::to_string(heights % 2));
    heights += label.height() > 0 ? 1 : 0;
  }
  // The count equals the number of iterations only if every pass read a height above zero.
  qvr::bench::Check(state, heights == static_cast<int>(state.iterations()),
                    "the label was not laid out");
}
BENCHMARK(ChatReceive__Reference);

}  // namespace
