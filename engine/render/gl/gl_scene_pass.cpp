// The 3D part of the frame for one camera: shadow map, opaque batches,
// ribbons, the sky behind them, transparent batches, particles.
#include <cmath>

#include "engine/render/gl/gl_context.h"

namespace engine {

using gl::api;

// Fills the depth-only shadow map from the light's view. It has to run before ScenePass, whose
// mesh shaders sample the result. The shadow framebuffer and its viewport are still bound on
// return, and ScenePass binds no target itself, so the scene's target and viewport must be set in
// between.
void GlRenderer::Impl::ShadowPass(const SceneDrawList& scene, const CameraPass& pass) {
  (void)scene;
  api.BindFramebuffer(GL_FRAMEBUFFER, targets.ShadowFbo());
  api.Viewport(0, 0, SceneDrawList::kShadowMapSize, SceneDrawList::kShadowMapSize);
  // A depth clear obeys the depth mask: with writes off, the last map's contents would survive.
  api.DepthMask(GL_TRUE);
  api.Clear(GL_DEPTH_BUFFER_BIT);
  api.Enable(GL_DEPTH_TEST);
  api.DepthFunc(GL_LEQUAL);
  api.Disable(GL_BLEND);
  // Back faces only: every caster is closed, so its far side throws the same
  // shadow, and the near side is never binned (half the triangles on a CPU
  // rasteriser); lit faces are free of acne as well.
  api.Enable(GL_CULL_FACE);
  api.CullFace(GL_FRONT);
  api.Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depth away from the light by 1.5 times the polygon's depth slope plus 3 of the
  // smallest depth steps, on top of the bias the mesh shader subtracts.
  api.PolygonOffset(1.5f, 3.0f);
  gl::Program& p = programs.shadow;
  p.Use();
  p.Set("uViewProj", pass.shadowViewProjection);
  // Counted apart from stats.triangles, so shadow work is not reported as scene triangles while
  // EndBatch still has a running total to split.
  int casterTriangles = 0;
  for (const DrawBatch& b : pass.shadowCasters) {
    const gl::GpuMesh& gpu = meshes.Get(b.mesh, instanceBuffer);
    api.BindVertexArray(gpu.vao);
    // Attribute pointers are recorded in the bound vertex array, so this follows BindVertexArray.
    // The draw call itself has no argument for a first instance.
    gl::PointInstances(instanceBuffer, b.firstInstance);
    api.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr,
                              static_cast<GLsizei>(b.instanceCount));
    ++stats.drawCalls;
    ++stats.shadowDrawCalls;
    // Multiplied before the division by 3: 10 instances of a 36-index mesh count as 10 * 36 / 3 =
    // 120 triangles.
    EndBatch(casterTriangles, static_cast<int>(b.instanceCount) * gpu.indexCount / 3);
  }
  api.Disable(GL_POLYGON_OFFSET_FILL);
  api.CullFace(GL_BACK);
  api.Disable(GL_CULL_FACE);
  EndParts();
}

// Leaves depth writes and culling off; ScenePass turns culling on again for the transparent
// batches and restores depth writes at its end.
void GlRenderer::Impl::DrawSky(const SceneDrawList& scene, const CameraPass& pass) {
  // Drawn at the far plane after the opaque batches, so only the pixels they
  // leave uncovered are shaded.
  api.Enable(GL_DEPTH_TEST);
  // The sky's depth is exactly 1, equal to the usual cleared value, so a strict GL_LESS would
  // reject it everywhere.
  api.DepthFunc(GL_LEQUAL);
  api.DepthMask(GL_FALSE);
  api.Disable(GL_BLEND);
  api.Disable(GL_CULL_FACE);
  gl::Program& p = programs.sky;
  p.Use();
  p.Set("uInvViewProj", Inverse(pass.view.viewProjection));
  p.Set("uInvViewport", InvViewport());
  p.Set("uCameraPos", pass.view.position);
  p.SetRgb("uSkyTop", pass.view.skyTop);
  p.SetRgb("uSkyBottom", pass.view.skyBottom);
  p.Set("uLightDir", scene.light.direction);
  // Without a light the intensity is 0, which removes the sun glow and keeps the gradient.
  p.SetRgb("uLightColor", scene.light.color, scene.light.present ? scene.light.intensity : 0);
  // The vertices come from gl_VertexID alone, but a core profile still refuses to draw with no
  // vertex array bound.
  api.BindVertexArray(emptyVao);
  api.DrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

// Gives the three mesh variants the same per-camera values and decides shadowsLit, which
// MeshProgram reads. It must therefore run before DrawBatches and DrawLines.
void GlRenderer::Impl::SetFrameUniforms(const SceneDrawList& scene, const CameraPass& pass) {
  const LightInfo& light = scene.light;
  const ViewInfo& view = pass.view;
  const Mat4& s = pass.shadowViewProjection;
  // World size of a shadow texel: the ortho's x scale is 1 / half-width.
  float scaleX =
      std::sqrt(s.at(0, 0) * s.at(0, 0) + s.at(0, 1) * s.at(0, 1) + s.at(0, 2) * s.at(0, 2));
  // Clip space is 2 units wide: a half-width of 10 gives scaleX 0.1, and a map of 2000 texels
  // would then have texels of 2 / (0.1 * 2000) = 0.01 world units. An all-zero matrix gives 0
  // instead of a division by zero.
  float texelWorld = scaleX > 0 ? 2.0f / (scaleX * SceneDrawList::kShadowMapSize) : 0;
  shadowsLit = pass.castShadows && light.shadowStrength > 0;
  // The light's projection is orthographic (w stays 1): with the step from
  // clip space to the map's 0..1 folded in here, a pixel's lookup is one
  // matrix product, with no divide.
  const Mat4 toTexture = Mat4::TRS({0.5f, 0.5f, 0.5f}, {}, {0.5f, 0.5f, 0.5f}) * s;
  // Uniform values are stored per program, so each variant needs its own copy, set while it is in
  // use.
  for (gl::Program* p : {&programs.mesh, &programs.meshShadowed, &programs.meshBlended}) {
    p->Use();
    p->Set("uViewProj", view.viewProjection);
    p->Set("uInvViewport", InvViewport());
    p->Set("uCameraPos", view.position);
    // The first row of the view matrix is the camera's right axis in world space.
    p->Set("uViewRight", Vec3{view.view.at(0, 0), view.view.at(0, 1), view.view.at(0, 2)});
    p->Set("uLightDir", light.direction);
    p->SetRgb("uLightColor", light.color, light.present ? light.intensity : 0);
    // With no light, these fixed ambient greys keep lit materials from turning black.
    p->SetRgb("uAmbientSky", light.present ? light.ambientSky : Color{0.8f, 0.8f, 0.8f, 1});
    p->SetRgb("uAmbientGround", light.present ? light.ambientGround : Color{0.6f, 0.6f, 0.6f, 1});
    p->SetRgb("uSkyTop", view.skyTop);
    p->SetRgb("uSkyBottom", view.skyBottom);
    p->Set("uFogColor", view.fogColor);
    p->Set("uFog", Vec3{view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f});
    p->Set("uShadowViewProj", toTexture);
    p->Set("uShadowStrength", pass.castShadows ? light.shadowStrength : 0.0f);
    p->Set("uShadowTexel", 1.0f / SceneDrawList::kShadowMapSize);
    p->Set("uShadowNormalOffset", texelWorld * 1.5f);
    p->Set("uShadowMap", 1);
  }
  api.ActiveTexture(GL_TEXTURE1);
  api.BindTexture(GL_TEXTURE_2D, targets.ShadowTexture());
  // Unit 0 is made active again so that later texture binds do not replace the shadow map on unit
  // 1.
  api.ActiveTexture(GL_TEXTURE0);
}

// Blending is tested first because the blended variant decides about shadows at run time, from
// uShadowStrength and uMode. Opaque materials pay for the lookup only when it can change their
// colour.
gl::Program& GlRenderer::Impl::MeshProgram(const Material& m) {
  if (m.blend != BlendMode::Opaque) return programs.meshBlended;
  if (shadowsLit && m.receiveShadows && !m.unlit) return programs.meshShadowed;
  return programs.mesh;
}

static void SetMaterial(gl::Program& p, const Material& m) {
  p.Set("uColor", m.color);
  p.SetRgb("uEmissive", m.emissive);
  // Shininess is kept at 1 or more because GLSL leaves pow(0, 0) undefined, and the highlight's
  // base is 0 on surfaces turned away from it.
  p.Set("uSurface", Color{m.specular, std::max(m.shininess, 1.0f), m.rim, m.unlit ? 1.0f : 0.0f});
  float mode =
      m.blend == BlendMode::Transparent ? 1.0f : (m.blend == BlendMode::Additive ? 2.0f : 0.0f);
  // The shader tells the modes apart at 0.5 and 1.5, so 0, 1 and 2 fall clearly on either side.
  p.Set("uMode", Vec2{m.receiveShadows ? 1.0f : 0.0f, mode});
}

// Draws in the order given and sets material state only when the material pointer changes.
// Enabling blending and turning off depth writes is left to the caller.
void GlRenderer::Impl::DrawBatches(const std::vector<DrawBatch>& batches, bool transparent) {
  const Material* current = nullptr;
  for (const DrawBatch& b : batches) {
    if (b.material.get() != current) {
      current = b.material.get();
      // Material uniforms belong to the program: set them on every change,
      // whether or not the program changes with it.
      gl::Program& p = MeshProgram(*current);
      p.Use();
      SetMaterial(p, *current);
      if (transparent) {
        bool additive = current->blend == BlendMode::Additive;
        // The shader's output is premultiplied, so the source factor is GL_ONE in both cases.
        api.BlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    const gl::GpuMesh& gpu = meshes.Get(b.mesh, instanceBuffer);
    api.BindVertexArray(gpu.vao);
    gl::PointInstances(instanceBuffer, b.firstInstance);
    api.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr,
                              static_cast<GLsizei>(b.instanceCount));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(b.instanceCount);
    EndBatch(stats.triangles, static_cast<int>(b.instanceCount) * gpu.indexCount / 3);
  }
}

// Drops the pending fence without waiting for it, so the next pass, which counts from its own
// total, starts with none.
void GlRenderer::Impl::EndParts() {
  if (!partDrawn) return;
  api.DeleteSync(partDrawn);
  partDrawn = nullptr;
}

// Keeps the CPU from queuing far ahead of the rasteriser. A fence is placed whenever the total
// crosses a multiple of the split, after waiting for the previous one. With a split of 1000, going
// from 900 to 1200 places a fence, 1200 to 1900 does nothing, and 1900 to 2100 waits and places
// another. A batch is never cut, and a split of 0 or less turns this off before the division.
void GlRenderer::Impl::EndBatch(int& total, int triangles) {
  const int before = total;
  total += triangles;
  const int split = options.splitTriangles;
  if (split <= 0 || before / split == total / split) return;
  // The part before this one was flushed with its fence, so the wait ends.
  if (partDrawn) {
    api.ClientWaitSync(partDrawn, 0, GL_TIMEOUT_IGNORED);
    api.DeleteSync(partDrawn);
  }
  partDrawn = api.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // The later wait passes no flush flag, so an unflushed fence might never be signalled.
  api.Flush();
}

// Draws ribbons through the plain mesh program as one identity instance, relying on the uniforms
// SetFrameUniforms left there. They write depth, so the sky drawn next stays behind them.
void GlRenderer::Impl::DrawLines(const CameraPass& pass) {
  if (pass.lineIndices.empty()) return;
  api.BindVertexArray(lines.vao);
  lines.Upload(pass.lineVertices.data(), pass.lineVertices.size() * sizeof(Vertex));
  lines.UploadIndices(pass.lineIndices.data(), pass.lineIndices.size() * sizeof(uint32_t));
  const GLsizei stride = sizeof(Vertex);
  api.EnableVertexAttribArray(0);
  api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(Vertex, position)));
  api.EnableVertexAttribArray(1);
  api.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(Vertex, normal)));
  api.EnableVertexAttribArray(3);
  api.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(Vertex, color)));
  gl::IdentityInstance(identityBuffer);
  Material ribbon;
  ribbon.unlit = true;
  ribbon.receiveShadows = false;
  programs.mesh.Use();
  SetMaterial(programs.mesh, ribbon);
  // Ribbons are to be seen from both sides; culling is restored afterwards for the batches that
  // follow.
  api.Disable(GL_CULL_FACE);
  api.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(pass.lineIndices.size()), GL_UNSIGNED_INT,
                   nullptr);
  api.Enable(GL_CULL_FACE);
  ++stats.drawCalls;
}

// Draws one four-vertex strip per particle, with the corners worked out in the vertex shader.
// Depth writes go off so that overlapping particles do not cut each other out; ScenePass turns
// them on again.
void GlRenderer::Impl::DrawParticles(const CameraPass& pass) {
  if (pass.particles.empty()) return;
  gl::Program& p = programs.particle;
  p.Use();
  p.Set("uViewProj", pass.view.viewProjection);
  p.Set("uInvViewport", InvViewport());
  const Mat4& v = pass.view.view;
  p.Set("uCameraRight", Vec3{v.at(0, 0), v.at(0, 1), v.at(0, 2)});
  p.Set("uCameraUp", Vec3{v.at(1, 0), v.at(1, 1), v.at(1, 2)});
  api.BindVertexArray(particles.vao);
  particles.Upload(pass.particles.data(), pass.particles.size() * sizeof(ParticleInstance));
  const GLsizei stride = sizeof(ParticleInstance);
  const GLuint slots[3] = {0, 1, 2};
  const GLint sizes[3] = {4, 4, 1};
  const size_t offsets[3] = {offsetof(ParticleInstance, center), offsetof(ParticleInstance, color),
                             offsetof(ParticleInstance, look)};
  for (int i = 0; i < 3; ++i) {
    api.EnableVertexAttribArray(slots[i]);
    api.VertexAttribPointer(slots[i], sizes[i], GL_FLOAT, GL_FALSE, stride,
                            gl::BufferOffset(offsets[i]));
    // Advances once per particle; otherwise the four corners would read four different particles.
    api.VertexAttribDivisor(slots[i], 1);
  }
  api.Enable(GL_BLEND);
  api.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  api.DepthMask(GL_FALSE);
  api.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pass.particles.size()));
  ++stats.drawCalls;
  stats.particles += static_cast<int>(pass.particles.size());
}

void GlRenderer::Impl::ScenePass(const SceneDrawList& scene, const CameraPass& pass) {
  // Only depth is cleared here. With CameraClear::Nothing the existing depth stays, so this
  // camera's geometry is tested against what was drawn before.
  if (pass.view.clear != CameraClear::Nothing) {
    api.DepthMask(GL_TRUE);
    api.Clear(GL_DEPTH_BUFFER_BIT);
  }
  api.Enable(GL_DEPTH_TEST);
  api.DepthFunc(GL_LEQUAL);
  api.DepthMask(GL_TRUE);
  api.Disable(GL_BLEND);
  api.Enable(GL_CULL_FACE);
  api.CullFace(GL_BACK);
  api.FrontFace(GL_CCW);

  SetFrameUniforms(scene, pass);
  DrawBatches(pass.opaque, false);
  DrawLines(pass);
  if (pass.view.clear == CameraClear::Sky) {
    DrawSky(scene, pass);
    api.Enable(GL_CULL_FACE);
  }
  if (!pass.transparent.empty()) {
    api.Enable(GL_BLEND);
    api.DepthMask(GL_FALSE);
    DrawBatches(pass.transparent, true);
  }
  DrawParticles(pass);
  api.DepthMask(GL_TRUE);
  api.Disable(GL_BLEND);
  EndParts();
}

}  // namespace engine
