#include "syntax/arena.h"

#include <algorithm>

#include "syntax/page_array.h"

namespace velmo {
namespace {

// Blocks start small, so that a short program takes little, and grow up to a size at which
// taking a new block costs nothing beside filling it.
constexpr std::size_t kFirstBlockBytes = std::size_t{16} << 10;

}  // namespace

Arena::~Arena() {
  for (const Block& block : blocks_) {
    page_memory::release(block.data, block.size);
  }
}

void Arena::nextBlock(std::size_t bytes) {
  std::size_t next = block_ < blocks_.size() ? block_ + 1 : 0;
  while (next < blocks_.size() && blocks_[next].size < bytes) {
    ++next;  // too small for this one; it is used again after the next release
  }
  if (next == blocks_.size()) {
    const std::size_t grown =
        blocks_.empty() ? kFirstBlockBytes : std::min(blocks_.back().size * 2, largestBlock_);
    const std::size_t size = std::max(grown, bytes);
    blocks_.reserve(blocks_.size() + 1);  // so that the block below cannot leak
    blocks_.push_back(Block{static_cast<std::byte*>(page_memory::allocate(size)), size});
  }
  block_ = next;
  base_ = blocks_[next].data;
  capacity_ = blocks_[next].size;
  used_ = 0;
}

std::size_t Arena::reservedBytes() const {
  std::size_t total = 0;
  for (const Block& block : blocks_) {
    total += block.size;
  }
  return total;
}

}  // namespace velmo
