#include "engine/platform/PropertyListLimits.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace eng {
namespace {

const std::string kTooDeep = "nested deeper than " + std::to_string(PropertyListLimits::kMaxDepth) + " levels";

// The index just after the comment, CDATA section, declaration or
// processing instruction starting at `at`, taking the widest reading of
// where it ends (a declaration with '[' runs to "]>").
size_t constructEnd(std::string_view text, size_t at) {
  auto after = [&](std::string_view close, size_t from) {
    size_t end = text.find(close, from);
    return end == std::string_view::npos ? text.size() : end + close.size();
  };
  std::string_view rest = text.substr(at);
  if (rest.starts_with("<!--")) return after("-->", at + 4);
  if (rest.starts_with("<![CDATA[")) return after("]]>", at + 9);
  if (rest.starts_with("<?")) return after("?>", at + 2);
  size_t close = text.find('>', at);
  size_t bracket = text.substr(at, close == std::string_view::npos ? close : close - at).find('[');
  return bracket != std::string_view::npos ? after("]>", at + bracket) : after(">", at);
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c && std::strchr("._:-", c)); }

// "<array" or "<dict" as a whole tag name, other than the empty forms
// "<array/>" and "<dict/>".
bool opensContainer(std::string_view text, size_t at) {
  for (std::string_view name : {std::string_view("<array"), std::string_view("<dict")}) {
    if (text.substr(at, name.size()) != name) continue;
    size_t after = at + name.size();
    if (after < text.size() && isNameChar(text[after])) return false;
    return text.substr(after, 2) != "/>";
  }
  return false;
}

bool closesContainer(std::string_view text, size_t at) {
  std::string_view rest = text.substr(at);
  return rest.starts_with("</array>") || rest.starts_with("</dict>");
}

// The parts of a binary list needed to walk its object graph.
class BinaryGraph {
public:
  BinaryGraph(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  std::string readTrailer();
  uint64_t objectCount() const { return objectCount_; }
  uint64_t topObject() const { return topObject_; }
  // For arrays, sets and dictionaries: where their references start and how
  // many there are; zero references for every other object.
  bool references(uint64_t object, uint64_t& at, uint64_t& count) const;
  uint64_t reference(uint64_t at, uint64_t index) const { return readBigEndian(at + index * refSize_, refSize_); }

private:
  uint64_t objectOffset(uint64_t object) const;
  bool readLength(uint64_t& at, uint64_t& length) const;
  bool isSoundKey(uint64_t object) const;
  uint64_t readBigEndian(uint64_t at, unsigned bytes) const {
    uint64_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) value = (value << 8) | data_[at + i];
    return value;
  }

  const uint8_t* data_;
  size_t size_;
  unsigned offsetSize_ = 0;
  unsigned refSize_ = 0;
  uint64_t objectCount_ = 0;
  uint64_t topObject_ = 0;
  uint64_t tableAt_ = 0;
};

constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 32;

std::string BinaryGraph::readTrailer() {
  if (size_ < kHeaderSize + kTrailerSize) return "binary property list too short";
  uint64_t trailer = size_ - kTrailerSize;
  offsetSize_ = data_[trailer + 6];
  refSize_ = data_[trailer + 7];
  objectCount_ = readBigEndian(trailer + 8, 8);
  topObject_ = readBigEndian(trailer + 16, 8);
  tableAt_ = readBigEndian(trailer + 24, 8);
  bool sizesValid = offsetSize_ >= 1 && offsetSize_ <= 8 && refSize_ >= 1 && refSize_ <= 8;
  bool tableFits = tableAt_ >= kHeaderSize && tableAt_ <= trailer &&
                   objectCount_ <= (trailer - tableAt_) / std::max(offsetSize_, 1u);
  if (!sizesValid || !tableFits || objectCount_ == 0 || topObject_ >= objectCount_) {
    return "binary property list has a broken trailer";
  }
  return {};
}

uint64_t BinaryGraph::objectOffset(uint64_t object) const {
  return readBigEndian(tableAt_ + object * offsetSize_, offsetSize_);
}

// An object's length: its marker's low nibble, or the integer object after
// the marker when the nibble is 0xF. `at` moves past both.
bool BinaryGraph::readLength(uint64_t& at, uint64_t& length) const {
  length = data_[at] & 0xF;
  ++at;
  if (length != 0xF) return true;
  if (at >= tableAt_ || (data_[at] >> 4) != 0x1 || (data_[at] & 0xF) > 3) return false;
  unsigned bytes = 1u << (data_[at] & 0xF);
  if (at + 1 + bytes > tableAt_) return false;
  length = readBigEndian(at + 1, bytes);
  at += 1 + bytes;
  return true;
}

// libplist aborts on a dictionary key that is not a string or holds a NUL.
bool BinaryGraph::isSoundKey(uint64_t object) const {
  uint64_t at = objectOffset(object);
  if (at < kHeaderSize || at >= tableAt_) return false;
  uint8_t kind = data_[at] >> 4;
  uint64_t length = 0;
  if ((kind != 0x5 && kind != 0x6) || !readLength(at, length)) return false;
  uint64_t unitSize = kind == 0x5 ? 1 : 2;
  if (length > (tableAt_ - at) / unitSize) return false;
  for (uint64_t unit = 0; unit < length; ++unit) {
    if (readBigEndian(at + unit * unitSize, static_cast<unsigned>(unitSize)) == 0) return false;
  }
  return true;
}

bool BinaryGraph::references(uint64_t object, uint64_t& at, uint64_t& count) const {
  at = objectOffset(object);
  count = 0;
  if (at < kHeaderSize || at >= tableAt_) return false;
  uint8_t kind = data_[at] >> 4;
  if (kind != 0xA && kind != 0xC && kind != 0xD) return true;
  uint64_t entries = 0;
  if (!readLength(at, entries)) return false;
  uint64_t perEntry = kind == 0xD ? 2 : 1;
  if (entries > (tableAt_ - at) / (refSize_ * perEntry)) return false;
  count = entries * perEntry;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t target = reference(at, i);
    if (target >= objectCount_) return false;
    if (kind == 0xD && i < entries && !isSoundKey(target)) return false;
  }
  return true;
}

}  // namespace

std::string PropertyListLimits::check(const uint8_t* data, size_t size) {
  if (size > kMaxBytes) return "larger than " + std::to_string(kMaxBytes) + " bytes";
  if (size >= kHeaderSize && std::memcmp(data, "bplist00", kHeaderSize) == 0) return checkBinary(data, size);
  return checkXml(data, size);
}

// Errs on the deep side where a reading of the markup is ambiguous: an
// opening tag counts wherever it appears, even inside a comment, while a
// closing tag counts only in its exact form outside every such construct.
std::string PropertyListLimits::checkXml(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int depth = 0;
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (text.substr(at, 2) == "<!" || text.substr(at, 2) == "<?") {
      size_t end = constructEnd(text, at);
      for (size_t inner = at; inner < end; ++inner) depth += opensContainer(text, inner) ? 1 : 0;
      at = end - 1;
    } else if (opensContainer(text, at)) {
      ++depth;
    } else if (closesContainer(text, at)) {
      depth = std::max(depth - 1, 0);
    }
    if (depth > kMaxDepth) return kTooDeep;
  }
  return {};
}

// Walks the object graph depth first without recursion, remembering for
// every finished object its height and expanded object count.
std::string PropertyListLimits::checkBinary(const uint8_t* data, size_t size) {
  BinaryGraph graph(data, size);
  if (std::string problem = graph.readTrailer(); !problem.empty()) return problem;
  enum : uint8_t { kUnseen, kOpen, kDone };
  std::vector<uint8_t> state(graph.objectCount(), kUnseen);
  std::vector<uint16_t> height(graph.objectCount(), 0);
  std::vector<uint32_t> expanded(graph.objectCount(), 0);
  struct Frame {
    uint64_t object, refsAt, refCount, next;
  };
  std::vector<Frame> open;
  auto absorb = [&](uint64_t parent, uint64_t child) {
    height[parent] = std::max<uint16_t>(height[parent], height[child] + 1);
    expanded[parent] = std::min<uint64_t>(uint64_t{expanded[parent]} + expanded[child], kMaxObjects + 1);
  };
  // Starts an object: leaves finish at once, containers are pushed.
  auto start = [&](uint64_t object) -> std::string {
    Frame frame{object, 0, 0, 0};
    if (!graph.references(object, frame.refsAt, frame.refCount)) return "binary property list has a broken object";
    expanded[object] = 1;
    if (frame.refCount == 0) {
      state[object] = kDone;
      return {};
    }
    if (open.size() >= static_cast<size_t>(kMaxDepth)) return kTooDeep;
    state[object] = kOpen;
    open.push_back(frame);
    return {};
  };
  if (std::string problem = start(graph.topObject()); !problem.empty()) return problem;
  while (!open.empty()) {
    Frame& frame = open.back();
    if (frame.next == frame.refCount) {
      uint64_t finished = frame.object;
      state[finished] = kDone;
      open.pop_back();
      if (!open.empty()) absorb(open.back().object, finished);
      continue;
    }
    uint64_t parent = frame.object;
    uint64_t child = graph.reference(frame.refsAt, frame.next++);
    if (state[child] == kOpen) return "binary property list refers to itself";
    if (state[child] == kUnseen) {
      if (std::string problem = start(child); !problem.empty()) return problem;
      if (state[child] == kOpen) continue;
    }
    if (open.size() + height[child] > static_cast<size_t>(kMaxDepth)) return kTooDeep;
    absorb(parent, child);
  }
  if (expanded[graph.topObject()] > kMaxObjects) {
    return "binary property list expands to more than " + std::to_string(kMaxObjects) + " objects";
  }
  return {};
}

}  // namespace eng
