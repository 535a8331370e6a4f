#pragma once
// The way from process start to the event loop: the framework calls _Startup once, before any
// event, and each step relies on those before it.

// Loads the plug-ins and binds their members, hands the quit signal to the PDF helpers, makes
// the file types, the application object with its menu bar and menu handlers, and the hidden
// main window.
void _Startup();
// The three file-type sets; the main window's open event needs AnnotedType.
void _InitFileTypes();
// Makes the application object, gives it the menu bar and registers it.
void _NewAppInstance();
// Binds the application object's menu handlers to the menu items by name.
void _ApplicationAddMenuHandlers();
// Makes the main window, hidden.
void _MakeDefaultView();
// After the event loop, while Qt still runs: releases the open document with its pictures and
// overlays, unregisters and releases the application object and the menu bar.
void _ReleaseAppInstance();
