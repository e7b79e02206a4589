<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>Nie można uchronić poufnych danych w pamięci przed przeniesieniem do przestrzeni wymiany</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>Nie można wykluczyć poufnych danych w pamięci ze zrzutów pamięci</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>Nie można wymazać poufnych danych w pamięci w procesie potomnym (fork)</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>Nie można wyłączyć zrzutów pamięci</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>Błąd źródła losowości systemu operacyjnego</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>Nie można zainicjować biblioteki kryptograficznej</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1; program działa dalej</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>Dysk, na którym zapisano hasła, nie obsługuje uprawnień, więc inni użytkownicy tego komputera mogą odczytać plik</translation>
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
        <translation>Pasek narzędzi</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>Generuj (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generuj</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>Kopiuj: zaznaczone hasło (Ctrl+C) lub wszystkie hasła (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>Zapisz: zaznaczone hasło (Ctrl+S) lub wszystkie hasła (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Strona WWW</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>Opcje hasła:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>małe litery (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>WIELKIE LITERY (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>Cyfry (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>Symbole (!, @, #, $ itp.)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Długość hasła:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>Liczba haseł:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>Wygenerowane hasła:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>Siła każdego hasła na liście: jego długość razy log2 liczby znaków, z których je losowano. Każdy znak jest losowany niezależnie i z jednakowym prawdopodobieństwem, więc jest to dokładna entropia w bitach.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>Entropia każdego hasła na liście w bitach</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>&amp;Strona WWW</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>Kopiuj zaznaczone hasło</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>Kopiuj wszystkie hasła</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>Zapisz zaznaczone hasło</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>Zapisz wszystkie hasła</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>Za mało pamięci, aby wygenerować hasła</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>%1 bita na hasło</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Siła</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>Siła: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>Zapisz hasła...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>Dokument tekstowy (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
Wersja: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>O programie</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>To dowiązanie, które inny użytkownik umieścił w folderze współdzielonym</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>Należy do innego użytkownika</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>To nie jest zwykły plik</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>To dowiązanie</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Nie można utworzyć pliku „%1”. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Nie można zapisać pliku „%1”. %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>Jego nazwa lub nazwa jednego z jego folderów zawiera znaki, których ten system nie może przyjąć w wyświetlanej postaci</translation>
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
        <translation>Kodowanie:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
Folder nie istnieje.
Sprawdź folder i spróbuj ponownie.</translation>
    </message>
</context>
</TS>
