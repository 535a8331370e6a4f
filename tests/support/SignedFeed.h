#pragma once
// Update feeds for tests: a key pair made at test time, the signatures the updater checks
// (Ed25519 over the SHA-256 digest of a download) and the feed's XML.

#include <sodium.h>

#include <cstdint>
#include <string>
#include <vector>

class Signer {
public:
  Signer();
  // The public key, base64, as the updater's settings hold it.
  const std::string& PublicKey() const { return publicKey_; }
  // The signature of bytes, base64, as the feed holds it.
  std::string Sign(const std::string& bytes) const;

private:
  std::string publicKey_;
  unsigned char secret_[crypto_sign_SECRETKEYBYTES];
};

struct FeedItem {
  std::string Version;
  std::string URL;
  int64_t Length = 0;
  std::string Signature;
  std::string Notes = "<p>Faster drawing.</p>";
};

// A feed listing items, each titled "Plumaro " + its version, with its release notes.
std::string FeedXml(const std::vector<FeedItem>& items);

// size bytes that are not all alike.
std::string Payload(size_t size);
