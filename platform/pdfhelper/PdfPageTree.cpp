#include "PdfPageTree.h"

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <set>

namespace {

// Deeper than any tree a writer makes; the walk's stack stays small.
constexpr int kMaxDepth = 64;
// Visits of tree nodes allowed for each page the walk may find: a sound tree needs fewer than
// two (its pages and the nodes above them).
constexpr long kVisitsPerPage = 4;
constexpr long kMinimumVisits = 1024;

// What a page takes from the nodes above it when it does not say it itself.
struct Inherited {
  std::optional<QRectF> mediaBox;
  std::optional<QRectF> cropBox;
  std::optional<double> rotate;
};

std::optional<QRectF> BoxOf(QPDFObjectHandle node, const char* key) {
  QPDFObjectHandle box = node.getKey(key);
  if (!box.isRectangle()) return std::nullopt;
  const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
  const double values[] = {r.llx, r.lly, r.urx, r.ury};
  if (!std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); })) return std::nullopt;
  return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)), QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
}

Inherited Take(QPDFObjectHandle node, Inherited from) {
  if (auto box = BoxOf(node, "/MediaBox")) from.mediaBox = box;
  if (auto box = BoxOf(node, "/CropBox")) from.cropBox = box;
  QPDFObjectHandle rotate = node.getKey("/Rotate");
  if (rotate.isNumber() && std::isfinite(rotate.getNumericValue())) from.rotate = rotate.getNumericValue();
  return from;
}

// Quarter turns as readers count them: the whole quarters of the value, modulo a full turn.
int Rotation(double degrees) {
  double quarters = std::fmod(std::trunc(degrees / 90), 4);
  if (quarters < 0) quarters += 4;
  return static_cast<int>(quarters) * 90;
}

PdfPageBox BoxOfPage(const Inherited& page) {
  const QRectF media = page.mediaBox.value_or(QRectF(0, 0, 612, 792));
  QRectF crop = page.cropBox ? page.cropBox->intersected(media) : media;
  // A crop box outside the media box is ignored, as viewers do.
  if (crop.isEmpty()) crop = media;
  return PdfPageBox{crop, Rotation(page.rotate.value_or(0))};
}

class Walk {
public:
  explicit Walk(int maxPages) : maxPages_(maxPages), visitsLeft_(std::max(kMinimumVisits, kVisitsPerPage * maxPages)) {}

  void Node(QPDFObjectHandle node, const Inherited& above, int depth) {
    if (Full() || !node.isDictionary() || depth > kMaxDepth || --visitsLeft_ < 0) return;
    const Inherited here = Take(node, above);
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!kids.isArray()) {
      pages_.push_back(BoxOfPage(here));
      return;
    }
    // A node that holds itself, directly or further down, is not walked again on that path.
    const QPDFObjGen id = node.getObjGen();
    if (id.isIndirect() && !path_.insert(id).second) return;
    const int count = kids.getArrayNItems();
    for (int i = 0; i < count && !Full() && visitsLeft_ > 0; ++i) Node(kids.getArrayItem(i), here, depth + 1);
    if (id.isIndirect()) path_.erase(id);
  }

  std::vector<PdfPageBox> Pages() && { return std::move(pages_); }

private:
  bool Full() const { return static_cast<int>(pages_.size()) >= maxPages_; }

  const int maxPages_;
  long visitsLeft_;
  std::set<QPDFObjGen> path_;
  std::vector<PdfPageBox> pages_;
};

}  // namespace

PdfPageTree::PdfPageTree(const QString& path) : file_(path) {
  // qpdf reads a file in memory several times faster than through its own file reading, and
  // mapped, the file costs no copy; it must stay mapped while qpdf reads from it.
  if (!file_.open(QIODevice::ReadOnly) || file_.size() == 0) return;
  bytes_ = file_.map(0, file_.size());
  if (!bytes_) return;
  try {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile(path.toLocal8Bit().constData(), reinterpret_cast<const char*>(bytes_), static_cast<size_t>(file_.size()));
    pdf_ = std::move(pdf);
  } catch (const std::exception&) {
  }
}

PdfPageTree::~PdfPageTree() {
  pdf_.reset();
  if (bytes_) file_.unmap(const_cast<uchar*>(bytes_));
}

std::optional<PdfPageBox> PdfPageTree::Page(int page) {
  if (page < 1) return std::nullopt;
  if (page > static_cast<int>(pages_.size())) WalkTo(page);
  if (page > static_cast<int>(pages_.size())) return std::nullopt;
  return pages_[static_cast<size_t>(page - 1)];
}

int PdfPageTree::CountUpTo(int limit) {
  WalkTo(limit);
  return std::min(limit, static_cast<int>(pages_.size()));
}

// Each walk goes at least twice as far as the one before, so that asking for the pages one by
// one costs a walk of them all, twice at most.
void PdfPageTree::WalkTo(int pages) {
  if (!pdf_ || complete_ || pages <= static_cast<int>(pages_.size())) return;
  const int goal = std::max(pages, 2 * static_cast<int>(pages_.size()));
  Walk walk(goal);
  try {
    walk.Node(pdf_->getRoot().getKey("/Pages"), {}, 0);
  } catch (const std::exception&) {
    // A damaged object ends the walk: the pages found before it stand.
  }
  std::vector<PdfPageBox> found = std::move(walk).Pages();
  if (found.size() > pages_.size()) pages_ = std::move(found);
  complete_ = static_cast<int>(pages_.size()) < goal;
}
