/*
 * Finds page boxes and rotations by searching the PDF's raw bytes, with nothing decompressed.
 * ReadPdfPageBoxes indexes the object headers, takes the catalog from the last usable "/Root",
 * follows its "/Pages" and walks the tree depth first, handing boxes and rotation down from parent
 * to child. The helpers work on views into the caller's bytes, so those bytes must stay in place
 * until the call returns. A break in the tree gives an empty result instead of a partial list, so
 * that an entry's index is its page's index.
 */
#include "PdfPageBoxes.h"

#include <QByteArray>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

// The root counts as depth 0. The limit bounds the recursion of Walk, so that a deeply nested file
// cannot use up the stack.
constexpr int kMaxTreeDepth = 64;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) { return IsSpace(c) || QByteArrayView("()<>[]{}/%").contains(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives text.size() when nothing but spaces is left, so callers check the range before they read a
// character.
qsizetype SkipSpaces(QByteArrayView text, qsizetype at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// Reads an unsigned integer at `at`; -1 when there is none.
long long ReadInteger(QByteArrayView text, qsizetype& at) {
  // On -1 `at` has not moved; otherwise it ends behind the digits taken.
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  // Digits are taken while the value is below 2^40, so the multiplication cannot overflow; further
  // digits of a longer number stay unread.
  long long value = 0;
  while (at < text.size() && IsDigit(text[at]) && value < (1LL << 40)) value = value * 10 + (text[at++] - '0');
  return value;
}

// The objects of a file by number, found by their "N G obj" headers; a later definition
// replaces an earlier one, as an incremental update does.
class PdfObjects {
public:
  explicit PdfObjects(QByteArrayView file) : file_(file) { Index(); }

  // The view begins right behind "obj" and shares the file's bytes. An unknown number gives an
  // empty view, in which the lookups find nothing.
  QByteArrayView Body(long long number) const {
    auto found = offsets_.find(number);
    if (found == offsets_.end()) return {};
    QByteArrayView body = file_.sliced(found->second);
    if (const qsizetype end = body.indexOf("endobj"); end >= 0) body = body.first(end);
    // A stream's data is no part of its dictionary.
    if (const qsizetype stream = body.indexOf("stream"); stream >= 0) body = body.first(stream);
    return body;
  }

  QByteArrayView File() const { return file_; }

private:
  void Index() {
    for (qsizetype at = file_.indexOf("obj"); at >= 0; at = file_.indexOf("obj", at + 3)) {
      // Refuses longer words such as "object" but takes "1 0 obj<<". The "obj" inside "endobj"
      // passes here and is refused by NumberBefore, as no space stands before it.
      if (at + 3 < file_.size() && !IsDelimiter(file_[at + 3])) continue;
      const long long number = NumberBefore(at);
      if (number >= 0) offsets_[number] = at + 3;
    }
  }

  // The object number of a header "N G obj" ending just before `at`, or -1.
  long long NumberBefore(qsizetype at) const {
    // Steps backwards over spaces, generation, spaces and number: for "12 0 obj" it stops at the 1
    // and gives 12. The generation must be there but is not kept.
    qsizetype p = at;
    if (p == 0 || !IsSpace(file_[p - 1])) return -1;
    while (p > 0 && IsSpace(file_[p - 1])) --p;
    if (p == 0 || !IsDigit(file_[p - 1])) return -1;
    while (p > 0 && IsDigit(file_[p - 1])) --p;
    if (p == 0 || !IsSpace(file_[p - 1])) return -1;
    while (p > 0 && IsSpace(file_[p - 1])) --p;
    const qsizetype end = p;
    while (p > 0 && IsDigit(file_[p - 1])) --p;
    // The number must start the file or follow a delimiter, so "x12 0 obj" is no header.
    if (p == end || (p > 0 && !IsDelimiter(file_[p - 1]))) return -1;
    qsizetype digits = p;
    return ReadInteger(file_, digits);
  }

  QByteArrayView file_;
  std::unordered_map<long long, qsizetype> offsets_;
};

// Where the value of `key` starts among the entries of the outermost dictionary of `object`
// (nested dictionaries, arrays and strings are skipped), or -1.
qsizetype ValueOf(QByteArrayView object, QByteArrayView key) {
  // Depth 1 is the inside of the outermost dictionary. Arrays raise the depth too, so a name
  // within one is not taken for a key.
  int depth = 0;
  for (qsizetype at = 0; at < object.size(); ++at) {
    const char c = object[at];
    if (c == '%') {
      while (at < object.size() && object[at] != '\n' && object[at] != '\r') ++at;
    } else if (c == '(') {
      // Parentheses may nest within a string, and a backslash takes the next character with it, so
      // "\)" does not close the string.
      for (int open = 1; open > 0 && ++at < object.size();) {
        if (object[at] == '\\') ++at;
        else if (object[at] == '(') ++open;
        else if (object[at] == ')') --open;
      }
    } else if (object.sliced(at).startsWith("<<")) {
      ++depth;
      // Steps over the second bracket, so that "<<<<" counts as two openings, not three.
      ++at;
    } else if (object.sliced(at).startsWith(">>")) {
      --depth;
      ++at;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '/' && depth == 1 && object.sliced(at).startsWith(key)) {
      const qsizetype end = at + key.size();
      // The key must end here: "/Crop" is not found in "/CropBox". The position returned may still
      // have spaces before the value.
      if (end >= object.size() || IsDelimiter(object[end])) return end;
    }
  }
  return -1;
}

// "N G R" at `at`: the object number, or -1.
long long ReferenceAt(QByteArrayView text, qsizetype at) {
  // `at` is a copy, so the caller's position stays put. "12 0 R" gives 12, while "0 0 612" gives
  // -1 because no R follows the second number.
  at = SkipSpaces(text, at);
  const long long number = ReadInteger(text, at);
  at = SkipSpaces(text, at);
  if (number < 0 || ReadInteger(text, at) < 0) return -1;
  at = SkipSpaces(text, at);
  return at < text.size() && text[at] == 'R' ? number : -1;
}

long long Reference(QByteArrayView object, QByteArrayView key) {
  const qsizetype at = ValueOf(object, key);
  return at < 0 ? -1 : ReferenceAt(object, at);
}

std::optional<double> ReadNumber(QByteArrayView text, qsizetype& at) {
  at = SkipSpaces(text, at);
  const qsizetype start = at;
  while (at < text.size() && (IsDigit(text[at]) || text[at] == '.' || text[at] == '-' || text[at] == '+')) ++at;
  bool ok = false;
  // An empty run of characters or one such as "1-2" fails to convert and gives no number.
  const double value = text.sliced(start, at - start).toByteArray().toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// A rectangle array "[x1 y1 x2 y2]", given in place or by reference, normalised.
std::optional<QRectF> Box(const PdfObjects& objects, QByteArrayView object, QByteArrayView key) {
  qsizetype at = ValueOf(object, key);
  if (at < 0) return std::nullopt;
  QByteArrayView text = object;
  // For a reference the array is looked for at the start of the other object's body. If that
  // object is missing, the empty text fails the bracket test below.
  if (const long long number = ReferenceAt(object, at); number >= 0) {
    text = objects.Body(number);
    at = 0;
  }
  at = SkipSpaces(text, at);
  if (at >= text.size() || text[at] != '[') return std::nullopt;
  ++at;
  double v[4];
  for (double& value : v) {
    const auto number = ReadNumber(text, at);
    if (!number) return std::nullopt;
    value = *number;
  }
  // A PDF may name any two opposite corners: [612 792 0 0] becomes the rectangle at 0, 0 of 612 x
  // 792.
  return QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])).normalized();
}

QByteArrayView NameValue(QByteArrayView object, QByteArrayView key) {
  qsizetype at = ValueOf(object, key);
  if (at < 0) return {};
  at = SkipSpaces(object, at);
  // Starts behind the slash, which is itself a delimiter and would end the name at once. The
  // result keeps the slash, as in "/Page".
  qsizetype end = at + 1;
  while (end < object.size() && !IsDelimiter(object[end])) ++end;
  return at < object.size() && object[at] == '/' ? object.sliced(at, end - at) : QByteArrayView();
}

std::vector<long long> Kids(QByteArrayView node) {
  std::vector<long long> kids;
  qsizetype at = ValueOf(node, "/Kids");
  if (at < 0) return kids;
  at = SkipSpaces(node, at);
  if (at >= node.size() || node[at] != '[') return kids;
  // The first closing bracket ends the list, since references hold no brackets.
  const qsizetype end = node.indexOf(']', at);
  if (end < 0) return kids;
  const QByteArrayView list = node.sliced(at + 1, end - at - 1);
  for (qsizetype p = SkipSpaces(list, 0); p < list.size(); p = SkipSpaces(list, p)) {
    const long long number = ReferenceAt(list, p);
    if (number < 0) break;
    kids.push_back(number);
    // ReferenceAt has found only digits and spaces before this R, so the search cannot skip to a
    // later reference.
    p = list.indexOf('R', p) + 1;
  }
  return kids;
}

// Passed by value down the tree, so what one branch sets does not reach its siblings.
struct Inherited {
  std::optional<QRectF> media;
  std::optional<QRectF> crop;
  int rotation = 0;
};

// The page's turn in whole degrees from 0 to 359. Reduced while still a double: a file may
// give any number, and one beyond int's range has no int value.
std::optional<int> Rotation(QByteArrayView object) {
  qsizetype at = ValueOf(object, "/Rotate");
  if (at < 0) return std::nullopt;
  const auto number = ReadNumber(object, at);
  if (!number) return std::nullopt;
  // fmod keeps the sign, hence the added turn: -90 becomes 270, 450 becomes 90 and -360 becomes 0.
  return (int(std::fmod(std::trunc(*number), 360.0)) + 360) % 360;
}

// Good for one walk, since visited nodes and boxes pile up in it. It keeps a reference to the
// objects, which must outlive it.
class PageTreeWalk {
public:
  explicit PageTreeWalk(const PdfObjects& objects) : objects_(objects) {}

  // False when the tree cannot be followed.
  bool Walk(long long node, Inherited inherited, int depth) {
    // A node met a second time ends the whole walk, which stops loops and also refuses a page
    // listed twice.
    if (depth > kMaxTreeDepth || !visited_.insert(node).second) return false;
    const QByteArrayView body = objects_.Body(node);
    if (body.isEmpty()) return false;
    // The value nearest the page wins; a node without one leaves its parent's in force.
    if (auto media = Box(objects_, body, "/MediaBox")) inherited.media = media;
    if (auto crop = Box(objects_, body, "/CropBox")) inherited.crop = crop;
    if (auto rotation = Rotation(body)) inherited.rotation = *rotation;
    if (NameValue(body, "/Type") == QByteArrayView("/Page")) {
      const std::optional<QRectF> crop = CropBox(inherited);
      // A page without a box still gets an entry, or the later pages would move up by one.
      boxes_.push_back(crop ? std::optional<PdfPageBox>(PdfPageBox{*crop, inherited.rotation}) : std::nullopt);
      return true;
    }
    const std::vector<long long> kids = Kids(body);
    if (kids.empty()) return false;
    for (long long kid : kids)
      if (!Walk(kid, inherited, depth + 1)) return false;
    return true;
  }

  std::vector<std::optional<PdfPageBox>> Boxes() const { return boxes_; }

private:
  // With both boxes, a crop from 10, 10 to 700, 800 on a 612 x 792 page at the origin becomes 602
  // x 782 at 10, 10.
  static std::optional<QRectF> CropBox(const Inherited& inherited) {
    if (!inherited.media) return inherited.crop;
    if (!inherited.crop) return inherited.media;
    return inherited.crop->intersected(*inherited.media);
  }

  const PdfObjects& objects_;
  std::unordered_set<long long> visited_;
  std::vector<std::optional<PdfPageBox>> boxes_;
};

// The catalog named by the last "/Root" of the file (trailer or cross-reference stream).
long long Catalog(QByteArrayView file) {
  // Goes backwards past any "/Root" that no reference follows. The test for 0 is needed because
  // lastIndexOf takes -1 as the end of the text and would start over.
  for (qsizetype at = file.lastIndexOf("/Root"); at >= 0; at = at > 0 ? file.lastIndexOf("/Root", at - 1) : -1) {
    const long long number = ReferenceAt(file, at + 5);
    if (number >= 0) return number;
  }
  return -1;
}

}  // namespace

std::vector<std::optional<PdfPageBox>> ReadPdfPageBoxes(QByteArrayView file) {
  const PdfObjects objects(file);
  const long long catalog = Catalog(file);
  if (catalog < 0) return {};
  const long long root = Reference(objects.Body(catalog), "/Pages");
  PageTreeWalk walk(objects);
  // The root starts with no boxes and no rotation. Pages gathered before a failure are dropped
  // here.
  if (root < 0 || !walk.Walk(root, {}, 0)) return {};
  return walk.Boxes();
}
