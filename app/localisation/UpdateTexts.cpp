/*
 * Holds the update check's texts as three constant tables, one per language, and finds the table
 * for a language index. The tables live as long as the program, so the pointer UpdateTextsFor
 * returns stays valid and is not to be freed. Their designated initialisers must follow the order
 * of the fields in UpdateTexts, and a field left out would compile and simply be an empty text.
 */
#include "UpdateTexts.h"

#include "LangageTables.h"

// Each text is given exactly as the interface shows it; the leading and trailing blanks of
// StrBadFormat, StrOr and StrWasNotFound join them to the texts around them.

const UpdateTexts EnglishUpdateTexts{
    .StrSparkleInitError = "Initialising the update framework PlumaroUpdater failed.",
    .MenuCheckUpdate = "Check for update",
    .PrefsDlg_CBUpdAtStart = "Check for updates at start",
    .StrNotWebConnected = "You are not connected to a network.\nYou cannot check for update...",
    .UpdateDlg_Title = "Checking update",
    .UpdateDlg_PBOk = "Ok",
    .UpdateDlg_PBYes = "Yes",
    .UpdateDlg_PBNo = "No",
    .UpdateDlg_PBAbort = "Abort",
    .StrVersionNumbers = "Warging ! The version numbers",
    .StrBadFormat = " are not well formatted",
    .StrOr = " or ",
    .WEventLog_Title = "Events Log",
    .StrWebPatient = "Please wait, searching for updates on the web...",
    .StrTheSearch = "Research at:",
    .StrNotASuccess = "is unsuccessful. Do you want to continue ?",
    .StrDescriptionFile = "The description file:",
    .StrWasNotFound = " was not found.",
};

// The blanks inside the quotes count: placed between A and B, StrOr gives "A ou B", and without
// them the three would run together. The "\n" in StrNotWebConnected breaks that message into two
// lines, as in the other two tables.
const UpdateTexts FrenchUpdateTexts{
    .StrSparkleInitError = "L'initialisation du module de mise à jour PlumaroUpdater a échoué.",
    .MenuCheckUpdate = "Vérifier les mises à jour",
    .PrefsDlg_CBUpdAtStart = "Vérifier les mises à jour au démarrage",
    .StrNotWebConnected = "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
    .UpdateDlg_Title = "Vérification des mises à jour",
    .UpdateDlg_PBOk = "Ok",
    .UpdateDlg_PBYes = "Oui",
    .UpdateDlg_PBNo = "Non",
    .UpdateDlg_PBAbort = "Abandonner",
    .StrVersionNumbers = "Attention ! Les numéros de version",
    .StrBadFormat = " ne sont pas correctement formatés",
    .StrOr = " ou ",
    .WEventLog_Title = "Registre des événements",
    .StrWebPatient = "Patientez SVP, recherche des mises à jour sur le web...",
    .StrTheSearch = "La recherche à l'adresse:",
    .StrNotASuccess = "est infructueuse. Voulez-vous continuer ?",
    .StrDescriptionFile = "Le fichier de description:",
    .StrWasNotFound = " n'a pas été trouvé.",
};

// Like the other tables, this one is made of std::string objects filled in at program start. The
// language fixes no order between such objects in different source files, so the initialiser of a
// global elsewhere should not read from it.
const UpdateTexts GermanUpdateTexts{
    .StrSparkleInitError = "Die Initialisierung des Update-Frameworks PlumaroUpdater ist fehlgeschlagen.",
    .MenuCheckUpdate = "Nach Updates suchen",
    .PrefsDlg_CBUpdAtStart = "Nach Updates beim Start",
    .StrNotWebConnected = "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen...",
    .UpdateDlg_Title = "Update-Prüfung aus",
    .UpdateDlg_PBOk = "Ok",
    .UpdateDlg_PBYes = "Ja",
    .UpdateDlg_PBNo = "Nein",
    .UpdateDlg_PBAbort = "Aufgeben",
    .StrVersionNumbers = "Achtung! Die Versionsnummern",
    .StrBadFormat = " nicht korrekt formatiert",
    .StrOr = " oder ",
    .WEventLog_Title = "Bericht der Ereignisse",
    .StrWebPatient = "Bitte warten, Suche nach Updates im Internet...",
    .StrTheSearch = "Die Forschung an:",
    .StrNotASuccess = "fehlgeschlagen ist. Wollen Sie fortfahren ?",
    .StrDescriptionFile = "Die Beschreibungsdatei:",
    .StrWasNotFound = " wurde nicht gefunden.",
};

// Callers have to test the result before using it, as SetLangageSparkle does: 1 gives the address
// of FrenchUpdateTexts, while 3 or -1 gives null.
const UpdateTexts* UpdateTextsFor(std::int32_t langage) {
  // The position of each argument decides its index. The three tables have the same type, so
  // swapping two of them would still compile and show the wrong language.
  return TableForLangage(langage, EnglishUpdateTexts, FrenchUpdateTexts, GermanUpdateTexts);
}
