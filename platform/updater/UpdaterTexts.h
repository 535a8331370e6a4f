#pragma once
// The texts of the updater's own windows, in the program's three interface languages. "%1" and
// "%2" are filled in by the updater (versions, addresses, messages).

#include <QString>
#include <cstdint>

struct UpdaterTexts {
  const char* WindowTitle;
  const char* Checking;
  const char* UpToDate;
  const char* UpToDateDetail;      // %1 the running version
  const char* Available;
  const char* AvailableDetail;     // %1 the new version, %2 the running one
  const char* Downloading;         // %1 the new version
  const char* CheckFailed;
  const char* CheckIncomplete;     // the feed was read, but its newest version cannot be used
  const char* DownloadFailed;
  const char* Downloaded;
  const char* Download;
  const char* Later;
  const char* OK;
  const char* Cancel;
  const char* Insecure;            // %1 the address
  const char* Local;               // %1 the address
  const char* InvalidAddress;      // %1 the address
  const char* TimedOut;            // %1 the address
  const char* TooLarge;            // %1 the address
  const char* NetworkError;        // %1 the address, %2 the network's message
  const char* MalformedFeed;       // %1 the parser's message, %2 the line
  const char* BadCurrentVersion;   // %1 the running version
  const char* NoKey;
  const char* BadItem;
  const char* BadVersion;          // %1 the feed's version
  const char* SizeMismatch;
  const char* BadSignature;
  const char* CannotSave;          // %1 the file, %2 the reason
  const char* WriteFailed;         // %1 the file, %2 the reason
  const char* ReadBackFailed;      // %1 the file, %2 the reason
  const char* NotHandedOn;         // %1 the file
};

// The texts of language 0, 1 or 2; English for any other index.
const UpdaterTexts& UpdaterTextsFor(int32_t language);

inline QString Text(const char* text) { return QString::fromUtf8(text); }
