#pragma once
// A list that never changes once made, so that copies share it: the pattern
// tables copy rows freely and write the same formula, coordinate list or rename
// line in many of them. One allocation holds the count, the items and the
// number of lists that share them; a list is one pointer wide.
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace brelvane::diagram::patterns {

template <typename T>
class SharedList {
 public:
  SharedList() = default;
  // A list of the items, taking their contents; none makes an empty list.
  explicit SharedList(std::span<T> items) {
    static_assert(std::is_nothrow_move_constructible_v<T>);
    if (items.empty()) return;
    void* memory = ::operator new(items_offset() + items.size() * sizeof(T));
    block_ = ::new (memory) Block{1, items.size()};
    T* at = reinterpret_cast<T*>(storage());
    for (T& item : items) std::construct_at(at++, std::move(item));
  }
  SharedList(const SharedList& other) noexcept : block_(other.block_) {
    if (block_ != nullptr) block_->shared.fetch_add(1, std::memory_order_relaxed);
  }
  SharedList(SharedList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedList& operator=(SharedList other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedList() {
    if (block_ == nullptr || block_->shared.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    std::destroy_n(first(), block_->size);
    block_->~Block();
    ::operator delete(static_cast<void*>(block_));
  }

  std::size_t size() const { return block_ != nullptr ? block_->size : 0; }
  bool empty() const { return block_ == nullptr; }
  const T& operator[](std::size_t i) const { return first()[i]; }
  const T* begin() const { return block_ != nullptr ? first() : nullptr; }
  const T* end() const { return block_ != nullptr ? first() + block_->size : nullptr; }

 private:
  struct Block {
    std::atomic<std::size_t> shared;
    std::size_t size;
  };
  // The items follow the block, aligned for T (operator new aligns for any
  // fundamental type).
  static constexpr std::size_t items_offset() {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    return (sizeof(Block) + alignof(T) - 1) / alignof(T) * alignof(T);
  }
  std::byte* storage() const { return reinterpret_cast<std::byte*>(block_) + items_offset(); }
  T* first() const { return std::launder(reinterpret_cast<T*>(storage())); }

  Block* block_ = nullptr;  // never one of no items
};

}  // namespace brelvane::diagram::patterns
