// GlPassTimer.cpp -- wall time around a drained pipeline, and GL_TIME_ELAPSED queries.
#include "platform/render/gl/GlPassTimer.h"

namespace cg {

// Times render passes by the clock and, where supported, by GPU queries. A frame runs BeginFrame,
// then Begin and End around each pass, then EndFrame, which adds the results to the stats. Query
// names stay in the pool across frames and are freed here.
GlPassTimer::~GlPassTimer() {
  if (!pool_.empty()) glDeleteQueries(static_cast<GLsizei>(pool_.size()), pool_.data());
}

void GlPassTimer::Init(bool gles) {
#ifdef GL_TIME_ELAPSED
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Version 3.2 gives 32 and leaves queries off; 4.0 gives 40 and turns them on.
  queries_ = !gles && major * 10 + minor >= 33;
#else
  (void)gles;  // GLES 3.0 headers: no timer queries at all
#endif
}

void GlPassTimer::BeginFrame() {
  issued_.clear();
  wallMs_.clear();
  open_ = false;
  current_ = RenderPass::Count;
}

void GlPassTimer::Begin(RenderPass pass) {
  current_ = pass;
  if (!enabled_ || open_) return;
  glFinish();  // what came before is not this pass's
  open_ = true;
  if (queries_) {
    // Grows only when this frame has used up the pool.
    if (issued_.size() == pool_.size()) {
      pool_.push_back(0);
      glGenQueries(1, &pool_.back());
    }
#ifdef GL_TIME_ELAPSED
    GLuint q = pool_[issued_.size()];
    issued_.emplace_back(pass, q);
    glBeginQuery(GL_TIME_ELAPSED, q);
#endif
  }
  start_ = std::chrono::steady_clock::now();
}

void GlPassTimer::End() {
  const RenderPass pass = current_;
  current_ = RenderPass::Count;
  if (!open_) return;
#ifdef GL_TIME_ELAPSED
  if (queries_) glEndQuery(GL_TIME_ELAPSED);
#endif
  // Waits for the GPU, so the wall time includes the pass's drawing.
  glFinish();
  auto now = std::chrono::steady_clock::now();
  wallMs_.emplace_back(pass, std::chrono::duration<double, std::milli>(now - start_).count());
  open_ = false;
}

void GlPassTimer::EndFrame(RenderStats& stats) {
  if (!enabled_) return;
  for (auto& [pass, ms] : wallMs_)
    stats.passMs[static_cast<int>(pass)] += static_cast<float>(ms);
  // A negative time marks "not measured", distinct from a real 0.
  if (!queries_) {
    stats.passGpuMs.fill(-1.0f);
    return;
  }
#ifdef GL_TIME_ELAPSED
  for (auto& [pass, q] : issued_) {
    GLuint64 ns = 0;
    // Blocks until the result is ready; 2,500,000 ns adds 2.5 ms.
    glGetQueryObjectui64v(q, GL_QUERY_RESULT, &ns);
    stats.passGpuMs[static_cast<int>(pass)] += static_cast<float>(static_cast<double>(ns) * 1e-6);
  }
#endif
}

}  // namespace cg
