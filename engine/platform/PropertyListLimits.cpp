#include "engine/platform/PropertyListLimits.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace eng {
namespace {

const std::string kTooDeep = "nested deeper than " + std::to_string(PropertyListLimits::kMaxDepth) + " levels";

// Skips a markup construct that is not an element (comment, CDATA,
// declaration, processing instruction) starting at `at`; returns the index
// after it, or `at` when there is none there.
size_t skipNonElement(std::string_view text, size_t at) {
  static constexpr std::pair<std::string_view, std::string_view> kConstructs[] = {
      {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
  for (const auto& [open, close] : kConstructs) {
    if (text.substr(at, open.size()) != open) continue;
    size_t end = text.find(close, at + open.size());
    return end == std::string_view::npos ? text.size() : end + close.size();
  }
  return at;
}

bool isContainerName(std::string_view text, size_t at) {
  for (std::string_view name : {std::string_view("array"), std::string_view("dict")}) {
    if (text.substr(at, name.size()) != name) continue;
    size_t after = at + name.size();
    if (after == text.size() || std::strchr(" \t\r\n/>", text[after])) return true;
  }
  return false;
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

bool BinaryGraph::references(uint64_t object, uint64_t& at, uint64_t& count) const {
  at = 0;
  count = 0;
  uint64_t offset = readBigEndian(tableAt_ + object * offsetSize_, offsetSize_);
  if (offset < kHeaderSize || offset >= tableAt_) return false;
  uint8_t marker = data_[offset];
  uint8_t kind = marker >> 4;
  if (kind != 0xA && kind != 0xC && kind != 0xD) return true;
  count = marker & 0xF;
  at = offset + 1;
  if (count == 0xF) {
    if (at >= tableAt_ || (data_[at] >> 4) != 0x1 || (data_[at] & 0xF) > 3) return false;
    unsigned bytes = 1u << (data_[at] & 0xF);
    if (at + 1 + bytes > tableAt_) return false;
    count = readBigEndian(at + 1, bytes);
    at += 1 + bytes;
  }
  uint64_t perEntry = kind == 0xD ? 2 : 1;
  if (count > (tableAt_ - at) / (refSize_ * perEntry)) return false;
  count *= perEntry;
  for (uint64_t i = 0; i < count; ++i) {
    if (reference(at, i) >= objectCount_) return false;
  }
  return true;
}

}  // namespace

std::string PropertyListLimits::check(const uint8_t* data, size_t size) {
  if (size > kMaxBytes) return "larger than " + std::to_string(kMaxBytes) + " bytes";
  if (size >= kHeaderSize && std::memcmp(data, "bplist00", kHeaderSize) == 0) return checkBinary(data, size);
  return checkXml(data, size);
}

std::string PropertyListLimits::checkXml(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int depth = 0;
  size_t at = text.find('<');
  while (at != std::string_view::npos) {
    size_t skipped = skipNonElement(text, at);
    if (skipped != at) {
      at = text.find('<', skipped);
      continue;
    }
    bool closing = at + 1 < text.size() && text[at + 1] == '/';
    size_t nameAt = at + (closing ? 2 : 1);
    size_t end = text.find('>', nameAt);
    if (isContainerName(text, nameAt)) {
      bool selfClosing = end != std::string_view::npos && text[end - 1] == '/';
      if (closing) {
        depth = std::max(depth - 1, 0);
      } else if (!selfClosing && ++depth > kMaxDepth) {
        return kTooDeep;
      }
    }
    at = end == std::string_view::npos ? end : text.find('<', end);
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
