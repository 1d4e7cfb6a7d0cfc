/*
 * Declares the built-in programs' GLSL text as constant C strings, so code that compiles shaders
 * can name them without holding the text itself.
 */
#pragma once
// Internal: GLSL 3.30 sources of the built-in programs.
namespace Platform::ShaderSources {

// Without extern, a const pointer at namespace scope has internal linkage, so the defining source
// must see these declarations or repeat the keyword.
extern const char* const ForwardVertex;
extern const char* const ForwardFragment;
extern const char* const SkyboxVertex;
extern const char* const DepthVertex;
extern const char* const SkyboxFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const ContactShadowVertex;
extern const char* const ContactShadowFragment;
extern const char* const Fxaa;
extern const char* const FullscreenVertex;
extern const char* const Copy;
extern const char* const Stretch;
extern const char* const StretchUnderLayer;
extern const char* const BrightPass;
extern const char* const Blur;
extern const char* const BloomComposite;
extern const char* const ColorGrade;
extern const char* const ShaftMask;
extern const char* const ShaftBlur;
extern const char* const ShaftComposite;

}  // namespace Platform::ShaderSources
