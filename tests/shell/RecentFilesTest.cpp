// The recent documents on the real menu bar and windows: saving and opening list them, the
// Open Recent submenu and the recent-files window show and reopen them, a document that has
// gone is dropped, clearing asks first, and the preferences file keeps the list across starts.

#include <QApplication>
#include <QImage>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <vector>

#include "Annotate.h"
#include "App.h"
#include "AutoLangModule.h"
#include "ContextualMenus.h"
#include "FolderItem.h"
#include "MW.h"
#include "MenuItems.h"
#include "ModMenuRecents.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "SparkleModule.h"
#include "SpecialFile.h"
#include "WRecents.h"
#include "ZizurBasic.h"

namespace {

// Drives the recent documents through the program's own menus and windows and compares four places
// that must agree: the list in ModMenuRecents, the File menu with its Open Recent submenu, the
// window WRecents and the preferences file. Most tests save small documents with SaveAs, which
// lists them, makes the last one the open document and writes the file, then choose entries and
// look at the four places again. The list is kept in label order, so rows and tags follow from the
// folder and file names and not from the order of saving. Questions and messages are answered from
// a script, whose answers must be queued before the action that asks. RecentsWindow builds on the
// same fixture with two documents listed and the window shown.
class RecentFiles : public ShellFixture {
protected:
  // A started program showing a small background picture, so that documents can be saved.
  void SetUp() override {
    // The base is set up and the program started before the picture is loaded, since MW's instance
    // takes it in.
    ShellFixture::SetUp();
    Start();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const std::string picture = PathInTemp("background.png");
    // A failure here ends the set-up at once; without the picture the documents of the tests could
    // not be saved.
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));
    ASSERT_TRUE(MW::Instance().LoadBacgroundPicture(GetFolderItem(picture)));
  }

  void TearDown() override {
    // The window is a single shared instance, so a test that leaves it open would hand it on to
    // the next one.
    WRecents::Instance().Hide();
    ShellFixture::TearDown();
  }

  // Saves the open document as folder/name in the temporary folder, as File > Save As does.
  std::shared_ptr<FolderItem> SaveAs(const std::string& folder, const std::string& name) {
    // Makes the missing parent folders too, as for "a/Maps"; folders that already exist are no
    // error.
    std::filesystem::create_directories(PathInTemp(folder));
    const auto f = GetFolderItem(PathInTemp(folder + "/" + name));
    // The saved document becomes the open one, so after several calls OpenDocumentPath gives the
    // last.
    MW::Instance().SaveMetafile(f);
    return f;
  }

  static std::vector<std::string> FileMenuNames() {
    std::vector<std::string> names;
    const auto file = FichierMenu();
    for (int32_t i = 0; i < file->Count(); ++i) names.push_back(file->Item(i)->Name);
    return names;
  }

  // Row by row as the list stands, so a comparison checks the order as well as the names.
  static std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int32_t row = 0; row < ModMenuRecents::NbrRecents; ++row) labels.push_back(ModMenuRecents::RecentLabel(row));
    return labels;
  }

  // The entry of the Open Recent submenu tagged tag.
  static std::shared_ptr<MenuItem> Entry(int32_t tag) {
    // Tags count from 1: the documents first, then the separator, then the erase command. With two
    // documents these are tags 1 and 2, 3 and 4. The result is null when no item has the tag or
    // the submenu is empty.
    const auto submenu = FichierMenu()->Item(ModMenuRecents::MenuRecentIndex);
    for (int32_t i = 0; i < submenu->Count(); ++i)
      if (submenu->Item(i)->Tag == tag) return submenu->Item(i);
    return nullptr;
  }

  std::string OpenDocumentPath() const {
    // Empty when no document from a file is open, so tests can compare paths without testing for
    // null.
    return Annotate::CurrentMetaFileFolderItem ? Annotate::CurrentMetaFileFolderItem->AbsolutePath() : "";
  }

  static const std::vector<std::string>& FileMenuWithoutRecents() {
    // The menu after the list was emptied: the Open Recent item is taken out altogether, not just
    // disabled.
    static const std::vector<std::string> names{"MenuNew",         "MenuSetBackGround",  "MenuOpen", "MenuSave",
                                                "MenuSaveAs",      "MenuSavePicture",    "UntitledSeparator1",
                                                "FilePrtOptions",  "MenuPrint",          "UntitledSeparator2",
                                                "FileQuit"};
    return names;
  }

  static std::vector<std::string> FileMenuWithRecents() {
    std::vector<std::string> names = FileMenuWithoutRecents();
    // Position 3 puts the item between MenuOpen and MenuSave, which is why tests reach the submenu
    // as Item(3).
    names.insert(names.begin() + 3, "MenuRecent");
    return names;
  }
};

TEST_F(RecentFiles, AStartWithoutRecentDocumentsKeepsThePlaceholder) {
  // The file exists already at this point, written with an empty list before the test body began.
  ASSERT_NE(Contents(PreferencesPath()).find("NbrRecents\n0\n"), std::string::npos);
  App::Instance().ReadPreferences();
  // Reading an empty list leaves the item in the menu with an empty submenu, unlike clearing the
  // list, which removes the item.
  EXPECT_EQ(FileMenuNames(), FileMenuWithRecents());
  EXPECT_EQ(FichierMenu()->Item(3)->Count(), 0);
}

TEST_F(RecentFiles, SavedAndOpenedDocumentsAreListedOnceEachInLabelOrder) {
  const auto notes = SaveAs("Notes", "attic.qorv");
  const auto maps = SaveAs("Maps", "zone.qorv");
  // The lower-case folder name checks that case is ignored: by character codes "maps2" would come
  // after "Notes". Its file Beta still comes after zone, because the folder is compared before the
  // file name.
  SaveAs("maps2", "Beta.qorv");
  // Opening and saving a listed document again must neither add a second entry nor move the one it
  // has.
  MW::Instance().OpenMetaFile(notes);
  MW::Instance().SaveMetafile(notes);

  EXPECT_EQ(Labels(), (std::vector<std::string>{"Maps/zone.qorv", "maps2/Beta.qorv", "Notes/attic.qorv"}))
      << "folder first, letter case ignored, not the order of use";
  EXPECT_EQ(ModMenuRecents::RecentPath(0), maps->AbsolutePath());
  EXPECT_EQ(FileMenuNames(), FileMenuWithRecents());
  const auto submenu = FichierMenu()->Item(3);
  EXPECT_EQ(submenu->Text(), "Open a recent file");
  // Three documents, the separator and the erase command.
  ASSERT_EQ(submenu->Count(), 5);
  const std::vector<std::string> texts{"Maps/zone.qorv", "maps2/Beta.qorv", "Notes/attic.qorv", "-",
                                       "Erase the recent files list"};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(submenu->Item(i)->Tag, i + 1);
    EXPECT_EQ(submenu->Item(i)->Text(), texts[static_cast<size_t>(i)]);
  }
  // The path follows the count directly, so this pins down both the number and which document
  // comes first.
  EXPECT_NE(Contents(PreferencesPath()).find("NbrRecents\n3\n" + maps->AbsolutePath() + "\n"), std::string::npos)
      << "each save and open writes the list, in label order";
}

TEST_F(RecentFiles, DocumentsOfOneNameInFoldersOfOneNameAreTwoEntriesEachOpeningItsOwnFile) {
  const auto first = SaveAs("a/Maps", "plan.qorv");
  const auto second = SaveAs("b/Maps", "plan.qorv");
  SaveAs("c/Other", "plan.qorv");
  // A label starts as folder and file name and takes in more parent folders only while it clashes.
  // The first two clash as Maps/plan.qorv and get a/ and b/ in front; the third is clear as it is.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"a/Maps/plan.qorv", "b/Maps/plan.qorv", "Other/plan.qorv"}));

  // Starts from the third document, so each choice below has to change which document is open.
  MW::Instance().OpenMetaFile(GetFolderItem(PathInTemp("c/Other/plan.qorv")));
  Deref(Entry(2)).Choose();
  EXPECT_EQ(OpenDocumentPath(), second->AbsolutePath());
  Deref(Entry(1)).Choose();
  EXPECT_EQ(OpenDocumentPath(), first->AbsolutePath());
}

// What a menu shows of an item's caption, mnemonic marks taken out as Qt takes them.
std::string Shown(const MenuItem& item) { return item.QtAction()->iconText().toStdString(); }

TEST_F(RecentFiles, AmpersandsInFileNamesShowAsTypedInOpenRecent) {
  // Qt reads a single & in an action's text as a mnemonic mark and && as one plain &. Put in
  // unchanged, R&D would show as RD and A&&B as A&B, so the caption must double each one.
  SaveAs("R&D", "plan.qorv");
  SaveAs("Tom & Jerry", "A&&B.qorv");
  const std::vector<std::string> shown{"R&D/plan.qorv", "Tom & Jerry/A&&B.qorv"};
  // The labels themselves keep the names as typed; the doubling belongs to the menu's caption
  // alone.
  ASSERT_EQ(Labels(), shown);
  for (int32_t tag = 1; tag <= 2; ++tag) EXPECT_EQ(Shown(Deref(Entry(tag))), shown[static_cast<size_t>(tag - 1)]);
  EXPECT_EQ(Shown(Deref(Entry(4))), "Erase the recent files list");
}

// Works on path strings alone, with no started program and none of these files on disk.
TEST(RecentFileLabels, EachLabelTakesTheFoldersItNeedsToBeTold) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    std::vector<std::string> labels;
  };
  // Labels that differ in letter case alone count as the same, so both take another folder. When
  // the difference lies in the topmost folder, the label becomes the whole path with its leading
  // slash. In "same folder name", other.qorv stays short although it shares a folder with a longer
  // label, as its own label clashes with none.
  const Case cases[] = {
      {"distinct", {"/home/u/Maps/plan.qorv", "/home/u/Notes/plan.qorv"}, {"Maps/plan.qorv", "Notes/plan.qorv"}},
      {"same folder name",
       {"/home/a/Maps/plan.qorv", "/home/b/Maps/plan.qorv", "/home/b/Maps/other.qorv"},
       {"a/Maps/plan.qorv", "b/Maps/plan.qorv", "Maps/other.qorv"}},
      {"letter case alone", {"/home/x/Maps/Plan.qorv", "/home/y/maps/plan.qorv"}, {"x/Maps/Plan.qorv", "y/maps/plan.qorv"}},
      {"one differs high up", {"/p/q/Maps/plan.qorv", "/r/q/Maps/plan.qorv"}, {"/p/q/Maps/plan.qorv", "/r/q/Maps/plan.qorv"}},
      {"at the root", {"/plan.qorv"}, {"/plan.qorv"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ModMenuRecents::LabelsOf(c.paths), c.labels) << c.name;
}

TEST_F(RecentFiles, ClearingAsksAndOnYesEmptiesTheListTheMenuAndTheFileAtOnce) {
  SaveAs("Maps", "a.qorv");
  SaveAs("Maps", "b.qorv");
  const std::string stored = Contents(PreferencesPath());

  // With two documents listed, tag 3 is the separator and tag 4 the erase command.
  Deref(Entry(3)).Choose();
  EXPECT_TRUE(Script().Calls().empty()) << "the separator is not a command";

  Script().ExpectMsgBox(MsgBoxAnswer::No);
  Deref(Entry(4)).Choose();
  EXPECT_EQ(ModMenuRecents::NbrRecents, 2);
  // After No, the file must be the same to the last character, not just hold the same list.
  EXPECT_EQ(Contents(PreferencesPath()), stored);
  const auto question = Script().CallsOf("MsgBox");
  ASSERT_EQ(question.size(), 1u);
  EXPECT_EQ(question[0].Text, "You really want to delete the list of recent files ?");
  EXPECT_EQ(question[0].Title, "Erase the recent files list");
  EXPECT_EQ(question[0].Kind, MsgBoxKind::CautionYesNo);

  Script().ExpectMsgBox(MsgBoxAnswer::Yes);
  Deref(Entry(4)).Choose();
  EXPECT_EQ(ModMenuRecents::NbrRecents, 0);
  // Yes takes the Open Recent item out of the menu as well.
  EXPECT_EQ(FileMenuNames(), FileMenuWithoutRecents());
  EXPECT_NE(Contents(PreferencesPath()).find("NbrRecents\n0\n"), std::string::npos) << "saved at once";
}

TEST_F(RecentFiles, AGoneDocumentIsDroppedAndReportedAndTheNextSavePutsTheItemBackInPlace) {
  const auto gone = SaveAs("Maps", "plan.qorv");
  const auto kept = SaveAs("Notes", "kept.qorv");
  // Deleted behind the program's back: the list still shows it until it is chosen.
  std::filesystem::remove(gone->AbsolutePath());
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  Deref(Entry(1)).Choose();
  const auto report = Script().CallsOf("MsgBox");
  ASSERT_EQ(report.size(), 1u);
  // The message gives the file name alone, without its folder.
  EXPECT_EQ(report[0].Text, "File not found. (plan.qorv).");
  EXPECT_EQ(report[0].Kind, MsgBoxKind::Plain);
  EXPECT_EQ(report[0].Title, "");
  EXPECT_EQ(Labels(), std::vector<std::string>{"Notes/kept.qorv"});
  // The last document saved is still open; the failed choice neither closed nor replaced it.
  EXPECT_EQ(OpenDocumentPath(), kept->AbsolutePath()) << "no document touched";
  EXPECT_EQ(Contents(PreferencesPath()).find(gone->AbsolutePath()), std::string::npos);

  std::filesystem::remove(kept->AbsolutePath());
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  // With the first document dropped, the remaining one has moved up to tag 1.
  Deref(Entry(1)).Choose();
  EXPECT_EQ(ModMenuRecents::NbrRecents, 0);
  EXPECT_EQ(FileMenuNames(), FileMenuWithoutRecents()) << "the last entry gone, no Open Recent item";

  SaveAs("Maps", "again.qorv");
  // The item returns to its old position 3, not to the end of the menu.
  EXPECT_EQ(FileMenuNames(), FileMenuWithRecents());
  // One document, the separator and the erase command.
  EXPECT_EQ(FichierMenu()->Item(3)->Count(), 3);
}

// Something that is not a document where a listed one was, handed over at start or chosen from
// Open Recent, is said not to read, as File > Open says; the entry stays, for the document may
// come back, and the open document with it.
TEST_F(RecentFiles, AFolderOrASocketInADocumentsPlaceIsSaidNotToReadAndStaysListed) {
  struct Case {
    const char* name;
    bool socket;
    bool atStart;
  };
  const Case cases[] = {
      {"folder, handed over at start", false, true},
      {"folder, from Open Recent", false, false},
      {"socket, handed over at start", true, true},
      {"socket, from Open Recent", true, false},
  };
  const std::string path = PathInTemp("Maps/plan.qorv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round writes the document afresh, since the one before replaced and then removed it.
    // The second save makes the other document the open one.
    SaveAs("Maps", "plan.qorv");
    const auto kept = SaveAs("Notes", "kept.qorv");
    // The name has to be free before a folder or a socket can take it.
    std::filesystem::remove(path);
    // Declared outside the branch so that the socket lives until the end of the round, while the
    // document is being opened.
    std::optional<SpecialFile> socket;
    if (c.socket) socket.emplace(SpecialFile::Kind::Socket, path);
    else std::filesystem::create_directory(path);
    // Drops the boxes of the round before, as the list below must hold exactly one.
    Script().Reset();
    Script().ExpectMsgBox(MsgBoxAnswer::OK);

    // Two ways in to the same result: a document handed to the program, or the first entry of Open
    // Recent, which is Maps/plan.qorv by label order.
    if (c.atStart) App::Instance().Event_OpenDocument(GetFolderItem(path));
    else Deref(Entry(1)).Choose();

    std::vector<std::string> told;
    for (const auto& box : Script().CallsOf("MsgBox")) {
      told.push_back(box.Text);
      EXPECT_EQ(box.Kind, MsgBoxKind::Stop);
      EXPECT_EQ(box.Title, "Error");
    }
    EXPECT_EQ(told, std::vector<std::string>{"Read error. File: plan.qorv"});
    // Unlike a document that is missing, one whose place is taken by something else keeps its
    // entry, in memory and in the file.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Maps/plan.qorv", "Notes/kept.qorv"}));
    EXPECT_NE(Contents(PreferencesPath()).find(path + "\n"), std::string::npos);
    EXPECT_EQ(OpenDocumentPath(), kept->AbsolutePath());
    // Removes the folder or the socket alike, so the next round can save under this name again.
    std::filesystem::remove_all(path);
  }
}

TEST_F(RecentFiles, ReopeningWithUnsavedChangesAsksFirst) {
  const auto a = SaveAs("Maps", "a.qorv");
  const auto b = SaveAs("Maps", "b.qorv");
  App::Instance().SomeThingHasChanged = true;

  // Tag 1 is a.qorv while b.qorv, saved last, is open. Cancel therefore has something visible to
  // prevent.
  Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
  Deref(Entry(1)).Choose();
  EXPECT_EQ(OpenDocumentPath(), b->AbsolutePath()) << "Cancel keeps the document";
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);

  Script().ExpectMessageDialog(MessageDialogChoice::Alternate);
  Deref(Entry(1)).Choose();
  EXPECT_EQ(OpenDocumentPath(), a->AbsolutePath());
  // The unsaved changes went with the document that was replaced.
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
}

TEST_F(RecentFiles, ANewStartReadsTheListBackAndDropsDocumentsThatHaveGone) {
  SaveAs("Maps", "plan.qorv");
  const auto gone = SaveAs("Notes", "gone.qorv");
  SaveAs("Atlas", "world.qorv");
  std::filesystem::remove(gone->AbsolutePath());
  // Empties the list in memory without touching the file, which stands in for a new start; what is
  // listed afterwards can only have been read.
  ModMenuRecents::ClearRecents();

  App::Instance().ReadPreferences();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Atlas/world.qorv", "Maps/plan.qorv"}));
  EXPECT_EQ(ModMenuRecents::IndexDefaultRecent, -1);
  EXPECT_EQ(FileMenuNames(), FileMenuWithRecents());
  // Two documents remain, with the separator and the erase command.
  EXPECT_EQ(FichierMenu()->Item(3)->Count(), 4);
}

// A file name may hold a line end, LF or CR. Such a document stays listed while the program
// runs, but its path cannot stand on one line of the preferences file: it is left out, and
// every other line keeps its place, whatever the name says.
TEST_F(RecentFiles, ADocumentWhoseNameHoldsALineEndLeavesEveryOtherSettingInItsPlace) {
  // The last name imitates the lines that follow the list. Written out as it is, it would give a
  // line-by-line reader the index -1 and a CheckAtStart of true, where the program has false.
  const std::string names[] = {"two\nlines.qorv", "carriage\rreturn.qorv", "both\r\nends.qorv",
                               "made\n-1\nCheckAtStart\ntrue\n0.qorv"};
  for (const std::string& name : names) {
    SCOPED_TRACE(testing::PrintToString(name));
    // The odd document of the round before is still listed; kept, it would make the count below 3.
    ModMenuRecents::ClearRecents();
    AutoLangModule::Automatic = true;
    SparkleModule::CheckAtStart = false;
    // Row 1 is the odd document, which sorts after Maps/kept.qorv. As the file leaves that row
    // out, it must store -1.
    ModMenuRecents::IndexDefaultRecent = 1;
    const auto kept = SaveAs("Maps", "kept.qorv");
    const auto odd = SaveAs("Odd", name);
    MW::Instance().OpenMetaFile(odd);
    ASSERT_EQ(OpenDocumentPath(), odd->AbsolutePath());
    EXPECT_EQ(ModMenuRecents::NbrRecents, 2) << "listed while the program runs";
    const std::string written = Contents(PreferencesPath());
    // The last five values in full: one recent document, its path, no default index, check at
    // start off and automatic language on.
    const std::string tail = "\nNbrRecents\n1\n" + kept->AbsolutePath() + "\n-1\nCheckAtStart\nfalse\n1\n";
    // Sizes are unsigned: with a shorter file the subtraction below would wrap round to a huge
    // number.
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(written.substr(written.size() - tail.size()), tail)
        << "the index names no row of a list that lost one";

    // Turns every setting to its opposite, so the read has to bring each one back.
    ModMenuRecents::ClearRecents();
    AutoLangModule::Automatic = false;
    SparkleModule::CheckAtStart = true;
    App::Instance().ReadPreferences();
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
    EXPECT_EQ(Labels(), std::vector<std::string>{"Maps/kept.qorv"});
    EXPECT_TRUE(AutoLangModule::Automatic);
    EXPECT_FALSE(SparkleModule::CheckAtStart);
  }
}

TEST_F(RecentFiles, FileErrorsShowTheMessageOfTheirCodeInTheLanguageInForce) {
  struct Case {
    int32_t code;
    int32_t langage;
    const char* text;
  };
  // Codes 100 to 105 each have a message of their own. The others, here the negative ones, get a
  // general read/write message that shows the code in brackets.
  const Case cases[] = {
      {100, 0, "plan.qorv\nDestination does not exist."},
      {101, 0, "plan.qorv\nFile not found."},
      {102, 0, "plan.qorv\nAccess denied."},
      {103, 0, "plan.qorv\nOut of memory."},
      {104, 0, "plan.qorv\nFile in use."},
      {105, 0, "plan.qorv\nInvalid name or file already exist."},
      {-36, 0, "Error Read/Write. file: plan.qorv\nUnknown error I/O  (-36)."},
      {101, 1, "plan.qorv\nFichier introuvable."},
      {105, 1, "plan.qorv\nNom incorrect ou le fichier existe déjà."},
      {-5, 1, "Erreur Lecture/Ecriture. Fichier: plan.qorv\nErreur inconnue E/S  (-5)."},
  };
  // No answer is queued here, since for code 0 the call returns true without showing a box.
  EXPECT_TRUE(App::Instance().AfficheFileError(GetFolderItem(PathInTemp("background.png")))) << "code 0 shows nothing";
  const auto f = GetFolderItem(PathInTemp("plan.qorv"));
  for (const Case& c : cases) {
    ZizurBasic::Langage = c.langage;
    // Setting the number alone is not enough; this call brings the texts in line with it, and must
    // come before the message.
    ZizurBasic::SetLangage();
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    App::Instance().TrouveFileErreur(f, c.code);
    const auto shown = Script().CallsOf("MsgBox");
    ASSERT_FALSE(shown.empty());
    // Calls add up over the cases, so the newest box is the one to look at.
    EXPECT_EQ(shown.back().Text, c.text) << c.code;
    EXPECT_EQ(shown.back().Kind, MsgBoxKind::Caution);
    EXPECT_EQ(shown.back().Title, c.langage == 0 ? "Warning !" : "Attention !");
  }
  // The language stays at 1 from the last case, which is why the message below is in French.
  const auto missing = GetFolderItem(PathInTemp("missing.qorv"));
  // The failed open leaves its error code on the item, and AfficheFileError then picks the message
  // by it, here the text of code 101.
  EXPECT_EQ(missing->OpenAsBinaryFile(), nullptr);
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  EXPECT_FALSE(App::Instance().AfficheFileError(missing));
  EXPECT_EQ(Script().CallsOf("MsgBox").back().Text, "missing.qorv\nFichier introuvable.");
}

// The recent-files window, shown without waiting (its modal showing is the toolbar button's).
class RecentsWindow : public RecentFiles {
protected:
  void SetUp() override {
    RecentFiles::SetUp();
    a = SaveAs("Maps", "a.qorv");
    b = SaveAs("Notes", "b.qorv");
    WRecents::Instance().Show();
    // The activation arrives as an event; until it is handled the window is neither placed nor
    // filled.
    QApplication::processEvents();
  }

  // Includes the title row at index 0, so list row n is popup row n + 1.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const PopupMenu& popup = WRecents::Instance().PPRecents();
    for (int32_t i = 0; i < popup.ListCount(); ++i) rows.push_back(popup.List(i));
    return rows;
  }

  // Listed as rows 1 and 2 of the popup; b, saved last, is the open document when a test begins.
  std::shared_ptr<FolderItem> a;
  std::shared_ptr<FolderItem> b;
};

// Each activation places the window on the main window and fills it anew.
TEST_F(RecentsWindow, AnActivationCentresItOnTheMainWindowAndShowsTheListUnderItsTitleRow) {
  WRecents& window = WRecents::Instance();
  const MW& w = MW::Instance();
  // Half of the width left over beside 300 goes on the left: with a main window 900 wide, the
  // window starts 300 in from its left edge.
  EXPECT_EQ(window.Left(), w.Left() + (w.Width() - 300) / 2);
  EXPECT_EQ(window.Top(), w.Top() + 48);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Recent files list", "Maps/a.qorv", "Notes/b.qorv"}));
  EXPECT_EQ(window.PPRecents().ListIndex(), 0);
  EXPECT_EQ(window.PBErase().Caption(), "Erase the recent files list");
  EXPECT_EQ(window.Title(), "Recent files");

  window.Hide();
  SaveAs("Atlas", "c.qorv");
  window.Show();
  QApplication::processEvents();
  // The title row and three documents.
  EXPECT_EQ(Rows().size(), 4u) << "a list changed while it was away shows at once";
}

TEST_F(RecentsWindow, TheToolbarButtonShowsItModally) {
  WRecents& window = WRecents::Instance();
  window.Hide();
  bool shown = false;
  // Queued before the push because a modal showing does not return until the window is hidden. The
  // timer fires inside that wait, notes that the window is visible and hides it; without it the
  // test would hang.
  QTimer::singleShot(0, [&] {
    shown = window.Visible();
    window.Hide();
  });
  MW::Instance().BBRecents.Push();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(window.Visible());
}

TEST_F(RecentsWindow, ChoosingARowOpensItsDocumentAndTheTitleRowNothing) {
  WRecents& window = WRecents::Instance();
  // One step down from the title row reaches row 1, a.qorv. As b.qorv was open, the change shows
  // that the row was acted on.
  QTest::keyClick(window.PPRecents().Widget(), Qt::Key_Down);
  EXPECT_EQ(OpenDocumentPath(), a->AbsolutePath());
  EXPECT_FALSE(window.Visible());

  window.Show();
  QApplication::processEvents();
  // The user picks the title row from the open list: the row shown is chosen again.
  QMetaObject::invokeMethod(window.PPRecents().Widget(), "activated", Q_ARG(int, 0));
  EXPECT_EQ(OpenDocumentPath(), a->AbsolutePath());
  // Choosing the title row closes the window too, though it opens nothing.
  EXPECT_FALSE(window.Visible());
}

TEST_F(RecentsWindow, TheEraseButtonAsksWithoutATitle) {
  WRecents& window = WRecents::Instance();
  Script().ExpectMsgBox(MsgBoxAnswer::No);
  window.PBErase().Push();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(ModMenuRecents::NbrRecents, 2);
  // The menu's erase command asks the same question with a title; asked from this window, the
  // title is empty.
  EXPECT_EQ(Script().CallsOf("MsgBox").back().Title, "");

  Script().ExpectMsgBox(MsgBoxAnswer::Yes);
  window.PBErase().Push();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(ModMenuRecents::NbrRecents, 0);
  EXPECT_EQ(FileMenuNames(), FileMenuWithoutRecents());
  EXPECT_NE(Contents(PreferencesPath()).find("NbrRecents\n0\n"), std::string::npos);
}

TEST_F(RecentsWindow, TheContextualItemRemovesTheChosenEntryAndTheFileFollows) {
  WRecents& window = WRecents::Instance();
  PopupMenu& popup = window.PPRecents();
  // Sends the popup a contextual click and collects the texts of the menu that appears, choosing
  // the item with the given text. An empty text chooses nothing.
  const auto contextualClickChoosing = [&](const std::string& item) {
    return ContextualMenuTexts(
        [&] {
          QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), popup.Widget()->mapToGlobal(QPoint(5, 5)));
          QApplication::sendEvent(popup.Widget(), &click);
        },
        item);
  };
  EXPECT_TRUE(contextualClickChoosing("").empty()) << "the title row offers no contextual menu";
  EXPECT_EQ(ModMenuRecents::NbrRecents, 2);

  // Row 2 of the popup is the second document, as row 0 is the title. The menu item names the
  // entry that is current at the time of the click.
  popup.SetListIndex(2);
  contextualClickChoosing("Erase this item: Notes/b.qorv");
  EXPECT_EQ(Labels(), std::vector<std::string>{"Maps/a.qorv"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Recent files list", "Maps/a.qorv"}));
  EXPECT_EQ(Contents(PreferencesPath()).find(b->AbsolutePath()), std::string::npos);
  EXPECT_TRUE(window.Visible());
}

// Every click on a row of the open list chooses it, the secondary button's aside: that one
// offers to erase the row's entry, and the document stays closed.
TEST_F(RecentsWindow, ARightClickOnAFileRowOfTheOpenListOffersToEraseItWithoutOpeningIt) {
  // A third document gives the open list a row 3 to click without choosing, and its & must appear
  // singly in the offered text.
  SaveAs("R&D", "c.qorv");
  WRecents& window = WRecents::Instance();
  // The window is already shown, so no activation comes to refill it; this puts the new document
  // into its rows.
  window.Init();
  const std::string opened = OpenDocumentPath();
  auto* combo = qobject_cast<QComboBox*>(window.PPRecents().Widget());
  ASSERT_NE(combo, nullptr);
  // A right-click on a row of the open list: the texts its contextual menu showed, and the
  // item of text `choose` chosen.
  const auto rightClickOnRow = [&](int row, const std::string& choose = {}) {
    combo->showPopup();
    QWidget* rows = combo->view()->viewport();
    const QPoint at = combo->view()->visualRect(combo->model()->index(row, 0)).center();
    // Moves the pointer over the row before the button goes down, as a real click would.
    QTest::mouseMove(rows, at);
    // Press and release are both sent inside the call, since choosing a row of an open list can
    // hang on the release.
    return ContextualMenuTexts(
        [&] {
          QTest::mousePress(rows, Qt::RightButton, {}, at);
          QTest::mouseRelease(rows, Qt::RightButton, {}, at);
        },
        choose);
  };

  EXPECT_TRUE(rightClickOnRow(0).empty()) << "the title row offers nothing";
  EXPECT_EQ(rightClickOnRow(3), std::vector<std::string>{"Erase this item: R&D/c.qorv"});
  const std::string eraseB = "Erase this item: Notes/b.qorv";
  // Erasing row 2 moves R&D/c.qorv up from row 3 to row 2, the row the keyboard check uses.
  EXPECT_EQ(rightClickOnRow(2, eraseB), std::vector<std::string>{eraseB});
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Maps/a.qorv", "R&D/c.qorv"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Recent files list", "Maps/a.qorv", "R&D/c.qorv"}));
  EXPECT_EQ(Contents(PreferencesPath()).find(b->AbsolutePath()), std::string::npos);
  EXPECT_EQ(OpenDocumentPath(), opened) << "no document opened";
  EXPECT_TRUE(window.Visible());
  // The contextual key offers the row the keyboard has reached.
  combo->view()->setCurrentIndex(combo->model()->index(2, 0));
  // The event carries a point near the top of the view, yet the entry offered must be that of the
  // current row: a keyboard request goes by the selection, not by a position.
  const std::vector<std::string> offered = ContextualMenuTexts([&] {
    QWidget* rows = combo->view()->viewport();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), rows->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(rows, &key);
  });
  EXPECT_EQ(offered, std::vector<std::string>{"Erase this item: R&D/c.qorv"});
  combo->hidePopup();
}

TEST_F(RecentsWindow, ItsTextsFollowTheLanguage) {
  ZizurBasic::Langage = 1;
  ZizurBasic::SetLangage();
  WRecents& window = WRecents::Instance();
  EXPECT_EQ(window.Title(), "Fichiers récents");
  // The window's title changes with the language at once, whereas the rows and the button's
  // caption are checked after they have been filled again.
  window.Init();
  EXPECT_EQ(Rows().front(), "Liste des fichiers récents");
  EXPECT_EQ(window.PBErase().Caption(), "Efface la liste des fichiers récents");
  // Saving rebuilds the submenu, and so its texts, in the new language. It also makes three
  // documents, which moves the erase command to tag 5.
  SaveAs("Atlas", "c.qorv");
  EXPECT_EQ(FichierMenu()->Item(3)->Text(), "Ouvrir un fichier récent");
  EXPECT_EQ(Entry(5)->Text(), "Efface la liste des fichiers récents");
}

}  // namespace
