/*
 * Fills a particle description from a dictionary of loosely typed values. A reader converts each
 * entry to a finite float, then parse checks the ranges and converts whole numbers to counts,
 * modes and blend factors. The first problem is logged with the file name and key and ends the
 * parse. Work happens on a local description, so the caller's object changes only on success.
 */
#include "engine/effects/ParticleDescription.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"

namespace eng {
namespace {

// Absent keys keep their default; present ones must be finite numbers.
class ValueReader {
public:
  // Both arguments are kept as references and must outlive the reader.
  ValueReader(const Dictionary& dictionary, const std::string& fileName) : dictionary_(dictionary), fileName_(fileName) {}

  // Returns false only for a value that is present but unusable. An absent key counts as success
  // and leaves target as it was, which is how defaults survive.
  bool read(const char* key, float& target) {
    Ref* object = dictionary_.objectForKey(key);
    if (!object) return true;
    std::optional<float> value = numberOf(object);
    if (!value) return fail(key, "is not a number");
    target = *value;
    return true;
  }

  bool readRange(const char* key, const char* varianceKey, ParticleRange& range) {
    return read(key, range.base) && read(varianceKey, range.variance);
  }

  // Builds four keys from the prefix: "startColor" gives "startColorRed", and "startColorVariance"
  // gives "startColorVarianceRed".
  bool readColor(const char* prefix, Color4F& color) {
    std::string base(prefix);
    return read((base + "Red").c_str(), color.r) && read((base + "Green").c_str(), color.g) &&
           read((base + "Blue").c_str(), color.b) && read((base + "Alpha").c_str(), color.a);
  }

  // Always returns false, so a caller can log and bail out in a single return statement.
  bool fail(const char* key, const char* what) const {
    KOVO_LOG("ParticleSystem: %s: \"%s\" %s", fileName_.c_str(), key, what);
    return false;
  }

private:
  // Accepts text and boxed floats or integers; other types, Bool among them, give no value.
  // Integers skip the finite check because every int converts to a finite float.
  static std::optional<float> numberOf(Ref* object) {
    if (auto* text = dynamic_cast<String*>(object)) return parseNumber(text->getText());
    if (auto* number = dynamic_cast<Float*>(object)) return finite(number->getValue());
    if (auto* number = dynamic_cast<Integer*>(object)) return static_cast<float>(number->getValue());
    return std::nullopt;
  }

  static std::optional<float> parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    float value = std::strtof(begin, &end);
    // strtof leaves end at the start when it finds no number, as with empty text.
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Only whitespace may follow the number, so "12 " reads as 12 while "12px" is rejected.
    if (*end != '\0') return std::nullopt;
    // strtof also accepts "inf" and "nan" and returns infinity on overflow, as for "1e99"; this
    // check turns them all away.
    return finite(value);
  }

  static std::optional<float> finite(float value) {
    return std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
  }

  const Dictionary& dictionary_;
  const std::string& fileName_;
};

bool isWholeNumber(float value) { return std::floor(value) == value; }

// GL's factor numbers; "saturate" has no equivalent here and reads as source alpha.
std::optional<BlendFactor> blendFactorOf(float number) {
  // The range is checked before the cast to int, which is undefined for floats too large to fit.
  // Numbers between 1 and 0x300 pass here but match no case and end in the default.
  if (!isWholeNumber(number) || number < 0 || number > 0x308) return std::nullopt;
  switch (static_cast<int>(number)) {
    case 0: return BlendFactor::Zero;
    case 1: return BlendFactor::One;
    case 0x300: return BlendFactor::SrcColor;
    case 0x301: return BlendFactor::OneMinusSrcColor;
    case 0x302: return BlendFactor::SrcAlpha;
    case 0x303: return BlendFactor::OneMinusSrcAlpha;
    case 0x304: return BlendFactor::DstAlpha;
    case 0x305: return BlendFactor::OneMinusDstAlpha;
    case 0x306: return BlendFactor::DstColor;
    case 0x307: return BlendFactor::OneMinusDstColor;
    case 0x308: return BlendFactor::SrcAlpha;
    default: return std::nullopt;
  }
}

}  // namespace

bool ParticleDescription::parse(const Dictionary& dictionary, const std::string& fileName, ParticleDescription& out) {
  ValueReader reader(dictionary, fileName);
  ParticleDescription d;
  // These stay floats until checked, so that 1.5 is refused rather than cut to 1. The blend
  // defaults 770 and 771 are 0x302 and 0x303, source alpha and one minus source alpha. The default
  // of 0 for maxParticles fails the range check below, which makes that key mandatory.
  float maxParticles = 0, mode = 0, blendSource = 770, blendDestination = 771;
  // The chain stops at the first unusable value, so one bad file logs one reading error, not one
  // per key.
  bool read = reader.read("maxParticles", maxParticles) && reader.read("duration", d.duration) &&
              reader.read("emitterType", mode) &&
              reader.readRange("particleLifespan", "particleLifespanVariance", d.lifespan) &&
              reader.readRange("angle", "angleVariance", d.angle) &&
              reader.read("sourcePositionx", d.sourcePosition.x) && reader.read("sourcePositiony", d.sourcePosition.y) &&
              reader.read("sourcePositionVariancex", d.sourcePositionVariance.x) &&
              reader.read("sourcePositionVariancey", d.sourcePositionVariance.y) &&
              reader.readRange("speed", "speedVariance", d.speed) && reader.read("gravityx", d.gravity.x) &&
              reader.read("gravityy", d.gravity.y) &&
              reader.readRange("radialAcceleration", "radialAccelVariance", d.radialAcceleration) &&
              reader.readRange("tangentialAcceleration", "tangentialAccelVariance", d.tangentialAcceleration) &&
              reader.readRange("maxRadius", "maxRadiusVariance", d.maxRadius) &&
              reader.readRange("minRadius", "minRadiusVariance", d.minRadius) &&
              reader.readRange("rotatePerSecond", "rotatePerSecondVariance", d.rotatePerSecond) &&
              reader.readColor("startColor", d.startColor) &&
              reader.readColor("startColorVariance", d.startColorVariance) &&
              reader.readColor("finishColor", d.finishColor) &&
              reader.readColor("finishColorVariance", d.finishColorVariance) &&
              reader.readRange("startParticleSize", "startParticleSizeVariance", d.startSize) &&
              reader.readRange("finishParticleSize", "finishParticleSizeVariance", d.finishSize) &&
              reader.readRange("rotationStart", "rotationStartVariance", d.rotationStart) &&
              reader.readRange("rotationEnd", "rotationEndVariance", d.rotationEnd) &&
              reader.read("blendFuncSource", blendSource) && reader.read("blendFuncDestination", blendDestination);
  if (!read) return false;

  if (!isWholeNumber(maxParticles) || maxParticles < 1 || maxParticles > kMaxCapacity)
    return reader.fail("maxParticles", "must be a whole number from 1 to 10000");
  if (mode != 0 && mode != 1) return reader.fail("emitterType", "must be 0 (gravity) or 1 (radial)");
  // kForever is the one negative duration let through; -0.5, for example, is refused.
  if (d.duration < 0 && d.duration != kForever) return reader.fail("duration", "must be -1 or at least 0");
  if (d.lifespan.base < 0) return reader.fail("particleLifespan", "must not be negative");
  std::optional<BlendFactor> source = blendFactorOf(blendSource);
  if (!source) return reader.fail("blendFuncSource", "is not a blend factor");
  std::optional<BlendFactor> destination = blendFactorOf(blendDestination);
  if (!destination) return reader.fail("blendFuncDestination", "is not a blend factor");

  d.maxParticles = static_cast<int>(maxParticles);
  // The check above leaves only 0 and 1, and the cast relies on EmitterMode numbering its modes
  // the same way.
  d.mode = static_cast<EmitterMode>(static_cast<int>(mode));
  d.blend = {*source, *destination};
  d.textureFileName = dictionary.valueForKey("textureFileName");
  // Embedded image data only causes a log line; parsing still succeeds.
  if (dictionary.objectForKey("textureImageData"))
    KOVO_LOG("ParticleSystem: %s: embedded \"textureImageData\" is ignored, the texture comes from \"textureFileName\"",
             fileName.c_str());
  // The sole write to out, reached after every check has passed, so a failed parse leaves the
  // caller's previous description intact.
  out = std::move(d);
  return true;
}

}  // namespace eng
