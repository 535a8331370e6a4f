#pragma once
// Downloads are signed with Ed25519 over the SHA-256 digest of the file, so that a download is
// hashed as it arrives and never held whole in memory. Keys and signatures travel in base64.
// The signing side needs nothing but OpenSSL's command line (scripts/sign-update).

#include <QByteArray>
#include <string>

namespace Signature {

// Whether publicKey and signature have the sizes Ed25519 gives them once decoded.
bool WellFormedKey(const std::string& publicKey);
bool WellFormedSignature(const std::string& signature);

// True when signature is publicKey's signature of digest.
bool Verifies(const QByteArray& digest, const std::string& signature, const std::string& publicKey);

}  // namespace Signature
