#!/usr/bin/env python3
"""Writes the help documents of resources/, one PDF per language, from the texts below.

Not part of the program's build: run it after changing a text and commit the PDFs it writes.
Plain PDF 1.4 with the standard Helvetica fonts, so it needs nothing beyond Python.
"""
import os
import sys
import textwrap

PAGE_WIDTH, PAGE_HEIGHT = 595, 842  # A4 in points
MARGIN = 56
BODY_SIZE, HEADING_SIZE, TITLE_SIZE = 11, 14, 20
LINE = 15
WRAP = 88

GUIDES = {
    "English": [
        ("title", "Plumaro help"),
        ("text", "Plumaro puts annotations on a picture: each annotation is a text box joined by an "
                 "arrow to the point it describes. The picture and its annotations are kept together "
                 "in a document ending in \".qorv\"."),
        ("heading", "Starting"),
        ("text", "Click the welcome window, or wait three seconds, to reach the main window. It opens "
                 "with a new, empty document. A document named on the command line, or opened from "
                 "the file manager, opens at once."),
        ("heading", "The background picture"),
        ("text", "File > Set the background image (or the toolbar button) chooses the picture: JPEG, "
                 "PNG, TIFF, GIF, BMP, the pages of a PDF file and other formats. It is fitted into "
                 "the window; the zoom is shown in the toolbar."),
        ("heading", "Annotations"),
        ("text", "Right-click the picture to add an annotation, or to change, cut, copy, paste or "
                 "delete the one under the mouse. Drag an end of an annotation to move its box or the "
                 "point of its arrow. Tools > Manage the fonts and Manage the annotation styles keep "
                 "the looks you use often; Manage the layers shows, hides and names the layers."),
        ("heading", "Saving, exporting and printing"),
        ("text", "File > Save and Save As write the document. File > Save picture as exports the "
                 "annotated picture as a JPEG file. File > Printer options and Print put it on paper, "
                 "fitted and centred on the page. Before a document is replaced or the program ends, "
                 "Plumaro asks whether to save unsaved changes."),
        ("heading", "Preferences"),
        ("text", "Help > Preferences chooses the language of the interface (or lets it follow the "
                 "system) and whether to look for a new version at start-up. The settings are kept in "
                 "the file MacPrefsPlumaro.txt of the folder Tesselwick in your configuration folder."),
        ("heading", "Keyboard shortcuts"),
        ("text", "Ctrl+Q quit, Ctrl+F fonts, Ctrl+G styles, Ctrl+L layers, Ctrl+, preferences, "
                 "F1 this help."),
    ],
    "French": [
        ("title", "Aide de Plumaro"),
        ("text", "Plumaro pose des annotations sur une image : chaque annotation est une zone de texte "
                 "reliée par une flèche au point qu'elle décrit. L'image et ses annotations sont "
                 "gardées ensemble dans un document dont le nom se termine par \".qorv\"."),
        ("heading", "Démarrage"),
        ("text", "Cliquez dans la fenêtre d'accueil, ou attendez trois secondes, pour arriver à la "
                 "fenêtre principale. Elle s'ouvre avec un nouveau document vide. Un document nommé "
                 "sur la ligne de commande, ou ouvert depuis le gestionnaire de fichiers, s'ouvre "
                 "aussitôt."),
        ("heading", "L'image de fond"),
        ("text", "Fichier > Fixe l'image de fond (ou le bouton de la barre d'outils) choisit l'image : "
                 "JPEG, PNG, TIFF, GIF, BMP, les pages d'un fichier PDF et d'autres formats. Elle est "
                 "ajustée à la fenêtre ; le zoom s'affiche dans la barre d'outils."),
        ("heading", "Les annotations"),
        ("text", "Un clic droit sur l'image ajoute une annotation, ou modifie, coupe, copie, colle ou "
                 "efface celle qui est sous la souris. Faites glisser une extrémité d'une annotation "
                 "pour déplacer sa zone de texte ou la pointe de sa flèche. Outils > Gérer les polices "
                 "et Gérer les styles d'annotation gardent les apparences que vous utilisez souvent ; "
                 "Gérer les couches montre, cache et nomme les couches."),
        ("heading", "Enregistrer, exporter, imprimer"),
        ("text", "Fichier > Enregistrer et Enregistrer sous écrivent le document. Fichier > Enregistrer "
                 "l'image sous exporte l'image annotée en JPEG. Fichier > Mise en page et Imprimer la "
                 "mettent sur papier, ajustée et centrée sur la page. Avant de remplacer un document "
                 "ou de quitter, Plumaro demande s'il faut enregistrer les modifications."),
        ("heading", "Préférences"),
        ("text", "Aide > Préférences choisit la langue de l'interface (ou la laisse suivre le système) "
                 "et la recherche d'une nouvelle version au démarrage. Les réglages sont gardés dans le "
                 "fichier MacPrefsPlumaro.txt du dossier Tesselwick de votre dossier de configuration."),
        ("heading", "Raccourcis clavier"),
        ("text", "Ctrl+Q quitter, Ctrl+F polices, Ctrl+G styles, Ctrl+L couches, Ctrl+, préférences, "
                 "F1 cette aide."),
    ],
    "German": [
        ("title", "Hilfe Plumaro"),
        ("text", "Plumaro setzt Anmerkungen auf ein Bild: jede Anmerkung ist ein Textfeld, das durch "
                 "einen Pfeil mit dem beschriebenen Punkt verbunden ist. Bild und Anmerkungen werden "
                 "zusammen in einem Dokument mit der Endung \".qorv\" gespeichert."),
        ("heading", "Start"),
        ("text", "Klicken Sie in das Begrüßungsfenster oder warten Sie drei Sekunden, um zum "
                 "Hauptfenster zu gelangen. Es öffnet sich mit einem neuen, leeren Dokument. Ein auf "
                 "der Befehlszeile genanntes oder aus der Dateiverwaltung geöffnetes Dokument wird "
                 "sofort geöffnet."),
        ("heading", "Das Hintergrundbild"),
        ("text", "Ablage > Hintergrundbild (oder die Schaltfläche der Werkzeugleiste) wählt das Bild: "
                 "JPEG, PNG, TIFF, GIF, BMP, die Seiten einer PDF-Datei und weitere Formate. Es wird "
                 "in das Fenster eingepasst; der Zoom steht in der Werkzeugleiste."),
        ("heading", "Anmerkungen"),
        ("text", "Ein Rechtsklick auf das Bild fügt eine Anmerkung hinzu oder ändert, schneidet aus, "
                 "kopiert, fügt ein oder löscht die Anmerkung unter der Maus. Ziehen Sie ein Ende "
                 "einer Anmerkung, um ihr Textfeld oder die Spitze ihres Pfeils zu verschieben. "
                 "Werkzeuge > Schriftarten und Anmerkungsstile verwalten häufig benutzte Darstellungen; "
                 "Schichten verwalten zeigt, verbirgt und benennt die Schichten."),
        ("heading", "Speichern, exportieren, drucken"),
        ("text", "Ablage > Speichern und Speichern unter schreiben das Dokument. Ablage > Bild speichern "
                 "unter exportiert das kommentierte Bild als JPEG. Ablage > Drucker-Optionen und Drucken "
                 "bringen es auf Papier, eingepasst und zentriert. Bevor ein Dokument ersetzt oder das "
                 "Programm beendet wird, fragt Plumaro, ob ungesicherte Änderungen gespeichert werden "
                 "sollen."),
        ("heading", "Einstellungen"),
        ("text", "Hilfe > Einstellungen wählt die Sprache der Oberfläche (oder lässt sie dem System "
                 "folgen) und ob beim Start nach einer neuen Version gesucht wird. Die Einstellungen "
                 "stehen in der Datei MacPrefsPlumaro.txt im Ordner Tesselwick Ihres "
                 "Konfigurationsordners."),
        ("heading", "Tastenkürzel"),
        ("text", "Strg+Q beenden, Strg+F Schriftarten, Strg+G Stile, Strg+L Schichten, "
                 "Strg+, Einstellungen, F1 diese Hilfe."),
    ],
}


def pdf_string(text):
    data = text.encode("cp1252")
    return b"(" + data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)") + b")"


def page_streams(guide):
    """The content streams of the pages: lines laid out from the top, a new page when full."""
    pages, ops, y = [], [], PAGE_HEIGHT - MARGIN

    def emit(font, size, line):
        nonlocal y, ops
        if y < MARGIN:
            pages.append(ops)
            ops, y = [], PAGE_HEIGHT - MARGIN
        ops.append(b"BT /%s %d Tf %d %d Td " % (font, size, MARGIN, y) + pdf_string(line) + b" Tj ET")
        y -= LINE if size == BODY_SIZE else size + 8

    for kind, text in guide:
        if kind == "title":
            emit(b"F2", TITLE_SIZE, text)
        elif kind == "heading":
            y -= 6
            emit(b"F2", HEADING_SIZE, text)
        else:
            for line in textwrap.wrap(text, WRAP):
                emit(b"F1", BODY_SIZE, line)
    pages.append(ops)
    return [b"\n".join(p) for p in pages]


def pdf_document(guide):
    streams = page_streams(guide)
    first_page = 5
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [%s] /Count %d >>"
        % (b" ".join(b"%d 0 R" % (first_page + 2 * i) for i in range(len(streams))), len(streams)),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
    ]
    for i, stream in enumerate(streams):
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] "
                       b"/Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents %d 0 R >>"
                       % (PAGE_WIDTH, PAGE_HEIGHT, first_page + 2 * i + 1))
        objects.append(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream")
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    for language, guide in GUIDES.items():
        path = os.path.join(resources, "MacHelpPlumaro%s.pdf" % language)
        with open(path, "wb") as f:
            f.write(pdf_document(guide))


if __name__ == "__main__":
    main()
