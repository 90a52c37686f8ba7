// HttpPump.cpp -- the frame hook of the HTTP client.
#include "platform/io/HttpPump.h"

#include "platform/io/HttpClient.h"

namespace cg {

void HttpPump::OnPollInput(World&) {
  HttpClient::Instance().Pump();
}

void InstallHttpPump(World& world) {
  // Stateless, so one instance serves every world; it outlives them all.
  static HttpPump pump;
  world.AddListener(&pump);
}

}  // namespace cg
