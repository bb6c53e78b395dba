// qvr-client's command line, by running it: addresses and folders it cannot use are named, and an
// IPv6 login address in brackets is connected to once the start road reaches the login.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kvl/net/TcpListener.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using namespace std::chrono_literals;

TEST(ClientCommandLineTest, WhatCannotBeUsedIsNamed) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  } cases[] = {
      {{"--login", "127.0.0.1:99999"},
       2,
       "--login 127.0.0.1:99999: '99999' is no port (1 to 65535)"},
      {{"--login", "127.0.0.1:"}, 2, "--login 127.0.0.1:: '' is no port (1 to 65535)"},
      {{"--login", "::1:27010"}, 2, "--login ::1:27010: an IPv6 address is written [ADDRESS]:PORT"},
      {{"--login", "[::1]"}, 2, "--login [::1]: an IPv6 address is written [ADDRESS]:PORT"},
      {{"--content", "/nonexistent-content"},
       1,
       "NetworkConfig does not exist in Resource (the content folder /nonexistent-content)"},
      // An option given last, without its value, is no unknown argument.
      {{"--verbose", "--world"}, 2, "qvr-client: --world is missing its value (--world IDN)\n"},
      {{"--documents"}, 2, "qvr-client: --documents is missing its value (--documents DIR)\n"},
      {{"--login"}, 2, "qvr-client: --login is missing its value (--login HOST:PORT)\n"},
      {{"--frobnicate"}, 2, "qvr-client: unknown argument --frobnicate\n"},
  };
  for (const auto& c : cases) {
    sandboxtest::Process client(QVR_CLIENT_EXE, c.arguments);
    EXPECT_EQ(client.Wait(10s), c.status) << c.arguments.back();
    EXPECT_NE(client.Stderr().find(c.error), std::string::npos) << client.Stderr();
  }
}

TEST(ClientCommandLineTest, AnIpv6LoginAddressInBracketsIsConnectedTo) {
  const std::optional<KVL::SocketAddress> loopback = KVL::SocketAddress::Parse("::1", 0);
  ASSERT_TRUE(loopback);
  std::unique_ptr<KVL::TcpListener> listener;
  try {
    listener = std::make_unique<KVL::TcpListener>(*loopback);
  } catch (const KVL::SocketException& e) {
    GTEST_SKIP() << "no IPv6 loopback here: " << e.what();
  }
  // The start road reaches the login after a patch pass: an empty patch list on loopback.
  KVL::testing::TempFolder served, documents;
  for (const char* name : {"qvrpatchwl.xml", "qvrpatch2.xml", "qvrpatchcn.xml"}) {
    KVL::testing::TempFolder::WriteText(
        std::filesystem::path(served.path()) / "list" / name,
        R"(<Patch BaseURL="http://127.0.0.1:1/data" Version="1.0" Checksum="CRC"><List/></Patch>)");
  }
  SandboxHttpServer patches(std::filesystem::path(served.path()), {}, nullptr, nullptr,
                            SandboxHttpServer::Limits{});
  patches.Start(0);
  sandboxtest::Process client(
      QVR_CLIENT_EXE,
      {"--login", "[::1]:" + std::to_string(listener->Port()), "--documents", documents.path(),
       "--patch", "http://127.0.0.1:" + std::to_string(patches.Port()) + "/patch/list",
       "--autoplay"});
  std::unique_ptr<KVL::Socket> server;
  ASSERT_TRUE(KVL::testing::PollUntil(
      {}, [&] { return (server = listener->Accept()) != nullptr; }, "the accept", 30s));
  // The built-in configuration enciphers: the client sends nothing before the server's first
  // heartbeat, so the close is a clean one.
  server->Close();
  EXPECT_EQ(client.Wait(10s), 1);
  EXPECT_NE(client.Stderr().find("the login server ended the connection: UnknownError (100) "
                                 "Connection closed by the peer"),
            std::string::npos)
      << client.Stderr();
}

}  // namespace
