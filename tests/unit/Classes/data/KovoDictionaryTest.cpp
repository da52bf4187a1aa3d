/*
 * Checks the typed reads of KovoDictionary on values stored as text. The return value says only
 * that the key holds a value of the right kind; how much of the text could be converted shows in
 * the variable, which starts with a known value so that an untouched one can be told apart.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/KovoDictionary.h"
#include "engine/core/Array.h"
#include "engine/core/String.h"

namespace {

TEST(KovoDictionaryTest, ScalarReadsConvertTheText) {
  // Text that does not fit still counts as found: -7.9 is cut to -7, 99999999999 stops at the
  // largest int, and "yes" turns the 5 into 0.
  KovoDictionary* d = makeDictionary({{"f", "2.5"}, {"i", "-7.9"}, {"big", "99999999999"}, {"t", "1"},
                                      {"zero", "0"}, {"word", "yes"}});
  float f = 0;
  int i = 0, big = 0, word = 5;
  bool t = false, zero = true;
  EXPECT_TRUE(d->getFloat("f", &f));
  EXPECT_FLOAT_EQ(f, 2.5f);
  EXPECT_TRUE(d->getInt("i", &i));
  EXPECT_EQ(i, -7);
  EXPECT_TRUE(d->getInt("big", &big));
  EXPECT_EQ(big, 2147483647);
  EXPECT_TRUE(d->getInt("word", &word));
  EXPECT_EQ(word, 0);
  EXPECT_TRUE(d->getBool("t", &t));
  EXPECT_TRUE(t);
  EXPECT_TRUE(d->getBool("zero", &zero));
  EXPECT_FALSE(zero);
  // A null target is allowed and only asks whether the key is there.
  EXPECT_TRUE(d->getFloat("f", nullptr));
}

TEST(KovoDictionaryTest, AbsentKeysLeaveTheVariable) {
  KovoDictionary* d = makeDictionary({{"nested", "x"}});
  d->setObject(eng::Array::create(), "list");
  float f = 3;
  bool b = true;
  int i = 4;
  eng::Point p{1, 2};
  std::string s = "keep";
  EXPECT_FALSE(d->getFloat("missing", &f));
  EXPECT_FALSE(d->getBool("missing", &b));
  EXPECT_FALSE(d->getInt("missing", &i));
  EXPECT_FALSE(d->getPoint("missing", &p));
  EXPECT_FALSE(d->getString("missing", &s));
  // An array is not a scalar.
  EXPECT_FALSE(d->getInt("list", &i));
  EXPECT_EQ(f, 3);
  EXPECT_TRUE(b);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(p, (eng::Point{1, 2}));
  EXPECT_EQ(s, "keep");
}

TEST(KovoDictionaryTest, PointsAndSizesKeepWhatDoesNotParse) {
  struct Case {
    const char* text;
    eng::Point expected;
  };
  // Parsing fills in numbers until the text stops matching and leaves the rest of (8,9) alone:
  // "(3," sets only x, and in "( 4 , 5 )" the space before the comma ends it after the 4.
  const Case cases[] = {
      {"(0.5,0)", {0.5f, 0}},
      {"(3,", {3, 9}},
      {"nonsense", {8, 9}},
      {"( 4 , 5 )", {4, 9}},
  };
  for (const Case& c : cases) {
    KovoDictionary* d = makeDictionary({{"p", c.text}});
    eng::Point point{8, 9};
    eng::Size size{8, 9};
    EXPECT_TRUE(d->getPoint("p", &point)) << c.text;
    EXPECT_TRUE(d->getSize("p", &size)) << c.text;
    EXPECT_EQ(point, c.expected) << c.text;
    EXPECT_EQ(size, (eng::Size{c.expected.x, c.expected.y})) << c.text;
  }
}

TEST(KovoDictionaryTest, StringsArraysAndNestedDictionaries) {
  KovoDictionary* d = makeDictionary({{"s", "text"}});
  auto* list = eng::Array::create();
  list->addObject(eng::String::create("a"));
  list->addObject(eng::String::create("b"));
  d->setObject(list, "list");
  auto* inner = eng::Dictionary::create();
  inner->setObject(eng::String::create("3"), "n");
  d->setObject(inner, "inner");

  eng::String* stored = nullptr;
  ASSERT_TRUE(d->getString("s", &stored));
  // This read hands out the stored object itself, while getStringArray below makes a new array.
  EXPECT_EQ(stored, d->objectForKey("s"));

  eng::RefPtr<eng::Array> copy;
  ASSERT_TRUE(d->getStringArray("list", &copy));
  EXPECT_NE(copy.get(), list);
  EXPECT_EQ(joined(copy), "a|b");

  KovoDictionary* wrapped = nullptr;
  ASSERT_TRUE(d->getDictionary("inner", &wrapped));
  int n = 0;
  EXPECT_TRUE(wrapped->getInt("n", &n));
  EXPECT_EQ(n, 3);
  // The key is there but holds text, so it cannot be read as a dictionary.
  EXPECT_FALSE(d->getDictionary("s", &wrapped));
}

}  // namespace
