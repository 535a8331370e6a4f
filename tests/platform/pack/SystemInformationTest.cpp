/*
 * Compares the reported system strings with what uname and /etc/os-release give on the machine
 * running the test.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "SystemInformationZRK.h"

TEST(SystemInformation, NamesTheSystemAndItsKernelVersion) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  EXPECT_EQ(SystemInformationZRK::OSVersionString(), std::string("Linux ") + system.release);

  // Without this file or a PRETTY_NAME line in it, the name is not checked at all.
  std::ifstream release("/etc/os-release");
  std::string line;
  while (std::getline(release, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string name = line.substr(12);
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
    EXPECT_EQ(SystemInformationZRK::OSName(), name);
  }
}
