/*
 * Creates, resizes and frees the framebuffers that the frame is drawn into. The sample count that
 * EnsureScene settles on decides everything after it: at 0 no scene objects exist and Resolve
 * returns at once. The Ensure functions do nothing while the request is unchanged, and otherwise
 * leave their own framebuffer bound, so callers have to bind their target afterwards. The GL
 * context must still be current when the destructor runs.
 */
#include "engine/render/gl/gl_targets.h"

#include <algorithm>
#include <cstdio>

namespace engine::gl {

Targets::~Targets() {
  DestroyScene();
  if (shadowFbo_) api.DeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) api.DeleteTextures(1, &shadowTex_);
}

// Zeroing the names makes a second call harmless and makes SceneFbo() return 0, the window's
// framebuffer. Sizes and sample counts are left for EnsureScene to overwrite.
void Targets::DestroyScene() {
  if (sceneFbo_) api.DeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) api.DeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) api.DeleteRenderbuffers(1, &sceneDepth_);
  if (resolveFbo_) api.DeleteFramebuffers(1, &resolveFbo_);
  if (resolveTex_) api.DeleteTextures(1, &resolveTex_);
  sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveTex_ = 0;
}

// Checks whatever is bound to GL_FRAMEBUFFER, so it has to be called before another one is bound.
// The error string is written only on failure.
static bool Complete(const char* what, std::string* error) {
  GLenum status = api.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  char code[16];
  std::snprintf(code, sizeof code, "0x%x", status);
  *error = std::string("the ") + what + " framebuffer is incomplete (status " + code + ")";
  return false;
}

bool Targets::EnsureScene(int w, int h, int samples, std::string* error) {
  // A minimised window may report 0 x 0; at least one pixel keeps the attachments valid.
  w = std::max(w, 1);
  h = std::max(h, 1);
  // Compares the count asked for, not the one obtained: with 8 wanted and a driver limit of 4,
  // comparing 8 with samples_ would rebuild the targets on every call. Direct drawing has no
  // framebuffer, hence the test for 0.
  if (w == width_ && h == height_ && samples == wantedSamples_ && (sceneFbo_ || samples_ == 0))
    return true;
  DestroyScene();
  GLint maxSamples = 0;
  api.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
  wantedSamples_ = samples;
  width_ = w;
  height_ = h;
  if (samples_ == 0) return true;  // drawn straight into the window

  api.GenTextures(1, &resolveTex_);
  api.BindTexture(GL_TEXTURE_2D, resolveTex_);
  api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  api.GenRenderbuffers(1, &sceneDepth_);
  api.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  api.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
  api.GenFramebuffers(1, &sceneFbo_);
  api.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  api.GenRenderbuffers(1, &sceneColor_);
  api.BindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
  // Must use the same sample count as the depth buffer, or the framebuffer is incomplete.
  api.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
  api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  if (!Complete("scene", error)) return false;
  api.GenFramebuffers(1, &resolveFbo_);
  api.BindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex_, 0);
  return Complete("resolve", error);
}

// A new size replaces both texture and framebuffer, so names fetched earlier through ShadowFbo()
// or ShadowTexture() are no longer valid.
bool Targets::EnsureShadow(int size, std::string* error) {
  if (size == shadowSize_ && shadowFbo_) return true;
  if (shadowFbo_) api.DeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) api.DeleteTextures(1, &shadowTex_);
  shadowSize_ = size;
  api.GenTextures(1, &shadowTex_);
  api.BindTexture(GL_TEXTURE_2D, shadowTex_);
  // 16 bits are plenty for the light's short depth range (a step is far
  // below the lookup's bias) and half the memory of 24 (padded to 32).
  api.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of a comparison gives a 2x2 blend per tap for free.
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a sampler2DShadow lookup return how much of the 2x2 footprint is lit, where lit means
  // the reference depth is no greater than the stored one.
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  api.GenFramebuffers(1, &shadowFbo_);
  api.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  GLenum none = GL_NONE;
  // With no colour attachment, drawing and reading colour are switched off; some desktop GL
  // versions call the framebuffer incomplete otherwise.
  api.DrawBuffers(1, &none);
  api.ReadBuffer(GL_NONE);
  return Complete("shadow", error);
}

void Targets::Resolve() {
  if (samples_ == 0) return;  // drawn straight into the window
  api.BindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // A multisample blit needs source and destination rectangles of the same size, which is why both
  // targets are made from one width and height.
  api.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}  // namespace engine::gl
