/*
 * Checks a detached signature over a digest with libsodium, after decoding key and signature from
 * base64.
 */
#include "Signature.h"

#include <sodium.h>

namespace Signature {
namespace {

// Text that is not valid base64 gives an empty array, which neither size check below accepts.
QByteArray Decoded(const std::string& base64) {
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(base64), QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

}  // namespace

bool WellFormedKey(const std::string& publicKey) { return Decoded(publicKey).size() == crypto_sign_PUBLICKEYBYTES; }

bool WellFormedSignature(const std::string& signature) { return Decoded(signature).size() == crypto_sign_BYTES; }

bool Verifies(const QByteArray& digest, const std::string& signature, const std::string& publicKey) {
  // The verifying call takes bare pointers and reads fixed lengths from them, so the sizes come
  // first. sodium_init gives 1 when it has already run: only a negative result is a failure.
  if (sodium_init() < 0 || !WellFormedKey(publicKey) || !WellFormedSignature(signature)) return false;
  const QByteArray key = Decoded(publicKey);
  const QByteArray sig = Decoded(signature);
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.constData()),
                                     reinterpret_cast<const unsigned char*>(digest.constData()),
                                     static_cast<unsigned long long>(digest.size()),
                                     reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

}  // namespace Signature
