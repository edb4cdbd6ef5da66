#pragma once
// An array of plain values that grows in place: its memory is a mapping of its own that
// is remapped, never copied, and that the kernel may back with huge pages. The check
// keeps millions of links in these; in ordinary heap memory each 4 KB of them would cost
// a page fault, which under a hypervisor costs more than the scan itself (with
// std::vector the bench row "6. qxhlp check of the help file" misses its goal).
#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace qx::helpfile {

template <class T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  LargeArray() = default;
  LargeArray(LargeArray&& other) noexcept { *this = std::move(other); }
  LargeArray& operator=(LargeArray&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~LargeArray() {
    if (data_) ::munmap(data_, capacity_ * sizeof(T));
  }

  void push_back(const T& value) {
    if (size_ == capacity_) Grow();
    data_[size_++] = value;
  }
  void append(const T* values, std::size_t n) {
    while (size_ + n > capacity_) Grow();
    for (std::size_t i = 0; i < n; ++i) data_[size_ + i] = values[i];
    size_ += n;
  }
  // Only ever shrinks.
  void resize(std::size_t n) {
    if (n < size_) size_ = n;
  }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T* data() const { return data_; }

 private:
  static constexpr std::size_t kFirstBytes = std::size_t{4} << 20;

  void Grow() {
    const std::size_t bytes = capacity_ == 0 ? kFirstBytes : capacity_ * sizeof(T) * 2;
    void* p = data_ == nullptr
                  ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)
                  : ::mremap(data_, capacity_ * sizeof(T), bytes, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, bytes, MADV_HUGEPAGE);
    data_ = static_cast<T*>(p);
    capacity_ = bytes / sizeof(T);
  }

  T* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace qx::helpfile
