/*
 * Feeds dictionaries of text values to the particle description parser and checks the fields it
 * fills, or the log line it leaves on refusal. One test reads a broad set of valid keys; a
 * parameterised one puts a single bad entry into an otherwise valid dictionary. The dictionaries
 * belong to the autorelease pool, which the fixture drains when a test ends.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "engine/effects/ParticleDescription.h"

namespace {

using Entries = std::vector<std::pair<const char*, const char*>>;

class ParticleDescriptionTest : public testing::Test {
protected:
  // Runs after the test body, so dictionaries made in a test stay valid to its end and need no
  // release.
  ~ParticleDescriptionTest() override { eng::AutoreleasePool::getInstance().drain(); }

  // Stores each value as a string object, numbers included. A key listed twice keeps the later
  // value, which the malformed cases rely on. The caller does not own the result.
  static eng::Dictionary* dictionaryOf(const Entries& entries) {
    eng::Dictionary* dictionary = eng::Dictionary::create();
    for (const auto& [key, value] : entries) dictionary->setObject(eng::String::create(value), key);
    return dictionary;
  }
};

TEST_F(ParticleDescriptionTest, ReadsTheCommonKeys) {
  eng::Dictionary* dictionary = dictionaryOf({{"maxParticles", "50"},
                                              {"duration", "-1.000000"},
                                              {"emitterType", "1"},
                                              {"particleLifespan", "0.5"},
                                              {"particleLifespanVariance", "0.25"},
                                              {"gravityy", "-30"},
                                              {"radialAcceleration", "3"},
                                              {"radialAccelVariance", "1"},
                                              {"startColorGreen", "0.5"},
                                              {"finishColorVarianceAlpha", "0.125"},
                                              {"finishParticleSize", "-1"},
                                              {"sourcePositionVariancex", "7"},
                                              {"minRadiusVariance", "2"},
                                              {"blendFuncSource", "770"},
                                              {"blendFuncDestination", "1"},
                                              {"textureFileName", "spark.png"}});
  eng::ParticleDescription d;
  ASSERT_TRUE(eng::ParticleDescription::parse(*dictionary, "sparks.plist", d));
  EXPECT_EQ(d.maxParticles, 50);
  // The text "-1.000000" is read as a number and then matches the marker for an emitter without an
  // end.
  EXPECT_EQ(d.duration, eng::ParticleDescription::kForever);
  EXPECT_EQ(d.mode, eng::EmitterMode::Radial);
  EXPECT_EQ(d.lifespan.base, 0.5f);
  EXPECT_EQ(d.lifespan.variance, 0.25f);
  // Only gravityy was given; the missing x part is 0. The position variance below shows the same
  // for a missing y.
  EXPECT_EQ(d.gravity, eng::Point(0, -30));
  EXPECT_EQ(d.radialAcceleration.variance, 1);
  // Only green is in the dictionary, and the channels that are absent come out as 1.
  EXPECT_EQ(d.startColor, eng::Color4F(1, 0.5f, 1, 1));
  EXPECT_EQ(d.finishColorVariance.a, 0.125f);
  // A finish size of -1 is a marker for keeping the start size, not a size.
  EXPECT_EQ(d.finishSize.base, eng::ParticleDescription::kSizeOfStart);
  EXPECT_EQ(d.sourcePositionVariance, eng::Point(7, 0));
  EXPECT_EQ(d.minRadius.variance, 2);
  // Blend factors are given as OpenGL's numbers: 770 is source alpha and 1 is one.
  EXPECT_EQ(d.blend, (eng::BlendFunc{eng::BlendFactor::SrcAlpha, eng::BlendFactor::One}));
  EXPECT_EQ(d.textureFileName, "spark.png");
}

TEST_F(ParticleDescriptionTest, EmbeddedImageDataIsIgnoredWithALogLine) {
  eng::LogCapture capture;
  eng::ParticleDescription d;
  EXPECT_TRUE(eng::ParticleDescription::parse(
      *dictionaryOf({{"maxParticles", "5"}, {"textureImageData", "H4sI"}, {"textureFileName", "a.png"}}), "a.plist", d));
  // Embedded data does not make the parse fail, but it leaves exactly one line that names the file
  // and the key.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("a.plist: embedded \"textureImageData\" is ignored"), std::string::npos);
}

// One entry that must make an otherwise valid description fail.
struct Malformed {
  const char* key;
  const char* value;
};

// Deriving from the plain fixture brings dictionaryOf and the draining of the pool along; the
// interface adds GetParam.
class ParticleDescriptionMalformed : public ParticleDescriptionTest, public testing::WithParamInterface<Malformed> {};

TEST_P(ParticleDescriptionMalformed, IsRejectedNamingFileAndKey) {
  // These two entries are valid by themselves, so a refusal can only come from the entry added
  // next. Where that entry uses one of the same keys, it replaces the valid value: "maxParticles"
  // then holds "many", not "10".
  Entries entries{{"maxParticles", "10"}, {"particleLifespan", "1"}};
  entries.emplace_back(GetParam().key, GetParam().value);
  eng::Dictionary* dictionary = dictionaryOf(entries);
  eng::LogCapture capture;
  eng::ParticleDescription d;
  // 77 is neither the default being tested nor the 10 in the dictionary, so a value written before
  // the failure was noticed would show.
  d.maxParticles = 77;
  EXPECT_FALSE(eng::ParticleDescription::parse(*dictionary, "bad.plist", d));
  EXPECT_EQ(d.maxParticles, 77) << "a failed parse leaves the output alone";
  // One bad entry gives one line, not a string of follow-up errors.
  ASSERT_EQ(capture.lines().size(), 1u);
  std::string expected = std::string("bad.plist: \"") + GetParam().key + "\"";
  EXPECT_NE(capture.lines()[0].find(expected), std::string::npos) << capture.lines()[0];
}

// The cases cover several ways to be wrong. "many" is no number and "12 km/h" has text after one;
// 0 and 10001 lie outside the accepted particle counts; 2.5 and 771.5 are not whole. A duration of
// -3 is negative without being the -1 marker. "nan" and "inf" are refused although C's number
// parsing accepts them, and 5 is not a known blend factor.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleDescriptionMalformed,
                         testing::Values(Malformed{"maxParticles", "many"}, Malformed{"maxParticles", "0"},
                                         Malformed{"maxParticles", "10001"}, Malformed{"maxParticles", "2.5"},
                                         Malformed{"emitterType", "2"}, Malformed{"duration", "-3"},
                                         Malformed{"particleLifespan", "-1"}, Malformed{"speed", "12 km/h"},
                                         Malformed{"angleVariance", "nan"}, Malformed{"gravityx", "inf"},
                                         Malformed{"startColorRed", ""}, Malformed{"blendFuncSource", "5"},
                                         Malformed{"blendFuncDestination", "771.5"}));

TEST_F(ParticleDescriptionTest, ANonScalarValueIsNotANumber) {
  eng::Dictionary* dictionary = dictionaryOf({});
  // Puts an object that is not a string where a number belongs; the parser has to check the kind
  // of object before reading it as text.
  dictionary->setObject(eng::Dictionary::create(), "maxParticles");
  eng::LogCapture capture;
  eng::ParticleDescription d;
  EXPECT_FALSE(eng::ParticleDescription::parse(*dictionary, "bad.plist", d));
  EXPECT_TRUE(capture.contains("ParticleSystem: bad.plist: \"maxParticles\" is not a number"));
}

}  // namespace
