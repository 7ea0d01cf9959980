#include "platform/render/gl/GlShaders.h"

#include <epoxy/gl.h>

namespace engine::gl {

// The mesh program's light, rim and fog, shared by its two stages. Its sources are built after a
// prefix that carries the #version line and the switches: ALPHA_TEST (the cutoff's discard),
// VERTEX_LIGHT (light and rim worked out at the corners of each triangle and blended across it) and
// VERTEX_FOG (the fog too). Blended across a triangle, diffuse light and fog look the same as worked
// out for every pixel as long as the triangle is small against the fog's distances, and on software GL
// they cost a fraction: shading is most of the frame there.
const char* const kMeshShading = R"(
uniform vec3 uCamPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform float uFresnel;
uniform vec3 uRimColor;
uniform int uFog;
uniform float uFogDensity;
uniform float uFar;
vec3 Lit(vec3 rgb, vec3 n) {
    if (uLit == 1) rgb *= uAmbient * (0.8 + 0.2 * n.y) + uLightColor * max(dot(n, uToLight), 0.0);
    return rgb;
}
vec3 Rim(vec3 rgb, vec3 n, vec3 world) {
    if (uFresnel > 0.0) {
        // The cube as products: software GL works pow out through a logarithm for every vertex
        // or pixel, whether or not the material has a rim.
        float k = 1.0 - clamp(dot(n, normalize(uCamPos - world)), 0.0, 1.0);
        rgb += uRimColor * (k * k * k) * uFresnel;
    }
    return rgb;
}
float FogAmount(vec3 world) {
    if (uFog != 1) return 0.0;
    float dist = length(uCamPos - world);
    float e = uFogDensity * dist;
    return max(1.0 - exp(-e * e), smoothstep(uFar * 0.6, uFar, dist));
}
)";

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProj;
uniform float uInflate;
out vec3 vWorld;
out vec4 vColor;
#ifdef VERTEX_LIGHT
out float vUp;
#else
out vec3 vNormal;
#endif
#ifdef VERTEX_FOG
out float vFog;
#endif
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec3 n = normalize(mat3(m) * aNormal);
    vec4 w = m * vec4(aPos, 1.0);
    w.xyz += n * uInflate;
    vWorld = w.xyz;
    vColor = aColor * iTint;
#ifdef VERTEX_LIGHT
    vColor.rgb = Rim(Lit(vColor.rgb, n), n, w.xyz);
    vUp = n.y;
#else
    vNormal = n;
#endif
#ifdef VERTEX_FOG
    vFog = FogAmount(w.xyz);
#endif
    gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
#ifdef VERTEX_LIGHT
in float vUp;
#else
in vec3 vNormal;
#endif
#ifdef VERTEX_FOG
in float vFog;
#endif
uniform float uCutoff;
uniform int uPremul;
uniform vec4 uSolid;
uniform vec3 uFogColor;
uniform int uDecalCount;
uniform vec4 uDecalPos[8];
uniform vec4 uDecalColor[8];
uniform float uDecalDepth[8];
out vec4 oColor;
void main() {
    if (uSolid.a > 0.0) { oColor = uSolid; return; }
    vec4 base = vColor;
#ifdef ALPHA_TEST
    if (base.a < uCutoff) discard;
#endif
#ifdef VERTEX_LIGHT
    vec3 rgb = base.rgb;
    float up = vUp;
#else
    vec3 n = normalize(vNormal);
    vec3 rgb = Lit(base.rgb, n);
    float up = n.y;
#endif
    for (int i = 0; i < uDecalCount; ++i) {
        vec2 d = (vWorld.xz - uDecalPos[i].xz) / uDecalPos[i].w;
        if (abs(d.x) < 1.0 && abs(d.y) < 1.0 && abs(vWorld.y - uDecalPos[i].y) < uDecalDepth[i] && up > 0.2) {
            float r = length(d);
            float inside = 1.0 - smoothstep(0.96, 1.0, r);
            float ring = smoothstep(0.78, 0.92, r);
            rgb = mix(rgb, uDecalColor[i].rgb, inside * (0.45 + 0.55 * ring) * uDecalColor[i].a);
        }
    }
#ifndef VERTEX_LIGHT
    rgb = Rim(rgb, n, vWorld);
#endif
#ifdef VERTEX_FOG
    rgb = mix(rgb, uFogColor, vFog);
#else
    rgb = mix(rgb, uFogColor, FogAmount(vWorld));
#endif
    if (uPremul == 1) rgb *= base.a;
    oColor = vec4(rgb, base.a);
}
)";

// A full-screen triangle at the far plane.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's own full-screen triangle: the view ray's homogeneous point is worked out at the corners
// (it is linear across the screen, so blended it is exact), and so are the cosine and sine of the
// sky's rotation, which each pixel would otherwise work out again.
const char* const kSkyRayVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform float uRotation;
out vec4 vRay;
flat out vec2 vTurn;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vRay = uInvViewProj * vec4(p, 1.0, 1.0);
    vTurn = vec2(cos(uRotation), sin(uRotation));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Built with a prefix that carries the #version line and, where the sky has clouds, CLOUDS (a
// switch rather than a uniform: software GL would work the clouds' noise out for every pixel anyway).
const char* const kSkyFragment = R"(
in vec4 vRay;
flat in vec2 vTurn;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uExposure;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uSunSize;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform float uTime;
out vec4 oColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec3 d = normalize(vRay.xyz / vRay.w);
    vec3 rd = vec3(vTurn.x * d.x - vTurn.y * d.z, d.y, vTurn.y * d.x + vTurn.x * d.z);
    float y = d.y;
    vec3 col;
    if (y >= 0.0) col = mix(uHorizon, uZenith, pow(y, 0.6));
    else col = mix(uHorizon, uGround, clamp(-y * 5.0, 0.0, 1.0));
    // A faint band pattern so the turning of the sky is visible even without clouds: the sine of six
    // times the ray's heading, as the sixth power of its heading on the complex plane (software GL
    // works an arc tangent and a sine out slowly, for every pixel).
    float x2 = rd.x * rd.x, z2 = rd.z * rd.z, r2 = x2 + z2;
    float band = rd.x * rd.z * (6.0 * x2 * x2 - 20.0 * x2 * z2 + 6.0 * z2 * z2) / max(r2 * r2 * r2, 1e-12);
    col *= 1.0 + 0.04 * band * (1.0 - abs(y));
    float sunDot = dot(d, uToSun);
    float disc = smoothstep(1.0 - uSunSize * 0.02, 1.0 - uSunSize * 0.015, sunDot);
    // The glow's 48th power by squaring.
    float g = max(sunDot, 0.0), g2 = g * g, g4 = g2 * g2, g8 = g4 * g4, g16 = g8 * g8;
    float glow = g16 * g16 * g16 * 0.45;
    col += uSunColor * (disc * 2.0 + glow) * step(0.0, y + 0.05);
#ifdef CLOUDS
    if (y > 0.0) {
        vec2 uv = rd.xz / (rd.y + 0.15) * 1.2 + vec2(uTime * 0.004, 0.0);
        float n = noise(uv) * 0.55 + noise(uv * 2.3) * 0.3 + noise(uv * 5.1) * 0.15;
        float cover = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.35, n) * smoothstep(0.0, 0.2, y);
        col = mix(col, uCloudColor * (0.55 + 0.45 * uSunColor), cover * 0.85);
    }
#endif
    oColor = vec4(col * uExposure, 1.0);
}
)";

// Copies the scene picture to the screen, zoomed and radially blurred when those effects run, and
// Built twice: as it is for the screen effects, and with SMOOTH defined to smooth the picture's edges
// on the way (when no blur runs: a blurred picture has no hard edges). Two programs rather than a
// switch, because software GL runs both sides of a branch.
//
// The smoothing looks at the brightness of the 3x3 pixels around each one. Where the contrast is low
// the pixel is copied as it is (most of the screen); on an edge it finds the edge's direction, walks
// along it both ways to where the edge ends, and moves the lookup across the edge by how far the pixel
// is from the nearer end, so a long stair step becomes a gradient. A pixel brighter or darker than its
// whole neighbourhood (a thin line, a speck) is blended with it as well.
const char* const kCompositeFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uBlurCenter;
uniform float uBlur;
uniform vec2 uZoomCenter;
uniform float uZoom;
uniform int uSamples;
out vec4 oColor;
#ifdef SMOOTH
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float LumaAt(ivec2 p, ivec2 last) { return Luma(texelFetch(uScene, clamp(p, ivec2(0), last), 0).rgb); }
float LumaUv(vec2 uv) { return Luma(textureLod(uScene, uv, 0.0).rgb); }
vec3 Smoothed(vec2 uv) {
    ivec2 size = textureSize(uScene, 0);
    ivec2 last = size - 1;
    vec2 texel = 1.0 / vec2(size);
    ivec2 p = clamp(ivec2(uv * vec2(size)), ivec2(0), last);
    vec3 centre = texelFetch(uScene, p, 0).rgb;
    float m = Luma(centre);
    float n = LumaAt(p + ivec2(0, 1), last), s = LumaAt(p + ivec2(0, -1), last);
    float e = LumaAt(p + ivec2(1, 0), last), w = LumaAt(p + ivec2(-1, 0), last);
    float hi = max(m, max(max(n, s), max(e, w))), lo = min(m, min(min(n, s), min(e, w)));
    float range = hi - lo;
    if (range < max(0.04, hi * 0.16)) return textureLod(uScene, uv, 0.0).rgb;
    float ne = LumaAt(p + ivec2(1, 1), last), nw = LumaAt(p + ivec2(-1, 1), last);
    float se = LumaAt(p + ivec2(1, -1), last), sw = LumaAt(p + ivec2(-1, -1), last);
    // Brightness changing from row to row is a horizontal edge, from column to column a vertical one.
    float rows = abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
    float cols = abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
    bool horizontal = rows >= cols;
    float toA = horizontal ? n : e, toB = horizontal ? s : w;
    float gradA = abs(toA - m), gradB = abs(toB - m);
    // Across: a texel towards the side of the steeper change; along: a texel along the edge.
    vec2 across = horizontal ? vec2(0.0, texel.y) : vec2(texel.x, 0.0);
    vec2 along = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    float edgeLuma = 0.5 * (m + toA);
    if (gradB > gradA) {
        across = -across;
        edgeLuma = 0.5 * (m + toB);
    }
    float threshold = 0.25 * max(gradA, gradB);
    vec2 centreUv = (vec2(p) + 0.5) * texel;
    vec2 onEdge = centreUv + 0.5 * across;
    vec2 a = onEdge, b = onEdge;
    float endA = 0.0, endB = 0.0;
    bool doneA = false, doneB = false;
    // Longer strides further out: an edge's end is found up to 16 pixels away in five lookups.
    const float kStride[5] = float[5](1.0, 1.5, 2.0, 4.0, 8.0);
    for (int i = 0; i < 5 && !(doneA && doneB); ++i) {
        if (!doneA) {
            a -= along * kStride[i];
            endA = LumaUv(a) - edgeLuma;
            doneA = abs(endA) >= threshold;
        }
        if (!doneB) {
            b += along * kStride[i];
            endB = LumaUv(b) - edgeLuma;
            doneB = abs(endB) >= threshold;
        }
    }
    float distA = horizontal ? centreUv.x - a.x : centreUv.y - a.y;
    float distB = horizontal ? b.x - centreUv.x : b.y - centreUv.y;
    bool nearA = distA < distB;
    float end = nearA ? endA : endB;
    // Only the end where the edge turns the same way as it does at this pixel pulls it across.
    bool turns = (end < 0.0) != (m - edgeLuma < 0.0);
    float offset = turns ? 0.5 - min(distA, distB) / (distA + distB) : 0.0;
    float mean = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float lone = clamp(abs(mean - m) / range, 0.0, 1.0);
    lone = (3.0 - 2.0 * lone) * lone * lone;
    offset = max(offset, lone * lone * 0.75);
    return textureLod(uScene, uv + offset * across, 0.0).rgb;
}
#endif
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    uv = uZoomCenter + (uv - uZoomCenter) / (1.0 + uZoom);
#ifdef SMOOTH
    oColor = vec4(Smoothed(uv), 1.0);
#else
    if (uBlur <= 0.0) { oColor = vec4(textureLod(uScene, uv, 0.0).rgb, 1.0); return; }
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSamples; ++i) {
        float t = float(i) / float(uSamples);
        sum += texture(uScene, uv + (uBlurCenter - uv) * uBlur * t).rgb;
    }
    oColor = vec4(sum / float(uSamples), 1.0);
#endif
}
)";

// The scene picture copied onto the whole screen (scaled): a rectangle drawn as a strip, its lookup
// coordinates interpolated from the corners and one filtered lookup per pixel, the form llvmpipe
// recognises as a plain copy and fills without its general shader path.
const char* const kCopyVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 oColor;
void main() { oColor = texture(uScene, vUv); }
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.4, 1.0, r));
    if (a <= 0.003) discard;
    oColor = vec4(vColor.rgb, a);
}
)";

const char* const kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Built with a prefix that carries the #version line and, for the plain rectangles (no picture),
// PLAIN: software GL samples a texture at a real cost per pixel even when it is one white texel, and a
// screen-wide flash or a crowd's head bars are many pixels.
const char* const kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
#ifdef PLAIN
void main() { oColor = vColor; }
#else
void main() {
    oColor = texture(uTexture, vUv) * vColor;
    // Changes nothing drawn (a clear pixel blends to what is under it), but keeps llvmpipe off its
    // fast path for textured quads, which (Mesa 22, the screen without depth) loses whole tiles of
    // the UI drawn over the scene.
    if (oColor.a <= 0.0) discard;
}
#endif
)";

namespace {
GLuint Compile(GLenum type, const char* source, const char* name, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                " does not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

unsigned BuildProgram(const char* vertex, const char* fragment, const char* name, std::string& error,
                      const char* fragmentPrefix, const char* vertexPrefix) {
    const std::string vertexSource = vertexPrefix ? std::string(vertexPrefix) + vertex : std::string(vertex);
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource.c_str(), name, error);
    if (!vs) return 0;
    const std::string fragmentSource =
        fragmentPrefix ? std::string(fragmentPrefix) + fragment : std::string(fragment);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), name, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader ") + name + " does not link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::gl
