#pragma once
// For the platform only, not for application code: a source device's bytes from a start to its
// end, shown to a decoder as a device of their own with some bytes changed. The bytes are read
// through to the source as the decoder asks for them, never held: a flag set in a file of
// hundreds of megabytes costs nothing more than the file. The source must be open and readable
// again (not sequential); its position is left where the last read through it left it.

#include <QIODevice>

#include <utility>
#include <vector>

class EditedDevice : public QIODevice {
public:
  EditedDevice(QIODevice& source, qint64 start);

  // Shows `byte` at `at` (from the start) instead of the source's byte, in what is read from the
  // source from then on.
  void Change(qint64 at, char byte);
  // Drops what has been read ahead of the position, so that it is read again with the changes.
  void Reread();

  bool isSequential() const override { return false; }
  qint64 size() const override;
  bool seek(qint64 pos) override;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

private:
  QIODevice& source_;
  qint64 start_;
  qint64 at_ = 0;  // where the next read through starts
  std::vector<std::pair<qint64, char>> changes_;  // by place
  size_t next_ = 0;                               // the one after the last changed
};
