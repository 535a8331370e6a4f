/*
 * Checks how a plug-in host finds drawing methods in shared libraries and hands them back by
 * declaration. A host is filled through Load or LoadFolder, and Lookup then gives a member for a
 * declaration, marked missing when nothing loaded provides it. That member is passed to
 * DrawCGPDFDocumentZRK, which draws through it or raises a RuntimeException naming the
 * declaration. Resolve stands apart: it is asked by function name, without a host object.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "CGPDFDocumentZRK.h"
#include "DrawCGPDFDocumentZRK.h"
#include "Picture.h"
#include "PictureFixtures.h"
#include "PluginHost.h"

using namespace PictureFixtures;

namespace {

const std::string kDrawPage =
    "graphics.DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer)";

}  // namespace

TEST(PluginHost, ResolvesItsFiveFunctionsByName) {
  for (const char* name : {"RegisterPluginVersion", "VemoGetYvqVersion", "PluginRegisterClassExtension",
                           "VemoGraphicsDC", "VemoGraphicsCGContext"})
    EXPECT_TRUE(PluginHost::Resolve(name)) << name;
  EXPECT_FALSE(PluginHost::Resolve("VemoGraphicsHandle"));
  EXPECT_FALSE(PluginHost::Resolve(nullptr));
}

TEST(PluginHost, BindsBothFormsOfTheDrawingMethodFromThePluginFolder) {
  PluginHost host;
  host.LoadFolder(BuiltPluginFolder());
  EXPECT_FALSE(host.Lookup(kDrawPage).IsMissing());
  EXPECT_FALSE(host.Lookup("graphics.DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer, "
                           "InterpolationQuality as integer, Antialias as boolean, FontSmoothing as Boolean)")
                   .IsMissing());
  // Declarations are matched exactly.
  EXPECT_TRUE(host.Lookup("Graphics.DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer)").IsMissing());
  EXPECT_TRUE(host.Lookup("graphics.DrawCGPDFDocumentZRK").IsMissing());
}

TEST(PluginHost, AMemberNothingProvidesRaisesWhenCalled) {
  PluginHost host;
  Folder empty;
  host.LoadFolder(empty.Path("plugins"));
  // Lookup does not raise for an unknown declaration; the missing member it gives back raises once
  // it is called.
  const PluginMember member = host.Lookup(kDrawPage);
  ASSERT_TRUE(member.IsMissing());
  try {
    DrawCGPDFDocumentZRK(member, nullptr, nullptr, nullptr, 1);
    FAIL() << "no exception";
  } catch (const RuntimeException& e) {
    EXPECT_NE(e.Message().find(kDrawPage), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("not available"), std::string::npos) << e.Message();
  }
}

TEST(PluginHost, SkipsFilesThatAreNoPlugins) {
  PluginHost host;
  Folder folder;
  // Plain text under a library's extension: Load has to answer false instead of throwing, and
  // LoadFolder has to pass over the same file without binding a member.
  WriteBytes(folder.Path("broken.so"), "not a library");
  EXPECT_FALSE(host.Load(folder.Path("broken.so")));
  EXPECT_FALSE(host.Load(folder.Path("missing.so")));
  host.LoadFolder(folder.Path(""));
  EXPECT_TRUE(host.Lookup(kDrawPage).IsMissing());
}

TEST(PluginHost, TheBoundMethodDrawsAPageIntoAPicture) {
  PluginHost host;
  ASSERT_TRUE(host.Load(BuiltPdfdrawPath()));
  Folder folder;
  WritePdf(folder.Path("green.pdf"), {{QSizeF(40, 30), Qt::green}});
  const auto pdf = OpenAsCGPDFDocumentZRK(*folder.Item("green.pdf"));
  ASSERT_TRUE(pdf);
  const auto picture = NewPicture(40, 30);
  const auto box = std::make_shared<CGRectZRK>(CGRectZRK{0, 0, 40, 30});
  DrawCGPDFDocumentZRK(host.Lookup(kDrawPage), picture->Graphics(), pdf, box, 1);
  // Page and box are both 40 by 30, so the page fills the picture and its centre (20, 15) is
  // opaque green, written as alpha, red, green, blue.
  EXPECT_EQ(PixelOf(picture, 20, 15), 0xff00ff00u);
  // A graphics with nothing to draw into and a nil document are no reason to fail.
  DrawCGPDFDocumentZRK(host.Lookup(kDrawPage), nullptr, pdf, box, 1);
  DrawCGPDFDocumentZRK(host.Lookup(kDrawPage), picture->Graphics(), nullptr, box, 1);
}
