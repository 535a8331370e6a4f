#pragma once
// For the platform only, not for application code: a source device's bytes from a start to its
// end, shown to a decoder as a device of their own with some bytes changed, and zeros after them
// where asked. The bytes are read
// through to the source as the decoder asks for them, never held: a flag set in a file of
// hundreds of megabytes costs nothing more than the file. The source must be open and readable
// again (not sequential), and keep its size while the device reads it; its position is left where
// the last read through it left it. The device shows the source's first 256 TiB at most (changes
// are kept at 48-bit places): more than any picture file holds.

#include <QIODevice>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <deque>

class EditedDevice : public QIODevice {
public:
  EditedDevice(QIODevice& source, qint64 start);

  // Shows `byte` at `at` (from the start) instead of the source's byte, in what is read from the
  // source from then on.
  void Change(qint64 at, char byte);
  // Shows `count` zero bytes after the source's last one, from the first read on.
  void AppendZeros(qint64 count);
  // Drops what has been read ahead of the position, so that it is read again with the changes.
  void Reread();

  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }
  bool seek(qint64 pos) override;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  // Changed bytes that follow one another, kept together, in 12 bytes: a PNG's hidden text chunk
  // takes two runs (a letter of its name, its checksum), 24 bytes for a chunk of 12 at least.
  struct Run {
    static constexpr int kMostBytes = 5;
    unsigned char Place[6];  // where it starts, least significant byte first
    uint8_t Count;
    char Bytes[kMostBytes];
    static Run Of(qint64 at, char byte) {
      Run run{};
      const quint64 place = qToLittleEndian(static_cast<quint64>(at));
      std::memcpy(run.Place, &place, sizeof(run.Place));
      run.Count = 1;
      run.Bytes[0] = byte;
      return run;
    }
    // Asked for every run a read or a change passes: inline.
    qint64 At() const {
      quint64 place = 0;
      std::memcpy(&place, Place, sizeof(Place));
      return static_cast<qint64>(qFromLittleEndian(place));
    }
    qint64 End() const { return At() + Count; }
  };
  static bool Extended(Run& run, qint64 at, char byte);
  // The first run that ends after `at`; looked for first at `hint` and just after it.
  size_t RunEndingAfter(qint64 at, size_t hint) const;

  QIODevice& source_;
  qint64 start_;
  qint64 sourceBytes_;      // of the source, from the start
  qint64 size_;            // with the zeros after them
  qint64 at_ = 0;          // where the next read through starts
  std::deque<Run> runs_;   // by place, apart; grows without moving what it holds
  qint64 end_ = 0;         // where the last run ends
  size_t last_ = 0;        // the run last changed
  size_t read_ = 0;        // the first run after the last read through
};
