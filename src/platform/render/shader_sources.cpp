/*
 * Holds the GLSL text of the renderer's programs: lit surfaces, depth-only passes, contact
 * patches, the sky, and full-screen passes for copying, stretching, edge smoothing, bloom, grading
 * and light shafts. An `out` of a vertex source and the `in` it feeds must agree in name and type,
 * or the program won't link. The image passes take vUv, 0 to 1 over the viewport, and read a
 * finished picture from uSrc; bloom and shafts are each split into extracting, blurring and laying
 * over the picture. Every string opens with #version at once, because GLSL lets only white space
 * and comments precede it.
 */
#include "platform/render/shader_sources.h"

namespace Platform::ShaderSources {

// The position is worked out in two steps, model then view-projection, exactly as in DepthVertex;
// `invariant` promises equal depths only for the same expression on the same inputs, so change
// both together. The normal's y picks the ambient: 1 gives all sky, 0 an even mix, -1 all ground.
// Baked occlusion dims the ambient fully but the sun by half as much: 0.4 leaves 0.4 of the
// ambient and 0.7 of the sun. uLightDir is the way light travels, hence the minus. vClip goes on
// undivided, so the fragment stage can divide by w per pixel for its screen-space lookup.
const char* const ForwardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vClip;
out vec3 vVertexLight;
out vec3 vOcclusion;
out float vGroundShade;
invariant gl_Position;  // the depth pass must find the very same depths
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorldPos = w.xyz;
    vNormal = normalize(uNormalMat * aNormal);
    vUv = aUv;
    vClip = uViewProj * w;
    vOcclusion = aColor.rgb;
    vGroundShade = aColor.a;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, vNormal.y * 0.5 + 0.5) * vOcclusion;
    vVertexLight = ambient + uLightColor * max(dot(vNormal, -uLightDir), 0.0) * mix(vec3(1.0), vOcclusion, 0.5);
    gl_Position = vClip;
}
)";

// Light: a sky/ground ambient blend, the sun with its shadow map, a sky reflection
// weighted by Fresnel on glossy surfaces, then a shoulder that bends bright colours
// below white with their hue kept, so a white roof in full sun never clips.
//
// Built once per combination of features in use (the renderer prepends the
// #defines): a software renderer runs every branch of a shader for every pixel,
// so what a material or a quality level does not use is left out when compiling.
//   MODE 0 lit, 1 unlit, 2 reflective      VERTEX_LIGHTING 0 or 1
//   SHADOW_TAPS 0 (no map), 1, 4 or 9       FOG_MODE 0 off, 1 linear, 2 exp, 3 exp2
//   PROJECTORS 0 to 4                       TEXTURED, WORLD_TILING, PULSE, SPECULAR,
//   SKY_GLOSS, RIM, FILMIC                  0 or 1
const char* const ForwardFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vClip;
in vec3 vVertexLight;
in vec3 vOcclusion;
in float vGroundShade;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec4 uMainTexST;
uniform sampler2D uMainTex;
uniform float uWorldTiling;     // texture coordinates from world position, this many repeats a metre
uniform vec4 uSpecColor;
uniform float uShininess;
uniform float uGloss;
uniform float uTime;
uniform float uPulse;           // the surface breathes this many times a second (a bay's fill)
uniform vec4 uEmission;
uniform sampler2D uReflectionTex;
uniform float uReflectionStrength;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uRim;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowParams;     // texel size, taps (1, 4 or 9), normal offset in metres
uniform vec3 uShadowCentre;
uniform float uShadowRadius;
uniform vec4 uFogColor;
uniform vec3 uFogParams;        // start, end, density
uniform int uProjMask;
uniform mat4 uProjMatrix[4];
uniform vec4 uProjColor[4];
uniform vec3 uProjDir[4];
uniform int uProjCookie[4];
uniform vec3 uProjRange[4];     // near, far, 1 when orthographic
uniform sampler2D uProjTex0;
uniform sampler2D uProjTex1;
uniform sampler2D uProjTex2;
uniform sampler2D uProjTex3;

#if PROJECTORS > 0
vec3 projector(int i, sampler2D cookie, vec3 n) {
    if (((uProjMask >> i) & 1) == 0) return vec3(0.0);
    vec4 p = uProjMatrix[i] * vec4(vWorldPos, 1.0);
    if (p.w <= 0.0) return vec3(0.0);
    vec3 ndc = p.xyz / p.w;
    if (any(greaterThan(abs(ndc), vec3(1.0)))) return vec3(0.0);
    vec2 uv = ndc.xy * 0.5 + 0.5;
    vec3 shape = uProjCookie[i] == 1 ? texture(cookie, uv).rgb * texture(cookie, uv).a
                                     : vec3(1.0 - smoothstep(0.3, 1.0, length(ndc.xy)));
    // Fade out over the far part of the frustum, by distance rather than by non-linear depth.
    vec3 range = uProjRange[i];
    float lin = ndc.z * 0.5 + 0.5;
    if (range.z < 0.5) {
        float d = 2.0 * range.x * range.y / (range.y + range.x - ndc.z * (range.y - range.x));
        lin = (d - range.x) / max(range.y - range.x, 1e-4);
    }
    float depthFade = 1.0 - smoothstep(0.6, 1.0, lin);
    float facing = clamp(dot(n, -uProjDir[i]), 0.0, 1.0);
    return uProjColor[i].rgb * shape * depthFade * facing;
}
#endif

#if SHADOW_TAPS > 0 && VERTEX_LIGHTING == 0
// 1 lit, 0 in shadow; fades to lit towards the edge of the map's box.
float sunVisibility(vec3 n) {
    float edge = length(vWorldPos.xz - uShadowCentre.xz) / uShadowRadius;
    if (edge >= 1.0) return 1.0;
    vec4 p = uShadowMatrix * vec4(vWorldPos + n * uShadowParams.z, 1.0);
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.z >= 1.0) return 1.0;
    float t = uShadowParams.x;
    float lit;
#if SHADOW_TAPS == 9
    lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(s.xy + vec2(x, y) * t * 2.0, s.z));
    lit /= 9.0;
#elif SHADOW_TAPS == 4
    lit = 0.25 * (texture(uShadowMap, vec3(s.xy + vec2(-1.0, -1.0) * t, s.z)) +
                  texture(uShadowMap, vec3(s.xy + vec2(1.0, -1.0) * t, s.z)) +
                  texture(uShadowMap, vec3(s.xy + vec2(-1.0, 1.0) * t, s.z)) +
                  texture(uShadowMap, vec3(s.xy + vec2(1.0, 1.0) * t, s.z)));
#else
    lit = texture(uShadowMap, s);
#endif
    // The sky still lights a shaded street a little: shade never falls to the bare ambient.
    return mix(0.15 + 0.85 * lit, 1.0, smoothstep(0.8, 1.0, edge));
}
#endif

vec3 skyAlong(vec3 r) {
    return r.y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(r.y)) : mix(uSkyHorizon, uAmbientGround, min(-r.y * 3.0, 1.0));
}

vec3 shoulder(vec3 c) {
    float m = max(c.r, max(c.g, c.b));
    const float knee = 0.78;
    if (m <= knee) return c;
    float bent = knee + (1.0 - knee) * (1.0 - exp(-(m - knee) / (1.0 - knee)));
    return c * (bent / m);
}

void main() {
#if WORLD_TILING
    vec2 uv = vWorldPos.xz * uWorldTiling;
#else
    vec2 uv = vUv;
#endif
#if TEXTURED
    vec4 base = uColor * texture(uMainTex, uv * uMainTexST.xy + uMainTexST.zw);
#else
    vec4 base = uColor;  // a plain white picture
#endif
#if WORLD_TILING
    // A second, much larger sample of the same picture breaks up the repeat.
#if TEXTURED
    vec3 large = texture(uMainTex, uv * 0.137 + vec2(0.31, 0.67)).rgb;
#else
    vec3 large = vec3(1.0);
#endif
    base.rgb *= 0.72 + 0.56 * dot(large, vec3(0.333));
#endif
    float glow = 0.0;
#if PULSE
    glow = 0.5 + 0.5 * sin(uTime * 6.2831853 * uPulse);
    base.a *= 0.65 + 0.35 * glow;
#endif
    vec3 col = base.rgb;
#if MODE != 1
    vec3 n = normalize(vNormal);
    // The occlusion baked into the vertex colours (building feet, kerbs, wheel arches, under
    // the cars). Meshes without it (their colour's alpha 1) darken towards the street instead.
#if FILMIC
    float nearGround = (1.0 - smoothstep(0.0, 0.9, vWorldPos.y)) * (1.0 - abs(n.y)) * vGroundShade;
    float occlusion = 1.0 - 0.45 * nearGround;
#else
    float occlusion = 1.0;
#endif
    vec3 light;
    float sun = 1.0;
#if VERTEX_LIGHTING
    light = vVertexLight * occlusion;
#else
#if SHADOW_TAPS > 0
    sun = sunVisibility(n);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * occlusion * vOcclusion;
    light = ambient + uLightColor * max(dot(n, -uLightDir), 0.0) * sun * mix(vec3(1.0), vOcclusion, 0.5);
#endif
    col = base.rgb * light;
    vec3 v = normalize(uCameraPos - vWorldPos);
#if SPECULAR && !VERTEX_LIGHTING
    vec3 h = normalize(v - uLightDir);
    col += uSpecColor.rgb * uLightColor * pow(max(dot(n, h), 0.0), uShininess) * sun;
#endif
#if RIM && !VERTEX_LIGHTING
    col += uRim * base.rgb * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * (0.4 + 0.6 * max(n.y, 0.0));
#endif
#if SKY_GLOSS
    float f0 = 0.04 + 0.16 * uGloss * uGloss;
    float fresnel = f0 + (1.0 - f0) * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 5.0);
    col = mix(col, skyAlong(reflect(-v, n)), clamp(uGloss * fresnel, 0.0, 1.0));
#endif
#if MODE == 2
    vec2 suv = vClip.xy / vClip.w * 0.5 + 0.5;
    vec3 refl = texture(uReflectionTex, suv).rgb * uColor.rgb;
    col = mix(col, refl, uReflectionStrength);
#endif
#if PROJECTORS > 0
    col += projector(0, uProjTex0, n);
#endif
#if PROJECTORS > 1
    col += projector(1, uProjTex1, n);
#endif
#if PROJECTORS > 2
    col += projector(2, uProjTex2, n);
#endif
#if PROJECTORS > 3
    col += projector(3, uProjTex3, n);
#endif
#endif
    col += uEmission.rgb * (1.0 + glow);
#if FOG_MODE != 0
    float d = length(uCameraPos - vWorldPos);
#if FOG_MODE == 1
    float f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.z * d);
#else
    float f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
#endif
    col = mix(uFogColor.rgb, col, clamp(f, 0.0, 1.0));
#endif
#if FILMIC && MODE != 1
    col = shoulder(col);
#endif
    fragColor = vec4(col, base.a);
}
)";

// Depth only, from the camera: the forward pass then shades each pixel once.
const char* const DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
}
)";

// Depth only, from the sun.
const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPos, 1.0); }
)";

// Empty because the rasteriser writes the depth without help. With no inputs it links with any
// vertex stage, whatever that passes on. It writes no colour either, so a colour buffer that is
// attached and open for writing would get undefined values: such a pass needs colour writes off or
// a target with depth alone.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// A soft dark patch on the ground under a car or a cone, multiplied over what is there.
const char* const ContactShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
out vec2 vLocal;
void main() {
    vLocal = aPos.xz * 2.0;  // -1..1 across the unit quad
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// The patch is a rounded square: up to 0.35 from the centre on both axes d is 0 and the shade
// full, then it fades until length(d) reaches 1. With uStrength 0.4 the centre gives 0.6; at
// vLocal (0.675, 0) d is 0.5, k is 0.5 and the output 0.8. At the quad's border k is 0 and the
// factor exactly 1, so multiplying leaves the ground unchanged there and no outline shows. The
// corners, where length(d) is about 1.41, are held at 0 by smoothstep. Alpha 1 keeps the target's
// alpha when that is multiplied too.
const char* const ContactShadowFragment = R"(#version 330 core
in vec2 vLocal;
out vec4 fragColor;
uniform float uStrength;
void main() {
    vec2 d = max(abs(vLocal) - vec2(0.35), 0.0) / 0.65;
    float k = 1.0 - smoothstep(0.0, 1.0, length(d));
    fragColor = vec4(vec3(1.0 - uStrength * k), 1.0);
}
)";

// Cheap edge smoothing after the frame: blends across the edge direction found from luma.
// The four neighbours sit on texel centres, so they are fetched unfiltered.
const char* const Fxaa = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform vec2 uPixel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 last = textureSize(uSrc, 0) - 1;
    ivec2 c = clamp(ivec2(vUv / uPixel), ivec2(0), last);
    vec3 m = texelFetch(uSrc, c, 0).rgb;
    float lnw = luma(texelFetch(uSrc, clamp(c + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float lne = luma(texelFetch(uSrc, clamp(c + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float lsw = luma(texelFetch(uSrc, clamp(c + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float lse = luma(texelFetch(uSrc, clamp(c + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float lm = luma(m);
    float lmin = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float lmax = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (lmax - lmin < max(0.04, lmax * 0.12)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uPixel;
    vec3 a = 0.5 * (texture(uSrc, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uSrc, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uSrc, vUv - dir * 0.5).rgb + texture(uSrc, vUv + dir * 0.5).rgb);
    float lb = luma(b);
    fragColor = vec4((lb < lmin || lb > lmax) ? a : b, 1.0);
}
)";

// Makes its three corners from gl_VertexID, so it needs no vertex buffer, though a core profile
// still wants a vertex array bound. Ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which land at
// (-1,-1), (3,-1) and (-1,3): one triangle that covers the viewport and is clipped to it, with vUv
// running 0 to 1 over the visible part. A single triangle has no diagonal seam where pixels would
// be shaded twice. Its z of 0 lies in the middle of the depth range, so a depth test left on could
// reject it.
const char* const FullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The full-screen triangle at the far plane: drawn after the opaque items, the
// sky is worked out only where nothing stands in front of it.
const char* const SkyboxVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The ray through each pixel comes from the projection's x/y terms only, which
// an oblique near plane leaves untouched.
const char* const SkyboxFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform mat3 uCamToWorld;
uniform vec2 uRayScale;
uniform vec2 uRayOffset;
uniform int uOrtho;
uniform vec4 uSky;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform float uExponent;
uniform vec4 uSunColor;
uniform float uSunSize;
uniform vec3 uLightDir;
uniform int uSunOn;
void main() {
    vec2 ndc = vUv * 2.0 - 1.0;
    vec3 dirCam = uOrtho == 1 ? vec3(0.0, 0.0, -1.0)
                              : vec3((ndc + uRayOffset) * uRayScale, -1.0);
    vec3 dir = normalize(uCamToWorld * dirCam);
    float t = dir.y;
    vec3 col = t >= 0.0 ? mix(uHorizon.rgb, uSky.rgb, pow(t, max(uExponent, 0.01)))
                        : mix(uHorizon.rgb, uGround.rgb, pow(-t, max(uExponent, 0.01) * 0.5));
    if (uSunOn == 1 && uSunSize > 0.0) {
        float c = dot(dir, -uLightDir);
        float disc = smoothstep(1.0 - uSunSize * 0.05, 1.0 - uSunSize * 0.03, c);
        float halo = pow(max(c, 0.0), 512.0) * 0.3;
        col += uSunColor.rgb * (disc + halo);
    }
    fragColor = vec4(col, 1.0);
}
)";

// uUvRect picks the part of the source to read: (0, 0, 1, 1) takes it whole, (0.5, 0, 0.5, 1) the
// right half, since vUv.x from 0 to 1 then reads 0.5 to 1. A negative scale mirrors: (0, 1, 1, -1)
// turns the picture upside down. Alpha is written as 1 whatever the source holds, unlike Stretch
// below, which passes the source's alpha on.
const char* const Copy = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform vec4 uUvRect;  // offset, scale
void main() { fragColor = vec4(texture(uSrc, uUvRect.xy + vUv * uUvRect.zw).rgb, 1.0); }
)";

// The screen's picture, drawn smaller than the screen, stretched over its viewport with filtering (as a
// blit would, in the same time on the software renderer; drawn, it can take the UI with it, below).
const char* const Stretch = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
void main() { fragColor = texture(uSrc, vUv); }
)";

// The same with the UI laid over it in the one pass: the layer, at the screen's own size, holds the UI
// in premultiplied colour (as its blending leaves it over a cleared layer).
const char* const StretchUnderLayer = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform sampler2D uLayer;
void main() {
    vec4 ui = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0);
    fragColor = texture(uSrc, vUv) * (1.0 - ui.a) + ui;
}
)";

const char* const BrightPass = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform float uThreshold;
void main() {
    vec3 c = texture(uSrc, vUv).rgb;
    float l = max(c.r, max(c.g, c.b));
    float k = smoothstep(uThreshold, uThreshold + 0.25, l);
    fragColor = vec4(c * k, 1.0);
}
)";

// Nine taps folded into five bilinear fetches.
const char* const Blur = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform vec2 uStep;
void main() {
    vec3 c = texture(uSrc, vUv).rgb * 0.227027;
    c += texture(uSrc, vUv + uStep * 1.384615).rgb * 0.316216;
    c += texture(uSrc, vUv - uStep * 1.384615).rgb * 0.316216;
    c += texture(uSrc, vUv + uStep * 3.230769).rgb * 0.070270;
    c += texture(uSrc, vUv - uStep * 3.230769).rgb * 0.070270;
    fragColor = vec4(c, 1.0);
}
)";

// Plain addition, so an intensity of 0 gives the picture back and dark parts of uBloom change
// nothing. Both textures are read at the same 0 to 1 coordinates, so uBloom may be smaller than
// uSrc; with linear filtering it is then enlarged smoothly. The sum isn't clamped here: 0.9 plus
// 0.3 writes 1.2, which a normalised target cuts to 1 and a floating-point one keeps for later
// passes.
const char* const BloomComposite = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform sampler2D uBloom;
uniform float uIntensity;
void main() {
    fragColor = vec4(texture(uSrc, vUv).rgb + texture(uBloom, vUv).rgb * uIntensity, 1.0);
}
)";

// The order matters: exposure and tint scale the light first, the tone curve then bends it, and
// contrast and saturation work on the bent result. The curve takes 0.5 to about 0.62 and 1.0 to
// about 0.80, leaving room for brighter values; uToneCurve blends it in from 0 to 1. Contrast
// turns about 0.5: at 1.2, 0.7 becomes 0.74 and 0.05 becomes -0.04. Saturation 0 gives grey, 1 no
// change, and more pushes the channels away from luma. These last two steps can leave 0 to 1,
// hence the final clamp. Exposure, tint, contrast and saturation at 1 with the curve at 0 are
// neutral.
const char* const ColorGrade = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uTint;
uniform float uToneCurve;
void main() {
    vec3 c = texture(uSrc, vUv).rgb * uExposure * uTint;
    vec3 filmic = c * (2.51 * c + 0.03) / (c * (2.43 * c + 0.59) + 0.14);
    c = mix(c, filmic, clamp(uToneCurve, 0.0, 1.0));
    c = (c - 0.5) * uContrast + 0.5;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(l), c, uSaturation);
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Sky pixels (at the far plane) that are bright start the shafts.
const char* const ShaftMask = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform sampler2D uDepth;
uniform float uThreshold;
uniform vec2 uSun;
uniform float uAspect;
void main() {
    float sky = texture(uDepth, vUv).r >= 0.99999 ? 1.0 : 0.0;
    vec3 c = texture(uSrc, vUv).rgb;
    float l = max(c.r, max(c.g, c.b));
    vec2 d = (vUv - uSun) * vec2(uAspect, 1.0);
    float near = 1.0 - smoothstep(0.0, 0.25, length(d));
    fragColor = vec4(vec3(sky * max(l - uThreshold, 0.0) * near), 1.0);
}
)";

// Averages 12 samples on the line from the pixel towards the sun, which smears bright spots
// outwards into rays. uRadius is the share of that way covered: at 0.6, a pixel 0.5 from the sun
// steps 0.025 and takes its last sample 0.275 away, as the first sits on the pixel itself. Weights
// fall by 0.93 a step, to about 0.45 at the last, so rays fade with distance from their source.
// Dividing by the total keeps an even area at its own brightness. uSun may lie outside 0 to 1;
// samples past the border follow the texture's wrap mode.
const char* const ShaftBlur = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform vec2 uSun;
uniform float uRadius;
void main() {
    vec2 stepUv = (uSun - vUv) * uRadius / 12.0;
    vec2 uv = vUv;
    vec3 sum = vec3(0.0);
    float w = 1.0, total = 0.0;
    for (int i = 0; i < 12; ++i) {
        sum += texture(uSrc, uv).rgb * w;
        total += w;
        w *= 0.93;
        uv += stepUv;
    }
    fragColor = vec4(sum / total, 1.0);
}
)";

// A screen blend rather than a sum, so shafts brighten a picture within 0 to 1 without pushing it
// past white: 0.8 under a shaft of 0.5 gives 1 - 0.2 * 0.5 = 0.9, where adding would give 1.3. A
// shaft of 0 leaves the picture as it was. The clamp on s is needed: above 1 the factor 1 - s
// turns negative, and darker pixels would come out brighter than light ones. Because of the
// doubling, an intensity of 0.5 applies the shaft picture at its own strength, tinted by uColor.
const char* const ShaftComposite = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSrc;
uniform sampler2D uShafts;
uniform vec3 uColor;
uniform float uIntensity;
void main() {
    vec3 c = texture(uSrc, vUv).rgb;
    vec3 s = clamp(texture(uShafts, vUv).rgb * uColor * uIntensity * 2.0, 0.0, 1.0);
    fragColor = vec4(1.0 - (1.0 - c) * (1.0 - s), 1.0);
}
)";

}  // namespace Platform::ShaderSources
