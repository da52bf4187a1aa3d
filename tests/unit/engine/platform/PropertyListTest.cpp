/*
 * Checks that XML and binary property lists give the same objects, that damaged or hostile-shaped
 * input gives null with a log line, and that written dictionaries read back. Helpers build
 * documents as XML text, convert them to binary through libplist, or assemble binary lists byte by
 * byte for shapes a normal writer would not produce. The fixture clears the shared asset roots and
 * drains the autorelease pool after each test.
 */
#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

#include "BinaryPlist.h"
#include "TempFolder.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "engine/platform/FileUtils.h"

namespace {

using eng::Array;
using eng::Dictionary;
using eng::PropertyList;
using eng::String;

std::string xmlDocument(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A binary list from raw objects (object 0 is the top), one-byte object
// references and four-byte offsets.
std::vector<uint8_t> binaryFromObjects(const std::vector<std::vector<uint8_t>>& objects) {
  std::vector<uint8_t> bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<uint32_t> offsets;
  for (const auto& object : objects) {
    // The offset is taken before the object is appended and counts the eight header bytes, so
    // object 0 starts at 8.
    offsets.push_back(static_cast<uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), object.begin(), object.end());
  }
  uint64_t tableAt = bytes.size();
  for (uint32_t offset : offsets) {
    // Writes the highest byte first: offset 8 becomes 0, 0, 0, 8.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(offset >> shift));
  }
  // The reader finds everything from these last 32 bytes. Bytes 6 and 7 give the sizes of an
  // offset and a reference, then follow the object count, the index of the top object, left at 0,
  // and the position of the offset table.
  std::vector<uint8_t> trailer(32, 0);
  trailer[6] = 4;
  trailer[7] = 1;
  for (int i = 0; i < 8; ++i) {
    trailer[8 + i] = static_cast<uint8_t>(uint64_t{objects.size()} >> (56 - 8 * i));
    trailer[24 + i] = static_cast<uint8_t>(tableAt >> (56 - 8 * i));
  }
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The string inside the innermost array does not count as a level: a depth of 256 reads, while 257
// is refused.
std::string nestedArrays(int depth) {
  return xmlDocument(repeated("<array>", depth) + "<string>bottom</string>" + repeated("</array>", depth));
}

// The name is used in log messages only; the bytes come from memory.
eng::Ref* read(const std::vector<uint8_t>& bytes) {
  return PropertyList::objectFromMemory(bytes.data(), bytes.size(), "test.plist");
}

class PropertyListTest : public testing::Test {
protected:
  void TearDown() override {
    eng::FileUtils::getInstance().removeAllSearchRoots();
    eng::AutoreleasePool::getInstance().drain();
  }
};

TEST_F(PropertyListTest, EveryScalarReadsAsText) {
  // Each scalar becomes a String whatever its type was. 4294967296 is 2^32 and needs more than 32
  // bits, a real without a fraction prints as "2", and 0.1 prints without rounding digits.
  const std::pair<std::string, std::string> cases[] = {
      {"<true/>", "1"},
      {"<false/>", "0"},
      {"<integer>3</integer>", "3"},
      {"<integer>-7</integer>", "-7"},
      {"<integer>4294967296</integer>", "4294967296"},
      {"<real>0.5</real>", "0.5"},
      {"<real>2</real>", "2"},
      {"<real>0.1</real>", "0.1"},
      {"<real>-1.25e-3</real>", "-0.00125"},
      {"<real>1e300</real>", "1e+300"},
      {"<string>Punch &amp; Kick</string>", "Punch & Kick"},
      {"<string></string>", ""},
      {"<date>2013-05-04T12:30:00Z</date>", "2013-05-04T12:30:00Z"},
      {"<data>aGVsbG8=</data>", "aGVsbG8="},
      {"<data>aGk=</data>", "aGk="},
  };
  for (const auto& [element, text] : cases) {
    SCOPED_TRACE(element);
    std::string xml = xmlDocument("<dict><key>v</key>" + element + "</dict>");
    // Runs each case through both forms, so the XML and binary readers must agree on the text.
    for (const auto& bytes : {bytesOf(xml), binaryPlistFromXml(xml)}) {
      auto* dictionary = dynamic_cast<Dictionary*>(read(bytes));
      ASSERT_NE(dictionary, nullptr);
      auto* value = dictionary->get<String>("v");
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->getText(), text);
    }
  }
}

TEST_F(PropertyListTest, NestedContainersKeepTheirOrder) {
  std::string xml = xmlDocument(
      "<dict><key>zeta</key><array><string>a</string><dict><key>x</key><integer>1</integer></dict>"
      "<array/></array><key>alpha</key><dict/><key>mïd</key><string>m</string></dict>");
  for (const auto& bytes : {bytesOf(xml), binaryPlistFromXml(xml)}) {
    auto* root = dynamic_cast<Dictionary*>(read(bytes));
    ASSERT_NE(root, nullptr);
    // "zeta" before "alpha" shows that keys keep the document's order and are not sorted. The key
    // with "ï" is not ASCII, which binary lists store as UTF-16.
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"zeta", "alpha", "mïd"}));
    auto* list = root->get<Array>("zeta");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(list->at<String>(0)->getText(), "a");
    ASSERT_NE(list->at<Dictionary>(1), nullptr);
    EXPECT_EQ(list->at<Dictionary>(1)->valueForKey("x"), "1");
    ASSERT_NE(list->at<Array>(2), nullptr);
    EXPECT_TRUE(list->at<Array>(2)->empty());
    ASSERT_NE(root->get<Dictionary>("alpha"), nullptr);
    EXPECT_EQ(root->get<Dictionary>("alpha")->count(), 0u);
  }
}

TEST_F(PropertyListTest, NestingUpToTheLimitReads) {
  auto* outer = dynamic_cast<Array*>(read(bytesOf(nestedArrays(256))));
  ASSERT_NE(outer, nullptr);
  EXPECT_NE(read(binaryPlistFromXml(nestedArrays(256))), nullptr);
}

// Declarations without an internal subset must not make the scan quadratic.
TEST_F(PropertyListTest, ManyDeclarationsReadInOnePass) {
  // 2^18 declarations of four bytes make about 1 MB. Searching the rest of the text again for each
  // one would take far too long.
  std::string xml = repeated("<!a>", 1 << 18) + xmlDocument("<string>x</string>");
  eng::LogCapture log;
  // The result is left unchecked, since only the nesting scan matters here.
  read(bytesOf(xml));
  EXPECT_FALSE(log.contains("nested deeper"));
}

TEST_F(PropertyListTest, MalformedInputGivesNullAndALogLine) {
  // An array with one element, a reference to object 0, which is the array itself.
  std::vector<uint8_t> selfReference = binaryFromObjects({{0xA1, 0x00}});
  // Forty arrays each holding the next one twice: 2^40 objects once copied.
  std::vector<std::vector<uint8_t>> doubling;
  // Object i is an array that refers twice to object i + 1. Forty levels are well within the depth
  // limit of 256, so the depth alone does not stop it.
  for (uint8_t i = 0; i < 40; ++i) doubling.push_back({0xA2, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 1)});
  // Object 40, the plain value on which the last array's references end.
  doubling.push_back({0x09});
  // Refers to object 5 in a list that has just one object.
  std::vector<uint8_t> badReference = binaryFromObjects({{0xA1, 0x05}});
  // Object 0 is a dictionary with one pair, whose key is object 1 and whose value is object 2. The
  // key is three characters long with a NUL in the middle.
  std::vector<uint8_t> keyWithNul = binaryFromObjects({{0xD1, 0x01, 0x02}, {0x53, 'a', 0, 'b'}, {0x09}});
  // The same dictionary shape, but its key is the integer 7.
  std::vector<uint8_t> numberAsKey = binaryFromObjects({{0xD1, 0x01, 0x02}, {0x10, 0x07}, {0x09}});
  std::vector<uint8_t> truncated = binaryPlistFromXml(nestedArrays(3));
  // Cuts into the 32-byte trailer, so the last 32 bytes no longer line up with its fields.
  truncated.resize(truncated.size() - 5);
  // The cases with closers guard the depth count. If those in the comment counted, 257 levels
  // would look like 255. If those in the declaration counted, 200 + 200 open arrays would look
  // like 200, and both would pass the limit.
  const std::pair<std::string, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"plain text", bytesOf("just some words")},
      {"unclosed dictionary", bytesOf(xmlDocument("<dict><key>a</key><string>b</string>"))},
      {"too deep", bytesOf(nestedArrays(257))},
      {"too deep, closers in a comment", bytesOf(xmlDocument("<!-- </array></array> -->") + nestedArrays(257))},
      {"too deep, closers in a declaration", bytesOf(repeated("<array>", 200) + "<!DOCTYPE x [" + repeated("</array>", 200) +
                                                     "]>" + nestedArrays(200) + repeated("</array>", 200))},
      {"binary too deep", binaryPlistFromXml(nestedArrays(257))},
      {"binary refers to itself", selfReference},
      {"binary expands exponentially", binaryFromObjects(doubling)},
      {"binary reference out of range", badReference},
      {"binary key holds a NUL", keyWithNul},
      {"binary key is a number", numberAsKey},
      {"binary truncated", truncated},
      {"binary header only", bytesOf("bplist00")},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    eng::LogCapture log;
    EXPECT_EQ(read(bytes), nullptr);
    // One failure must give exactly one line, and the prefix check ties that line to the name of
    // the source.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Unable to read property list 'test.plist': ", 0), 0u) << log.lines()[0];
  }
}

TEST_F(PropertyListTest, FilesOfTheWrongShapeAreRefusedByName) {
  TempFolder temp;
  temp.write("list.plist", xmlDocument("<array><string>a</string></array>"));
  temp.write("dict.plist", xmlDocument("<dict/>"));
  temp.write("broken.plist", "<plist><dict><key>");
  eng::FileUtils::getInstance().setBuiltinRoot(temp.path().string());
  EXPECT_NE(PropertyList::arrayFromFile("list.plist"), nullptr);
  EXPECT_NE(PropertyList::dictionaryFromFile("dict.plist"), nullptr);
  using Reader = eng::Ref* (*)(const std::string&);
  // The two readers return different pointer types, so these wrappers convert both to Ref* and one
  // table can hold them.
  Reader asDictionary = [](const std::string& name) -> eng::Ref* { return PropertyList::dictionaryFromFile(name); };
  Reader asArray = [](const std::string& name) -> eng::Ref* { return PropertyList::arrayFromFile(name); };
  const std::tuple<Reader, std::string, std::string> cases[] = {
      {asDictionary, "list.plist", "not a dictionary"},
      {asArray, "dict.plist", "not an array"},
      {asDictionary, "broken.plist", "not a property list"},
      {asArray, "missing.plist", "the file cannot be read"},
  };
  for (const auto& [reader, name, problem] : cases) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    EXPECT_EQ(reader(name), nullptr);
    EXPECT_TRUE(log.contains("Unable to read property list '" + name + "': " + problem))
        << testing::PrintToString(log.lines());
  }
}

TEST_F(PropertyListTest, WrittenDictionaryReadsBackAsText) {
  TempFolder temp;
  auto* inner = Array::create();
  inner->addObject(String::create("x"));
  inner->addObject(eng::Integer::create(-3));
  auto* dictionary = Dictionary::create();
  dictionary->setObject(String::create("Punch & <Kick>"), "name");
  dictionary->setObject(eng::Float::create(0.1f), "scale");
  dictionary->setObject(eng::Bool::create(true), "loop");
  dictionary->setObject(inner, "list");
  std::string path = temp / "out.plist";
  // Writing takes a full path, while reading back goes by name through the asset root set below.
  ASSERT_TRUE(PropertyList::writeToFile(dictionary, path));
  eng::FileUtils::getInstance().setBuiltinRoot(temp.path().string());
  auto* back = PropertyList::dictionaryFromFile("out.plist");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->allKeys(), (std::vector<std::string>{"name", "scale", "loop", "list"}));
  EXPECT_EQ(back->valueForKey("name"), "Punch & <Kick>");
  // The float 0.1f must be written in its short form; widened to double it would read
  // 0.10000000149.
  EXPECT_EQ(back->valueForKey("scale"), "0.1");
  EXPECT_EQ(back->valueForKey("loop"), "1");
  ASSERT_NE(back->get<Array>("list"), nullptr);
  EXPECT_EQ(back->get<Array>("list")->at<String>(1)->getText(), "-3");
}

TEST_F(PropertyListTest, WritingADictionaryThatHoldsItselfFails) {
  TempFolder temp;
  auto* dictionary = Dictionary::create();
  // The dictionary now holds a reference to itself, so a writer following its values would never
  // reach an end without the depth limit.
  dictionary->setObject(dictionary, "self");
  eng::LogCapture log;
  EXPECT_FALSE(PropertyList::writeToFile(dictionary, temp / "loop.plist"));
  EXPECT_TRUE(log.contains("Unable to write property list '" + (temp / "loop.plist") + "': nested deeper than 256 levels"));
  // Breaks the cycle, since a dictionary that keeps a reference to itself would never be freed.
  dictionary->removeObjectForKey("self");
}

}  // namespace
