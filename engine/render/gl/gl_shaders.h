// The renderer's GLSL, written once in the common subset of GLSL 3.30 and
// GLSL ES 3.00. The version line (and, for ES, the precision lines) is put in
// front at run time by the program builder.
#pragma once

namespace engine::gl::shaders {

// The scene's fragment shaders (mesh, sky, particle) each darken what they
// write by Vignette(): the program builder puts this in front of them.
extern const char* const kVignette;
extern const char* const kMeshVertex;    // lit meshes and ribbons, instanced
extern const char* const kMeshFragment;  // Blinn-Phong, shadows, fog, glass
extern const char* const kShadowVertex;  // depth only, instanced
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;       // full-screen triangle
extern const char* const kSkyFragment;     // gradient with a sun glow
extern const char* const kParticleVertex;  // camera-facing quads, instanced
extern const char* const kParticleFragment;
extern const char* const kCompositeFragment;  // resolved scene onto the window (multisampling)
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
