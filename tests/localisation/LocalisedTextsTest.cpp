// Every text of the three languages, typed from the interface's text tables independently
// of the library's own tables, compared byte for byte after each switch of language.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Annotate.h"
#include "AnnotationTexts.h"
#include "GeneralTexts.h"
#include "SparkleModule.h"
#include "StringFunctions.h"
#include "UpdateTexts.h"
#include "ZizurBasic.h"

namespace {

// The maker's addresses as a build may name them.
const std::string kSite = "https://www.example.org";
// Like the site above, this is the default that ApplyLangage installs. The expected mail address
// is built from it, so it can change freely, whereas the site is also written out in the
// URLHelpFileName row.
const std::string kMail = "contact@example.org";

// English, French, German.
using ThreeTexts = std::array<std::string, 3>;

// Ties one global text to its three expected values. The row keeps the address of the string and
// not its content, so the same row can be checked again after each switch of language and reads
// whatever the switch left there. Taking only the address also means that the rows can be built
// before the strings themselves are constructed in another translation unit.
struct PropertyRow {
  // Used only in failure messages, to tell which text differs; nothing looks a text up by it.
  const char* target;
  const std::string* property;
  // Indexed by the language number itself, so the order must stay English 0, French 1, German 2.
  // Swapping two entries would make the row fail in both of those languages.
  ThreeTexts expected;
};

// The counterpart of PropertyRow for texts held in a table object per language. A global has one
// address, but here each language has its own object, so the row stores a pointer to member and is
// applied to whichever table is being checked.
template <class Table>
struct MemberRow {
  const char* target;
  // Names a field without naming an object: with &GeneralTexts::EditCut the English table yields
  // "Cut" and the French one "Couper".
  std::string Table::*member;
  ThreeTexts expected;
};

// Texts held as globals of ZizurBasic, Annotate and SparkleModule, which a switch of language
// overwrites in place. The comparison is exact, so trailing spaces, tabs, line breaks and the kind
// of apostrophe count: the German STVersionText has no space at its end while the English and
// French ones do. A new global text needs a row here, since nothing else in these tests would
// notice that a switch leaves it out. The URLHelpFileName row spells out the value of kSite and
// must change with it.
const std::vector<PropertyRow> PropertyRows = {
    {"ZizurBasic.GBScalingCaption", &ZizurBasic::GBScalingCaption, {"Screen calibration", "Étalonnage de l'écran", "Kalibrierung des Bildschirms"}},
    {"ZizurBasic.STAskLenghtText", &ZizurBasic::STAskLenghtText, {"Set the red stroke length", "Donnez la longueur du trait rouge", "Geben Sie die Länge der roten Linie"}},
    {"ZizurBasic.InMMUnits", &ZizurBasic::InMMUnits, {"(in mm)", "(en mm)", "(in mm)"}},
    {"ZizurBasic.InInchesUnits", &ZizurBasic::InInchesUnits, {"(in inches)", "(en pouces)", "(in inches)"}},
    {"ZizurBasic.MMUnits", &ZizurBasic::MMUnits, {"mm", "mm", "mm"}},
    {"ZizurBasic.InchesUnits", &ZizurBasic::InchesUnits, {"inches", "pouces", "inch"}},
    {"ZizurBasic.AutomaticLangage", &ZizurBasic::AutomaticLangage, {"Automatic", "Automatique", "Automatik"}},
    {"ZizurBasic.EnglishLangage", &ZizurBasic::EnglishLangage, {"English", "Anglais", "Englisch"}},
    {"ZizurBasic.FrenchLangage", &ZizurBasic::FrenchLangage, {"French", "Français", "Französisch"}},
    {"ZizurBasic.GermanLangage", &ZizurBasic::GermanLangage, {"German", "Allemand", "Deutsch"}},
    {"ZizurBasic.STLangageText", &ZizurBasic::STLangageText, {"Langage choice", "Choix du langage", "Auswahl der Sprache"}},
    {"ZizurBasic.STOrientationText", &ZizurBasic::STOrientationText, {"Paper orientation", "Orientation du papier", "Ausrichtung des Papiers"}},
    {"ZizurBasic.CBOrientationPortrait", &ZizurBasic::CBOrientationPortrait, {"Portrait", "Portrait", "Portrait"}},
    {"ZizurBasic.CBOrientationLandscape", &ZizurBasic::CBOrientationLandscape, {"Landscape", "Paysage", "Landschaft"}},
    {"ZizurBasic.StrOk", &ZizurBasic::StrOk, {"Ok", "Ok", "Ok"}},
    {"ZizurBasic.StrCancel", &ZizurBasic::StrCancel, {"Cancel", "Annuler", "Abbrechen"}},
    {"ZizurBasic.AboutDlgTitle", &ZizurBasic::AboutDlgTitle, {"About ", "À propos de ", "Über "}},
    {"ZizurBasic.STVersionText", &ZizurBasic::STVersionText, {"Version ", "Version ", "Version"}},
    {"ZizurBasic.STLocalIPText", &ZizurBasic::STLocalIPText, {"Local IP adress", "Adresse IP locale", "lokale IP-Adresse"}},
    {"ZizurBasic.STUpdateText", &ZizurBasic::STUpdateText, {"For updates, visit the site:", "Pour les mises à jour visiter le site:", "Für die Aktualisierung besuchen der Website:"}},
    {"ZizurBasic.Warning", &ZizurBasic::Warning, {"Warning", "Attention", "Warnung"}},
    {"ZizurBasic.StrError", &ZizurBasic::StrError, {"Error", "Erreur", "Fehler"}},
    {"ZizurBasic.StrFile", &ZizurBasic::StrFile, {"File", "Fichier", "Dateï"}},
    {"ZizurBasic.ReadFileError", &ZizurBasic::ReadFileError, {"Read error.", "Erreur de lecture.", "Fehler beim Lesen."}},
    {"ZizurBasic.WriteFileError", &ZizurBasic::WriteFileError, {"Write error.", "Erreur d'écriture.", "Fehler beim Schreiben."}},
    {"ZizurBasic.StrDestDoesNotExistError", &ZizurBasic::StrDestDoesNotExistError, {"Destination does not exist.", "La destination n'existe pas.", "Das Ziel ist nicht vorhanden."}},
    {"ZizurBasic.StrFileNotFound", &ZizurBasic::StrFileNotFound, {"File not found.", "Fichier introuvable.", "Datei nicht gefunden."}},
    {"ZizurBasic.StrAccessDenied", &ZizurBasic::StrAccessDenied, {"Access denied.", "Accès non autorisé.", "Zugriff verweigert."}},
    {"ZizurBasic.StrNotEnoughMemory", &ZizurBasic::StrNotEnoughMemory, {"Out of memory.", "Mémoire insuffisante.", "Nicht genügend Speicher."}},
    {"ZizurBasic.StrFileInUse", &ZizurBasic::StrFileInUse, {"File in use.", "Fichier en cours d'utilisation.", "Datei wird verwendet."}},
    {"ZizurBasic.StrInvalidName", &ZizurBasic::StrInvalidName, {"Invalid name or file already exist.", "Nom incorrect ou le fichier existe déjà.", "Ungültiger Name oder die Datei bereits vorhanden."}},
    {"ZizurBasic.StrIOError", &ZizurBasic::StrIOError, {"Error Read/Write. file: ", "Erreur Lecture/Ecriture. Fichier: ", "Fehler Lesen/Schreiben. Datei: "}},
    {"ZizurBasic.UnKnownError", &ZizurBasic::UnKnownError, {"Unknown error I/O ", "Erreur inconnue E/S ", "Unbekannter Fehler I/O"}},
    {"ZizurBasic.StrVeryBadError", &ZizurBasic::StrVeryBadError, {"You are the victim of a near fatal mistake...", "Vous êtes victime d'une erreur presque fatale...", "Sie sind das Opfer einer beinahe tödlichen Fehler..."}},
    {"ZizurBasic.UnableToOpenFile", &ZizurBasic::UnableToOpenFile, {"Unable to find file ", "Impossible de trouver le fichier ", "Datei nicht gefunden"}},
    {"ZizurBasic.StrNoProgramToOpen", &ZizurBasic::StrNoProgramToOpen, {"No program could open the file ", "Aucun programme n'a pu ouvrir le fichier ", "Kein Programm konnte diese Datei öffnen: "}},
    {"ZizurBasic.StrPrintNotStarted", &ZizurBasic::StrPrintNotStarted, {"The printing could not start: ", "L'impression n'a pas pu commencer : ", "Der Druck konnte nicht beginnen: "}},
    {"ZizurBasic.LookFileOnTheWeb", &ZizurBasic::LookFileOnTheWeb, {"Try to locate the file on the web.", "Essai pour localiser le fichier sur le web.", "Versuch, um die Datei auf dem Web."}},
    {"ZizurBasic.LastWarningBeforeLiving", &ZizurBasic::LastWarningBeforeLiving, {"Do you want to save your changes ?", "Voulez-vous enregistrer vos modifications ?", "Sie wollen um die Änderungen zu sichern ?"}},
    {"ZizurBasic.StrNoSaveWarning", &ZizurBasic::StrNoSaveWarning, {"If you don't save, your changes will be lost.", "Si vous n'enregistrez pas, vos modifications seront perdues.", "Wenn Sie nicht sichern, gehen Ihre Änderungen verloren."}},
    {"ZizurBasic.StrSave", &ZizurBasic::StrSave, {"Save", "Enregistrer", "Sichern"}},
    {"ZizurBasic.StrNoSave", &ZizurBasic::StrNoSave, {"Don’t Save", "Ne pas enregistrer", "Nicht sichern"}},
    {"ZizurBasic.StrWelcome", &ZizurBasic::StrWelcome, {"Wellcome in", "Bienvenue dans", "Willkommen"}},
    {"ZizurBasic.StrToStart", &ZizurBasic::StrToStart, {"Click in the window to start...", "Cliquez dans la fenêtre pour démarrer...", "Klicken Sie im Fenster zu starten ..."}},
    {"ZizurBasic.PrefsDlgTitle", &ZizurBasic::PrefsDlgTitle, {"Preferences", "Préférences", "Einstellungen"}},
    {"ZizurBasic.AboutStr", &ZizurBasic::AboutStr,
     {"     Plumaro is a utility to add annotations to images.\n"
      "     Type F1 for access to the help file.\n"
      "     Modification date: November 1, 2012\n"
      "           Creation date: November 27, 2011",
      "     Plumaro est un utilitaire pour ajouter des annotations à des images.\n"
      "     Tapez F1 fpour accéder au fichier d'aide.\n"
      "     Date de modification: 1er novembre 2012\n"
      "            Date de création: 27 novembre 2011",
      "   Plumaro ist ein Dienstprogramm, um Anmerkungen zu Bildern hinzufügen.\n"
      "   Geben Sie F1 für Zugriff in der Hilfe.\n"
      "\n"
      "   Datum der Änderung: 1. November 2012\n"
      "         Erstellungsdatum: 27. November 2011"}},
    {"ZizurBasic.HelpFileName", &ZizurBasic::HelpFileName,
     {"MacHelpPlumaroEnglish.pdf", "MacHelpPlumaroFrench.pdf", "MacHelpPlumaroGerman.pdf"}},
    {"ZizurBasic.URLHelpFileName", &ZizurBasic::URLHelpFileName,
     {"https://www.example.org/Contents/Plumaro/MacHelpPlumaroEnglish.pdf",
      "https://www.example.org/Contents/Plumaro/MacHelpPlumaroFrench.pdf",
      "https://www.example.org/Contents/Plumaro/MacHelpPlumaroGerman.pdf"}},
    {"Annotate.StrErrorReadingBin", &Annotate::StrErrorReadingBin, {"Read error of the binary image.", "Erreur de lecture de l'image binaire.", "Lesefehler des binären Bildes."}},
    {"Annotate.StrFailedBin", &Annotate::StrFailedBin, {"Failed to make binary data of the picture.", "Impossible de produire les données binaires de l'image.", "Fehler beim binären Daten des Bildes zu machen."}},
    {"Annotate.StrCurrentFileName", &Annotate::StrCurrentFileName, {"Untitled", "Sans_titre", "Ohne_Titel"}},
    {"Annotate.StrWFontDlgCreation", &Annotate::StrWFontDlgCreation, {"New font creation", "Création d'une nouvelle police", "Neue Schriftart Einrichtung"}},
    {"Annotate.StrWFontDlgModification", &Annotate::StrWFontDlgModification, {"Modify font", "Modification d'une police", "Schriftart Änderung"}},
    {"Annotate.StrSize", &Annotate::StrSize, {"Size", "Taille", "Größe"}},
    {"Annotate.StrWAnnotationStyle", &Annotate::StrWAnnotationStyle, {"Creating a style of annotation", "Création d'un style d'annotation", "Schaffung Sie einen Stil Anmerkungen"}},
    {"Annotate.StrWAnnotationModifyStyle", &Annotate::StrWAnnotationModifyStyle, {"Modify a style of annotation", "Modification d'un style d'annotation", "Ändern eines Stils Anmerkungen"}},
    {"Annotate.StrCornerRadius", &Annotate::StrCornerRadius, {"Radius corners (pixels)", "Rayon des coins (pixels)", "Radius Ecken (pixels)"}},
    {"Annotate.StrTextMargin", &Annotate::StrTextMargin, {"Text margin (pixels)", "Marge du texte (pixels)", "Margin des Textes (pixels)"}},
    {"Annotate.StrFonteChoice", &Annotate::StrFonteChoice, {"Font choice", "Choix de la police", "Schriftart Wahl"}},
    {"Annotate.StrDefaultFont", &Annotate::StrDefaultFont, {"Default font", "Police par défaut", "Standard Schriftart"}},
    {"Annotate.StrExtraFont", &Annotate::StrExtraFont, {"Font extra", "Police extra", "Extra Shiftart"}},
    {"Annotate.StrExtraStyle", &Annotate::StrExtraStyle, {"Style extra", "Style extra", "Extra Stil"}},
    {"Annotate.StrWAnnotation", &Annotate::StrWAnnotation, {"Creating an annotation", "Création d'une annotation", "Erstellen einer Anmerkung"}},
    {"Annotate.StrAnnotationChoice", &Annotate::StrAnnotationChoice, {"Style choice", "Choix du style", "Wahl des Stils"}},
    {"Annotate.StrDefaultAnnotaion", &Annotate::StrDefaultAnnotaion, {"Default Style", "Style par defaut", "Standard Stil"}},
    {"Annotate.StrChangeWAnnotation", &Annotate::StrChangeWAnnotation, {"Editing an annotation", "Modification d'une annotation", "Bearbeiten einer Anmerkung"}},
    {"Annotate.StrSaveLocation", &Annotate::StrSaveLocation, {"Choose where to save of your data", "Choisissez où sauvegarder vos données", "Wählen Sie, wo Ihre Daten speichern"}},
    {"Annotate.StrSaveAction", &Annotate::StrSaveAction, {"Saving", "Sauvegarde", "Sichern"}},
    {"Annotate.StrFileMissingTitle", &Annotate::StrFileMissingTitle, {"Warning !", "Attention !", "Warnung !"}},
    {"Annotate.StrNotADocument", &Annotate::StrNotADocument, {"The file IIII is not a Plumaro document.", "Le fichier IIII n'est pas un document Plumaro.", "Die Datei IIII ist kein Plumaro-Dokument."}},
    {"Annotate.StrPictureChanged", &Annotate::StrPictureChanged, {"The image IIII has been changed, moved or deleted since it was opened.\nSet the background image again.", "L'image IIII a été modifiée, déplacée ou supprimée depuis son ouverture.\nDéfinissez de nouveau l'image de fond.", "Das Bild IIII wurde seit dem Öffnen geändert, verschoben oder gelöscht.\nLegen Sie das Hintergrundbild erneut fest."}},
    {"Annotate.StrFileMissing", &Annotate::StrFileMissing, {"The image IIII is missing or has been moved.\nDo you want to locate it ?", "L'image IIII est manquante ou a été déplacée.\nVoulez-vous la localiser ?", "Das Bild IIII fehlen oder verschoben wurde.\nMöchten Sie zu finden ?"}},
    {"Annotate.StrModifAnnotation", &Annotate::StrModifAnnotation, {"Change the annotation #", "Modifier l'annotation #", "Ändern Sie die Annotation #"}},
    {"Annotate.StrCutAnnotation", &Annotate::StrCutAnnotation, {"Cut the annotation #", "Couper l'annotation #", "Ausschneiden der Annotation #"}},
    {"Annotate.StrDeleteAnnotation", &Annotate::StrDeleteAnnotation, {"Delete the annotation #", "Effacer l'annotation #", "Klare Annotation #"}},
    {"Annotate.StrCopyAnnotation", &Annotate::StrCopyAnnotation, {"Copy annotation #", "Copier l'annotation #", "Kopieren Sie die Annotation #"}},
    {"Annotate.StrPasteAnnotation", &Annotate::StrPasteAnnotation, {"Paste annotation", "Coller l'annotation", "Fügen Sie die Annotation"}},
    {"Annotate.WGereFontsTitle", &Annotate::WGereFontsTitle, {"Font Management", "Gestion des polices", "SchriftartVerwaltung"}},
    {"Annotate.WGereStylesTitle", &Annotate::WGereStylesTitle, {"Style Mangement", "Gestion des styles", "Führungsstile"}},
    {"Annotate.StrGenereFontsInitialValue", &Annotate::StrGenereFontsInitialValue, {"Index\tFont name\tSize\tB\tI\tU", "Index\tNom de police\tTaille\tG\tI\tS", "Index\tSchriftart name\tGröße\tF\tK\tU"}},
    {"Annotate.StrLayer", &Annotate::StrLayer, {"Layer", "Couche", "Schicht"}},
    {"Annotate.StrClose", &Annotate::StrClose, {"Close", "Fermer", "Schließen"}},
    {"Annotate.StrCurrentLayer", &Annotate::StrCurrentLayer, {"Current layer: ", "Couche courante: ", "Aktuelle Schicht: "}},
    {"Annotate.StrBackGroundPicture", &Annotate::StrBackGroundPicture, {"Background picture name:", "Nom de l'image de fond:", "Hintergrund Bildnamen:"}},
    {"SparkleModule.StrSparkleInitError", &SparkleModule::StrSparkleInitError, {"Initialising the update framework PlumaroUpdater failed.",
      "L'initialisation du module de mise à jour PlumaroUpdater a échoué.",
      "Die Initialisierung des Update-Frameworks PlumaroUpdater ist fehlgeschlagen."}},
    {"SparkleModule.StrNotWebConnected", &SparkleModule::StrNotWebConnected, {"You are not connected to a network.\nYou cannot check for update...", "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...", "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen..."}},
    {"SparkleModule.StrVersionNumbers", &SparkleModule::StrVersionNumbers, {"Warging ! The version numbers", "Attention ! Les numéros de version", "Achtung! Die Versionsnummern"}},
    {"SparkleModule.StrBadFormat", &SparkleModule::StrBadFormat, {" are not well formatted", " ne sont pas correctement formatés", " nicht korrekt formatiert"}},
    {"SparkleModule.StrOr", &SparkleModule::StrOr, {" or ", " ou ", " oder "}},
    {"SparkleModule.StrWebPatient", &SparkleModule::StrWebPatient, {"Please wait, searching for updates on the web...", "Patientez SVP, recherche des mises à jour sur le web...", "Bitte warten, Suche nach Updates im Internet..."}},
    {"SparkleModule.StrTheSearch", &SparkleModule::StrTheSearch, {"Research at:", "La recherche à l'adresse:", "Die Forschung an:"}},
    {"SparkleModule.StrNotASuccess", &SparkleModule::StrNotASuccess, {"is unsuccessful. Do you want to continue ?", "est infructueuse. Voulez-vous continuer ?", "fehlgeschlagen ist. Wollen Sie fortfahren ?"}},
};

// Texts of the general menus, read from the table of each language and not from globals.
// Characters that belong to the menu system count too: the French FichierMenu starts with an
// ampersand and the other two do not, so dropping or adding one fails the row.
const std::vector<MemberRow<GeneralTexts>> GeneralRows = {
    {"FichierMenu", &GeneralTexts::FichierMenu, {"File", "&Fichier", "Ablage"}},
    {"FilePrtOptions", &GeneralTexts::FilePrtOptions, {"Printer options...", "Mise en page...", "Papierformat ..."}},
    {"EditMenu", &GeneralTexts::EditMenu, {"Edit", "Édition", "Bearbeiten"}},
    {"EditUndo", &GeneralTexts::EditUndo, {"Undo", "Annuler", "Widerrufen"}},
    {"EditCut", &GeneralTexts::EditCut, {"Cut", "Couper", "Ausschneiden"}},
    {"EditCopy", &GeneralTexts::EditCopy, {"Copy", "Copier", "Kopieren"}},
    {"EditPaste", &GeneralTexts::EditPaste, {"Paste", "Coller", "Einsetzen"}},
    {"EditEffacer", &GeneralTexts::EditEffacer, {"Clear", "Effacer", "Löschen"}},
    {"EditSelectAll", &GeneralTexts::EditSelectAll, {"Select All", "Tout Sélectionner", "Alles auswählen"}},
    {"AideMenu", &GeneralTexts::AideMenu, {"Help", "Aide", "Hilfe"}},
    {"MenuTools", &GeneralTexts::MenuTools, {"Tools", "Outils", "Werkzeuge"}},
    {"MenuShowHideTools", &GeneralTexts::MenuShowHideTools, {"Show tools", "Montrer les outils", "Werkzeugepalette einblenden"}},
    {"AidePreferences", &GeneralTexts::AidePreferences, {"Preferences...", "Préférences...", "Einstellungen ..."}},
    {"AideHelp", &GeneralTexts::AideHelp, {"Plumaro help...", "Aide de Plumaro...", "Hilfe Plumaro..."}},
    {"AboutDlg.STemailTo", &GeneralTexts::AboutDlg_STemailTo, {"Suggestions and comments, write to:", "Suggestions et remarques, écrivez à:", "Anregungen und Anmerkungen schreiben Sie bitte an:"}},
    {"MenuRecent", &GeneralTexts::MenuRecent, {"Open a recent file", "Ouvrir un fichier récent", "Benutze Dokumenten..."}},
};

// Texts of the main window's buttons, the dialogs and the annotation menus. The rows MenuNew,
// MenuSetBackGround, MenuSave and MenuSaveAs point to the same members as MW.BBNew,
// MW.BBBackground, MW.BBSave and MW.BBSaveAs, because menu item and button tip share one text.
// Rewording such a text therefore means editing two rows, and giving the menu item its own words
// means adding a member to AnnotationTexts first.
const std::vector<MemberRow<AnnotationTexts>> AnnotationRows = {
    {"MW.BBNew", &AnnotationTexts::MW_BBNew_HelpTag, {"New projet", "Nouveau Projet", "Neues Projekt"}},
    {"MW.BBBackground", &AnnotationTexts::MW_BBBackground_HelpTag, {"Set the background image", "Définir l'image de fond", "Legen Sie des Hintergrundbildes"}},
    {"MW.BBHasChanged", &AnnotationTexts::MW_BBHasChanged_HelpTag, {"Changes indicator", "indicateur de changements", "Änderungen Indikator"}},
    {"MW.BBHelp", &AnnotationTexts::MW_BBHelp_HelpTag, {"Access to Plumaro help", "L'accès à l'aide de Plumaro", "Der Zugang zu Plumaro Hilfe"}},
    {"MW.BBOpen", &AnnotationTexts::MW_BBOpen_HelpTag, {"Open a project metafile", "Ouvrir le métafichier d'un projet", "Öffnen Sie ein Projekt Metadatei"}},
    {"MW.BBPrefs", &AnnotationTexts::MW_BBPrefs_HelpTag, {"Access to preferences", "Accès aux préférences", "Der Zugang zu Einstellungen"}},
    {"MW.BBPrint", &AnnotationTexts::MW_BBPrint_HelpTag, {"Print the image", "Imprimer l'image", "Drucken Sie das Bild"}},
    {"MW.BBRecents", &AnnotationTexts::MW_BBRecents_HelpTag, {"Open recents metafiles", "Ouvrir un métafichier récent", "Öffnen Zuletzt benutzt Metadateien"}},
    {"MW.BBSave", &AnnotationTexts::MW_BBSave_HelpTag, {"Save project metafile", "Enregistrer le métafichier du projet", "Speichern Projekt Metadatei"}},
    {"MW.BBSaveAs", &AnnotationTexts::MW_BBSaveAs_HelpTag, {"Save as project metafile", "Enregistrer sous le métafichier du projet", "Speichern unter Projekt Metadatei "}},
    {"MW.BBUpdate", &AnnotationTexts::MW_BBUpdate_HelpTag, {"Check for program update", "Vérifier s'il y a une mise à jour du programme", "Prüfen Sie, ob Programm-Update"}},
    {"MW.CBgk", &AnnotationTexts::MW_CBgk_HelpTag, {"Color of the transparent layer", "Couleur de la couche transparente", "Farbe der transparenten Schicht"}},
    {"WFontDlg.GBStyle", &AnnotationTexts::WFontDlg_GBStyle, {"Style", "Style", "Stil"}},
    {"WFontDlg.LabelIndex", &AnnotationTexts::WFontDlg_LabelIndex, {"Index of the new font", "Index de la nouvelle police", "Index der neuen Schriftart"}},
    {"WFontDlg.CBBold", &AnnotationTexts::WFontDlg_CBBold, {"Bold", "Gras", "Fett"}},
    {"WFontDlg.CBItalic", &AnnotationTexts::WFontDlg_CBItalic, {"Italic", "Italique", "Kursiv"}},
    {"WFontDlg.CBUnderline", &AnnotationTexts::WFontDlg_CBUnderline, {"Underline", "Souligné", "Unterstreichen"}},
    {"WFontDlg.LabelColor", &AnnotationTexts::WFontDlg_LabelColor, {"Color", "Couleur", "Farbe"}},
    {"WAnnotation.GBStyle", &AnnotationTexts::WAnnotation_GBStyle, {"Style", "Style", "Stil"}},
    {"WAnnotation.CBBold", &AnnotationTexts::WAnnotation_CBBold, {"Bold", "Gras", "Fett"}},
    {"WAnnotation.CBItalic", &AnnotationTexts::WAnnotation_CBItalic, {"Italic", "Italique", "Kursiv"}},
    {"WAnnotation.CBUnderline", &AnnotationTexts::WAnnotation_CBUnderline, {"Underline", "Souligné", "Unterstreichen"}},
    {"WAnnotation.LabelColor", &AnnotationTexts::WAnnotation_LabelColor, {"Color", "Couleur", "Farbe"}},
    {"WAnnotation.GBJustif", &AnnotationTexts::WAnnotation_GBJustif, {"Alignement", "Alignement", "Ausrichtung"}},
    {"WAnnotation.RBLeft", &AnnotationTexts::WAnnotation_RBLeft, {"Left", "À gauche", "Links"}},
    {"WAnnotation.RBRight", &AnnotationTexts::WAnnotation_RBRight, {"Right", "À droite", "Rechts"}},
    {"WAnnotation.RBCenter", &AnnotationTexts::WAnnotation_RBCenter, {"Center", "Centré", "Zentriert"}},
    {"WAnnotation.RBJustify", &AnnotationTexts::WAnnotation_RBJustify, {"Both", "Les deux", "Die beiden"}},
    {"WAnnotation.LabelCSliderH1", &AnnotationTexts::WAnnotation_LabelCSliderH1, {"Text width", "Largeur du texte", "Breite des Textes"}},
    {"WAnnotationStyle.LabelColorArrow", &AnnotationTexts::WAnnotationStyle_LabelColorArrow, {"Color of the arrow", "Couleur de la flèche", "Farbe des Pfeils"}},
    {"WAnnotationStyle.LabelDeco", &AnnotationTexts::WAnnotationStyle_LabelDeco, {"Color decoration", "Couleur de la décoration", "Farbe Dekoration"}},
    {"WAnnotationStyle.LabelBackgroundColor", &AnnotationTexts::WAnnotationStyle_LabelBackgroundColor, {"Background color", "Couleur du fond", "Hintergrundfarbe"}},
    {"WAnnotationStyle.LabelTextColor", &AnnotationTexts::WAnnotationStyle_LabelTextColor, {"Text color", "Couleur du texte", "Text Farbe"}},
    {"WAnnotationStyle.CBWithArrow", &AnnotationTexts::WAnnotationStyle_CBWithArrow, {"With arrow", "Avec flèche", "Mit Pfeil"}},
    {"WAnnotationStyle.LabelIndex", &AnnotationTexts::WAnnotationStyle_LabelIndex, {"Index of style", "Index du style", "Index der Stil"}},
    {"WLayers.Title", &AnnotationTexts::WLayers_Title, {"Layers list", "Liste des couches", "Liste der Schichten"}},
    {"MenuPrint", &AnnotationTexts::MenuPrint, {"Print", "Imprimer", "Drucken"}},
    {"MenuOpen", &AnnotationTexts::MenuOpen, {"Open File metafile", "Ouvrir un fichier metafile", "Open File Metadateï"}},
    {"MenuSavePicture", &AnnotationTexts::MenuSavePicture, {"Save picture as...", "Enregistrer l'image sous...", "Bild speichern unter..."}},
    {"MenuGereFont", &AnnotationTexts::MenuGereFont, {"Manage the fonts", "Gérer les polices", "Verwaltung von Schriftarten"}},
    {"MenuGereStyle", &AnnotationTexts::MenuGereStyle, {"Manage the annotation styles", "Gérer les styles d'annotation", "Verwalten Sie die Annotation Stile"}},
    {"MenuGereLayers", &AnnotationTexts::MenuGereLayers, {"Manage the layers", "Gérer les couches", "Verwalten Sie die Schichte"}},
    {"MenuNew", &AnnotationTexts::MW_BBNew_HelpTag, {"New projet", "Nouveau Projet", "Neues Projekt"}},
    {"MenuSetBackGround", &AnnotationTexts::MW_BBBackground_HelpTag, {"Set the background image", "Définir l'image de fond", "Legen Sie des Hintergrundbildes"}},
    {"MenuSave", &AnnotationTexts::MW_BBSave_HelpTag, {"Save project metafile", "Enregistrer le métafichier du projet", "Speichern Projekt Metadatei"}},
    {"MenuSaveAs", &AnnotationTexts::MW_BBSaveAs_HelpTag, {"Save as project metafile", "Enregistrer sous le métafichier du projet", "Speichern unter Projekt Metadatei "}},
};

// Texts of the update windows and their menu item. The targets are phrases here, saying whether
// the text is a title, a caption or a menu text, which only changes how a failure reads.
const std::vector<MemberRow<UpdateTexts>> UpdateRows = {
    {"text of `MenuCheckUpdate`", &UpdateTexts::MenuCheckUpdate, {"Check for update", "Vérifier les mises à jour", "Nach Updates suchen"}},
    {"caption of `PrefsDlg.CBUpdAtStart`", &UpdateTexts::PrefsDlg_CBUpdAtStart, {"Check for updates at start", "Vérifier les mises à jour au démarrage", "Nach Updates beim Start"}},
    {"title of `UpdateDlg`", &UpdateTexts::UpdateDlg_Title, {"Checking update", "Vérification des mises à jour", "Update-Prüfung aus"}},
    {"caption of `UpdateDlg.PBOk`", &UpdateTexts::UpdateDlg_PBOk, {"Ok", "Ok", "Ok"}},
    {"caption of `UpdateDlg.PBYes`", &UpdateTexts::UpdateDlg_PBYes, {"Yes", "Oui", "Ja"}},
    {"caption of `UpdateDlg.PBNo`", &UpdateTexts::UpdateDlg_PBNo, {"No", "Non", "Nein"}},
    {"caption of `UpdateDlg.PBAbort`", &UpdateTexts::UpdateDlg_PBAbort, {"Abort", "Abandonner", "Aufgeben"}},
    {"title of `WEventLog`", &UpdateTexts::WEventLog_Title, {"Events Log", "Registre des événements", "Bericht der Ereignisse"}},
};

// Brings the global state to a known language and known addresses. It restores nothing afterwards,
// so a test that reads module globals has to call it first and cannot rely on what an earlier test
// left. The index is passed on unchecked on purpose: tests also hand in 3, 7 and -1 to see what
// happens to a language without texts.
void ApplyLangage(std::int32_t langage, const std::string& site = kSite, const std::string& mail = kMail) {
  // The addresses go in before SetLangage, which builds the site, help and update addresses from
  // them. Set afterwards, they would show only at the next switch, and the checks would meet the
  // addresses of the call before.
  MakerTexts::SiteAddress = site;
  MakerTexts::MailAddress = mail;
  // Assigning the index alone changes no text; the texts follow at the call below.
  ZizurBasic::Langage = langage;
  // This one call also refreshes the texts of Annotate and SparkleModule, which is why no test has
  // to switch those modules separately.
  ZizurBasic::SetLangage();
}

// Picks out the two rows whose texts do not keep their last value when the language has no texts,
// so that they can be checked separately.
bool IsHelpName(const PropertyRow& row) {
  // Compares the addresses of the strings, not their contents, so the answer stays the same
  // whatever the current language has put in them.
  return row.property == &ZizurBasic::HelpFileName || row.property == &ZizurBasic::URLHelpFileName;
}

// Compares the globals as they are now with one column of the rows; the caller must have switched
// the language beforehand. The index selects from an array without a range check, so it must be 0,
// 1 or 2 even when the language applied was another one. With withHelpNames false the two help
// names are left out.
void ExpectModuleTexts(std::int32_t langage, bool withHelpNames = true) {
  for (const PropertyRow& row : PropertyRows) {
    if (!withHelpNames && IsHelpName(row)) continue;
    // A mismatch does not stop the loop, so a single run lists each text that differs, with its
    // name and language.
    EXPECT_EQ(*row.property, row.expected[langage]) << row.target << " in language " << langage;
  }
}

// Serves the three kinds of table with one body. Table is deduced from both the rows and the
// table, so pairing the rows of one kind with a table of another does not compile. As above, the
// index must be 0, 1 or 2, and it must be the language the table was fetched for.
template <class Table>
void ExpectTableTexts(const std::vector<MemberRow<Table>>& rows, const Table& table, std::int32_t langage) {
  for (const MemberRow<Table>& row : rows) {
    // The dot of row.member binds tighter than the pointer-to-member operator, so this reads the
    // member that the row names out of the table, without parentheses.
    EXPECT_EQ(table.*row.member, row.expected[langage]) << row.target << " in language " << langage;
  }
}

}  // namespace

// Checks the globals after each step of a walk through the languages. A text that a switch forgets
// keeps the words of the language before: if StrCancel were left out for German, it would still
// read "Annuler" where "Abbrechen" is expected. Texts that are equal in all three languages, such
// as MMUnits, cannot reveal this.
TEST(LocalisedTexts, EverySwitchSetsEveryModuleTextOfTheNewLanguage) {
  // The second 0 applies the current language once more, which must change nothing. The last 0
  // comes back from German, so English has to overwrite texts too and not merely be what the
  // program starts with.
  for (std::int32_t langage : {0, 0, 1, 2, 0}) {
    ApplyLangage(langage);
    ExpectModuleTexts(langage);
  }
}

// The tables are fetched by index with no switch of language in between, so they must depend on
// the argument alone and not on the current language. Windows and menus can thus be given the
// texts of a language whatever the globals hold.
TEST(LocalisedTexts, TablesOfMenusAndWindowsHoldEveryTextOfTheirLanguage) {
  for (std::int32_t langage : {0, 1, 2}) {
    // The results are dereferenced directly, so the loop may only hold indexes that have a table.
    ExpectTableTexts(GeneralRows, *GeneralTextsFor(langage), langage);
    ExpectTableTexts(AnnotationRows, *AnnotationTextsFor(langage), langage);
    ExpectTableTexts(UpdateRows, *UpdateTextsFor(langage), langage);
  }
}

// The item joins the title, the product name and three dots. The space between the first two
// belongs to the title: "About " and "Plumaro" give "About Plumaro...". A title trimmed of its
// last space would run the words together.
TEST(LocalisedTexts, AboutMenuItemIsTheAboutTitleWithTheProductName) {
  EXPECT_EQ(AboutMenuText(EnglishGeneralTexts), "About Plumaro...");
  // No switch to French precedes this, so the words must come from the table passed in and not
  // from the global AboutDlgTitle, which holds the text of the current language.
  EXPECT_EQ(AboutMenuText(FrenchGeneralTexts), "À propos de Plumaro...");
  EXPECT_EQ(AboutMenuText(GermanGeneralTexts), "Über Plumaro...");
}

// The addresses the About box and the help command open are built on the maker's, as the build
// names them; without them there is nothing to open.
TEST(LocalisedTexts, TheMakersAddressesComeFromTheBuildOrAreNone) {
  // Index 7 has no texts, yet the addresses must be built for it as well: they depend on the
  // maker's addresses and not on the language.
  for (std::int32_t langage : {0, 1, 2, 7}) {
    ApplyLangage(langage);
    // The page name and the folder below are appended with their own slash, so the site address is
    // given without one at its end.
    EXPECT_EQ(ZizurBasic::VornSiteURL, kSite + "/index.html") << langage;
    EXPECT_EQ(ZizurBasic::VornSiteMail, "mailto:" + kMail) << langage;
    EXPECT_EQ(SparkleModule::StrUrlBase, kSite + "/Contents/Plumaro/") << langage;
    // Runs right after the filled case, so the strings hold addresses at this point; finding them
    // empty proves that they were cleared and not just never set. Both arguments are needed,
    // because one left out would fall back to its default.
    ApplyLangage(langage, "", "");
    // Empty as a whole, not the bare "/index.html" that plain joining would give; likewise the
    // mail address below must not be left as "mailto:" alone. A caller can therefore test for an
    // empty string to know that there is nothing to open.
    EXPECT_EQ(ZizurBasic::VornSiteURL, "") << langage;
    EXPECT_EQ(ZizurBasic::VornSiteMail, "") << langage;
    // The help file's address disappears while the file's name is a separate text that this test
    // does not look at.
    EXPECT_EQ(ZizurBasic::URLHelpFileName, "") << langage;
    EXPECT_EQ(SparkleModule::StrUrlBase, "") << langage;
  }
}

// Checks the shape of texts that carry separators. The rows above already fix their exact content,
// but a new wording is entered in both the library and the rows, and a tab or line break lost in
// both would pass there. The counts here still catch it.
TEST(LocalisedTexts, SeparatedTextsSplitWhereTheInterfaceExpects) {
  for (std::int32_t langage : {0, 1, 2}) {
    ApplyLangage(langage);
    EXPECT_EQ(CountFields(Annotate::StrGenereFontsInitialValue, "\t"), 6) << langage;
    // One line break, so two parts: the statement about the image and the question that follows
    // it.
    EXPECT_EQ(CountFields(Annotate::StrFileMissing, "\n"), 2) << langage;
    EXPECT_EQ(CountFields(SparkleModule::StrNotWebConnected, "\n"), 2) << langage;
    // The German text has an empty line before its dates, and the empty line counts as a field:
    // four line breaks give 5, while the three of English and French give 4.
    EXPECT_EQ(CountFields(ZizurBasic::AboutStr, "\n"), langage == 2 ? 5 : 4) << langage;
    // The sign must be the very last character, with no space or full stop after it in any of the
    // languages.
    EXPECT_EQ(Right(Annotate::StrCutAnnotation, 1), "#") << langage;
  }
}

// An index without texts is not an error and does not fall back to English: the texts stay as the
// last valid language left them. Only the two help names change, since they are built anew at each
// switch and would otherwise go on naming the French file.
TEST(LocalisedTexts, IndexWithoutTextsKeepsTheLastLanguageAndResetsTheHelpNames) {
  // French and not English, so that texts that were kept can be told from texts reset to the
  // language of index 0.
  ApplyLangage(1);
  // One index past the last language and one below the first, so both ends of the range are
  // covered. The second round starts from the state the first one left, which must still be
  // French.
  for (std::int32_t langage : {3, -1}) {
    ApplyLangage(langage);
    // The expected column is 1, the language last set, and not the loop's index, which would reach
    // outside the three texts. The help names are left out because their French values no longer
    // apply; the next two checks cover them.
    ExpectModuleTexts(1, false);
    // What remains is the common start of the three file names, without language or extension.
    EXPECT_EQ(ZizurBasic::HelpFileName, "MacHelp");
    // The address follows the shortened name: the site, the folder and "MacHelp" joined as for a
    // known language, so it is not emptied as it is when the site is missing.
    EXPECT_EQ(ZizurBasic::URLHelpFileName, kSite + "/Contents/Plumaro/MacHelp");
  }
}
