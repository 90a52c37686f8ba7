// GlPassTimer.h -- what each pass of a frame costs, for benchmarks and profiling: off unless
// asked for, since it drains the GL pipeline between passes.
#pragma once

#include <epoxy/gl.h>

#include <chrono>
#include <utility>
#include <vector>

#include "platform/render/gl/RenderStats.h"

namespace cg {

class GlPassTimer {
 public:
  GlPassTimer() = default;
  ~GlPassTimer();
  GlPassTimer(const GlPassTimer&) = delete;
  GlPassTimer& operator=(const GlPassTimer&) = delete;

  // Needs a current context: timer queries are core in desktop GL 3.3, absent from GLES 3.0.
  void Init(bool gles);
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  void BeginFrame();
  // The pass being drawn (Count between passes), timed or not.
  RenderPass pass() const { return current_; }
  // Brackets one pass; passes never nest.
  void Begin(RenderPass pass);
  void End();
  // Adds the frame's times into `stats` (zeroed by the caller).
  void EndFrame(RenderStats& stats);

  // Times the pass for as long as it lives.
  class Scope {
   public:
    Scope(GlPassTimer& timer, RenderPass pass) : timer_(timer) { timer_.Begin(pass); }
    ~Scope() { timer_.End(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    GlPassTimer& timer_;
  };

 private:
  bool enabled_ = false;
  bool queries_ = false;
  bool open_ = false;
  RenderPass current_ = RenderPass::Count;
  std::chrono::steady_clock::time_point start_;
  std::vector<GLuint> pool_;                           // query objects, reused frame to frame
  std::vector<std::pair<RenderPass, GLuint>> issued_;  // this frame's, in order
  std::vector<std::pair<RenderPass, double>> wallMs_;  // this frame's
};

}  // namespace cg
