// What the program takes for memory that ran short, wherever it catches it.

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <system_error>

#include "RuntimeException.h"

namespace {

// For a std::system_error the error code decides, not the type: not_enough_memory and
// resource_unavailable_try_again count as want of memory, while operation_not_permitted does not.
// A std::length_error does not count either, though it too concerns size.
TEST(WantOfMemory, IsTheProgramsOwnTheLibrariesAndAThreadsThatCouldNotStart) {
  struct Case {
    const char* name;
    // Holding a pointer to the exception lets one table mix unrelated types, even a thrown int,
    // and the null pointer that stands for no exception.
    std::exception_ptr raised;
    bool wantOfMemory;
  };
  const Case cases[] = {
      {"the program's own", std::make_exception_ptr(OutOfMemoryException()), true},
      {"an allocation that failed", std::make_exception_ptr(std::bad_alloc()), true},
      {"an array too long to allocate", std::make_exception_ptr(std::bad_array_new_length()), true},
      {"no memory for a thread",
       std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::not_enough_memory))), true},
      {"no resources for a thread",
       std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again))),
       true},
      {"a thread refused otherwise",
       std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::operation_not_permitted))), false},
      {"a read error", std::make_exception_ptr(IOException("Read error")), false},
      {"another of the runtime's", std::make_exception_ptr(NilObjectException()), false},
      {"another of the standard library's", std::make_exception_ptr(std::length_error("too long")), false},
      {"not an exception class", std::make_exception_ptr(42), false},
      {"none", std::exception_ptr(), false},
  };
  // The classifier must return false for a null pointer, since rethrowing one is undefined
  // behaviour.
  for (const Case& c : cases) EXPECT_EQ(IsWantOfMemory(c.raised), c.wantOfMemory) << c.name;
}

}  // namespace
