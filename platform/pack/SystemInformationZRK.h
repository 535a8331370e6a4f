#pragma once
// The pack's system information: the operating system's name (its os-release name, e.g.
// "Debian GNU/Linux 12 (bookworm)") and version (the kernel's, e.g. "Linux 6.1.0-18-amd64").
// Either is empty when the system does not tell.

#include <string>

namespace SystemInformationZRK {
std::string OSName();
std::string OSVersionString();
}  // namespace SystemInformationZRK
