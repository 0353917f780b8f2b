#include "airplay/core/plist_guard.h"

#include <cstring>
#include <optional>
#include <vector>

namespace zephcastlane::airplay_core {

namespace {

constexpr std::size_t kHeaderBytes = 8;   // "bplist00"
constexpr std::size_t kTrailerBytes = 32;

std::uint64_t ReadBigEndian(const std::uint8_t* at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | at[i];
  return value;
}

// The object graph of one binary plist, read without trusting any of its numbers.
class BinaryPlistGraph {
 public:
  static std::optional<BinaryPlistGraph> Open(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes + kTrailerBytes ||
        std::memcmp(bytes.data(), "bplist", 6) != 0)
      return std::nullopt;
    const std::uint8_t* trailer = bytes.data() + bytes.size() - kTrailerBytes;
    BinaryPlistGraph graph(bytes);
    graph.offset_size_ = trailer[6];
    graph.ref_size_ = trailer[7];
    const std::uint64_t count = ReadBigEndian(trailer + 8, 8);
    graph.top_ = ReadBigEndian(trailer + 16, 8);
    const std::uint64_t table = ReadBigEndian(trailer + 24, 8);
    const std::size_t table_end = bytes.size() - kTrailerBytes;
    if (graph.offset_size_ < 1 || graph.offset_size_ > 8 || graph.ref_size_ < 1 ||
        graph.ref_size_ > 8 || count == 0 || count > table_end || graph.top_ >= count ||
        table < kHeaderBytes || table > table_end ||
        (table_end - table) / graph.offset_size_ < count)
      return std::nullopt;
    graph.count_ = static_cast<std::size_t>(count);
    graph.table_ = static_cast<std::size_t>(table);
    return graph;
  }

  std::size_t count() const { return count_; }
  std::size_t top() const { return static_cast<std::size_t>(top_); }

  // The objects `index` refers to; false when they cannot be read.
  bool Children(std::size_t index, std::vector<std::size_t>* children) const {
    children->clear();
    const std::uint64_t offset =
        ReadBigEndian(bytes_.data() + table_ + index * offset_size_, offset_size_);
    if (offset < kHeaderBytes || offset >= table_) return false;
    std::size_t at = static_cast<std::size_t>(offset);
    const std::uint8_t marker = bytes_[at++];
    const std::uint8_t kind = marker >> 4;
    const bool array_or_set = kind == 0xA || kind == 0xC;
    if (!array_or_set && kind != 0xD) return true;  // a leaf: libplist checks its contents
    std::uint64_t entries = marker & 0x0F;
    if (entries == 0x0F) {
      if (at >= table_) return false;
      const std::uint8_t count_marker = bytes_[at++];
      const std::size_t width = std::size_t{1} << (count_marker & 0x0F);
      if (count_marker >> 4 != 0x1 || width > 8 || table_ - at < width) return false;
      entries = ReadBigEndian(bytes_.data() + at, width);
      at += width;
    }
    const std::uint64_t refs = kind == 0xD ? entries * 2 : entries;
    if (entries > table_ || (table_ - at) / ref_size_ < refs) return false;
    children->reserve(static_cast<std::size_t>(refs));
    for (std::uint64_t i = 0; i < refs; ++i) {
      const std::uint64_t ref = ReadBigEndian(bytes_.data() + at + i * ref_size_, ref_size_);
      if (ref >= count_) return false;
      children->push_back(static_cast<std::size_t>(ref));
    }
    return true;
  }

 private:
  explicit BinaryPlistGraph(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_size_ = 0, ref_size_ = 0, count_ = 0, table_ = 0;
  std::uint64_t top_ = 0;
};

}  // namespace

bool BinaryPlistShapeIsSafe(std::span<const std::uint8_t> bytes, const PlistShapeLimits& limits) {
  const auto graph = BinaryPlistGraph::Open(bytes);
  if (!graph) return false;
  const std::size_t budget = limits.base_nodes + limits.nodes_per_byte * bytes.size();

  // Depth-first walk with an explicit stack. Each object's expanded size (itself plus the
  // expanded sizes of everything it refers to, as libplist would copy them) is computed
  // once; an object met again on the current path is a cycle.
  enum class Mark : std::uint8_t { kUnseen, kOnPath, kDone };
  std::vector<Mark> marks(graph->count(), Mark::kUnseen);
  std::vector<std::size_t> expanded(graph->count(), 0);
  struct Frame {
    std::size_t object;
    std::vector<std::size_t> children;
    std::size_t next = 0;
    std::size_t total = 1;
  };
  std::vector<Frame> path;
  std::vector<std::size_t> children;
  const auto enter = [&](std::size_t object) {
    if (path.size() >= limits.max_depth || !graph->Children(object, &children)) return false;
    marks[object] = Mark::kOnPath;
    path.push_back(Frame{object, children});
    return true;
  };
  if (!enter(graph->top())) return false;
  while (!path.empty()) {
    Frame& frame = path.back();
    if (frame.next == frame.children.size()) {
      marks[frame.object] = Mark::kDone;
      expanded[frame.object] = frame.total;
      const std::size_t total = frame.total;
      path.pop_back();
      if (!path.empty()) {
        path.back().total += total;
        if (path.back().total > budget) return false;
      }
      continue;
    }
    const std::size_t child = frame.children[frame.next++];
    switch (marks[child]) {
      case Mark::kOnPath:
        return false;
      case Mark::kDone:
        frame.total += expanded[child];
        if (frame.total > budget) return false;
        break;
      case Mark::kUnseen:
        if (!enter(child)) return false;
        break;
    }
  }
  return expanded[graph->top()] <= budget;
}

}  // namespace zephcastlane::airplay_core
