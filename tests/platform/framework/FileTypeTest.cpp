/*
 * Checks the filter text a file type gives a dialog: its description, or its name where that is
 * empty, then a pattern for each extension.
 */
#include <gtest/gtest.h>

#include "FileType.h"

namespace {
std::shared_ptr<FileType> MakeType(const std::string& name, const std::string& extensions,
                                   const std::string& description = "") {
  auto type = std::make_shared<FileType>();
  type->Name = name;
  type->Extensions = extensions;
  type->Description = description;
  return type;
}
}  // namespace

TEST(FileType, GivesItsDialogFilter) {
  struct Case {
    std::string name, extensions, description, filter;
  };
  // Semicolons separate the extensions, a leading dot or blank is optional and case is kept:
  // ".jpg; .JPG" becomes "*.jpg *.JPG". An empty list becomes "*".
  const Case cases[] = {
      {"Images", "jpg;bmp;png;tiff;tif;gif;pct", "", "Images (*.jpg *.bmp *.png *.tiff *.tif *.gif *.pct)"},
      {"AnnotedType", ".qorv", "", "AnnotedType (*.qorv)"},
      {"AnnotedType", ".qorv", "Plumaro", "Plumaro (*.qorv)"},
      {"image/jpeg", ".jpg; .JPG", "JPEG", "JPEG (*.jpg *.JPG)"},
      {"Anything", "", "", "Anything (*)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeType(c.name, c.extensions, c.description)->DialogFilter(), c.filter);
    // The conversion to a string must agree with DialogFilter.
    EXPECT_EQ(std::string(*MakeType(c.name, c.extensions, c.description)), c.filter);
  }
}

TEST(FileType, JoinsSeveralTypesForOneDialog) {
  EXPECT_EQ(JoinDialogFilters({MakeType("A", "a"), MakeType("B", "b;c")}), "A (*.a);;B (*.b *.c)");
}
