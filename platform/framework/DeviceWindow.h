#pragma once
// For the platform only: a stretch of another device's bytes as a read-only device of its own,
// positioned at 0 and ending with them, so that a reader working in it (a picture decoder)
// can neither read nor seek outside them, and nothing is copied whole.

#include <QIODevice>

class DeviceWindow : public QIODevice {
public:
  // The bytes [start, start + length) of device, which must outlive the window.
  DeviceWindow(QIODevice& device, qint64 start, qint64 length);

  qint64 size() const override;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

private:
  QIODevice& device_;
  qint64 start_;
  qint64 length_;
};
