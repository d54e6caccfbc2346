#pragma once
// A particle effect as a record: how particles are born (strategy, rate, area), how they move
// (velocity, gravity, radial acceleration), how they look over their life (scale, colour, spin,
// texture). Read from a small XML file whose "Emitter" element carries the settings as
// attributes, for example a puff of smoke (the game's own files are under assets/particles/):
//
//   <Emitter systemType="2" emission="14" particleLifeTimeMin="0.4" particleLifeTimeMax="0.9"
//            velocityMin="30" velocityMax="90" spread="360" file="assets/particles/smoke.png"
//            colorStart="DDDDDDC0" colorEnd="88888800"/>
//
// An attribute left out takes its own default, which is not always the default of the record
// below (a file's emission defaults to 1, a record's to 10).
//
// Times are seconds of game time, distances pixels of the emitter's parent, angles of the
// emission cone degrees and spins radians. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>

#include "zel/core/Geometry.h"

namespace zel::particles {

// The least lifetime of a particle, seconds: a definition's lifetime of 0 or less is raised to
// it (with a message), so every particle has a life fraction to draw with.
constexpr float MinParticleLifeTime = 0.001f;

struct EmitterDefinition {
    // Strategy: 0 continuous, 1 timed, 2 explosive, 3 low-paced. Any other value is kept as it is
    // and gives an emitter that never emits.
    int32_t systemType = 1;
    float systemLifeTime = 1.0f;     // how long a timed emitter emits; least life of a burst
    int32_t lowPaceEmissionMin = 1;  // shortest pause of a low-paced emitter, seconds
    int32_t lowPaceEmissionMax = 1;  // longest pause of a low-paced emitter, seconds
    int32_t emission = 10;           // particles per second (continuous, timed) or per burst
    bool additive = false;           // additive blending instead of alpha blending
    float particleLifeTimeMax = 1.0f;
    float particleLifeTimeMin = 1.0f;
    int32_t spawnType = 0;  // birth area: 0 point, 1 ellipse, any other rectangle
    float spawnAreaWidth = 0.0f;
    float spawnAreaHeight = 0.0f;
    bool animated = false;               // the texture is a strip of square frames
    int32_t fps = 24;                    // animation frames per second
    bool firstFrameRandom = true;        // an animation starts at a random frame
    float radialAccelerationMax = 0.0f;  // acceleration along the velocity, as a factor
    float radialAccelerationMin = 0.0f;
    float gravityDirX = 0.0f;  // gravity direction, downward; never read from a file
    float gravityDirY = 1.0f;
    float gravityMax = 0.0f;  // pixels per second squared
    float gravityMin = 0.0f;
    float velocityNormDirX = 0.0f;   // emission direction (not normalised: its length scales
    float velocityNormDirY = -1.0f;  // the speed); upward by default
    float velocityMax = 1.0f;        // pixels per second
    float velocityMin = 1.0f;
    float spread = 0.0f;  // full width of the emission cone, degrees
    std::string file;     // texture image path
    float scaleStart = 1.0f;
    float scaleEnd = 1.0f;
    float scaleVar = 0.0f;  // random share of the scale change, 0 to 1
    zel::Color colorStart;  // opaque white
    zel::Color colorEnd;
    bool orientated = false;  // particles turn to their direction of motion
    float spinStart = 0.0f;   // radians
    float spinEnd = 0.0f;
    float spinVar = 0.0f;
    // The definition file this record was read from (its normal form), empty for a record made
    // in code: a live reload restarts the emitters of a file that changed.
    std::string source;
};

// The definition of the file at this path, read and parsed once per path and then copied from a
// process-wide cache (the copy is the caller's own). Every "Emitter" element of the document is
// applied in document order and sets every field from its attribute or the attribute's default,
// so the last one decides. A file that cannot be opened is reported by the file layer once and
// gives the default definition with emission 0 (no particles), remembered like any other; a
// document that does not parse, or has no "Emitter" element, gives the default definition. Each
// of these says so in the log: "Error: particle definition 'PATH' is empty", "... does not
// parse: MESSAGE" or "... has no Emitter element". An attribute that is not wholly a number
// ("true" for a flag) reads as the number readers below read it and is reported as
// "PATH:LINE: warning: Emitter NAME="TEXT" is not a number; it reads as N"; a particle
// lifetime of 0 or less is raised to MinParticleLifeTime, reported as an error.
[[nodiscard]] EmitterDefinition loadEmitterDefinition(const std::string& path);
// Drops what the cache holds for path (or for every path), so the next request reads the file
// again: for a definition that changed on disk.
void forgetEmitterDefinition(const std::string& path);
void forgetEmitterDefinitions();
// The definition a document in memory gives, as loadEmitterDefinition reads a file (name is used
// in the parser's messages); nothing is cached.
[[nodiscard]] EmitterDefinition parseEmitterDefinition(const char* bytes, size_t size,
                                                       const std::string& name);

// The number readers of the definition files, for one attribute text.
// An integer: optional white space and sign, then the leading decimal digits (saturated to the
// 32-bit range); anything else is 0, so "2.7" is 2 and "true" is 0.
int32_t readDefinitionInt(const char* text);
// Whether the whole text (white space around it aside) is such an integer, or such a float.
bool isWholeDefinitionInt(const char* text);
bool isWholeDefinitionFloat(const char* text);
// A float: the longest leading decimal number (digits, an optional fraction, an optional
// exponent); anything else, and a number beyond float's range, is 0. "inf", "nan" and hex
// forms are not numbers here.
float readDefinitionFloat(const char* text);

}  // namespace zel::particles
