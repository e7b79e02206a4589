<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>Geheime Daten im Arbeitsspeicher können nicht vor der Auslagerung geschützt werden</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>Geheime Daten im Arbeitsspeicher können nicht aus Speicherabbildern herausgehalten werden</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>Geheime Daten im Arbeitsspeicher können in einem Kindprozess (fork) nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>Speicherabbilder (Core Dumps) können nicht abgeschaltet werden</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>Die Zufallsquelle des Betriebssystems ist ausgefallen</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>Die Kryptografie-Bibliothek konnte nicht initialisiert werden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1; das Programm läuft trotzdem weiter</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>Das Laufwerk, auf dem die Kennwörter gespeichert wurden, kennt keine Zugriffsrechte; andere Benutzer dieses Computers können die Datei daher möglicherweise lesen</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>%1.</source>
        <comment>a sentence with its full stop</comment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>Erzeugen (Strg+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>Kopieren: das ausgewählte Kennwort (Strg+C) oder alle Kennwörter (Strg+Umschalt+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>Speichern: das ausgewählte Kennwort (Strg+S) oder alle Kennwörter (Strg+Umschalt+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>Kennwortoptionen:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>Kleinbuchstaben (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>GROSSBUCHSTABEN (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>Ziffern (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>Sonderzeichen (!, @, #, $ …)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Kennwortlänge:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>Anzahl der Kennwörter:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>Erzeugte Kennwörter:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>Stärke jedes Kennworts in der Liste: seine Länge mal log2 der Anzahl der Zeichen, aus denen es gezogen wurde. Jedes Zeichen wird unabhängig und gleichverteilt gezogen, daher ist dies die exakte Entropie in Bit.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>Entropie jedes Kennworts in der Liste, in Bit</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>Ausgewähltes Kennwort kopieren</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>Alle Kennwörter kopieren</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>Ausgewähltes Kennwort speichern</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>Alle Kennwörter speichern</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>Es ist nicht genug Arbeitsspeicher frei, um die Kennwörter zu erzeugen</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>je %1 Bit</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>Stärke: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>Kennwörter speichern...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>Textdokument (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
Version: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>Es ist eine Verknüpfung, die ein anderer Benutzer in einen freigegebenen Ordner gelegt hat</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>Die Datei gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine normale Datei</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>Es ist eine Verknüpfung</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>Der Dateiname oder der Name eines übergeordneten Ordners enthält Zeichen, die dieses System nicht so übernehmen kann, wie sie angezeigt werden</translation>
    </message>
</context>
<context>
    <name>velmora::platform::TextFileSaveDialog</name>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Big Endian Unicode</source>
        <translation>Unicode Big Endian</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-7</source>
        <translation>UTF-7</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Codierung:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
Der Ordner ist nicht vorhanden.
Prüfen Sie den Ordner, und versuchen Sie es erneut.</translation>
    </message>
</context>
</TS>
