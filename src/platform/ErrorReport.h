#pragma once

#include <QString>

class QWidget;

namespace velmora::platform {

// The program's title as the user sees it in message boxes: the executable's file name without
// folder or extension, the first letter in upper case and every letter after it in lower case
// ("velmora" gives "Velmora").
QString applicationTitle();

// The message as the report shows it: a full stop is added when the text ends in a character
// above '.', so "Disk full" becomes "Disk full." but "Disk full!" stays; the language's own
// full stop ("。" in Chinese and Japanese), and none after a stop of such a script.
QString errorReportText(const QString &message);

// A sentence of the core (plain C++, English: "secrets in memory cannot be locked out of swap:
// <reason>") in the user's language, with its first letter in upper case; the system's reason
// after the colon stays as the system wrote it.
QString coreMessage(const QString &sentence);

// Shows a modal error box (error icon, OK) captioned with the application title, and returns
// when the user has closed it.
void reportError(QWidget *parent, const QString &message);

// Tells the user, in a box of its own (warning icon, OK) over the active window, of a protection
// the system refused and that the program carries on without ("secrets in memory cannot be
// locked out of swap: ..."). The box opens when the event loop next runs, never inside the work
// that found the fault. The handler main() gives SecretMemory::onMissingProtection, which calls
// it once at most.
void noteMissingProtection(const char *sentence);

} // namespace velmora::platform
