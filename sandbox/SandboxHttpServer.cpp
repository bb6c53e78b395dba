#include "sandbox/SandboxHttpServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

SandboxHttpServer::SandboxHttpServer(std::optional<std::filesystem::path> patchFolder,
                                     std::map<std::string, Json> json,
                                     MessageJson::Resolver resolve,
                                     const std::function<void(const std::string&)>& log)
    : server_(std::make_unique<httplib::Server>()) {
  if (patchFolder && !server_->set_mount_point("/patch", patchFolder->string())) {
    throw std::runtime_error("the patch folder " + patchFolder->string() + " does not exist");
  }
  // The JSON answers by exact path, before the patch folder and the 404.
  server_->set_pre_routing_handler(
      [json = std::move(json), resolve = std::move(resolve), log](const httplib::Request& request,
                                                                  httplib::Response& response) {
        const auto found = json.find(request.path);
        if (found == json.end() || request.method != "GET")
          return httplib::Server::HandlerResponse::Unhandled;
        try {
          response.set_content(MessageJson::Substitute(found->second, resolve).dump(),
                               "application/json");
        } catch (const std::exception& e) {
          if (log) log("http " + request.path + ": " + e.what());
          response.status = 500;
        }
        return httplib::Server::HandlerResponse::Handled;
      });
  server_->set_logger([log](const httplib::Request& request, const httplib::Response& response) {
    if (log)
      log("http " + request.method + " " + request.path + ": " + std::to_string(response.status));
  });
}

SandboxHttpServer::~SandboxHttpServer() {
  Stop();
}

void SandboxHttpServer::Start(uint16_t port) {
  const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                              : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    throw std::runtime_error("cannot listen for HTTP on 127.0.0.1:" + std::to_string(port));
  }
  port_ = static_cast<uint16_t>(bound);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, ended] {
    server_->listen_after_bind();
    *ended = true;
  });
  // A stop before the thread runs its loop would not reach it; start returns once it runs.
  while (!server_->is_running() && !*ended)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SandboxHttpServer::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}
