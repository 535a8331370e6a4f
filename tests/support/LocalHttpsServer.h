#pragma once
// An HTTPS server on 127.0.0.1 for tests of the network code (https_server.py beside this
// file): it serves the files of its own temporary folder with a certificate made for it at
// start, which only the test trusts (CertificateFile). It records the paths it was asked for,
// answers paths under /slow/ only after a long wait, and answers a path with the query
// "?to=" + a percent-encoded address with a redirect there. It stops with the object.

#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

class LocalHttpsServer {
public:
  // Fails the running test (and Port() stays 0) when the server could not be started.
  LocalHttpsServer();
  ~LocalHttpsServer();

  // A client's wait for the server's answer, long enough for any answer on a slow, busy machine
  // (and for the server's start); and one that gives up on a path under /slow/, answered after
  // 20 s, whatever the machine.
  static int AnswerPatienceMs();
  static constexpr int kGivingUpOnSlowMs = 1500;

  int Port() const { return port_; }
  // "https://127.0.0.1:<port>" + path.
  std::string URL(const std::string& path) const;
  std::string CertificateFile() const;
  // Writes a file the server serves at "/" + name.
  void Serve(const std::string& name, const std::string& bytes) const;
  // The paths asked for so far, in order.
  std::vector<std::string> Requests() const;

private:
  QTemporaryDir folder_;
  QProcess process_;
  int port_ = 0;
};
