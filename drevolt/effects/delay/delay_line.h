#pragma once
#include <cstddef>

namespace drevolt {

// A ring of float cells that an effect writes once per sample and reads back at integer or
// fractional delays. The line does not own its cells: its effect hands it a slice of the one
// block it allocates when it is built (see LineArena), so the line is cheap to copy but must not
// outlive that block. Audio thread; nothing here allocates.
class DelayLine {
 public:
  DelayLine() = default;
  // `cells` must hold `size` floats (size >= 1), zeroed by the owner.
  DelayLine(float* cells, std::size_t size) : cells_(cells), size_(size) {}

  std::size_t size() const { return size_; }

  void write(float x) {
    cells_[write_index_] = x;
    write_index_ = write_index_ + 1 == size_ ? 0 : write_index_ + 1;
  }

  // The sample written `delay` writes ago for 1 <= delay < size; 0 and every longer delay give
  // the oldest cell.
  float tap(std::size_t delay) const {
    if (delay == 0 || delay >= size_) return cells_[write_index_];
    return written_ago(delay);
  }

  // Linear interpolation between the samples written floor(d) + 1 and floor(d) + 2 writes ago.
  float read_linear(float delay) const;
  // Four-point Lagrange interpolation; read_cubic(d) sits where tap(d + 1) does, so callers that
  // want a nominal delay N read at N - 1.
  float read_cubic(float delay) const;

  void clear();

 private:
  // Any k >= 1; wraps modulo the size.
  float written_ago(std::size_t k) const { return cells_[(write_index_ + size_ - k % size_) % size_]; }

  float* cells_ = nullptr;
  std::size_t size_ = 0;
  std::size_t write_index_ = 0;
};

}  // namespace drevolt
