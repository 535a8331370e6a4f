/*
 * Makes a certificate with openssl, then runs a Python server on it as a child process, both in
 * the object's temporary folder. The server's first line of output is its port, from which URL
 * builds addresses. After that the two meet only through files: Serve writes into www, and
 * Requests reads the log.
 */
#include "LocalHttpsServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Patience.h"

namespace {

bool Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A program that cannot be started also ends here as false.
  return process.waitForFinished(LocalHttpsServer::AnswerPatienceMs()) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

int LocalHttpsServer::AnswerPatienceMs() { return PatienceMs(std::chrono::seconds(3)); }

LocalHttpsServer::LocalHttpsServer() {
  const QString dir = folder_.path();
  QDir().mkpath(dir + "/www");
  const bool certified = Run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                         "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                         "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", dir + "/key.pem",
                                         "-out", dir + "/cert.pem"});
  if (!certified) {
    ADD_FAILURE() << "openssl could not make the test certificate";
    return;
  }
  process_.start("python3", {QStringLiteral(PLUMARO_HTTPS_SERVER), dir + "/www", dir + "/cert.pem", dir + "/key.pem",
                             dir + "/requests.log"});
  if (!process_.waitForReadyRead(AnswerPatienceMs())) {
    ADD_FAILURE() << "the test HTTPS server did not start: " << process_.readAllStandardError().toStdString();
    return;
  }
  // toInt gives 0 for text that is no number, which is also the port of a server not started.
  port_ = process_.readLine().trimmed().toInt();
  if (port_ == 0) ADD_FAILURE() << "the test HTTPS server gave no port";
}

LocalHttpsServer::~LocalHttpsServer() {
  // The server's standard input is closed first; it is killed only when that has not ended it
  // within 5 s.
  process_.closeWriteChannel();
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

std::string LocalHttpsServer::URL(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpsServer::CertificateFile() const { return (folder_.path() + "/cert.pem").toStdString(); }

void LocalHttpsServer::Serve(const std::string& name, const std::string& bytes) const {
  QFile file(folder_.path() + "/www/" + QString::fromStdString(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
  file.write(bytes.data(), qint64(bytes.size()));
}

std::vector<std::string> LocalHttpsServer::Requests() const {
  QFile log(folder_.path() + "/requests.log");
  std::vector<std::string> requests;
  // No log yet reads as no requests.
  if (!log.open(QIODevice::ReadOnly)) return requests;
  for (const QByteArray& line : log.readAll().split('\n'))
    if (!line.isEmpty()) requests.push_back(line.toStdString());
  return requests;
}
