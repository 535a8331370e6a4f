/*
 * Holds the wording of the updater's window as one constant table per language and picks the table
 * for a language number. The window takes its title and button labels straight from the table,
 * while headlines and details reach it as finished strings with their placeholders already filled.
 * Members are raw UTF-8 bytes that Text() turns into a QString, so this source has to stay UTF-8
 * for the accents and the "…" to come out right.
 */
#include "UpdaterTexts.h"

namespace {

// Also the table for language numbers that have none of their own. The entries must stand in the
// order in which the struct declares them, or C++ rejects the initializer. Placeholder numbers
// carry meaning: in AvailableDetail, with 1.10 offered to a user of 1.9, %1 is 1.10 and %2 is 1.9;
// swapped, the text would still compile but say the opposite. SizeMismatch and BadSignature state
// that the file was deleted, so they are true only once it has been removed.
const UpdaterTexts kEnglish{
    .WindowTitle = "Software Update",
    .Checking = "Checking for a new version…",
    .UpToDate = "Plumaro is up to date.",
    .UpToDateDetail = "Version %1 is the newest version available.",
    .Available = "A new version of Plumaro is available.",
    .AvailableDetail = "Version %1 is available; you have version %2. Do you want to download it now?",
    .Downloading = "Downloading version %1…",
    .CheckFailed = "The check for a new version failed.",
    .DownloadFailed = "The download failed.",
    .Downloaded = "The new version was downloaded.",
    .Download = "Download",
    .Later = "Later",
    .OK = "OK",
    .Cancel = "Cancel",
    .Insecure = "Only secure (https) addresses are accepted: %1",
    .Local = "Addresses on this computer are not accepted: %1",
    .InvalidAddress = "This address is not valid: %1",
    .TimedOut = "No complete answer came from %1 in time.",
    .TooLarge = "%1 sent more data than an update may have.",
    .NetworkError = "%1 could not be read: %2",
    .MalformedFeed = "The list of versions is not valid: %1 (line %2).",
    .BadCurrentVersion = "The running version %1 is not numbers separated by points.",
    .NoKey = "The key that checks downloads is missing or damaged.",
    .BadItem = "The new version's download is not described completely.",
    .SizeMismatch = "The file received does not have the announced size; it was deleted.",
    .BadSignature = "The file received is not signed by the maker of Plumaro; it was deleted.",
    .CannotSave = "The file %1 could not be written: %2",
    .NotHandedOn = "The file %1 was downloaded and checked, but the desktop could not open it.",
};

// Each text is a whole sentence with its placeholder inside, not a fragment to be joined, because
// word order differs by language: the version ends "Téléchargement de la version %1…" but stands
// in the middle of the German sentence. The space before a colon, semicolon or question mark is
// French typography and belongs to the text.
const UpdaterTexts kFrench{
    .WindowTitle = "Mise à jour du logiciel",
    .Checking = "Recherche d'une nouvelle version…",
    .UpToDate = "Plumaro est à jour.",
    .UpToDateDetail = "La version %1 est la plus récente.",
    .Available = "Une nouvelle version de Plumaro est disponible.",
    .AvailableDetail = "La version %1 est disponible ; vous avez la version %2. Voulez-vous la télécharger maintenant ?",
    .Downloading = "Téléchargement de la version %1…",
    .CheckFailed = "La recherche d'une nouvelle version a échoué.",
    .DownloadFailed = "Le téléchargement a échoué.",
    .Downloaded = "La nouvelle version a été téléchargée.",
    .Download = "Télécharger",
    .Later = "Plus tard",
    .OK = "OK",
    .Cancel = "Annuler",
    .Insecure = "Seules les adresses sécurisées (https) sont acceptées : %1",
    .Local = "Les adresses de cet ordinateur ne sont pas acceptées : %1",
    .InvalidAddress = "Cette adresse n'est pas valable : %1",
    .TimedOut = "Aucune réponse complète n'est venue de %1 à temps.",
    .TooLarge = "%1 a envoyé plus de données qu'une mise à jour ne peut en avoir.",
    .NetworkError = "%1 n'a pas pu être lu : %2",
    .MalformedFeed = "La liste des versions n'est pas valable : %1 (ligne %2).",
    .BadCurrentVersion = "La version en cours %1 n'est pas formée de nombres séparés par des points.",
    .NoKey = "La clé qui vérifie les téléchargements manque ou est endommagée.",
    .BadItem = "Le téléchargement de la nouvelle version n'est pas décrit entièrement.",
    .SizeMismatch = "Le fichier reçu n'a pas la taille annoncée ; il a été supprimé.",
    .BadSignature = "Le fichier reçu n'est pas signé par l'auteur de Plumaro ; il a été supprimé.",
    .CannotSave = "Le fichier %1 n'a pas pu être écrit : %2",
    .NotHandedOn = "Le fichier %1 a été téléchargé et vérifié, mais le bureau n'a pas pu l'ouvrir.",
};

// The user is addressed formally ("Sie"), which a new text should keep to. Placeholders have the
// same meaning as in the other tables even where the sentence is turned round: TimedOut opens with
// "Von %1", and %1 is still the address.
const UpdaterTexts kGerman{
    .WindowTitle = "Softwareaktualisierung",
    .Checking = "Suche nach einer neuen Version…",
    .UpToDate = "Plumaro ist auf dem neuesten Stand.",
    .UpToDateDetail = "Version %1 ist die neueste verfügbare Version.",
    .Available = "Eine neue Version von Plumaro ist verfügbar.",
    .AvailableDetail = "Version %1 ist verfügbar; Sie haben Version %2. Möchten Sie sie jetzt herunterladen?",
    .Downloading = "Version %1 wird heruntergeladen…",
    .CheckFailed = "Die Suche nach einer neuen Version ist fehlgeschlagen.",
    .DownloadFailed = "Der Download ist fehlgeschlagen.",
    .Downloaded = "Die neue Version wurde heruntergeladen.",
    .Download = "Herunterladen",
    .Later = "Später",
    .OK = "OK",
    .Cancel = "Abbrechen",
    .Insecure = "Nur sichere Adressen (https) werden angenommen: %1",
    .Local = "Adressen auf diesem Computer werden nicht angenommen: %1",
    .InvalidAddress = "Diese Adresse ist ungültig: %1",
    .TimedOut = "Von %1 kam nicht rechtzeitig eine vollständige Antwort.",
    .TooLarge = "%1 hat mehr Daten gesendet, als ein Update haben darf.",
    .NetworkError = "%1 konnte nicht gelesen werden: %2",
    .MalformedFeed = "Die Liste der Versionen ist ungültig: %1 (Zeile %2).",
    .BadCurrentVersion = "Die laufende Version %1 besteht nicht aus durch Punkte getrennten Zahlen.",
    .NoKey = "Der Schlüssel, der Downloads prüft, fehlt oder ist beschädigt.",
    .BadItem = "Der Download der neuen Version ist nicht vollständig beschrieben.",
    .SizeMismatch = "Die empfangene Datei hat nicht die angekündigte Größe; sie wurde gelöscht.",
    .BadSignature = "Die empfangene Datei ist nicht vom Hersteller von Plumaro signiert; sie wurde gelöscht.",
    .CannotSave = "Die Datei %1 konnte nicht geschrieben werden: %2",
    .NotHandedOn = "Die Datei %1 wurde heruntergeladen und geprüft, aber der Desktop konnte sie nicht öffnen.",
};

}  // namespace

// Takes the numbering of Settings::Language. 0 has no case of its own and reaches English through
// the default, as would 7 or -1, so a bad setting still yields a usable table. The tables live as
// long as the library stays loaded, so the returned reference can be kept that long and is never
// owned by the caller.
const UpdaterTexts& UpdaterTextsFor(int32_t language) {
  switch (language) {
    case 1: return kFrench;
    case 2: return kGerman;
    default: return kEnglish;
  }
}
