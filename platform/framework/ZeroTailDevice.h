#pragma once
// For the platform only, not for application code: a device's bytes, then as many zero bytes as
// asked, shown to a decoder as a device of their own. The source must be open and readable
// again (not sequential).

#include <QIODevice>

class ZeroTailDevice : public QIODevice {
public:
  ZeroTailDevice(QIODevice& source, qint64 zeros);

  bool isSequential() const override { return false; }
  qint64 size() const override { return source_.size() + zeros_; }
  bool seek(qint64 pos) override;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

private:
  QIODevice& source_;
  qint64 zeros_;
  qint64 at_ = 0;  // where the next read starts
};
