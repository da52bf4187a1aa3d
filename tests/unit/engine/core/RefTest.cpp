/*
 * Checks reference counting by the number of living probes, and a string-keyed dictionary that
 * keeps insertion order. The probe counter and the autorelease pool are shared by the tests, so
 * each one has to leave no probe alive for the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/RefPtr.h"
#include "engine/core/String.h"

namespace {

int liveProbes = 0;
struct Probe : eng::Ref {
  Probe() { ++liveProbes; }
  ~Probe() override { --liveProbes; }
};

}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
  auto* kept = new Probe();
  kept->autorelease();
  eng::RefPtr<Probe> holder(kept);
  auto* dropped = new Probe();
  dropped->autorelease();
  EXPECT_EQ(liveProbes, 2);
  // Draining gives up one reference per autoreleased object: kept goes from 2 to 1 because holder
  // has its own, and dropped goes from 1 to 0 and dies.
  eng::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(liveProbes, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  holder.reset();
  EXPECT_EQ(liveProbes, 0);
}

TEST(Ref, RefPtrReleasesOnReassignAndMove) {
  auto a = eng::makeRef<Probe>();
  auto b = eng::makeRef<Probe>();
  EXPECT_EQ(liveProbes, 2);
  // The probe a held loses its only reference and dies; the other is now shared by a and b.
  a = b;
  EXPECT_EQ(liveProbes, 1);
  EXPECT_EQ(b->getReferenceCount(), 2u);
  // A move hands the reference over without adding one, so clearing a and c is enough to free the
  // probe.
  eng::RefPtr<Probe> c = std::move(b);
  EXPECT_FALSE(b);
  a = nullptr;
  c = nullptr;
  EXPECT_EQ(liveProbes, 0);
}

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
  auto* d = eng::Dictionary::create();
  d->setObject(eng::String::create("1"), "b");
  d->setObject(eng::String::create("2"), "a");
  d->setObject(eng::String::create("3"), "b");
  // Setting "b" again changes its value to "3" but leaves it in first place.
  EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(d->valueForKey("b"), "3");
  d->removeObjectForKey("b");
  EXPECT_EQ(d->valueForKey("a"), "2");
  EXPECT_EQ(d->valueForKey("b"), "");
  auto* copy = eng::Dictionary::createWithDictionary(d);
  // The copy refers to the same value object, not to a clone of it.
  EXPECT_EQ(copy->objectForKey("a"), d->objectForKey("a"));
  eng::AutoreleasePool::getInstance().drain();
}
