#pragma once
// Which addresses the updater talks to: https only, never http; addresses on this machine
// (loopback hosts, file: URLs) only when the settings allow them, which only tests do.

#include <QUrl>

namespace AddressPolicy {

enum class Verdict { Accepted, Invalid, Insecure, Local };

Verdict Judge(const QUrl& url, bool allowLocal);

}  // namespace AddressPolicy
