// The About box of a started program, opened from the Help menu: its texts in the three
// languages, the address line and the site link with and without a network, the links handing
// their addresses to the system, and links the build names no address for.

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <functional>
#include <string>

#include "AboutDlg.h"
#include "App.h"
#include "GeneralTexts.h"
#include "MenuItems.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "SystemInformationZRK.h"
#include "ZizurBasic.h"

namespace {

class AboutBox : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    NameTheMaker("https://www.example.org", "contact@example.org", "Example Team");
  }

  void TearDown() override {
    NameTheMaker(builtSite, builtMail, builtContact);
    ShellFixture::TearDown();
  }

  // The addresses a build names, applied as the start-up applies them.
  static void NameTheMaker(const std::string& site, const std::string& mail, const std::string& contact) {
    MakerTexts::SiteAddress = site;
    MakerTexts::MailAddress = mail;
    MakerTexts::ContactName = contact;
    ZizurBasic::SetLangage();
  }

  static void Network(bool connected) {
    Script().Connected = connected;
    Script().Interfaces = {{"0.0.0.0", "00:00:00:00:00:00", "0.0.0.0"}, {"10.1.2.3", "52:54:00:12:34:56", "255.0.0.0"}};
    App::Instance().GetNetworkInterface();
  }

  // Opens the box from the Help menu; once it shows, whileOpen looks at it, then OK closes it.
  void Open(const std::function<void()>& whileOpen) {
    RunModal(about, [] { AideApropos()->Choose(); }, whileOpen, about.PBOk);
  }

  static void Hover(Label& link) {
    QEnterEvent enter(QPointF(3, 4), QPointF(3, 4), link.Widget()->mapToGlobal(QPointF(3, 4)));
    QApplication::sendEvent(link.Widget(), &enter);
  }

  const std::string builtSite = MakerTexts::SiteAddress;
  const std::string builtMail = MakerTexts::MailAddress;
  const std::string builtContact = MakerTexts::ContactName;
  AboutDlg& about = AboutDlg::Instance();
};

TEST_F(AboutBox, TextsFollowTheLanguage) {
  struct Case {
    int32_t langage;
    const char* title;
    const char* versionStart;
    const char* address;
    const char* hint;
    const char* contact;
    const char* aboutStart;
  };
  const Case cases[] = {
      {0, "About Plumaro...", "Version 1.", "Local IP adress:10.1.2.3", "For updates, visit the site:",
       "Suggestions and comments, write to:", "     Plumaro is a utility"},
      {1, "À propos de Plumaro...", "Version 1.", "Adresse IP locale:10.1.2.3", "Pour les mises à jour visiter le site:",
       "Suggestions et remarques, écrivez à:", "     Plumaro est un utilitaire"},
      {2, "Über Plumaro...", "Version1.", "lokale IP-Adresse:10.1.2.3", "Für die Aktualisierung besuchen der Website:",
       "Anregungen und Anmerkungen schreiben Sie bitte an:", "   Plumaro ist ein Dienstprogramm"},
  };
  Network(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.langage);
    ZizurBasic::Langage = c.langage;
    ZizurBasic::SetLangage();
    Open([&] {
      EXPECT_EQ(about.Title(), c.title);
      EXPECT_EQ(about.STVersion.Text(), c.versionStart + App::LongVersion().substr(2));
      EXPECT_EQ(about.STLocalIP.Text(), c.address);
      EXPECT_EQ(about.STUpdate.Text(), c.hint);
      EXPECT_EQ(about.STemailTo.Text(), c.contact);
      EXPECT_EQ(about.EFAbout.Text().rfind(c.aboutStart, 0), 0u);
      EXPECT_EQ(about.STCopyright.Text(), "Copyright © 2011-2012 Tesselwick. All rights reserved.");
      EXPECT_EQ(about.STURL.Text(), "Tesselwick");
      EXPECT_EQ(about.STmailName.Text(), "Example Team");
      // Typed text does not outlive the next activation.
      about.EFAbout.SetText("typed");
      about.Init();
      EXPECT_EQ(about.EFAbout.Text(), ZizurBasic::AboutStr);
    });
  }
}

// Offline, the address is a placeholder and the site link and its hint are hidden; the lines
// below keep their places.
TEST_F(AboutBox, AddressLineAndSiteLinkFollowTheNetwork) {
  for (const bool connected : {true, false}) {
    SCOPED_TRACE(connected);
    Network(connected);
    Open([&] {
      EXPECT_EQ(about.STLocalIP.Text(), connected ? "Local IP adress:10.1.2.3" : "Local IP adress:???.???.???.???");
      EXPECT_EQ(about.STURL.Visible(), connected);
      EXPECT_EQ(about.STUpdate.Visible(), connected);
      EXPECT_TRUE(about.STmailName.Visible());
      const int32_t tops[] = {about.STemailTo.Top(), about.STmailName.Top(), about.STSystem.Top(),
                              about.STSystemName.Top(), about.PBOk.Top()};
      EXPECT_EQ(std::vector<int32_t>(std::begin(tops), std::end(tops)), (std::vector<int32_t>{377, 395, 420, 445, 477}));
      EXPECT_EQ(about.Height(), 517);
      EXPECT_EQ(about.STSystem.Text(), SystemInformationZRK::OSVersionString());
      EXPECT_EQ(about.STSystemName.Text(), SystemInformationZRK::OSName());
    });
  }
}

TEST_F(AboutBox, LinksHandTheirAddressesToTheSystem) {
  Network(true);
  Open([&] {
    for (Label* link : {&about.STURL, &about.STmailName}) {
      Hover(*link);
      EXPECT_EQ(link->Widget()->cursor().shape(), Qt::PointingHandCursor);
      QTest::mouseClick(link->Widget(), Qt::LeftButton, {}, QPoint(20, 5));
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(link->Widget(), &leave);
      EXPECT_EQ(link->Widget()->cursor().shape(), Qt::ArrowCursor);
    }
  });
  const auto opened = Script().CallsOf("ShowURL");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].Text, "https://www.example.org/index.html");
  EXPECT_EQ(opened[1].Text, "mailto:contact@example.org");
}

// A build that names no site or mail address shows no link to either, even online; a mail
// address without a contact name is its own link text.
TEST_F(AboutBox, LinksTheBuildNamesNoAddressForAreHidden) {
  struct Case {
    const char* site;
    const char* mail;
    bool siteShown, mailShown;
    const char* mailText;
  };
  const Case cases[] = {
      {"", "", false, false, ""},
      {"https://www.example.org", "", true, false, ""},
      {"", "help@example.org", false, true, "help@example.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.site) + " " + c.mail);
    NameTheMaker(c.site, c.mail, "");
    Network(true);
    Open([&] {
      EXPECT_EQ(about.STURL.Visible(), c.siteShown);
      EXPECT_EQ(about.STUpdate.Visible(), c.siteShown);
      EXPECT_EQ(about.STemailTo.Visible(), c.mailShown);
      EXPECT_EQ(about.STmailName.Visible(), c.mailShown);
      EXPECT_EQ(about.STmailName.Text(), c.mailText);
    });
  }
}

}  // namespace
