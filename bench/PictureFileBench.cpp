// Picture files opened through the general importer as the program opens a file: BMP, TIFF, PPM,
// TGA, JPEG, PNG and WebP files of 36 MB to 300 MB (a 24-megapixel BMP, LZW TIFF, JPEG and PNG, a
// PNG and an LZW TIFF of 16-bit samples of as many pixels, 200 MB BMP, TIFF and PPM, BMPs just
// under and just over 256 MiB, a 4000 x 3000 uncompressed TGA, a 200 MB still
// WebP, 200 MB and 300 MB opaque animated WebPs), TIFFs of 16 x 16 Deflate tiles, whose decoder
// seeks to every tile (written by libtiff's tiffcp, from libtiff-tools), and a PNG of 200,000
// text chunks, each of which the program hides from the decoder; each in a fresh process with
// its peak memory.
// Given another build's benchmark executable, each file is read by both, alternated in pairs:
// what a change costs against an earlier version. Target: within 5 % of the earlier version.
//
//   bench_picture_file [reference-executable [pairs]]   (3 pairs by default)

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
};

}  // namespace

int main(int argc, char** argv) {
  SetUpProgramProcess();  // as the program does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));
  const std::string reference = argc > 1 ? argv[1] : "";
  const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : kPairs;

  QTemporaryDir dir;
  const auto path = [&](const char* name) { return dir.filePath(name); };
  std::printf("Writing the files...\n");
  std::fflush(stdout);
  {
    const QImage photo = Shaded(6000, 4000);
    WriteImage(path("24mp.bmp"), photo, "bmp");
    WriteImage(path("24mp-lzw.tiff"), photo, "tiff", 1);
    WriteImage(path("24mp.jpg"), photo, "jpeg");
    WriteImage(path("24mp.png"), photo, "png");
    const QImage deep = photo.convertToFormat(QImage::Format_RGBX64);
    WriteImage(path("24mp-16bit.png"), deep, "png");
    WriteImage(path("24mp-16bit-lzw.tiff"), deep, "tiff", 1);
  }
  {
    const QImage large = Shaded(8160, 8160);
    WriteImage(path("200mb.bmp"), large, "bmp");
    WriteImage(path("200mb.tiff"), large, "tiff");
    WriteImage(path("200mb.ppm"), large, "ppm");
  }
  WriteImage(path("under256mib.bmp"), Shaded(9400, 9400), "bmp");
  WriteImage(path("over256mib.bmp"), Shaded(9500, 9500), "bmp");
  WriteTga(path("4000x3000.tga"), Shaded(4000, 3000));
  const bool tiled = WriteTiledTiff(path("2000-tiles.tiff"), 2000, 2000) && WriteTiledTiff(path("8000-tiles.tiff"), 8000, 8000);
  WriteTextChunkPng(path("text-chunks.png"));
  WriteWebp(path("200mb.webp"), 1000, 1000, false, 200 * kMB);
  // The frame covers the canvas: an opaque animation, the same picture in every version.
  WriteWebp(path("200mb-animated.webp"), 1000, 1000, true, 200 * kMB);
  WriteWebp(path("300mb-animated.webp"), 1000, 1000, true, 300 * kMB);

  std::vector<File> files = {
      {"24 MP BMP (72 MB)", "24mp.bmp"},
      {"24 MP TIFF, LZW", "24mp-lzw.tiff"},
      {"24 MP JPEG", "24mp.jpg"},
      {"24 MP PNG", "24mp.png"},
      {"24 MP 16-bit PNG", "24mp-16bit.png"},
      {"24 MP 16-bit TIFF, LZW", "24mp-16bit-lzw.tiff"},
      {"200 MB BMP", "200mb.bmp"},
      {"200 MB TIFF", "200mb.tiff"},
      {"200 MB PPM", "200mb.ppm"},
      {"265 MB BMP (just under 256 MiB)", "under256mib.bmp"},
      {"271 MB BMP (just over 256 MiB)", "over256mib.bmp"},
      {"4000 x 3000 uncompressed TGA", "4000x3000.tga"},
      {"200 MB still WebP", "200mb.webp"},
      {"200 MB opaque animated WebP", "200mb-animated.webp"},
      {"300 MB opaque animated WebP", "300mb-animated.webp"},
      {"100 x 100 PNG of 200,000 text chunks (7.2 MB)", "text-chunks.png"},
  };
  if (tiled) {
    files.push_back({"2000 x 2000 TIFF of 16 x 16 Deflate tiles", "2000-tiles.tiff"});
    files.push_back({"8000 x 8000 TIFF of 16 x 16 Deflate tiles (2 MB)", "8000-tiles.tiff"});
  }
  std::printf("Each file opened through the general importer, its first picture taken%s:\n",
              reference.empty() ? "" : ", alternated with the reference build");
  for (const File& file : files) {
    const std::vector<std::string> arguments{path(file.name).toStdString()};
    if (reference.empty()) {
      FreshProcess::Print(file.what, FreshProcess::Run(arguments, pairs), "");
      continue;
    }
    const FreshProcess::Comparison comparison =
        FreshProcess::Compare(FreshProcess::Case(arguments), FreshProcess::CaseOf(reference, arguments), pairs);
    FreshProcess::Print(file.what, "reference", comparison, "target: within 1.05 x, peak too");
  }
  return 0;
}
