#pragma once
// What the updater class reports of the update feed: the feed itself and its versions.

#include <cstdint>
#include <string>
#include <vector>

class SUAppcastItemZRK {
public:
  std::string title;
  std::string versionString;         // the machine version ("1.10.0")
  std::string displayVersionString;  // the version as the user is shown it
  std::string releaseNotes;
  std::string fileURL;
  int64_t length = 0;
  std::string DSASignature;          // the download's signature, base64
};

class SUAppcastZRK {
public:
  std::vector<SUAppcastItemZRK> items;
};
