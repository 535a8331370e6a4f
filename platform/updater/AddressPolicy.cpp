/*
 * Judges an address by its scheme first and then by its host, so that the caller learns why an
 * address is refused and not just that it is.
 */
#include "AddressPolicy.h"

#include <QHostAddress>

namespace AddressPolicy {
namespace {

bool LoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
      host.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive))
    return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

Verdict Judge(const QUrl& url, bool allowLocal) {
  if (!url.isValid() || url.scheme().isEmpty()) return Verdict::Invalid;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("file")) return allowLocal ? Verdict::Accepted : Verdict::Local;
  if (scheme != QLatin1String("https")) return scheme == QLatin1String("http") ? Verdict::Insecure : Verdict::Invalid;
  // A file: URL needs no host and is settled before this; an https one must name its server.
  if (url.host().isEmpty()) return Verdict::Invalid;
  if (LoopbackHost(url.host()) && !allowLocal) return Verdict::Local;
  return Verdict::Accepted;
}

}  // namespace AddressPolicy
