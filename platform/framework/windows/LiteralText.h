#pragma once
// For the platform: texts handed to Qt so that they show the characters they hold. Qt reads
// some characters of a widget's text as instructions: a single '&' of a caption marks the
// keyboard mnemonic, "[*]" of a window title marks where the modified sign goes, a tab in a
// menu item starts the column of its shortcut, and a tooltip (like a label or a message box
// left to guess) that looks like markup is read as markup, pictures read from the disk
// included. Names of files, documents' texts and the system's answers hold any of these.

#include <string>

#include <QString>

// A button's, a group box's or a menu item's caption: each '&' doubled.
QString LiteralCaption(const std::string& text);
// The text that LiteralCaption was given.
std::string CaptionText(const QString& caption);
// A menu item's text: a caption, with a tab shown as a blank.
QString LiteralMenuText(const std::string& text);
// A window's title: each "[*]" doubled.
QString LiteralTitle(const std::string& text);
// A tooltip: a text that Qt would take for markup is given as markup that shows it.
QString LiteralToolTip(const std::string& text);
