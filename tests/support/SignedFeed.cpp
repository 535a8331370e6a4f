/*
 * Makes signed update feeds. A test signs a download with Signer, puts the signature and length in
 * a FeedItem, and FeedXml writes the items out in the order given.
 */
#include "SignedFeed.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

Signer::Signer() {
  // Must come before the key is made. sodium_init gives 1 when already initialised, so a second
  // Signer passes too.
  EXPECT_GE(sodium_init(), 0);
  unsigned char key[crypto_sign_PUBLICKEYBYTES];
  crypto_sign_keypair(key, secret_);
  publicKey_ = QByteArray(reinterpret_cast<const char*>(key), sizeof key).toBase64().toStdString();
}

std::string Signer::Sign(const std::string& bytes) const {
  const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256);
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(digest.constData()),
                       static_cast<unsigned long long>(digest.size()), secret_);
  return QByteArray(reinterpret_cast<const char*>(signature), sizeof signature).toBase64().toStdString();
}

std::string FeedXml(const std::vector<FeedItem>& items) {
  std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:pu="https://www.plumaro.invalid/xmlns/update-feed/1"><channel><title>Plumaro</title>)";
  // Values go in unescaped: an & in a URL must already be written as an entity, and Notes must not
  // contain the end mark of CDATA.
  for (const FeedItem& item : items)
    xml += "<item><title>Plumaro " + item.Version + "</title><pu:version>" + item.Version +
           "</pu:version><description><![CDATA[" + item.Notes + "]]></description><enclosure url=\"" + item.URL +
           "\" length=\"" + std::to_string(item.Length) + "\" pu:signature=\"" + item.Signature + "\"/></item>";
  return xml + "</channel></rss>";
}

std::string Payload(size_t size) {
  std::string bytes(size, '\0');
  // Repeatable bytes: index 1 gives 239. Adding i / 13 keeps the pattern from repeating every 256
  // bytes: index 0 gives 0, index 256 gives 19.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + i / 13) & 0xFF);
  return bytes;
}
