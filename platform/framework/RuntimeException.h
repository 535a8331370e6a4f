#pragma once
// The runtime's exceptions. Reaching through a nil object or outside an array raises one of
// these instead of undefined behaviour; an exception that escapes application code is handed
// to the application object by the dispatcher (RuntimeDispatch.h).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "FileError.h"

class RuntimeException : public std::runtime_error {
public:
  explicit RuntimeException(const std::string& message, int32_t errorNumber = 0)
      : std::runtime_error(message), ErrorNumber(errorNumber) {}
  std::string Message() const { return what(); }
  int32_t ErrorNumber;
};

class NilObjectException : public RuntimeException {
public:
  explicit NilObjectException(const std::string& message = "Nil object")
      : RuntimeException(message) {}
};

class OutOfBoundsException : public RuntimeException {
public:
  explicit OutOfBoundsException(const std::string& message = "Index out of bounds")
      : RuntimeException(message) {}
};

// A read or write that the file system refused or that ran past the end of a stream.
class IOException : public RuntimeException {
public:
  explicit IOException(const std::string& message, int32_t errorNumber = 0)
      : RuntimeException(message, errorNumber) {}
};

// A read that a request to quit the program broke off, such as a PDF's while its helper was
// waited for: nothing of it is kept, and no error is shown for it, since the user asked to quit.
// Where it is not told apart, it is a read that failed.
class QuitInterruptionException : public IOException {
public:
  QuitInterruptionException() : IOException("Broken off by a request to quit") {}
};

// A file read before that cannot be read again because it has changed since, been replaced or
// gone, such as a PDF whose helper a cancelled quit stopped: what was read of it no longer tells
// what it holds. It names the file.
class FileChangedException : public IOException {
public:
  explicit FileChangedException(const std::string& path)
      : IOException("The file has changed since it was read: " + path), Path(path) {}
  std::string Path;
};

// Memory for a picture, or for what is made of one, could not be had. It carries the
// framework's not-enough-memory code.
class OutOfMemoryException : public RuntimeException {
public:
  explicit OutOfMemoryException(const std::string& message = "Not enough memory")
      : RuntimeException(message, FileError::OutOfMemory) {}
};

// Whether the exception means that memory ran short: OutOfMemoryException; std::bad_alloc,
// which the standard library and Qt raise when an allocation fails; or a thread that could not
// be started for want of resources. Where the program catches one, it catches them all.
bool IsWantOfMemory(const std::exception_ptr& e);

// The object a shared reference points to, or NilObjectException when there is none.
template <class T>
T& Deref(const std::shared_ptr<T>& p) {
  if (!p) throw NilObjectException();
  return *p;
}

template <class T>
T& Deref(T* p) {
  if (!p) throw NilObjectException();
  return *p;
}

// Element i of any indexable container, or OutOfBoundsException.
template <class Container>
auto& At(Container& c, int64_t i) {
  if (i < 0 || static_cast<uint64_t>(i) >= static_cast<uint64_t>(c.size())) throw OutOfBoundsException();
  return c[static_cast<std::size_t>(i)];
}
