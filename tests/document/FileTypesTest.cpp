/*
 * Checks how the file types present themselves in open and save dialogs and how a document file is
 * recognised by name. The types are filled in by the _Initialize calls, so each test that reads
 * them makes those calls first. Offers then turns a type's dialog filter back into bare patterns
 * and matches names against them, with no dialog shown.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "AnnotedType.h"
#include "FilePict.h"
#include "Kestrix.h"

namespace {
// Whether an open or save dialog given the type's filter lists the file, as Qt's dialogs match
// names: the patterns between the parentheses, letter case ignored.
bool Offers(const FileType& type, const char* fileName) {
  const QString filter = QString::fromStdString(type.DialogFilter());
  const qsizetype open = filter.indexOf('(');
  // For "Plumaro (*.qorv)" the parentheses stand at 8 and 15, so mid(9, 6) gives "*.qorv".
  // QDir::match accepts several patterns separated by spaces, as the picture type has.
  const QString patterns = filter.mid(open + 1, filter.lastIndexOf(')') - open - 1);
  return QDir::match(patterns, fileName);
}
}  // namespace

TEST(FileTypes, DialogsOfferTheFilesOfTheirType) {
  FilePict::_Initialize();
  AnnotedType::_Initialize();
  Kestrix::_Initialize();
  const FileType& pictures = *FilePict::myPictures();
  const FileType& documents = *AnnotedType::AnnotedType();
  const FileType& jpeg = *Kestrix::Jpeg();
  for (const char* picture : {"beach.jpg", "DSC0001.JPG", "scan.jpeg", "scan.tif", "scan.tiff", "logo.png", "anim.gif",
                              "old.bmp", "page.pdf", "mac.pct"}) {
    EXPECT_TRUE(Offers(pictures, picture)) << picture;
    EXPECT_FALSE(Offers(documents, picture)) << picture;
  }
  for (const char* document : {"Trip.qorv", "TRIP.QORV"}) {
    EXPECT_TRUE(Offers(documents, document)) << document;
    EXPECT_FALSE(Offers(pictures, document)) << document;
  }
  EXPECT_TRUE(Offers(jpeg, "Export.jpg"));
  EXPECT_FALSE(Offers(jpeg, "Trip.qorv"));
}

// The program finds its types by their names; a person choosing a file sees plain words.
TEST(FileTypes, DialogsNameTheTypesInPlainWords) {
  FilePict::_Initialize();
  AnnotedType::_Initialize();
  Kestrix::_Initialize();
  EXPECT_EQ(AnnotedType::AnnotedType()->Name, "AnnotedType");
  EXPECT_EQ(AnnotedType::AnnotedType()->DialogFilter(), "Plumaro (*.qorv)");
  EXPECT_EQ(Kestrix::Jpeg()->DialogFilter(), "JPEG (*.jpg)");
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. The space after *.jpg shows that more patterns follow.
  EXPECT_EQ(FilePict::myPictures()->DialogFilter().rfind("Images (*.jpg ", 0), 0u);
}

TEST(FileTypes, ADocumentFileIsToldByItsExtensionInAnyCase) {
  struct Case {
    const char* nameOrPath;
    bool document;
  };
  // Only the ending of the last path component counts: a folder named a.qorv does not make its
  // readme a document, nor does .qorv in the middle of a name, while a bare ".qorv" does count.
  const Case cases[] = {
      {"/home/me/Trip.qorv", true}, {"Trip.QORV", true},       {".qorv", true},
      {"/home/me/Trip", false},     {"Trip.qorv.png", false},  {"a.qorv.", false},
      {"qorv", false},              {"/a.qorv/readme", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AnnotedType::IsDocumentFile(c.nameOrPath), c.document) << c.nameOrPath;
}
