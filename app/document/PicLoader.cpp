#include "PicLoader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "BinaryStream.h"
#include "CGPDFDocumentZRK.h"
#include "DrawCGPDFDocumentZRK.h"
#include "FolderItem.h"
#include "IconZRK.h"
#include "Int32Math.h"
#include "OpenAsPicture.h"
#include "PicList.h"
#include "Picture.h"
#include "PictureReadersZRK.h"
#include "PluginHost.h"
#include "QTGraphicsImporterZRK.h"
#include "RuntimeException.h"
#include "StringFunctions.h"
#include "isBundleZRK.h"

namespace PicLoader {

namespace {

PluginMember DrawPDFPage;

constexpr int32_t kHeadLength = 10;

struct Signature {
  std::string_view bytes;
  const char* tag;
};

// Files are recognised by their first bytes whatever their names.
constexpr Signature kSignatures[] = {
    {"%PDF", "PDF"},
    {"\xFF\xD8\xFF", "JPEG"},
    {"\x89PNG", "PNG"},
    {std::string_view("II*\0", 4), "TIFF"},
    {std::string_view("MM\0*", 4), "TIFF"},
    {"GIF8", "GIF"},
    {"BM", "BMP"},
};

std::string TagOfHead(const std::string& head) {
  for (const Signature& signature : kSignatures)
    if (std::string_view(head).starts_with(signature.bytes)) return signature.tag;
  return "";
}

// Formats that only the general importer reads, known by their names.
bool IsGeneralImporterName(const std::string& name) {
  if (!QuickTimePresentZRK()) return false;
  for (const char* ending : {".psd", ".pct", ".jp2", ".icns"})
    if (EndsWithText(name, ending)) return true;
  return QuickTimeReadsNameZRK(name);
}

// The page's crop box in whole pixels, scaled down until it fits the picture budget; nothing
// for a page without one.
PicList::Size PageSize(const CGPDFDocumentZRK& document, int32_t page) {
  const std::shared_ptr<CGRectZRK> box = document.CropBox(page);
  if (!box || !std::isfinite(box->Width) || !std::isfinite(box->Height)) return {};
  constexpr double kLargestSide = 1e9;
  double width = std::min(box->Width, kLargestSide);
  double height = std::min(box->Height, kLargestSide);
  while (ToPixel(width) >= 1 && ToPixel(height) >= 1 && !FitsPictureBudget(ToPixel(width), ToPixel(height))) {
    width *= 0.9;
    height *= 0.9;
  }
  return {ToPixel(width), ToPixel(height)};
}

// The page drawn so that its crop box fills the picture from the top left corner, when its
// pixels are needed and at the size they are needed at: a page with a huge box, fitted into the
// canvas, costs what an ordinary page costs.
std::shared_ptr<Picture> DrawPage(const PluginMember& draw, const std::shared_ptr<CGPDFDocumentZRK>& document,
                                  PicList::Size size, int32_t page) {
  return PictureDrawnWhenNeeded(size.width, size.height,
                                [draw, document, page](const std::shared_ptr<Graphics>& graphics, int32_t width, int32_t height) {
                                  const auto target = std::make_shared<CGRectZRK>(CGRectZRK{0, 0, double(width), double(height)});
                                  DrawCGPDFDocumentZRK(draw, graphics, document, target, page);
                                  return true;
                                });
}

std::shared_ptr<PicList> ListOf(const std::string& tag, const std::shared_ptr<Picture>& picture,
                                const std::shared_ptr<Picture>& mask) {
  auto list = std::make_shared<PicList>(tag);
  if (mask) list->addPictureAndMask(picture, mask);
  else list->Add(picture);
  return list;
}

struct IconSize {
  std::shared_ptr<Picture> picture;
  std::shared_ptr<Picture> mask;
};

constexpr int32_t kFirstImageAttempts = 16;

PicList::Size NaturalSize(QTGraphicsImporterZRK& importer, int32_t index) {
  importer.ImageIndex = index;
  return {importer.NaturalBoundsWidth(), importer.NaturalBoundsHeight()};
}

std::shared_ptr<Picture> MakeImage(QTGraphicsImporterZRK& importer, int32_t index) {
  const PicList::Size size = NaturalSize(importer, index);
  return importer.MakePicture(size.width, size.height);
}

IconSize Deepest(const std::shared_ptr<Picture>& bits32, const std::shared_ptr<Picture>& bits8,
                 const std::shared_ptr<Picture>& bits4, const std::shared_ptr<Picture>& bits1,
                 const std::shared_ptr<Picture>& mask8, const std::shared_ptr<Picture>& mask1) {
  return {ChooseBetter(bits32, ChooseBetter(bits8, ChooseBetter(bits4, bits1))), ChooseBetter(mask8, mask1)};
}

// Opening a PDF includes looking for its first page with a size, which is drawn now; the others
// are measured and drawn when they are asked for, so that a long document costs what a short
// one does. Nil for a PDF without a page of any size, which shows nothing; IOException when the
// helper gives up before the file is opened.
std::shared_ptr<PicList> OpenPDF(const PluginMember& draw, const FolderItem& file) {
  const std::shared_ptr<CGPDFDocumentZRK> document = OpenAsCGPDFDocumentZRK(file);
  if (!document) return nullptr;
  auto list = std::make_shared<PicList>("PDF");
  for (int32_t page = 1; page <= document->PageCount(); ++page) {
    if (list->Count() > 0) {
      list->AddDeferred([document, page] { return PageSize(*document, page); },
                        [draw, document, page] { return DrawPage(draw, document, PageSize(*document, page), page); });
      continue;
    }
    const PicList::Size size = PageSize(*document, page);
    if (size.width >= 1 && size.height >= 1) list->Add(DrawPage(draw, document, size, page));
  }
  if (list->Count() == 0) return nullptr;
  document->FinishOpening();
  return list;
}

}  // namespace

void BindPluginEntrypoints(const std::function<PluginMember(const std::string&)>& lookup) {
  DrawPDFPage = lookup(kDrawCGPDFDocumentDeclaration);
}

std::string GuessSpecialFileType(const std::shared_ptr<FolderItem>& file) {
  try {
    FolderItem& item = Deref(file);
    if (item.Directory() || isBundleZRK(item) || item.Alias()) return "NOTHING";
    const std::string tag = TagOfHead(Deref(item.OpenAsBinaryFile()).Read(kHeadLength));
    if (!tag.empty()) return tag;
    return IsGeneralImporterName(item.Name()) ? "FileQT" : "";
  } catch (const std::exception&) {
    return "";
  }
}

std::shared_ptr<PicList> LoadPictures(const std::shared_ptr<FolderItem>& file) {
  using Reader = std::shared_ptr<PicList> (*)(const std::shared_ptr<FolderItem>&);
  static const std::pair<std::string_view, Reader> readers[] = {
      {"PDF", LoadPDF}, {"JPEG", LoadJPEG}, {"TIFF", LoadTIFF}, {"PNG", LoadPNG},
      {"BMP", Loadbmp}, {"GIF", LoadGIF},   {"FileQT", LoadQuickTimePicture},
  };
  const std::string tag = GuessSpecialFileType(file);
  std::shared_ptr<PicList> list;
  for (const auto& [readerTag, reader] : readers)
    if (tag == readerTag) list = reader(file);
  return list ? list : GetFileIcon(file);
}

// Without the drawing plug-in a PDF is no picture file: its icon stands in. A file that the PDF
// helper gives up on while it is opened, past its deadline or dead, is one no PDF reader reads,
// and so is one without a page of any size: its icon stands in too, as for a damaged one. Giving
// up later, on a page measured or drawn when it is asked for, is the file's read error. A
// request to quit that stopped the helper says nothing of the file: it reaches the caller, which
// drops whatever it had begun.
//
// The helper reads the file where it lies: a file read once (a pipe) has given its bytes already,
// to a copy of the program's own that the helper, another process, cannot open, and no PDF
// reader reads it.
std::shared_ptr<PicList> LoadPDF(const std::shared_ptr<FolderItem>& file) {
  if (DrawPDFPage.IsMissing() || Deref(file).Streamed()) return nullptr;
  try {
    return OpenPDF(DrawPDFPage, Deref(file));
  } catch (const QuitInterruptionException&) {
    throw;
  } catch (const IOException&) {
    return nullptr;
  }
}

std::shared_ptr<PicList> LoadJPEG(const std::shared_ptr<FolderItem>& file) {
  const std::shared_ptr<Picture> picture = OpenAsJPEGZRK(Deref(file));
  return picture ? ListOf("JPEG", picture, nullptr) : nullptr;
}

std::shared_ptr<PicList> LoadTIFF(const std::shared_ptr<FolderItem>& file) {
  const std::shared_ptr<TiffPictureZRK> tiff = OpenAsTiffZRK(Deref(file));
  return tiff ? ListOf("TIFF", tiff->Pict, tiff->Mask) : nullptr;
}

std::shared_ptr<PicList> LoadPNG(const std::shared_ptr<FolderItem>& file) {
  const std::shared_ptr<PNGPictureZRK> png = OpenAsPNGZRK(Deref(file));
  return png ? ListOf("PNG", png->Pict, png->Mask) : nullptr;
}

std::shared_ptr<PicList> Loadbmp(const std::shared_ptr<FolderItem>& file) {
  const std::shared_ptr<Picture> picture = OpenAsPicture(Deref(file));
  return picture ? ListOf("BMP", picture, nullptr) : nullptr;
}

std::shared_ptr<PicList> LoadGIF(const std::shared_ptr<FolderItem>& file) {
  const std::shared_ptr<GIFZRK> gif = OpenAsGIFZRK(Deref(file));
  return gif ? ListOf("GIF", gif->MakeFirstPicture(), gif->MakeFirstMask()) : nullptr;
}

// The first image that can be made starts the list; the others are made, and measured, when
// they are asked for, so that a file of thousands of images costs what the ones drawn cost.
// A file whose first images cannot be made is given up early, whatever count it claims.
std::shared_ptr<PicList> LoadQuickTimePicture(const std::shared_ptr<FolderItem>& file) {
  auto importer = std::make_shared<QTGraphicsImporterZRK>();
  importer->OpenFile(Deref(file));
  if (importer->Lasterror != 0) return nullptr;
  const int32_t count = std::min(importer->ImageCount(), PicList::kMaxPictures);
  std::shared_ptr<PicList> list;
  for (int32_t index = 1; index <= count; ++index) {
    if (list) {
      list->AddDeferred([importer, index] { return NaturalSize(*importer, index); },
                        [importer, index] { return MakeImage(*importer, index); });
    } else if (index > kFirstImageAttempts) {
      return nullptr;
    } else if (const std::shared_ptr<Picture> picture = MakeImage(*importer, index)) {
      list = std::make_shared<PicList>("QuickTime");
      list->Add(picture);
    }
  }
  return list;
}

std::shared_ptr<PicList> GetFileIcon(const std::shared_ptr<FolderItem>& file) {
  const IconZRK icon(Deref(file));
  if (!icon.Valid() || !icon.IconFamily) return nullptr;
  const IconFamilyZRK& f = *icon.IconFamily;
  auto list = std::make_shared<PicList>("Icon");
  list->addPictureAndMask(f.Thumbnail32BitData, f.Thumbnail8BitMask);
  for (const IconSize& size :
       {Deepest(f.Huge32BitData, f.Huge8BitData, f.Huge4BitData, f.Huge1BitData, f.Huge8BitMask, f.Huge1BitMask),
        Deepest(f.Large32BitData, f.Large8BitData, f.Large4BitData, f.Large1BitData, f.Large8BitMask, f.Large1BitMask),
        Deepest(f.Small32BitData, f.Small8BitData, f.Small4BitData, f.Small1BitData, f.Small8BitMask, f.Small1BitMask)})
    list->addPictureAndMask(size.picture, size.mask);
  return list;
}

std::shared_ptr<Picture> ChooseBetter(const std::shared_ptr<Picture>& first, const std::shared_ptr<Picture>& second) {
  return first ? first : second;
}

}  // namespace PicLoader
