<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>I segreti in memoria non possono essere tenuti fuori dallo spazio di swap</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>I segreti in memoria non possono essere esclusi dai core dump</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>I segreti in memoria non possono essere cancellati in un processo figlio (fork)</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>Non è possibile disattivare i core dump</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>La sorgente casuale del sistema operativo non ha funzionato</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>Impossibile inizializzare la libreria crittografica</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1; il programma continua comunque</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>L&apos;unità in cui sono state salvate le password non gestisce i permessi, quindi altri utenti di questo computer potrebbero leggere il file</translation>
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
        <translation>Barra degli strumenti</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>Genera (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Genera</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>Copia: la password selezionata (Ctrl+C) o tutte le password (Ctrl+Maiusc+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>Salva: la password selezionata (Ctrl+S) o tutte le password (Ctrl+Maiusc+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>Opzioni password:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>minuscole (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>MAIUSCOLE (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>Numeri (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>Simboli (!, @, #, $ ecc.)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Lunghezza password:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>Numero di password:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>Password generate:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>Robustezza di ogni password dell&apos;elenco: la sua lunghezza per il log2 del numero di caratteri da cui è stata estratta. Ogni carattere è estratto in modo indipendente e uniforme, quindi questa è l&apos;entropia esatta, in bit.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>Entropia di ogni password dell&apos;elenco, in bit</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Guida</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>&amp;Sito web</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Informazioni</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>Copia la password selezionata</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>Copia tutte le password</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>Salva la password selezionata</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>Salva tutte le password</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>Memoria insufficiente per generare le password</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>%1 bit ciascuna</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Robustezza</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>Robustezza: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>Salva password...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>Documento di testo (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
Versione: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>Informazioni</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>È un collegamento che un altro utente ha messo in una cartella condivisa</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>Appartiene a un altro utente</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Non è un file normale</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>È un collegamento</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossibile creare il file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Impossibile scrivere il file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>Il suo nome, o quello di una delle sue cartelle, contiene caratteri che questo sistema non può accettare così come sono mostrati</translation>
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
        <translation>Unicode big endian</translation>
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
        <translation>Codifica:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
La cartella non esiste.
Controlla la cartella e riprova.</translation>
    </message>
</context>
</TS>
