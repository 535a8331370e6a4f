#include "MappedRoom.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "PictureMemory.h"

namespace {

std::size_t PageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

std::size_t PagesUpTo(std::size_t bytes) { return (bytes + PageBytes() - 1) / PageBytes() * PageBytes(); }

}  // namespace

// Bytes past the first megabytes are given in large pages: a picture's bytes through a pipe were
// faulted in a page at a time, which on a virtual machine cost more than reading them. The first
// megabytes stay in pages of their own, so that a few bytes take a few pages.
MappedRoom::MappedRoom(std::size_t bytes) : bytes_(bytes) {
  void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (start == MAP_FAILED) throw std::bad_alloc();
  start_ = static_cast<char*>(start);
  if (bytes > kSmallPagesBytes) AskForLargePages(start_ + kSmallPagesBytes, bytes - kSmallPagesBytes);
}

MappedRoom::~MappedRoom() {
  if (bytes_ > 0) munmap(start_, bytes_);
}

void MappedRoom::KeepFirst(std::size_t kept) {
  const std::size_t pages = PagesUpTo(kept);
  if (pages < bytes_ && munmap(start_ + pages, bytes_ - pages) == 0) bytes_ = pages;
}
