#pragma once
// For the platform only: memory for bytes read once from a stream (a pipe, a device), up to a
// bound. It is mapped at once for the most they may be, of which only what is written takes
// memory, so that the bytes are neither moved nor held twice while they come: a buffer that grows
// moves them, with both copies held for a while.

#include <cstddef>

class MappedRoom {
public:
  // Raises std::bad_alloc when the address space has no room of `bytes`.
  explicit MappedRoom(std::size_t bytes);
  ~MappedRoom();
  MappedRoom(const MappedRoom&) = delete;
  MappedRoom& operator=(const MappedRoom&) = delete;

  char* Data() const { return start_; }
  std::size_t Bytes() const { return bytes_; }

  // Keeps the first `kept` bytes and gives back the pages beyond them.
  void KeepFirst(std::size_t kept);

private:
  static constexpr std::size_t kSmallPagesBytes = std::size_t{4} << 20;

  char* start_ = nullptr;
  std::size_t bytes_ = 0;
};
