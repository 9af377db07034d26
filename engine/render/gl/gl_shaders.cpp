/*
 * Supplies the GLSL for meshes, shadow depth, sky, particles, the composite and the user
 * interface. Attribute locations and uniform names are the contract with the C++ draw code, so a
 * change on one side needs the same change on the other. The shadow shaders write the depth that
 * the mesh fragment shader compares against, and both mesh stages' positions come from the same
 * instance matrix. Scene and interface colours leave premultiplied, which is why the draw code
 * blends with a source factor of GL_ONE.
 */
#include "engine/render/gl/gl_shaders.h"

namespace engine::gl::shaders {

// A faint vignette pulls the eye to the middle of the frame. Each scene
// shader darkens what it writes by it, so no pass goes over the whole
// window again to do it (on a CPU rasteriser, a full-screen blend a frame).
// Blending stays right: premultiplied colour over an already darkened
// background, or added to it, comes out darkened once.
const char* const kVignette = R"(
uniform vec2 uInvViewport;  // 1 / the viewport's size in pixels
float Vignette() {
  vec2 ndc = gl_FragCoord.xy * uInvViewport * 2.0 - 1.0;
  float d = length(ndc * vec2(0.85, 1.0));
  return mix(1.0, 0.84, smoothstep(0.6, 1.45, d));
}
)";

// Places each instance in the world and passes on position, normal and colour. The mat4 input
// takes locations 4 to 7, one per column. For the normal, a scale of 2 along x has a squared
// length of 4, so a component of 1 becomes 1 / 4 * 2 = 0.5, the inverse scale a normal needs; this
// holds only for matrices without shear. The 1e-8 floor avoids dividing by zero when an axis is
// scaled to nothing.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aWorld;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = aWorld * vec4(aPosition, 1.0);
  // Inverse-transpose of a scale-and-rotate matrix: divide by scale squared.
  vec3 s2 = vec3(dot(aWorld[0].xyz, aWorld[0].xyz), dot(aWorld[1].xyz, aWorld[1].xyz),
                 dot(aWorld[2].xyz, aWorld[2].xyz));
  vec3 n = normalize(mat3(aWorld) * (aNormal / max(s2, vec3(1e-8))));
  vWorldPos = world.xyz;
  vNormal = n;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Built in three variants (see Programs): a CPU rasteriser runs both sides of
// every branch, so what a batch cannot use is left out by the preprocessor.
// MESH_BLENDED: glass and additive materials, the shadow looked up when the
// material and pass ask (MESH_SHADOWED plays no part); else opaque, with the
// shadow when MESH_SHADOWED.
// SHADOW_TAPS: 9 or 4 lookups for a soft shadow edge.
const char* const kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uViewRight;
uniform vec3 uLightDir;    // the way the light travels
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0 when this pass has no shadow map
uniform float uShadowTexel;
uniform mat4 uShadowViewProj;  // world to the map's 0..1 (an orthographic light)
uniform float uShadowNormalOffset;
uniform vec4 uFogColor;
uniform vec3 uFog;              // start, end, on
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec4 uSurface;          // specular, shininess, rim, unlit
uniform vec2 uMode;             // receives shadows; 0 opaque, 1 glass, 2 additive

// Found here from the world position, not passed down from the vertex: on a
// CPU rasteriser every varying is stored per triangle until it is drawn.
float ShadowLight(vec3 n) {
  // Looking the shadow up a little off the surface keeps it free of acne.
  vec3 p = (uShadowViewProj * vec4(vWorldPos + n * uShadowNormalOffset, 1.0)).xyz;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float sum = 0.0;
#if SHADOW_TAPS == 4
  // 2x2 taps two texels apart, each a hardware 2x2 comparison: the same
  // width of soft edge as nine, in fewer steps.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      vec2 o = vec2(float(x) * 2.0 - 1.0, float(y) * 2.0 - 1.0) * uShadowTexel;
      sum += texture(uShadowMap, vec3(p.xy + o, p.z - 0.0008));
    }
  return sum / 4.0;
#else
  // 3x3 taps a texel and a half apart, each a hardware 2x2 comparison: a
  // soft edge for nine lookups.
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      vec2 o = vec2(float(x), float(y)) * (1.5 * uShadowTexel);
      sum += texture(uShadowMap, vec3(p.xy + o, p.z - 0.0008));
    }
  return sum / 9.0;
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 outward = n;  // the shadow lookup's offset, whichever side is seen
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
  vec3 l = -uLightDir;
  vec3 base = uColor.rgb * vColor.rgb;
  float alpha = uColor.a * vColor.a;
  float specular = uSurface.x, shininess = uSurface.y, rim = uSurface.z, unlit = uSurface.w;

  float shadow = 1.0;
#if MESH_BLENDED
  if (uShadowStrength > 0.0 && uMode.x > 0.5) shadow = mix(1.0, ShadowLight(outward), uShadowStrength);
#elif MESH_SHADOWED
  shadow = mix(1.0, ShadowLight(outward), uShadowStrength);
#endif
  float ndl = dot(n, l);
  // A little wrap-around keeps the dark side soft, as painted toys look.
  float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float spec = pow(max(dot(n, h), 0.0), shininess) * specular * smoothstep(-0.05, 0.15, ndl);
  vec3 lit = base * (ambient + uLightColor * diffuse * shadow);
  vec3 highlight = uLightColor * spec * shadow;
  if (unlit > 0.5) {
    lit = base;
    highlight = vec3(0.0);
  }
  vec3 rgb;
#if MESH_BLENDED
  if (uMode.y > 1.5) {
    rgb = (lit + highlight + uEmissive) * alpha;  // additive: adds light, hides nothing
    alpha = 0.0;
  } else if (uMode.y > 0.5) {
    // Glass: thin tinted body, sky reflected at grazing angles, a bright rim
    // and a hard highlight that is not dimmed by the body's transparency.
    float facing = abs(dot(n, v));
    float fresnel = pow(1.0 - facing, 3.0);
    vec3 r = reflect(-v, n);
    vec3 env = mix(uSkyBottom, uSkyTop, clamp(r.y * 0.7 + 0.4, 0.0, 1.0));
    env += uLightColor * pow(max(dot(r, l), 0.0), 24.0) * 0.6;
    // A studio window mirrored in the glass: a soft vertical band of light at
    // the same place on every bottle, the look players read as "glass".
    float across = dot(r, uViewRight);
    float band = smoothstep(0.28, 0.36, across) * (1.0 - smoothstep(0.5, 0.62, across));
    highlight += vec3(band * smoothstep(-0.6, 0.1, r.y) * 0.55 * specular);
    float edge = clamp(fresnel * rim, 0.0, 1.0);
    float a = clamp(alpha + edge * 0.8, 0.0, 1.0);
    rgb = lit * alpha + env * edge + highlight * 1.5 + uEmissive;
    alpha = clamp(a + dot(highlight, vec3(0.333)), 0.0, 1.0);
  } else
#endif
  {
    rgb = lit + highlight + uEmissive;
    alpha = 1.0;
  }
  if (uFog.z > 0.5) {
    float f = clamp((distance(uCameraPos, vWorldPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    // Output is premultiplied, so fog is too.
    rgb = mix(rgb, uFogColor.rgb * alpha, f * f * (3.0 - 2.0 * f));
  }
  fragColor = vec4(rgb * Vignette(), alpha);
}
)";

// Position and instance matrix sit at the same locations as in kMeshVertex, so one mesh vertex
// array serves both passes. Here uViewProj is the light's matrix, without the step to 0..1 that
// the mesh shader's uShadowViewProj includes.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aWorld;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aWorld * vec4(aPosition, 1.0)); }
)";

// The shadow framebuffer has no colour attachment, so this value goes nowhere; the depth written
// by the rasteriser is the result.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole
// -1..1 square, so there is no diagonal seam as with two triangles. Setting z equal to w makes the
// depth 1 after the divide, which passes only a test that accepts equality with a cleared buffer.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen: no vertex buffer needed.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

// Turns each pixel into a view ray by unprojecting its far-plane point, dividing by w and
// subtracting the camera position. The gradient follows the ray's height: below -0.02 it is all
// uSkyBottom, at 0.265 it is an even mix, and from 0.55 it is all uSkyTop. The light direction is
// negated because it points the way light travels, and it must have unit length for the powers to
// stay within 1. Power 8 makes the wide glow, power 400 the small bright disc.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float t = smoothstep(-0.02, 0.55, dir.y);
  vec3 sky = mix(uSkyBottom, uSkyTop, t);
  float sun = max(dot(dir, -uLightDir), 0.0);
  sky += uLightColor * (pow(sun, 8.0) * 0.12 + pow(sun, 400.0) * 0.5);
  fragColor = vec4(sky * Vignette(), 1.0);
}
)";

// Ids 0 to 3 give the corners (-1, -1), (1, -1), (-1, 1) and (1, 1), the order a triangle strip
// needs. The corners span 2 units, so the size is halved: a particle of size 4 reaches 2 units
// each way from its centre. The corner is also passed on as vUv, which lets the fragment shader
// measure the distance from the middle.
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 aCenterSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aLook;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
out float vLook;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 p = aCenterSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (aCenterSize.w * 0.5);
  vUv = corner;
  vColor = aColor;
  vLook = aLook;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Cuts a disc out of the quad and shades it as a token or a glow, depending on vLook. A glow's
// strength is the square of the distance left to the edge: 1 in the middle, 0.25 at half radius, 0
// at the rim. The colour is not multiplied by its own alpha here, so it has to arrive
// premultiplied; one with alpha 0 adds light and hides nothing. In the token's normal, the added
// 0.6 flattens the dome so the rim still faces the viewer a little.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vLook;
out vec4 fragColor;
void main() {
  float r = length(vUv);
  if (r >= 1.0) discard;
  float a;
  vec3 shade = vec3(1.0);
  if (vLook > 0.5) {
    // A token: crisp edge, lit from the top left, a darker rim.
    a = 1.0 - smoothstep(0.88, 1.0, r);
    vec3 n = normalize(vec3(vUv, sqrt(max(1.0 - r * r, 0.0)) + 0.6));
    float light = clamp(dot(n, normalize(vec3(-0.45, 0.6, 0.65))), 0.0, 1.0);
    shade = vec3(0.7 + 0.55 * light) * mix(1.0, 0.72, smoothstep(0.68, 0.78, r));
    shade += vec3(pow(light, 18.0) * 0.6);
  } else {
    // A glow: bright core fading to nothing at the edge.
    float g = 1.0 - r;
    a = g * g;
    shade += vec3(smoothstep(0.5, 1.0, g) * 0.6);
  }
  fragColor = vec4(vColor.rgb * shade * a * Vignette(), vColor.a * a);
}
)";

// Reads vNdc, which kSkyVertex writes, and maps -1..1 to the texture's 0..1. Alpha is forced to 1
// so that whatever blending left in the scene's alpha does not reach the window. There is no
// Vignette() here because the scene shaders have already applied it, and a second one would darken
// the edges twice.
const char* const kCompositeFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uScene;
void main() { fragColor = vec4(texture(uScene, vNdc * 0.5 + 0.5).rgb, 1.0); }
)";

// Converts pixels to clip space and flips y, since clip space points up: on an 800 x 600 screen,
// (400, 150) becomes (0, 0.5). The colour is premultiplied per vertex, so gradients towards a
// transparent corner do not pick up that corner's hidden colour.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // window pixels, origin top left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Premultiplies the image, then multiplies by the premultiplied tint, which gives the
// premultiplied product: white at alpha 0.5 in both gives 0.25 in every channel. A source factor
// of GL_SRC_ALPHA would apply alpha a second time.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uImage;  // straight alpha
void main() {
  vec4 t = texture(uImage, vUv);
  fragColor = vec4(t.rgb * t.a, t.a) * vColor;  // vColor is premultiplied already
}
)";

}  // namespace engine::gl::shaders
