#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace eng {

class Dictionary;

// Gravity emitters shoot particles off with a speed and accelerate them;
// radial emitters turn them around their origin while the radius shrinks
// or grows.
enum class EmitterMode { Gravity = 0, Radial = 1 };

// A value drawn from base ± variance.
struct ParticleRange {
  float base = 0;
  float variance = 0;
};

// The common property-list particle format, checked and typed.
struct ParticleDescription {
  static constexpr int kMaxCapacity = 10000;
  // A finish size of -1 keeps each particle at its start size.
  static constexpr float kSizeOfStart = -1;
  // A duration of -1 emits until stopped.
  static constexpr float kForever = -1;

  int maxParticles = 0;
  float duration = kForever;
  EmitterMode mode = EmitterMode::Gravity;
  ParticleRange lifespan;
  ParticleRange angle;  // degrees
  Point sourcePosition;
  Point sourcePositionVariance;

  ParticleRange speed;
  Point gravity;
  ParticleRange radialAcceleration;
  ParticleRange tangentialAcceleration;

  ParticleRange maxRadius;
  ParticleRange minRadius;
  ParticleRange rotatePerSecond;  // degrees per second

  Color4F startColor;
  Color4F startColorVariance{0, 0, 0, 0};
  Color4F finishColor;
  Color4F finishColorVariance{0, 0, 0, 0};
  ParticleRange startSize;
  ParticleRange finishSize;
  ParticleRange rotationStart;  // degrees
  ParticleRange rotationEnd;

  // Read from GL blend factor numbers ("blendFuncSource" and
  // "blendFuncDestination"): 770/771 is normal, 770/1 and 1/1 are additive.
  BlendFunc blend = BlendFunc::normal();
  std::string textureFileName;

  // Fills `out` from `dictionary`. False, with a log line naming `fileName`
  // and the key, when a value is not a number or is out of range.
  static bool parse(const Dictionary& dictionary, const std::string& fileName, ParticleDescription& out);
};

}  // namespace eng
