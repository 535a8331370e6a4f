// Picture files opened through the general importer as the program opens a file: BMP, TIFF, PPM,
// TGA, JPEG, PNG and WebP files of 36 MB to 300 MB (a 24-megapixel BMP, LZW TIFF, JPEG and PNG, a
// PNG and an LZW TIFF of 16-bit samples of as many pixels, 200 MB BMP, TIFF and PPM, BMPs just
// under and just over 256 MiB, a 4000 x 3000 uncompressed TGA, a 200 MB still
// WebP, 200 MB and 300 MB opaque animated WebPs), TIFFs of 16 x 16 Deflate tiles, whose decoder
// seeks to every tile (written by libtiff's tiffcp, from libtiff-tools), a PNG of 200,000
// text chunks, each of which the program hides from the decoder, a 24-megapixel GIF of a
// photograph's grey levels and a GIF whose comment is 5,000,000 sub-blocks of a byte, whose
// walk comes before Qt's decoding, and the 24-megapixel BMP through a named pipe, also beside
// the same file read where it lies; each in a fresh process with its peak memory.
// Given another build's benchmark executable, each file is read by both, alternated in pairs:
// what a change costs against an earlier version. Target: within 5 % of the earlier version.
//
//   bench_picture_file [reference-executable [pairs [file ...]]]   (3 pairs by default; the files by
//   their names below, "24mp-pipe.bmp" for the BMP through a named pipe: all by default)

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "FolderItem.h"
#include "FreshProcess.h"
#include "HostilePictures.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"
#include "ProcessSetUp.h"
#include "PluginHost.h"

namespace {

constexpr int kPairs = 3;
constexpr qint64 kMB = 1'000'000;

// Smooth shading, which every format stores at its full size uncompressed and LZW shrinks a
// little, as it does a photograph.
QImage Shaded(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = qRgb((x * 255) / width, (y * 255) / height, (x ^ y) & 0xff);
  }
  return image;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void WriteImage(const QString& path, const QImage& image, const char* format, int compression = 0) {
  QImageWriter writer(path, format);
  writer.setCompression(compression);
  if (!writer.write(image)) std::fprintf(stderr, "%s not written: %s\n", qPrintable(path), qPrintable(writer.errorString()));
}

QByteArray Little(uint32_t value, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>(value >> (8 * i)));
  return out;
}

// An uncompressed 24-bit TGA of the image, with an identification of one byte and the footer that
// Qt's reader knows it by.
void WriteTga(const QString& path, const QImage& image) {
  QByteArray out = QByteArray("\x01\0\x02", 3) + QByteArray(9, '\0') + Little(image.width(), 2) + Little(image.height(), 2) +
                   QByteArray("\x18\x20", 2) + "x";
  out.reserve(out.size() + qsizetype{3} * image.width() * image.height() + 26);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) out.append(static_cast<char>(qBlue(row[x]))).append(static_cast<char>(qGreen(row[x]))).append(static_cast<char>(qRed(row[x])));
  }
  Write(path, out + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18));
}

QByteArray RiffChunk(const QByteArray& type, const QByteArray& data) {
  QByteArray chunk = type + Little(static_cast<uint32_t>(data.size()), 4) + data;
  if (data.size() % 2 == 1) chunk.append('\0');
  return chunk;
}

// A WebP of a 1000 x 1000 frame, lossless, on a canvas of width x height, animated or not, without
// an alpha flag, padded to `bytes` with a chunk no reader knows.
void WriteWebp(const QString& path, int width, int height, bool animated, qint64 bytes) {
  QByteArray frame;
  QBuffer buffer(&frame);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "webp");
  writer.setQuality(100);
  writer.write(Shaded(1000, 1000));
  const QByteArray image = frame.mid(12);  // its chunk, after RIFF and WEBP
  constexpr char kAnimation = 0x02;
  QByteArray chunks = RiffChunk("VP8X", QByteArray(1, animated ? kAnimation : '\0') + QByteArray(3, '\0') + Little(width - 1, 3) + Little(height - 1, 3));
  if (animated) {
    chunks += RiffChunk("ANIM", QByteArray(6, '\0'));
    chunks += RiffChunk("ANMF", QByteArray(6, '\0') + Little(999, 3) + Little(999, 3) + Little(100, 3) + QByteArray(1, '\0') + image);
  } else {
    chunks += image;
  }
  const qint64 padding = bytes - 12 - chunks.size() - 8;
  chunks += RiffChunk("PADx", QByteArray(static_cast<qsizetype>(padding & ~qint64{1}), '\x33'));
  Write(path, "RIFF" + Little(static_cast<uint32_t>(chunks.size() + 4), 4) + "WEBP" + chunks);
}

// A TIFF of one colour, width x height, in tiles of 16 x 16 pixels each compressed by Deflate:
// a quarter of a million tiles at 8000 x 8000, of a few bytes each.
bool WriteTiledTiff(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(QColor(40, 120, 200));
  const QString plain = path + ".plain.tiff";
  WriteImage(plain, image, "tiff");
  const int status = QProcess::execute("tiffcp", {"-c", "zip", "-t", "-w", "16", "-l", "16", plain, path});
  QFile::remove(plain);
  if (status != 0) std::fprintf(stderr, "%s not written: tiffcp (libtiff-tools) failed or is missing\n", qPrintable(path));
  return status == 0;
}

// A 100 x 100 PNG with 200,000 text chunks of 24 bytes each before its end (7.2 MB).
void WriteTextChunkPng(const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(Shaded(100, 100));
  const std::string text = HostilePictures::Chunk("tEXt", std::string("Comment\0", 8) + std::string(16, 't'));
  std::string chunks;
  chunks.reserve(text.size() * 200'000);
  for (int i = 0; i < 200'000; ++i) chunks += text;
  Write(path, QByteArray::fromStdString(HostilePictures::PngWithChunksBeforeItsEnd(png.toStdString(), chunks)));
}

// A 24-megapixel GIF of a photograph's grey levels: smooth shading with a little noise, which
// LZW compresses about as much as a photograph's colours.
void WritePhotoGif(const QString& path) {
  constexpr int kWidth = 6000, kHeight = 4000;
  std::vector<uint8_t> indices(static_cast<size_t>(kWidth) * kHeight);
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      indices[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>((x / 24 + y / 16 + (noise >> 29)) & 0xFF);
    }
  Write(path, QByteArray::fromStdString(HostilePictures::GreyGif(indices, kWidth, 8, true, kHeight)));
}

// A GIF of one pixel after a comment of 5,000,000 sub-blocks of a byte each (10 MB).
void WriteCommentGif(const QString& path) {
  const std::string one = HostilePictures::OneColourGif(1, 1);
  constexpr size_t kColoursEnd = 19;
  std::string gif = one.substr(0, kColoursEnd) + "\x21\xfe";
  gif.reserve(10'000'100);
  for (int i = 0; i < 5'000'000; ++i) gif += std::string("\x01x", 2);
  Write(path, QByteArray::fromStdString(gif + '\0' + one.substr(kColoursEnd)));
}

// A named pipe that gives a file's bytes to each reader that opens it during a measurement, as
// `cat file > pipe` would.
FreshProcess::Measure ThroughPipe(const std::string& pipe, const std::string& file, FreshProcess::Measure measure) {
  return [pipe, file, measure] {
    std::atomic<bool> measured{false};
    std::thread writer([&] {
      int fd = -1;
      while (!measured && (fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (fd < 0) return;
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      QFile source(QString::fromStdString(file));
      if (source.open(QIODevice::ReadOnly))
        for (QByteArray part; !(part = source.read(1 << 20)).isEmpty();)
          if (write(fd, part.constData(), static_cast<size_t>(part.size())) != part.size()) break;
      close(fd);
    });
    const FreshProcess::Figure figure = measure();
    measured = true;
    writer.join();
    return figure;
  };
}

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Opens the file as the program opens a picture file, and takes its first picture.
int RunCase(const std::vector<std::string>& arguments) {
  const std::string path = arguments.at(0);
  qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
  RuntimeInitExternalClasses();
  PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);
  std::shared_ptr<PicList> list;
  std::shared_ptr<Picture> picture;
  const double ms = Milliseconds([&] {
    list = PicLoader::LoadPictures(GetFolderItem(path));
    if (list && list->Count() > 0) picture = list->Get(0);
  });
  if (!picture) return FreshProcess::ReportFailure("import failed: " + path);
  return FreshProcess::Report(ms, std::to_string(picture->Width()) + " x " + std::to_string(picture->Height()));
}

struct File {
  const char* what;
  const char* name;
  std::function<void(const QString&)> write;
  const char* pipe = nullptr;  // the named pipe it is read through, if any
};

}  // namespace

int main(int argc, char** argv) {
  SetUpProgramProcess();  // as the program does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));
  const std::string reference = argc > 1 ? argv[1] : "";
  const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : kPairs;

  // Files may be named after the number of pairs: only those are written and read.
  const std::vector<std::string> asked(argv + std::min(argc, 3), argv + argc);
  QTemporaryDir dir;
  const auto path = [&](const char* name) { return dir.filePath(name); };
  const auto image = [](int side, const char* format, int compression = 0) {
    return [=](const QString& at) { WriteImage(at, Shaded(side, side), format, compression); };
  };
  const auto photo = [](const char* format, int compression = 0, QImage::Format pixels = QImage::Format_RGB32) {
    return [=](const QString& at) { WriteImage(at, Shaded(6000, 4000).convertToFormat(pixels), format, compression); };
  };
  const auto webp = [](bool animated, qint64 bytes) { return [=](const QString& at) { WriteWebp(at, 1000, 1000, animated, bytes); }; };
  const auto tiles = [](int side) { return [=](const QString& at) { WriteTiledTiff(at, side, side); }; };
  // The animated WebPs' frame covers the canvas: an opaque animation, the same picture in every version.
  std::vector<File> files = {
      {"24 MP BMP (72 MB)", "24mp.bmp", photo("bmp")},
      {"24 MP TIFF, LZW", "24mp-lzw.tiff", photo("tiff", 1)},
      {"24 MP JPEG", "24mp.jpg", photo("jpeg")},
      {"24 MP PNG", "24mp.png", photo("png")},
      {"24 MP PNG of 16-bit samples", "24mp-16bit.png", photo("png", 0, QImage::Format_RGBX64)},
      {"24 MP TIFF of 16-bit samples, LZW", "24mp-16bit-lzw.tiff", photo("tiff", 1, QImage::Format_RGBX64)},
      {"200 MB BMP", "200mb.bmp", image(8160, "bmp")},
      {"200 MB TIFF", "200mb.tiff", image(8160, "tiff")},
      {"200 MB PPM", "200mb.ppm", image(8160, "ppm")},
      {"265 MB BMP (just under 256 MiB)", "under256mib.bmp", image(9400, "bmp")},
      {"271 MB BMP (just over 256 MiB)", "over256mib.bmp", image(9500, "bmp")},
      {"4000 x 3000 uncompressed TGA", "4000x3000.tga", [](const QString& at) { WriteTga(at, Shaded(4000, 3000)); }},
      {"200 MB still WebP", "200mb.webp", webp(false, 200 * kMB)},
      {"200 MB opaque animated WebP", "200mb-animated.webp", webp(true, 200 * kMB)},
      {"300 MB opaque animated WebP", "300mb-animated.webp", webp(true, 300 * kMB)},
      {"100 x 100 PNG of 200,000 text chunks (7.2 MB)", "text-chunks.png", WriteTextChunkPng},
      {"24 MP GIF of a photograph's grey levels", "24mp.gif", WritePhotoGif},
      {"1 x 1 GIF after a comment of 5,000,000 sub-blocks (10 MB)", "comment.gif", WriteCommentGif},
      {"24 MP BMP (72 MB) through a named pipe", "24mp.bmp", photo("bmp"), "24mp-pipe.bmp"},
      {"2000 x 2000 TIFF of 16 x 16 Deflate tiles", "2000-tiles.tiff", tiles(2000)},
      {"8000 x 8000 TIFF of 16 x 16 Deflate tiles (2 MB)", "8000-tiles.tiff", tiles(8000)},
  };
  if (!asked.empty())
    std::erase_if(files, [&](const File& file) { return std::find(asked.begin(), asked.end(), file.pipe ? file.pipe : file.name) == asked.end(); });
  std::printf("Writing the files...\n");
  std::fflush(stdout);
  for (const File& file : files) {
    if (!QFile::exists(path(file.name))) file.write(path(file.name));
    if (file.pipe) mkfifo(path(file.pipe).toLocal8Bit().constData(), 0600);
  }
  signal(SIGPIPE, SIG_IGN);  // a reader that stops early ends the writing, not the benchmark
  // A file that could not be written (tiffcp missing) is left out.
  std::erase_if(files, [&](const File& file) { return !QFile::exists(path(file.name)); });

  std::printf("Each file opened through the general importer, its first picture taken%s:\n",
              reference.empty() ? "" : ", alternated with the reference build");
  for (const File& file : files) {
    const std::string read = path(file.name).toStdString();
    const std::vector<std::string> arguments{file.pipe ? path(file.pipe).toStdString() : read};
    const auto measured = [&](FreshProcess::Measure measure) { return file.pipe ? ThroughPipe(arguments[0], read, measure) : measure; };
    if (file.pipe) {
      const FreshProcess::Comparison piped = FreshProcess::Compare(measured(FreshProcess::Case(arguments)), FreshProcess::Case({read}), pairs);
      FreshProcess::Print(file.what, "the file where it lies", piped, "target: within 1.3 x, peak 1.1 x");
    }
    if (reference.empty()) {
      if (!file.pipe) FreshProcess::Print(file.what, FreshProcess::Run(arguments, pairs), "");
      continue;
    }
    const FreshProcess::Comparison comparison =
        FreshProcess::Compare(measured(FreshProcess::Case(arguments)), measured(FreshProcess::CaseOf(reference, arguments)), pairs);
    FreshProcess::Print(file.what, "reference", comparison, "target: within 1.05 x, peak too");
  }
  return 0;
}
