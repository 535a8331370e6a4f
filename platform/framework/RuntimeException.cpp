#include "RuntimeException.h"

#include <new>
#include <system_error>

bool IsWantOfMemory(const std::exception_ptr& e) {
  if (!e) return false;
  // Rethrowing allocates one small record (libstdc++'s dependent exception); when memory has run
  // out, it comes from the emergency pool that the runtime keeps for exceptions, as the record of
  // a std::bad_alloc thrown then does.
  try {
    std::rethrow_exception(e);
  } catch (const OutOfMemoryException&) {
    return true;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const std::system_error& error) {
    return error.code() == std::errc::not_enough_memory || error.code() == std::errc::resource_unavailable_try_again;
  } catch (...) {
    return false;
  }
}
